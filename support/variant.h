// CDDCommonVariant: the support library's value variant.
//
// A value is empty or one of int, long, double, bool and text, and keeps its
// kind: the integer 0 and the double 0.0 are different values to a host that
// looks at kinds, though they compare equal. Comparisons and + / - work
// numerically across int, long, double and bool; a text only ever equals an
// identical text, and a text against a number is simply unequal (== false,
// != true, every ordering false). Nothing here throws.
//
// Values come from the host, so every conversion and sum has a defined
// result, whatever the host holds (a measured 1e300, a NaN):
// - a read as int or long saturates at the target's least or greatest value,
//   and a NaN reads as 0; a double otherwise goes towards zero;
// - a sum or difference with a double is worked out in doubles; one of int,
//   long and bool values is exact and a long if either is a long, else an
//   int; but a result beyond 32 bits, the range of int and long alike,
//   becomes a double (which holds it exactly: 33 bits suffice) rather than
//   wrapping around or saturating, so comparisons with it stay right.
//
// The long kind holds 32 bits on every platform, as long does on Windows,
// so a module and a host print the same values on Linux and on Windows: a
// long beyond 32 bits (only where long is wider) is made the nearest double,
// as a sum beyond the range is, and getLong answers a std::int32_t.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "support/strpp.h"
#include "support/support_api.h"

class DD_SUPPORT_API CDDCommonVariant {
public:
    enum class Kind { Empty, Int, Long, Double, Bool, Text };

    // Defined in variant.cpp, as the destructor is, so that the vtable is
    // the support library's alone.
    CDDCommonVariant();
    explicit CDDCommonVariant(int value);
    explicit CDDCommonVariant(long value);
    explicit CDDCommonVariant(double value);
    explicit CDDCommonVariant(bool value);
    explicit CDDCommonVariant(const char* text);
    CDDCommonVariant(const CDDCommonVariant&);
    CDDCommonVariant(CDDCommonVariant&&) noexcept;  // lists of values grow by moving
    CDDCommonVariant& operator=(const CDDCommonVariant&);
    CDDCommonVariant& operator=(CDDCommonVariant&&) noexcept;
    virtual ~CDDCommonVariant();

    Kind kind() const { return kind_; }
    bool isNumeric() const;

    // Numeric reads; a text or empty value reads as 0 / false. getInt and
    // getLong saturate (both at the 32-bit limits); a NaN reads as 0 (and as
    // true by getBool).
    bool getBool() const;
    int getInt() const;
    std::int32_t getLong() const;
    double getDouble() const;
    // The text of a text value; empty for every other kind.
    const std::string& getText() const { return text_; }

private:
    Kind kind_ = Kind::Empty;
    std::int64_t integer_ = 0;
    double real_ = 0.0;
    std::string text_;
};

bool operator==(const CDDCommonVariant& left, const CDDCommonVariant& right);
bool operator!=(const CDDCommonVariant& left, const CDDCommonVariant& right);
bool operator<(const CDDCommonVariant& left, const CDDCommonVariant& right);
bool operator>(const CDDCommonVariant& left, const CDDCommonVariant& right);
bool operator<=(const CDDCommonVariant& left, const CDDCommonVariant& right);
bool operator>=(const CDDCommonVariant& left, const CDDCommonVariant& right);

// Sum and difference of two numeric values: a double if either is a double,
// else a long if either is a long, else an int; a result beyond the 32-bit
// range that int and long share is a double instead. With
// a text or empty operand the result is the empty value.
CDDCommonVariant operator+(const CDDCommonVariant& left, const CDDCommonVariant& right);
CDDCommonVariant operator-(const CDDCommonVariant& left, const CDDCommonVariant& right);
