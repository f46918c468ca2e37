/*
 * Implements the range-checked Integer and Long constructors, which raise Overflow outside 16 or
 * 32 bits, and the Num conversions built on them. Text parsing goes through scanNumber, which
 * measures the decimal number at the start of a string: Val strips every blank and tab first and
 * reads whatever prefix is found, while ParseNumber demands that the trimmed text be one number.
 * CInt and CLng round half to even and then range-check before constructing.
 */
#include "toolkit/Numbers.h"

#include "toolkit/RuntimeError.h"

#include <cmath>
#include <limits>

Integer::Integer(long long value)
{
    // Anything outside -32768..32767 raises, so 40000 never wraps to a negative value.
    if (value < std::numeric_limits<std::int16_t>::min() || value > std::numeric_limits<std::int16_t>::max())
        Raise(Err::Overflow);
    value_ = static_cast<std::int16_t>(value);
}

Long::Long(long long value)
{
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
        Raise(Err::Overflow);
    value_ = static_cast<std::int32_t>(value);
}

namespace Num {

namespace {

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}
bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Length of the decimal number at the start of text[pos..], or 0.
int scanNumber(const QString &text, int pos)
{
    const int start = pos;
    const int n = text.size();
    if (pos < n && (text[pos] == u'+' || text[pos] == u'-'))
        ++pos;
    // Counts both whole and fraction digits: ".5" gives length 2, while "+" or "." alone gives 0.
    int digits = 0;
    while (pos < n && isDigit(text[pos])) {
        ++pos;
        ++digits;
    }
    if (pos < n && text[pos] == u'.') {
        ++pos;
        while (pos < n && isDigit(text[pos])) {
            ++pos;
            ++digits;
        }
    }
    if (digits == 0)
        return 0;
    // The exponent is taken only when a digit follows it: "2e+" measures 1 and reads as 2.
    if (pos < n && (text[pos] == u'e' || text[pos] == u'E')) {
        int p = pos + 1;
        if (p < n && (text[p] == u'+' || text[p] == u'-'))
            ++p;
        if (p < n && isDigit(text[p])) {
            while (p < n && isDigit(text[p]))
                ++p;
            pos = p;
        }
    }
    return pos - start;
}

// The text is a well-formed number here. One too large for a double comes
// back infinite (the caller's range check fails), one too small comes back
// as 0, which is what it rounds to.
double toDouble(const QString &number)
{
    return number.toDouble();
}

} // namespace

double RoundHalfEven(double value)
{
    // Relies on the default round-to-nearest mode, under which ties go to the even neighbour.
    return std::nearbyint(value);
}

Integer CInt(double value)
{
    const double r = RoundHalfEven(value);
    // Written as a negated range test so that NaN, which fails every comparison, is an overflow
    // too.
    if (!(r >= -32768.0 && r <= 32767.0))
        Raise(Err::Overflow);
    return Integer(static_cast<long long>(r));
}

Long CLng(double value)
{
    const double r = RoundHalfEven(value);
    if (!(r >= -2147483648.0 && r <= 2147483647.0))
        Raise(Err::Overflow);
    return Long(static_cast<long long>(r));
}

double Val(const QString &text)
{
    QString packed = text;
    // Blanks go before scanning, which is how "- 5" becomes "-5".
    packed.removeIf(isBlank);
    const int len = scanNumber(packed, 0);
    return len == 0 ? 0.0 : toDouble(packed.left(len));
}

std::optional<double> ParseNumber(const QString &text)
{
    const QString trimmed = text.trimmed();
    const int len = scanNumber(trimmed, 0);
    // Trailing text rejects the whole: "12abc" gives nothing here, though Val reads it as 12.
    if (len == 0 || len != trimmed.size())
        return std::nullopt;
    return toDouble(trimmed);
}

QString CStr(long long value)
{
    return QString::number(value);
}

QString Str(long long value)
{
    // Non-negative values get the leading blank: 0 gives " 0", -1 gives "-1".
    return value < 0 ? QString::number(value) : u' ' + QString::number(value);
}

} // namespace Num
