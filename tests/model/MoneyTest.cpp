/*
 * Pins down the money arithmetic: doubles become whole cents once, and from there adding,
 * percentages and layout work on integers. Results are held between -kMaxCents and kMaxCents, and
 * halves round away from zero.
 */
#include "model/Money.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace zarv {
namespace {

TEST(ToCents, RoundsOnceHalfAwayFromZero) {
    EXPECT_EQ(toCents(349.95), 34995);
    EXPECT_EQ(toCents(99.99), 9999);
    // 12.5 cents, which a double holds exactly; rounding half to even would give 12.
    EXPECT_EQ(toCents(0.125), 13);
    EXPECT_EQ(toCents(-0.125), -13);
    EXPECT_EQ(toCents(-10.5), -1050);
    EXPECT_EQ(toCents(-0.004), 0);
}

TEST(ToCents, HoldsEveryDoubleWithinTheBound) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(toCents(1e300), kMaxCents);
    EXPECT_EQ(toCents(inf), kMaxCents);
    EXPECT_EQ(toCents(-inf), -kMaxCents);
    // NaN compares false with both bounds, so clamping alone would not settle it.
    EXPECT_EQ(toCents(std::nan("")), 0);
}

TEST(AddCents, SaturatesAtTheBound) {
    EXPECT_EQ(addCents(150, -200), -50);
    EXPECT_EQ(addCents(kMaxCents, kMaxCents), kMaxCents);
    EXPECT_EQ(addCents(-kMaxCents, -1), -kMaxCents);
}

TEST(PercentOf, RoundsHalfAwayFromZeroInIntegers) {
    EXPECT_EQ(percentOf(50, 7), 4);    // 3.5 cents
    EXPECT_EQ(percentOf(-50, 7), -4);  // -3.5 cents
    EXPECT_EQ(percentOf(1050, 7), 74); // 73.5 cents
    EXPECT_EQ(percentOf(1049, 7), 73); // 73.43 cents
    EXPECT_EQ(percentOf(100000, 8), 8000);
    EXPECT_EQ(percentOf(kMaxCents, 8), 8'000'000'000'000'000); // no overflow
}

TEST(FormatMoney, LaysOutLikePrintfButNeverCuts) {
    EXPECT_EQ(formatMoney(0, 7), "   0.00");
    EXPECT_EQ(formatMoney(123450, 7), "1234.50");
    // The width is a minimum: this text has eight characters and stays whole.
    EXPECT_EQ(formatMoney(1000000, 7), "10000.00");
    EXPECT_EQ(formatMoney(5, 8), "    0.05");
    EXPECT_EQ(formatMoney(-5, 8), "   -0.05");
    EXPECT_EQ(formatMoney(-1050, 7), " -10.50");
    EXPECT_EQ(formatMoney(toCents(-0.001), 7), "   0.00");
    EXPECT_EQ(formatMoney(-kMaxCents, 8), "-999999999999999.99");
    // The lowest Cents has no positive counterpart in its type, so plain negation before
    // formatting would overflow.
    EXPECT_EQ(formatMoney(std::numeric_limits<Cents>::min(), 8), "-92233720368547758.08");
}

} // namespace
} // namespace zarv
