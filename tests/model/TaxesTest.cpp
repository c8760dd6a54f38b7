/*
 * Checks the tax table and the arithmetic built on it, from reading a day or a rate up to the
 * printed totals of a quotation. The main path is findTaxScheme for a scheme by its code,
 * taxesInForce for the taxes of a day, taxLinesOn for their amounts and totalWith for the sum.
 * Money is in whole cents and rates in whole thousandths of a percent, so results compare exactly.
 * The last test takes the same subtotal through a Computer record, whose own date picks the taxes
 * once it can be read.
 */
#include "model/Taxes.h"
#include "model/Computer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zarv {
namespace {

// A text that does not parse fails the test without stopping it: gtest's ASSERT macros need a
// function that returns void, so the helper goes on with a default Day.
Day day(const char* text) {
    const auto parsed = parseDay(text);
    EXPECT_TRUE(parsed.has_value()) << text;
    return parsed.value_or(Day{});
}

// Joins the labels in list order, as in "G.S.T. 5 % + Q.S.T. 7.5 % compound", so that one
// comparison checks names, rates, order and the compound flag.
std::string labels(const std::vector<Tax>& taxes) {
    std::string all;
    for (const Tax& tax : taxes)
        all += (all.empty() ? "" : " + ") + taxLabel(tax) + (tax.compound ? " compound" : "");
    return all;
}

// Each change of rate, the day before and the day it took effect.
TEST(TaxSchemes, RatesInForceBeforeAndAfterEveryChange) {
    struct Case {
        const char* code;
        const char* date;
        const char* taxes;
    };
    // Where a rate changes, two rows stand on either side of the day, so a period that starts a
    // day early or late shows up.
    const Case cases[] = {
        {"AB", "2008-01-01", "G.S.T. 5 %"},
        {"AB", "2026-06-30", "G.S.T. 5 %"},
        {"NT", "2026-06-30", "G.S.T. 5 %"},
        {"NU", "2026-06-30", "G.S.T. 5 %"},
        {"YT", "2026-06-30", "G.S.T. 5 %"},
        {"BC", "2010-06-30", "G.S.T. 5 % + P.S.T. 7 %"},
        {"BC", "2010-07-01", "H.S.T. 12 %"},
        {"BC", "2013-03-31", "H.S.T. 12 %"},
        {"BC", "2013-04-01", "G.S.T. 5 % + P.S.T. 7 %"},
        {"MB", "2013-06-30", "G.S.T. 5 % + R.S.T. 7 %"},
        {"MB", "2013-07-01", "G.S.T. 5 % + R.S.T. 8 %"},
        {"MB", "2019-06-30", "G.S.T. 5 % + R.S.T. 8 %"},
        {"MB", "2019-07-01", "G.S.T. 5 % + R.S.T. 7 %"},
        {"NB", "2016-06-30", "H.S.T. 13 %"},
        {"NB", "2016-07-01", "H.S.T. 15 %"},
        {"NL", "2016-06-30", "H.S.T. 13 %"},
        {"NL", "2016-07-01", "H.S.T. 15 %"},
        {"NS", "2010-06-30", "H.S.T. 13 %"},
        {"NS", "2010-07-01", "H.S.T. 15 %"},
        {"NS", "2025-03-31", "H.S.T. 15 %"},
        {"NS", "2025-04-01", "H.S.T. 14 %"},
        {"ON", "2010-06-30", "G.S.T. 5 % + P.S.T. 8 %"},
        {"ON", "2010-07-01", "H.S.T. 13 %"},
        {"PE", "2013-03-31", "G.S.T. 5 % + P.S.T. 10 % compound"},
        {"PE", "2013-04-01", "H.S.T. 14 %"},
        {"PE", "2016-09-30", "H.S.T. 14 %"},
        {"PE", "2016-10-01", "H.S.T. 15 %"},
        {"QC", "2010-12-31", "G.S.T. 5 % + Q.S.T. 7.5 % compound"},
        {"QC", "2011-01-01", "G.S.T. 5 % + Q.S.T. 8.5 % compound"},
        {"QC", "2011-12-31", "G.S.T. 5 % + Q.S.T. 8.5 % compound"},
        {"QC", "2012-01-01", "G.S.T. 5 % + Q.S.T. 9.5 % compound"},
        {"QC", "2012-12-31", "G.S.T. 5 % + Q.S.T. 9.5 % compound"},
        {"QC", "2013-01-01", "G.S.T. 5 % + Q.S.T. 9.975 %"},
        {"SK", "2017-03-22", "G.S.T. 5 % + P.S.T. 5 %"},
        {"SK", "2017-03-23", "G.S.T. 5 % + P.S.T. 6 %"},
        // Before the table starts, its first period stands.
        {"ON", "1999-05-01", "G.S.T. 5 % + P.S.T. 8 %"},
        {"1991", "2026-06-30", "G.S.T. 7 % + P.S.T. 8 %"},
    };
    for (const Case& c : cases) {
        const TaxScheme* scheme = findTaxScheme(c.code);
        // Stops the test on an unknown code, as the next line dereferences the scheme.
        ASSERT_NE(scheme, nullptr) << c.code;
        EXPECT_EQ(labels(taxesInForce(*scheme, day(c.date))), c.taxes) << c.code << " " << c.date;
    }
    EXPECT_EQ(findTaxScheme("XX"), nullptr);
    EXPECT_EQ(findTaxScheme("custom"), nullptr) << "the shop's own, not the table's";
    const TaxScheme& chosen = defaultTaxScheme();
    EXPECT_EQ(chosen.code, "1991");
    EXPECT_EQ(chosen.name, "1991 (G.S.T. 7 %, P.S.T. 8 %)");
    EXPECT_EQ(labels(taxesInForce(chosen, day("2026-06-30"))), "G.S.T. 7 % + P.S.T. 8 %");
}

TEST(TaxSchemes, EveryProvinceAndTerritoryHasItsDatedPeriods) {
    std::string codes;
    for (const TaxScheme& scheme : taxSchemes()) {
        codes += scheme.code + " ";
        ASSERT_FALSE(scheme.periods.empty()) << scheme.code;
        // Starts at the second period because each is compared with the one before. Two equal
        // start days would leave it open which period applies.
        for (std::size_t i = 1; i < scheme.periods.size(); ++i)
            EXPECT_LT(scheme.periods[i - 1].from, scheme.periods[i].from) << scheme.code;
        for (const TaxPeriod& period : scheme.periods)
            EXPECT_FALSE(period.taxes.empty()) << scheme.code;
    }
    // Pins the table's order as well as its codes; the loop adds a space after each, hence the one
    // at the end.
    EXPECT_EQ(codes, "AB BC MB NB NL NS NT NU ON PE QC SK YT 1991 ");
}

TEST(TaxLines, QuebecAndOntarioComeOutToTheCent) {
    struct Case {
        const char* code;
        const char* date;
        std::vector<Cents> taxes;
        Cents total;
    };
    // 5 % of 2892.28 is 144.614, so 14461 cents, and 9.975 % is 288.50493, so 28850; with the
    // subtotal that makes 332539.
    const Case cases[] = {
        {"QC", "2026-12-22", {14461, 28850}, 332539},
        {"ON", "2026-12-22", {37600}, 326828},
        // Compound: 5 % of 2892.28, then 7.5 % of 3036.89.
        {"QC", "2010-06-01", {14461, 22777}, 326466},
        {"1991", "2026-12-22", {20246, 23138}, 332612},
    };
    for (const Case& c : cases) {
        const auto lines = taxLinesOn(289228, taxesInForce(*findTaxScheme(c.code), day(c.date)));
        std::vector<Cents> cents;
        for (const TaxLine& line : lines)
            cents.push_back(line.cents);
        EXPECT_EQ(cents, c.taxes) << c.code << " " << c.date;
        EXPECT_EQ(totalWith(289228, lines), c.total) << c.code << " " << c.date;
    }
}

TEST(TaxLines, CustomCompoundTaxIsChargedOnTheEarlierTaxesToo) {
    // The taxes go in with TaxNumber::None, yet the second, which has the number text "I2", must
    // come out as TaxNumber::Own. The levy comes after the compound tax but is not compound, so
    // its base stays 100.00 and not 115.50.
    const TaxScheme scheme = customTaxScheme({{"Federal", 5'000, false, TaxNumber::None, "F1"},
                                              {"Island", 10'000, true, TaxNumber::None, "I2"},
                                              {"Levy", 1'250, false, TaxNumber::None, ""}});
    const auto lines = taxLinesOn(10000, taxesInForce(scheme, day("2030-01-01")));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].cents, 500);
    EXPECT_EQ(lines[1].cents, 1050) << "10 % of 105.00";
    EXPECT_EQ(lines[2].cents, 125) << "on the subtotal alone";
    EXPECT_EQ(totalWith(10000, lines), 11675);
    EXPECT_EQ(lines[1].tax.number, TaxNumber::Own);
    EXPECT_EQ(lines[1].tax.ownNumber, "I2");
    EXPECT_EQ(taxLabel(lines[2].tax), "Levy 1.25 %");
}

TEST(TaxOn, RoundsHalfAwayFromZeroWithoutOverflow) {
    // The tax is amount times rate over 100'000: 10 times 5'000 gives 0.5, which rounds to 1, and
    // the negative amount mirrors it.
    EXPECT_EQ(taxOn(10, 5'000), 1);     // 0.5 cent
    EXPECT_EQ(taxOn(-10, 5'000), -1);   // -0.5 cent
    EXPECT_EQ(taxOn(9, 5'000), 0);      // 0.45 cent
    EXPECT_EQ(taxOn(200, 9'975), 20);   // 19.95 cents
    EXPECT_EQ(taxOn(100, 99'999), 100); // 99.999 cents
    // The product is about 1.5 x 10^21, past a signed 64-bit integer's limit near 9.2 x 10^18, so
    // it cannot be formed in one. The expected values fit a kMaxCents of 10^17 - 1.
    EXPECT_EQ(taxOn(kMaxCents, 15'000), 15'000'000'000'000'000);
    EXPECT_EQ(taxOn(-kMaxCents, 99'999), -99'998'999'999'999'999);
}

TEST(Rates, TextAndReadingAgree) {
    struct Case {
        const char* text;
        Rate rate;
        const char* shown;
    };
    // The text need not come back as typed: "05.10" reads as 5'100 and is shown as "5.1".
    for (const Case& c : {Case{"13", 13'000, "13"}, Case{"9.975", 9'975, "9.975"},
                          Case{"7.5", 7'500, "7.5"}, Case{"0", 0, "0"}, Case{"0.001", 1, "0.001"},
                          Case{"99.999", 99'999, "99.999"}, Case{"05.10", 5'100, "5.1"}}) {
        EXPECT_EQ(parseRate(c.text), c.rate) << c.text;
        EXPECT_EQ(rateText(c.rate), c.shown) << c.text;
    }
    // A rate stays below 100, has at most three decimals, and needs digits on both sides of a
    // point.
    for (const char* bad : {"", "100", "9.9751", "-5", "5.", ".5", "5 %", "1e1", "five"})
        EXPECT_EQ(parseRate(bad), std::nullopt) << bad;
}

TEST(Days, ReadIsoAndQuotationDates) {
    EXPECT_EQ(dayText(day("2025-04-01")), "2025-04-01");
    // The day comes first, and a two-digit year gets its century: 26 becomes 2026, 91 becomes
    // 1991.
    EXPECT_EQ(dayText(day("22/12/26")), "2026-12-22");
    EXPECT_EQ(dayText(day("01/07/91")), "1991-07-01");
    EXPECT_EQ(dayText(day("29/02/2024")), "2024-02-29");
    for (const char* bad : {"DD/MM/YY", "", "2025-02-29", "31/04/25", "2025-4-1", "12/22/2026x"})
        EXPECT_EQ(parseDay(bad), std::nullopt) << bad;
}

// The record's quotation names its taxes as its scheme does and charges those of its date.
TEST(QuotationTaxes, FollowTheSchemeAndTheQuotationsDate) {
    Computer record;
    record.initialize();
    auto board = std::make_unique<MotherBoard>();
    board->initialize();
    board->setExactPrice(2892.28);
    record.setMotherBoard(std::move(board));
    // This day counts only while the record's own date cannot be read. It is the first day of the
    // 14 % rate.
    record.setTaxes(*findTaxScheme("NS"), day("2025-04-01"));
    // Takes subtotal, tax and total, which stand before the body's last two lines; this fits a
    // scheme with one tax in force. The body is held in a local so that both iterators belong to
    // the same vector.
    const auto totals = [&] {
        const ReportLines body = record.reportBody().value();
        return std::vector<std::string>(body.end() - 5, body.end() - 2);
    };
    // "DD/MM/YY" is no day: today's taxes.
    EXPECT_EQ(totals(), (std::vector<std::string>{std::string(59, ' ') + "Sub Total: $  2892.28",
                                                  std::string(57, ' ') + "H.S.T. 14 %: $   404.92",
                                                  std::string(63, ' ') + "Total: $  3297.20"}));
    // One day before the change, so 15 % applies although setTaxes was given the later day:
    // 433.842 becomes 433.84.
    record.setDate("31/03/25");
    EXPECT_EQ(totals()[1], std::string(57, ' ') + "H.S.T. 15 %: $   433.84");
    EXPECT_EQ(record.totalCents().value(), 289228 + 43384);

    record.setTaxes(*findTaxScheme("QC"), day("2025-04-01"));
    // With two taxes the subtotal moves one line up, so the fifth and fourth lines from the end
    // are now the taxes.
    const ReportLines body = record.reportBody().value();
    EXPECT_EQ(body[body.size() - 5], std::string(58, ' ') + "G.S.T. 5 %: $   144.61");
    EXPECT_EQ(body[body.size() - 4], std::string(54, ' ') + "Q.S.T. 9.975 %: $   288.50");
    EXPECT_EQ(body[body.size() - 3], std::string(63, ' ') + "Total: $  3325.39");
}

} // namespace
} // namespace zarv
