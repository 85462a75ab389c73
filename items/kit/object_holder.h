// ObjectHolder: owns what one calculation receives from the host (values,
// blocks) and the temporaries it makes for the support library.
//
// The first few objects sit in the holder itself, so an ordinary calculation
// holds what it reads without allocating; only a calculation that holds more
// spills the rest to the heap. releaseAll deletes newest first, exactly once;
// the destructor calls it, so an exception leaving the calculation releases
// everything too.
#pragma once

#include <cstddef>
#include <memory>

class ObjectHolder {
public:
    ObjectHolder() = default;
    ~ObjectHolder() { releaseAll(); }
    ObjectHolder(const ObjectHolder&) = delete;
    ObjectHolder& operator=(const ObjectHolder&) = delete;

    // Takes ownership of `object` (deleted through its own destructor) and
    // returns it. A null object is not held.
    template <class T>
    T* hold(T* object) {
        if (object != nullptr) push(object, [](void* p) { delete static_cast<T*>(p); });
        return object;
    }

    void releaseAll();
    std::size_t size() const { return count_; }

private:
    using Deleter = void (*)(void*);
    struct Held {
        void* object;
        Deleter destroy;
    };
    // Enough for the longest calculation of this device: a transfer menu
    // reads up to 33 values.
    static constexpr std::size_t inlineCapacity = 48;

    void push(void* object, Deleter destroy);
    Held& at(std::size_t i) { return i < inlineCapacity ? inline_[i] : spill_[i - inlineCapacity]; }

    // Left uninitialised: only the first count_ entries are ever read, and
    // zeroing 768 bytes on every request would cost more than most requests.
    Held inline_[inlineCapacity];
    std::unique_ptr<Held[]> spill_;
    std::size_t spillCapacity_ = 0;
    std::size_t count_ = 0;
};
