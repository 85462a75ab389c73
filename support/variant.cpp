/*
 * Implements CDDCommonVariant's reads, comparisons and arithmetic. A value keeps its kind together
 * with an int64 field for int, long and bool, a double for doubles and a string for text. Each
 * read picks its field by kind, and a double read as a 32-bit integer goes through saturated.
 * Every comparison operator asks compare for a four-way Order, so a NaN or a mixed-kind pair makes
 * ==, <, >, <= and >= all false; + and - both go through arithmetic.
 */
#include "support/variant.h"

#include <cmath>
#include <limits>
#include <utility>

namespace {

using Kind = CDDCommonVariant::Kind;

// Unordered stands for a NaN operand or for kinds that cannot be compared, the case in which only
// != is true.
enum class Order { Less, Equal, Greater, Unordered };

Order compare(const CDDCommonVariant& a, const CDDCommonVariant& b) {
    if (a.isNumeric() && b.isNumeric()) {
        // One double operand makes this a double comparison; a bool takes part as 0 or 1.
        if (a.kind() == Kind::Double || b.kind() == Kind::Double) {
            double x = a.getDouble(), y = b.getDouble();
            if (x < y) return Order::Less;
            if (x > y) return Order::Greater;
            if (x == y) return Order::Equal;
            return Order::Unordered;  // NaN
        }
        // Both are integer kinds holding 32-bit values, so getLong reads them unchanged.
        std::int32_t x = a.getLong(), y = b.getLong();
        return x < y ? Order::Less : x > y ? Order::Greater : Order::Equal;
    }
    if (a.kind() == Kind::Text && b.kind() == Kind::Text) {
        int c = a.getText().compare(b.getText());
        return c < 0 ? Order::Less : c > 0 ? Order::Greater : Order::Equal;
    }
    // Two empties are equal; an empty against any other kind falls through to Unordered.
    if (a.kind() == Kind::Empty && b.kind() == Kind::Empty) return Order::Equal;
    return Order::Unordered;
}

// a + b, or a - b, in the kind of the wider operand, widened to a double
// where the exact result does not fit 32 bits (exact: 33 bits suffice).
CDDCommonVariant arithmetic(const CDDCommonVariant& a, const CDDCommonVariant& b, bool subtract) {
    if (!a.isNumeric() || !b.isNumeric()) return CDDCommonVariant();
    auto inDoubles = [&] {
        double x = a.getDouble(), y = b.getDouble();
        return CDDCommonVariant(subtract ? x - y : x + y);
    };
    if (a.kind() == Kind::Double || b.kind() == Kind::Double) return inDoubles();
    // In 64 bits no sum or difference of two 32-bit values overflows: INT32_MAX + 1 gives
    // 2147483648, which fails in_range and comes back as a double.
    std::int64_t x = a.getLong(), y = b.getLong();
    std::int64_t result = subtract ? x - y : x + y;
    if (!std::in_range<std::int32_t>(result)) return CDDCommonVariant(static_cast<double>(result));
    // Bool counts as the narrowest kind, so bool + bool or bool + int gives an int.
    if (a.kind() == Kind::Long || b.kind() == Kind::Long) return CDDCommonVariant(static_cast<long>(result));
    return CDDCommonVariant(static_cast<int>(result));
}

// `value` in Integer's range, by saturation; a NaN is 0. The bounds are
// powers of two and so exact as doubles: every double below `limit` and at
// or above `-limit` converts without overflow.
template <class Integer>
Integer saturated(double value) {
    // For std::int32_t the limit is 2147483648.0: 3e9 gives INT32_MAX, while -2147483648.0 passes
    // the strict lower test and converts exactly.
    constexpr double limit = -static_cast<double>(std::numeric_limits<Integer>::min());
    if (std::isnan(value)) return 0;
    if (value >= limit) return std::numeric_limits<Integer>::max();
    if (value < -limit) return std::numeric_limits<Integer>::min();
    return static_cast<Integer>(value);
}

}  // namespace

CDDCommonVariant::CDDCommonVariant() = default;
CDDCommonVariant::CDDCommonVariant(int value) : kind_(Kind::Int), integer_(value) {}
// An out-of-range long leaves integer_ at 0 and stores the nearest double; for example, 2^40 with
// a 64-bit long becomes the Double 1099511627776.0.
CDDCommonVariant::CDDCommonVariant(long value)
    : kind_(std::in_range<std::int32_t>(value) ? Kind::Long : Kind::Double),
      integer_(std::in_range<std::int32_t>(value) ? value : 0),
      real_(std::in_range<std::int32_t>(value) ? 0.0 : static_cast<double>(value)) {}
CDDCommonVariant::CDDCommonVariant(double value) : kind_(Kind::Double), real_(value) {}
CDDCommonVariant::CDDCommonVariant(bool value) : kind_(Kind::Bool), integer_(value ? 1 : 0) {}
CDDCommonVariant::CDDCommonVariant(const char* text) : kind_(Kind::Text), text_(text ? text : "") {}
CDDCommonVariant::CDDCommonVariant(const CDDCommonVariant&) = default;
CDDCommonVariant::CDDCommonVariant(CDDCommonVariant&&) noexcept = default;
CDDCommonVariant& CDDCommonVariant::operator=(const CDDCommonVariant&) = default;
CDDCommonVariant& CDDCommonVariant::operator=(CDDCommonVariant&&) noexcept = default;
CDDCommonVariant::~CDDCommonVariant() = default;

bool CDDCommonVariant::isNumeric() const {
    return kind_ == Kind::Int || kind_ == Kind::Long || kind_ == Kind::Double || kind_ == Kind::Bool;
}

// NaN != 0.0 holds, so a NaN reads as true.
bool CDDCommonVariant::getBool() const { return isNumeric() && getDouble() != 0.0; }

int CDDCommonVariant::getInt() const { return getLong(); }

std::int32_t CDDCommonVariant::getLong() const {
    if (kind_ == Kind::Double) return saturated<std::int32_t>(real_);
    return isNumeric() ? static_cast<std::int32_t>(integer_) : 0;
}


double CDDCommonVariant::getDouble() const {
    if (kind_ == Kind::Double) return real_;
    return isNumeric() ? static_cast<double>(integer_) : 0.0;
}

bool operator==(const CDDCommonVariant& l, const CDDCommonVariant& r) { return compare(l, r) == Order::Equal; }
bool operator!=(const CDDCommonVariant& l, const CDDCommonVariant& r) { return !(l == r); }
bool operator<(const CDDCommonVariant& l, const CDDCommonVariant& r) { return compare(l, r) == Order::Less; }
bool operator>(const CDDCommonVariant& l, const CDDCommonVariant& r) { return compare(l, r) == Order::Greater; }
// Built from Order rather than !(l > r), so an unordered pair answers false here too.
bool operator<=(const CDDCommonVariant& l, const CDDCommonVariant& r) {
    Order o = compare(l, r);
    return o == Order::Less || o == Order::Equal;
}
bool operator>=(const CDDCommonVariant& l, const CDDCommonVariant& r) {
    Order o = compare(l, r);
    return o == Order::Greater || o == Order::Equal;
}

CDDCommonVariant operator+(const CDDCommonVariant& l, const CDDCommonVariant& r) { return arithmetic(l, r, false); }
CDDCommonVariant operator-(const CDDCommonVariant& l, const CDDCommonVariant& r) { return arithmetic(l, r, true); }
