/*
 * Checks how typed text becomes numbers and flags, one text per case. The tables for readDecimal
 * and readCount hold a Reading for each text, either the expected value or the expected reason for
 * refusal, and one test body per function serves its whole table. A second kind of table pairs
 * refused or ambiguous texts with the plain number that numberMeant should offer, or with nothing.
 * Plain tests at the end cover readFlag and the bound put on values before printing.
 */
#include "model/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string_view>

namespace zarv {

// GoogleTest finds this by argument-dependent lookup, so it stands in zarv beside the enum and not
// in the unnamed namespace below, where the lookup would miss it. With it a failed comparison of
// reasons shows a name instead of raw bytes.
inline void PrintTo(NumberProblem problem, std::ostream* os) {
    switch (problem) {
    case NumberProblem::NotANumber:
        *os << "NotANumber";
        return;
    case NumberProblem::NotWhole:
        *os << "NotWhole";
        return;
    case NumberProblem::OutOfRange:
        *os << "OutOfRange";
        return;
    }
}

namespace {

/// A text and what it reads as: a value, or the reason it is refused.
template <class T> struct Reading {
    std::string_view text;
    std::optional<T> value;
    // Compared only when value is empty; the cases made by reads leave the default here, and it is
    // not looked at.
    NumberProblem problem = NumberProblem::NotANumber;
};

// T is deduced from the value, so the table must write 7.0 and not 7: an int would make a
// Reading<int>, which is not a DecimalCase.
template <class T> Reading<T> reads(std::string_view text, T value) {
    return {text, value};
}
// Nothing in the arguments tells T, so each caller has to name it.
template <class T> Reading<T> refused(std::string_view text, NumberProblem problem) {
    return {text, std::nullopt, problem};
}

using DecimalCase = Reading<double>;
constexpr auto notANumber = NumberProblem::NotANumber;
constexpr auto outOfRange = NumberProblem::OutOfRange;
constexpr auto notWhole = NumberProblem::NotWhole;

class ReadDecimal : public testing::TestWithParam<DecimalCase> {};

TEST_P(ReadDecimal, ReadsTheWholeTextOrRefusesIt) {
    const DecimalCase& c = GetParam();
    const auto value = readDecimal(c.text);
    // Stops the case on a mismatch, because the lines after it take either the reason or the
    // value, and just one of them is there.
    ASSERT_EQ(value.ok(), c.value.has_value()) << "text \"" << c.text << "\"";
    if (!c.value) {
        EXPECT_EQ(value.reason(), c.problem) << "text \"" << c.text << "\"";
        return;
    }
    // Compared exactly, without a tolerance: "499.95" must give the same double as the literal
    // 499.95.
    EXPECT_EQ(*value, *c.value) << "text \"" << c.text << "\"";
    // Negative zero equals 0.0, so the comparison above would let it through; the sign bit tells
    // them apart for texts such as "-0" and "-0.0e5".
    EXPECT_FALSE(std::signbit(*value) && *value == 0.0)
        << "negative zero from \"" << c.text << "\"";
}

// Blank text reads as zero, and so does "1e-400", which is too small for a double, while "1e400"
// is too large and is refused as out of range. Tabs and spaces around a number are skipped but a
// newline is not. The bounds themselves are read: 99999999.99 passes and 100000000 does not.
INSTANTIATE_TEST_SUITE_P(
    Texts, ReadDecimal,
    testing::Values(
        // what dealers type, with blanks around it
        reads("499.95", 499.95), reads("  499.95", 499.95), reads("0.00   ", 0.0),
        reads("\t 7 \t", 7.0), reads("+3", 3.0), reads("-12.5", -12.5), reads("-.5", -0.5),
        reads(".5", 0.5), reads("5.", 5.0), reads("1.5e2", 150.0), reads("1E3", 1000.0),
        reads("2e-2", 0.02), reads("", 0.0), reads("   ", 0.0), reads("-0", 0.0),
        reads("-0.0e5", 0.0), reads("1e-400", 0.0),
        // the whole text counts, however long
        reads("12345678.99", 12345678.99), reads("         12", 12.0),
        reads("99999999.99", kLargestDecimal), reads("-99999999.99", -kLargestDecimal),
        // not numbers, though they begin like one or mean one
        refused<double>("1,299.00", notANumber), refused<double>("25,50", notANumber),
        refused<double>("$499", notANumber), refused<double>("1,5", notANumber),
        refused<double>("0.31mm", notANumber), refused<double>("1e", notANumber),
        refused<double>("1e+", notANumber), refused<double>("1ex", notANumber),
        refused<double>("abc", notANumber), refused<double>(".", notANumber),
        refused<double>("-", notANumber), refused<double>("- 5", notANumber),
        refused<double>("1 000", notANumber), refused<double>("inf", notANumber),
        refused<double>("-infinity", notANumber), refused<double>("nan", notANumber),
        refused<double>("0x1A", notANumber), refused<double>("\n5", notANumber),
        // beyond what a quotation holds
        refused<double>("100000000", outOfRange), refused<double>("-100000000", outOfRange),
        refused<double>("12345678901", outOfRange), refused<double>("9999999999", outOfRange),
        refused<double>("1e300", outOfRange), refused<double>("1e400", outOfRange),
        refused<double>("-1e400", outOfRange), refused<double>("1.1e10", outOfRange)));

using CountCase = Reading<std::int16_t>;

class ReadCount : public testing::TestWithParam<CountCase> {};

TEST_P(ReadCount, ReadsTheWholeTextOrRefusesIt) {
    const CountCase& c = GetParam();
    const auto value = readCount(c.text);
    // As for decimals, a mismatch ends the case before the value or the reason is taken.
    ASSERT_EQ(value.ok(), c.value.has_value()) << "text \"" << c.text << "\"";
    if (c.value)
        EXPECT_EQ(*value, *c.value) << "text \"" << c.text << "\"";
    else
        EXPECT_EQ(value.reason(), c.problem) << "text \"" << c.text << "\"";
}

// Takes an int so that the table can use plain literals. The cast does not check its range, so an
// expected value must lie between -32768 and 32767.
CountCase count(std::string_view text, int value) {
    return {text, static_cast<std::int16_t>(value)};
}

// The reason depends on how the text is written: "2.0" and "1e3" are refused as not whole although
// their values are. "65537" guards against wrapping, since its low 16 bits alone would read as 1,
// and the thirty-digit text is too long for a 64-bit integer as well.
INSTANTIATE_TEST_SUITE_P(
    Texts, ReadCount,
    testing::Values(
        count("12", 12), count(" \t+7", 7), count("-3", -3), count("", 0), count("1   ", 1),
        count("-0", 0), count("00000000012", 12), count("         12", 12), count("32767", 32767),
        count("-32768", -32768), refused<std::int16_t>("12abc", notANumber),
        refused<std::int16_t>("  12abc", notANumber), refused<std::int16_t>("-", notANumber),
        refused<std::int16_t>("abc", notANumber), refused<std::int16_t>("+-3", notANumber),
        refused<std::int16_t>("\n5", notANumber), refused<std::int16_t>("1,000", notANumber),
        refused<std::int16_t>("1.9", notWhole), refused<std::int16_t>("2.0", notWhole),
        refused<std::int16_t>("1e3", notWhole), refused<std::int16_t>("32768", outOfRange),
        refused<std::int16_t>("40000", outOfRange), refused<std::int16_t>("65537", outOfRange),
        refused<std::int16_t>("99999", outOfRange), refused<std::int16_t>("-40000", outOfRange),
        refused<std::int16_t>("9999999999", outOfRange),
        refused<std::int16_t>("123456789012345678901234567890", outOfRange)));

// whole asks for a reading without decimals; an empty meant says that no suggestion may be made.
struct MeantCase {
    std::string_view text;
    bool whole;
    std::optional<std::string> meant;
};

class NumberMeant : public testing::TestWithParam<MeantCase> {};

TEST_P(NumberMeant, SuggestsOnlyAReadingThatIsClear) {
    const MeantCase& c = GetParam();
    EXPECT_EQ(numberMeant(c.text, c.whole), c.meant) << "text \"" << c.text << "\"";
}

// When comma and point both occur, the last one marks the decimals: "1.299,00" gives "1299.00". A
// lone comma before one or two digits is a decimal comma, so "2,5" has no whole reading. "1299.00"
// gets no suggestion, being readable as it stands. The literal after \x80 is split because the
// escape would otherwise take the digits 12 into itself.
INSTANTIATE_TEST_SUITE_P(
    Texts, NumberMeant,
    testing::Values(MeantCase{"1,299.00", false, "1299.00"}, MeantCase{"$499", false, "499"},
                    MeantCase{"25,50", false, "25.50"}, MeantCase{"1,5", false, "1.5"},
                    MeantCase{"1.299,00", false, "1299.00"},
                    MeantCase{"1,234,567.89", false, "1234567.89"},
                    MeantCase{" $ 1,299.00 ", false, "1299.00"},
                    MeantCase{"\x80"
                              "12,50",
                              false, "12.50"},
                    MeantCase{"-$5", false, "-5"}, MeantCase{"1 299", false, "1299"},
                    MeantCase{"1,000", true, "1000"}, MeantCase{"1299.00", false, std::nullopt},
                    MeantCase{"abc", false, std::nullopt}, MeantCase{"12abc", false, std::nullopt},
                    MeantCase{"1,2,3", false, std::nullopt},
                    MeantCase{"$1e300", false, std::nullopt}, MeantCase{"2,5", true, std::nullopt},
                    MeantCase{"$", false, std::nullopt}));

TEST(ReadFlag, YesTrueNoFalseInAnyCaseOrBlankAndNothingElse) {
    for (std::string_view text : {"TRUE", "true", "True", " TRUE ", "YES", "yes", "\tYes"})
        EXPECT_EQ(readFlag(text), 1) << "text \"" << text << "\"";
    // Blank text counts as no, whereas the digits "1" and "0" in the next list are no answer at
    // all.
    for (std::string_view text : {"FALSE", "false", "NO", "no", "nO ", "", "   "})
        EXPECT_EQ(readFlag(text), 0) << "text \"" << text << "\"";
    for (std::string_view text : {"y", "n", "oui", "1", "0", "TRUEX", "YES NO", "ja"})
        EXPECT_EQ(readFlag(text), std::nullopt) << "text \"" << text << "\"";
}

// A value beyond the bound comes back as the bound with its own sign; one within it comes back
// unchanged.
TEST(BoundedForPrinting, HoldsLargeValuesAtTheBound) {
    EXPECT_EQ(boundedForPrinting(1e300), kNumberLimit);
    EXPECT_EQ(boundedForPrinting(-1e300), -kNumberLimit);
    EXPECT_EQ(boundedForPrinting(0.28), 0.28);
    // Checked by sign bit, since -0.0 == 0.0 would hide a sign that was kept.
    EXPECT_FALSE(std::signbit(boundedForPrinting(-0.0)));
    // NaN passes through the bound, and needs isnan because it is unequal even to itself.
    EXPECT_TRUE(std::isnan(boundedForPrinting(std::nan(""))));
}

} // namespace
} // namespace zarv
