// The one fixed-capacity list of the kit: up to Capacity item identifiers or
// constants, in order, repeats kept, held in place (no allocation), usable
// in constant data. Used for a command's data items, a relation's sets, a
// menu's read-only marks and the constants of a menu's choice.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>

template <std::size_t Capacity>
class FixedList {
public:
    constexpr FixedList() = default;
    constexpr FixedList(std::initializer_list<std::int32_t> values) {
        for (std::int32_t value : values) push(value);
    }

    // Appends `value`; a list written in constant data with more entries
    // than it holds does not compile.
    constexpr void push(std::int32_t value) {
        if (count_ == Capacity) throw "more entries than the list holds";
        values_[count_++] = value;
    }

    constexpr std::size_t size() const { return count_; }
    constexpr bool empty() const { return count_ == 0; }
    constexpr bool full() const { return count_ == Capacity; }
    constexpr const std::int32_t* begin() const { return values_; }
    constexpr const std::int32_t* end() const { return values_ + count_; }
    constexpr std::span<const std::int32_t> span() const { return {values_, count_}; }
    constexpr bool contains(std::int32_t value) const {
        for (std::int32_t v : *this)
            if (v == value) return true;
        return false;
    }

private:
    std::int32_t values_[Capacity]{};
    std::size_t count_ = 0;
};
