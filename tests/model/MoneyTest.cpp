/*
 * Checks money from the typed price to the printed text. centsOf turns a double price and a
 * quantity into whole cents or a NotAnAmount reason; from there addCents, percentOf and
 * formatMoney work on integers. kMaxCents bounds the amounts on both sides of zero.
 */
#include "model/Money.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace zarv {
namespace {

// Each price is what a dealer types; its double is the nearest binary neighbour, often just
// below the half cent.
TEST(CentsOf, RoundsThePriceAsTypedOnceHalfAwayFromZero) {
    struct Case {
        double price;
        std::int64_t quantity;
        Cents cents;
    };
    // 1.005 is stored a little below itself, so rounding its binary value would give 100 cents;
    // the typed digits give 101. Rounding comes after the quantity: 3 at 0.285 is 0.855 and gives
    // 86, not three times 29.
    for (const Case c :
         {Case{1.005, 1, 101},    Case{0.285, 1, 29},     Case{0.145, 1, 15},
          Case{10.075, 1, 1008},  Case{-1.005, 1, -101},  Case{2.675, 1, 268},
          Case{0.285, 3, 86},     Case{0.125, 3, 38},     Case{1.005, -2, -201},
          Case{349.95, 1, 34995}, Case{99.99, 1, 9999},   Case{0.125, 1, 13},
          Case{-0.125, 1, -13},   Case{-10.5, 1, -1050},  Case{-0.004, 1, 0},
          Case{0.004999, 1, 0},   Case{0.1, 3, 30},       Case{19.99, 32767, 65501233},
          Case{-0.0, 1, 0},       Case{5e-324, 32767, 0}, Case{1e14, 1, 10'000'000'000'000'000},
          Case{123.0, 0, 0}}) {
        const auto cents = centsOf(c.price, c.quantity);
        ASSERT_TRUE(cents.ok()) << c.quantity << " x " << c.price;
        EXPECT_EQ(*cents, c.cents) << c.quantity << " x " << c.price;
    }
}

TEST(CentsOf, GivesNoAmountForWhatIsNone) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double price;
        std::int64_t quantity;
        NotAnAmount why;
    };
    // The price is judged before the quantity can hide it, so infinity times 0 is still refused.
    // 999999999999999.99 has no double of its own and becomes 1e15, one cent above kMaxCents.
    for (const Case c :
         {Case{std::nan(""), 1, NotAnAmount::NotANumber}, Case{inf, 1, NotAnAmount::Infinite},
          Case{-inf, 0, NotAnAmount::Infinite}, Case{1e300, 1, NotAnAmount::TooLarge},
          Case{-1e300, 0, NotAnAmount::TooLarge}, Case{1e16, 1, NotAnAmount::TooLarge},
          Case{999999999999999.99, 1, NotAnAmount::TooLarge},
          Case{1e14, 32767, NotAnAmount::TooLarge},
          Case{1e12, std::numeric_limits<std::int64_t>::min(), NotAnAmount::TooLarge}}) {
        const auto cents = centsOf(c.price, c.quantity);
        ASSERT_FALSE(cents.ok()) << c.quantity << " x " << c.price;
        EXPECT_EQ(cents.reason(), c.why) << c.quantity << " x " << c.price;
    }
    // This odd result lies above 2 to the 53rd, where a double no longer holds every integer, so
    // it comes out right only with exact arithmetic.
    EXPECT_EQ(*centsOf(9999999999.99, 99999), 99'998'999'999'900'001) << "a product near the bound";
    EXPECT_EQ(*centsOf(-99999999.99, 32767), -327'669'999'967'233) << "the largest a dealer types";
}

TEST(ShortestText, ReadsBackAsTheSameDouble) {
    EXPECT_EQ(shortestText(1.005), "1.005");
    EXPECT_EQ(shortestText(0.1 + 0.2), "0.30000000000000004");
    EXPECT_EQ(shortestText(1e300), "1e+300");
    EXPECT_EQ(shortestText(-std::numeric_limits<double>::infinity()), "-inf");
}

TEST(AddCents, SaturatesAtTheBound) {
    EXPECT_EQ(addCents(150, -200), -50);
    // A sum past the bound stays at the bound instead of wrapping round.
    EXPECT_EQ(addCents(kMaxCents, kMaxCents), kMaxCents);
    EXPECT_EQ(addCents(-kMaxCents, -1), -kMaxCents);
}

TEST(PercentOf, RoundsHalfAwayFromZeroInIntegers) {
    EXPECT_EQ(percentOf(50, 7), 4);    // 3.5 cents
    EXPECT_EQ(percentOf(-50, 7), -4);  // -3.5 cents
    EXPECT_EQ(percentOf(1050, 7), 74); // 73.5 cents
    EXPECT_EQ(percentOf(1049, 7), 73); // 73.43 cents
    EXPECT_EQ(percentOf(100000, 8), 8000);
    // The product, about 8e17, still fits 64 bits, and its quotient ends in .92 and rounds up.
    EXPECT_EQ(percentOf(kMaxCents, 8), 8'000'000'000'000'000); // no overflow
}

TEST(FormatMoney, LaysOutLikePrintfButNeverCuts) {
    EXPECT_EQ(formatMoney(0, 7), "   0.00");
    EXPECT_EQ(formatMoney(123450, 7), "1234.50");
    EXPECT_EQ(formatMoney(1000000, 7), "10000.00");
    EXPECT_EQ(formatMoney(5, 8), "    0.05");
    EXPECT_EQ(formatMoney(-5, 8), "   -0.05");
    EXPECT_EQ(formatMoney(-1050, 7), " -10.50");
    // A small negative price rounds to plain zero and must not print a minus sign, whereas -5
    // cents above keeps it.
    EXPECT_EQ(formatMoney(centsOf(-0.001).value(), 7), "   0.00");
    EXPECT_EQ(formatMoney(-kMaxCents, 8), "-999999999999999.99");
    // The smallest Cents has no positive counterpart, so simply negating it to print the digits
    // would overflow.
    EXPECT_EQ(formatMoney(std::numeric_limits<Cents>::min(), 8), "-92233720368547758.08");
}

} // namespace
} // namespace zarv
