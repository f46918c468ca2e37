/*
 * Checks Num's numeric conversions and the checked Integer and Long types. It covers rounding
 * doubles into 16 and 32 bits with ties going to the even neighbour, the Overflow error for any
 * result out of range, reading the leading number of a text, parsing a whole text, and the two
 * formats. Failures are seen through errorOf, compared against Err codes.
 */
#include "tests/Fixture.h"
#include "toolkit/Numbers.h"
#include "toolkit/RuntimeError.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(Numbers, RoundingHalfToEvenIntoSixteenAndThirtyTwoBits)
{
    struct Case {
        double in;
        int out;
    };
    // Each value goes through both CInt and CLng, so every case must fit 16 bits. Ties go to the
    // even neighbour whatever the sign: 734.5 gives 734, 735.5 gives 736, and -2.5 gives -2.
    for (const Case c : {Case{151.2, 151},
                         {2.5, 2},
                         {3.5, 4},
                         {-2.5, -2},
                         {-3.5, -4},
                         {734.5, 734},
                         {735.5, 736},
                         {172.8, 173},
                         {32767.4, 32767},
                         {-32768.4, -32768}}) {
        EXPECT_EQ(static_cast<int>(Num::CInt(c.in)), c.out) << c.in;
        EXPECT_EQ(static_cast<long long>(Num::CLng(c.in)), c.out) << c.in;
    }
    // 32767.5 rounds to 32768, one past the 16-bit maximum, so rounding comes before the range
    // check. NaN fails the same way instead of yielding a value.
    EXPECT_EQ(errorOf([] { Num::CInt(32767.5); }), Err::Overflow);
    EXPECT_EQ(errorOf([] { Num::CInt(-32768.6); }), Err::Overflow);
    EXPECT_EQ(errorOf([] { Num::CInt(40000); }), Err::Overflow);
    EXPECT_EQ(errorOf([] { Num::CInt(std::nan("")); }), Err::Overflow);
    // The 32-bit bound works alike: 2147483647.4 rounds down and fits, while .5 is a tie that goes
    // to the even 2147483648, which does not fit.
    EXPECT_EQ(static_cast<long long>(Num::CLng(2147483647.4)), 2147483647LL);
    EXPECT_EQ(errorOf([] { Num::CLng(2147483647.5); }), Err::Overflow);
}

TEST(Numbers, ArithmeticLeavingTheRangeIsAnOverflow)
{
    Integer score = 32766;
    score = score + 1;
    EXPECT_EQ(score, 32767);
    // Adding 1 to 32767 leaves the 16-bit range, so the raise happens before score is written.
    EXPECT_EQ(errorOf([&] { score = score + 1; }), Err::Overflow);
    EXPECT_EQ(score, 32767); // the failed assignment changed nothing
    Long speed = 2147483647LL;
    EXPECT_EQ(errorOf([&] { speed = speed + 1; }), Err::Overflow);
    // Building an Integer from an out-of-range value fails too, not only arithmetic on one.
    EXPECT_EQ(errorOf([] { Integer(-32769); }), Err::Overflow);
}

TEST(Numbers, LeadingNumberOfAText)
{
    struct Case {
        const char *text;
        double value;
    };
    // Val reads as much of a number as it can and stops at the first character that cannot
    // continue it, giving 0 when there are no digits at all. A dangling exponent ("1e") or a
    // second point ends the number, and an exponent too small for a double underflows to 0.
    for (const Case c : {Case{"735.5", 735.5},
                         {"abc", 0},
                         {"", 0},
                         {"  \t42abc", 42},
                         {"7 lives", 7},
                         {"-1", -1},
                         {"+3", 3},
                         {".5", 0.5},
                         {"1e3", 1000},
                         {"1e", 1},
                         {"2.5.6", 2.5},
                         {"- 3", -3},
                         // Blanks and tabs are skipped all through the number.
                         {"1 2", 12},
                         {"- 5", -5},
                         {"1 2 3", 123},
                         {"\t1\t2 .5", 12.5},
                         {"1 e 3", 1000},
                         {"12 px 3", 12},
                         {"\"Line1", 0},
                         {"99999", 99999},
                         {"1e-400", 0}, // too small for a double: it rounds to 0
                         {"-2.5e-999x", 0}}) {
        EXPECT_DOUBLE_EQ(Num::Val(QString::fromLatin1(c.text)), c.value) << c.text;
    }
}

TEST(Numbers, WholeTextAsANumber)
{
    // ParseNumber, unlike Val, takes a text only if it is a number throughout apart from blanks
    // around it. Otherwise it returns an empty optional.
    EXPECT_EQ(Num::ParseNumber(QStringLiteral(" 3 ")), 3.0);
    EXPECT_EQ(Num::ParseNumber(QStringLiteral("-2")), -2.0);
    EXPECT_EQ(Num::ParseNumber(QStringLiteral("2.5")), 2.5);
    EXPECT_EQ(Num::ParseNumber(QStringLiteral("1e-400")), 0.0);
    // -1e-400 underflows to a zero, which CInt turns into 0 without an error.
    EXPECT_EQ(Num::CInt(*Num::ParseNumber(QStringLiteral("-1e-400"))), 0);
    // Too large for a double: infinite, so converting it is an overflow.
    EXPECT_EQ(Num::ParseNumber(QStringLiteral("-1e400")), -std::numeric_limits<double>::infinity());
    // A lone sign, a blank inside ("3 4") or a trailing letter rejects the whole text, where Val
    // would have read 3 from two of these.
    for (const char *bad : {"", "  ", "abc", "3 4", "3x", "-"})
        EXPECT_FALSE(Num::ParseNumber(QString::fromLatin1(bad)).has_value()) << bad;
}

TEST(Numbers, DecimalAndSignedFormats)
{
    // CStr formats with no padding, while Str keeps a leading blank in place of the sign for
    // non-negative numbers: 3 becomes " 3", -1 stays "-1".
    EXPECT_EQ(Num::CStr(0), QStringLiteral("0"));
    EXPECT_EQ(Num::CStr(212), QStringLiteral("212"));
    EXPECT_EQ(Num::CStr(-3), QStringLiteral("-3"));
    EXPECT_EQ(Num::Str(3), QStringLiteral(" 3"));
    EXPECT_EQ(Num::Str(0), QStringLiteral(" 0"));
    EXPECT_EQ(Num::Str(-1), QStringLiteral("-1"));
}

} // namespace
