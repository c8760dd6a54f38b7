#include "model/NumberText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string_view>

namespace zarv {
namespace {

struct DecimalCase {
    std::string_view text;
    double expected;
};

class ReadDecimal : public testing::TestWithParam<DecimalCase> {};

TEST_P(ReadDecimal, ReadsLongestLeadingDecimal) {
    const DecimalCase& c = GetParam();
    const double value = readDecimal(c.text);
    EXPECT_DOUBLE_EQ(value, c.expected) << "text \"" << c.text << "\"";
    EXPECT_FALSE(std::signbit(value) && value == 0.0) << "negative zero from \"" << c.text << "\"";
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ReadDecimal,
    testing::Values(
        // what dealers type
        DecimalCase{"499.95", 499.95}, DecimalCase{"  499.95", 499.95},
        DecimalCase{"\t\n\v\f\r7", 7.0}, DecimalCase{"0.31mm", 0.31}, DecimalCase{"+3", 3.0},
        DecimalCase{"-12.5", -12.5}, DecimalCase{"-.5", -0.5}, DecimalCase{".5", 0.5},
        DecimalCase{"5.", 5.0}, DecimalCase{"1.5e2", 150.0}, DecimalCase{"1E3", 1000.0},
        DecimalCase{"2e-2", 0.02}, DecimalCase{"1,5", 1.0},
        // an exponent without digits is not part of the number
        DecimalCase{"1e", 1.0}, DecimalCase{"1e+", 1.0}, DecimalCase{"1ex", 1.0},
        // not numbers
        DecimalCase{"", 0.0}, DecimalCase{"abc", 0.0}, DecimalCase{"$5", 0.0},
        DecimalCase{".", 0.0}, DecimalCase{"-", 0.0}, DecimalCase{"- 5", 0.0},
        DecimalCase{"inf", 0.0}, DecimalCase{"-infinity", 0.0}, DecimalCase{"nan", 0.0},
        DecimalCase{"0x1A", 0.0}, DecimalCase{"-0", 0.0}, DecimalCase{"-0.0e5", 0.0},
        // only the first ten characters count
        DecimalCase{"12345678.99", 12345678.9}, DecimalCase{"12345678901", 1234567890.0},
        DecimalCase{"         12", 1.0},
        // the bound: no exponent makes a number larger than ten digits can spell
        DecimalCase{"9999999999", kNumberLimit}, DecimalCase{"1e99", kNumberLimit},
        DecimalCase{"1e400", kNumberLimit}, DecimalCase{"-1e400", -kNumberLimit},
        DecimalCase{"1.1e10", kNumberLimit}, DecimalCase{"1e-400", 0.0}));

struct CountCase {
    std::string_view text;
    std::int16_t count;
    std::int16_t quantity;
};

class ReadCount : public testing::TestWithParam<CountCase> {};

TEST_P(ReadCount, ReadsLeadingDecimalInteger) {
    const CountCase& c = GetParam();
    EXPECT_EQ(readCount(c.text), c.count) << "text \"" << c.text << "\"";
    EXPECT_EQ(readQuantity(c.text), c.quantity) << "text \"" << c.text << "\"";
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ReadCount,
    testing::Values(CountCase{"12", 12, 12}, CountCase{"12abc", 12, 12},
                    CountCase{"  12abc", 12, 12}, CountCase{" \t+7", 7, 7}, CountCase{"-3", -3, -3},
                    CountCase{"-", 0, 0}, CountCase{"abc", 0, 0}, CountCase{"", 0, 0},
                    CountCase{"+-3", 0, 0}, CountCase{"1.9", 1, 1},
                    // only blanks and tabs are skipped
                    CountCase{"\n5", 0, 0},
                    // a count keeps its low 16 bits, a quantity is clamped
                    CountCase{"32767", 32767, 32767}, CountCase{"32768", -32768, 32767},
                    CountCase{"65537", 1, 32767}, CountCase{"-32768", -32768, -32768},
                    CountCase{"-40000", 25536, -32768}, CountCase{"9999999999", -7169, 32767},
                    // only the first ten characters count
                    CountCase{"00000000012", 1, 1}, CountCase{"         12", 1, 1}));

TEST(ReadFlag, OnlyExactUpperCaseTrueSetsIt) {
    EXPECT_EQ(readFlag("TRUE"), 1);
    for (std::string_view text : {"true", "True", "TRUE ", " TRUE", "TRUEX", "FALSE", "1", ""})
        EXPECT_EQ(readFlag(text), 0) << "text \"" << text << "\"";
}

TEST(BoundedForPrinting, HoldsLargeValuesAtTheBound) {
    EXPECT_EQ(boundedForPrinting(1e300), kNumberLimit);
    EXPECT_EQ(boundedForPrinting(-1e300), -kNumberLimit);
    EXPECT_EQ(boundedForPrinting(0.28), 0.28);
    EXPECT_FALSE(std::signbit(boundedForPrinting(-0.0)));
    EXPECT_TRUE(std::isnan(boundedForPrinting(std::nan(""))));
}

} // namespace
} // namespace zarv
