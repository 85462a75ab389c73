#include "support/variant.h"

namespace {

using Kind = CDDCommonVariant::Kind;

enum class Order { Less, Equal, Greater, Unordered };

Order compare(const CDDCommonVariant& a, const CDDCommonVariant& b) {
    if (a.isNumeric() && b.isNumeric()) {
        if (a.kind() == Kind::Double || b.kind() == Kind::Double) {
            double x = a.getDouble(), y = b.getDouble();
            if (x < y) return Order::Less;
            if (x > y) return Order::Greater;
            if (x == y) return Order::Equal;
            return Order::Unordered;  // NaN
        }
        long x = a.getLong(), y = b.getLong();
        return x < y ? Order::Less : x > y ? Order::Greater : Order::Equal;
    }
    if (a.kind() == Kind::Text && b.kind() == Kind::Text) {
        int c = a.getText().compare(b.getText());
        return c < 0 ? Order::Less : c > 0 ? Order::Greater : Order::Equal;
    }
    if (a.kind() == Kind::Empty && b.kind() == Kind::Empty) return Order::Equal;
    return Order::Unordered;
}

template <class Op>
CDDCommonVariant arithmetic(const CDDCommonVariant& a, const CDDCommonVariant& b, Op op) {
    if (!a.isNumeric() || !b.isNumeric()) return CDDCommonVariant();
    if (a.kind() == Kind::Double || b.kind() == Kind::Double)
        return CDDCommonVariant(op(a.getDouble(), b.getDouble()));
    if (a.kind() == Kind::Long || b.kind() == Kind::Long)
        return CDDCommonVariant(static_cast<long>(op(a.getLong(), b.getLong())));
    return CDDCommonVariant(static_cast<int>(op(a.getLong(), b.getLong())));
}

}  // namespace

bool CDDCommonVariant::isNumeric() const {
    return kind_ == Kind::Int || kind_ == Kind::Long || kind_ == Kind::Double || kind_ == Kind::Bool;
}

bool CDDCommonVariant::getBool() const { return isNumeric() && getDouble() != 0.0; }

int CDDCommonVariant::getInt() const { return static_cast<int>(getLong()); }

long CDDCommonVariant::getLong() const {
    if (kind_ == Kind::Double) return static_cast<long>(real_);
    return isNumeric() ? static_cast<long>(integer_) : 0;
}

double CDDCommonVariant::getDouble() const {
    if (kind_ == Kind::Double) return real_;
    return isNumeric() ? static_cast<double>(integer_) : 0.0;
}

bool operator==(const CDDCommonVariant& l, const CDDCommonVariant& r) { return compare(l, r) == Order::Equal; }
bool operator!=(const CDDCommonVariant& l, const CDDCommonVariant& r) { return !(l == r); }
bool operator<(const CDDCommonVariant& l, const CDDCommonVariant& r) { return compare(l, r) == Order::Less; }
bool operator>(const CDDCommonVariant& l, const CDDCommonVariant& r) { return compare(l, r) == Order::Greater; }
bool operator<=(const CDDCommonVariant& l, const CDDCommonVariant& r) {
    Order o = compare(l, r);
    return o == Order::Less || o == Order::Equal;
}
bool operator>=(const CDDCommonVariant& l, const CDDCommonVariant& r) {
    Order o = compare(l, r);
    return o == Order::Greater || o == Order::Equal;
}

CDDCommonVariant operator+(const CDDCommonVariant& l, const CDDCommonVariant& r) {
    return arithmetic(l, r, [](auto x, auto y) { return x + y; });
}
CDDCommonVariant operator-(const CDDCommonVariant& l, const CDDCommonVariant& r) {
    return arithmetic(l, r, [](auto x, auto y) { return x - y; });
}
