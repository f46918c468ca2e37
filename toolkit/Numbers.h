#pragma once

#include <QString>

#include <cstdint>
#include <optional>

// The program's number conventions: Integer is 16-bit signed, Long 32-bit
// signed, and arithmetic that leaves the range is an overflow error.
// Converting a floating value to a whole number rounds half to even.

// A 16-bit signed whole number. Any value assigned to it is range-checked;
// arithmetic happens in int and comes back through the check.
class Integer
{
public:
    constexpr Integer() = default;
    Integer(long long value); // NOLINT: implicit on purpose, like the language it mirrors
    operator int() const { return value_; }

private:
    std::int16_t value_ = 0;
};

// A 32-bit signed whole number, range-checked like Integer.
class Long
{
public:
    constexpr Long() = default;
    Long(long long value);                                   // NOLINT: implicit on purpose
    Long(Integer value) : value_(static_cast<int>(value)) {} // NOLINT
    operator long long() const { return value_; }

private:
    std::int32_t value_ = 0;
};

namespace Num {

// Nearest whole number, ties to the even neighbour (2.5 -> 2, 3.5 -> 4).
double RoundHalfEven(double value);
// Round half to even into 16 or 32 bits; out of range is an overflow error.
Integer CInt(double value);
Long CLng(double value);

// The number that a text begins with: an optional sign, digits, fraction
// and exponent, with blanks and tabs skipped wherever they stand ("1 2" is
// 12, "- 5" is -5). No leading number gives 0.
double Val(const QString &text);
// The whole text as a number (blanks around it allowed), or nothing when
// the text is not a number at all.
std::optional<double> ParseNumber(const QString &text);

// Plain decimal: "17", "-3".
QString CStr(long long value);
// The signed format with a leading blank for 0 and more: " 3", "-1".
QString Str(long long value);

} // namespace Num
