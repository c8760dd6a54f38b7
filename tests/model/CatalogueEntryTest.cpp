/*
 * Checks the text forms a catalogue entry accepts. Amounts must be read into whole cents or
 * refused outright, and times of change must match one exact pattern.
 */
#include "model/CatalogueEntry.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace zarv {
namespace {

TEST(CatalogueEntry, AmountsAreDecimalsWithAPointKeptToTheCent) {
    struct Case {
        std::string text;
        std::optional<Cents> cents;
    };
    const std::vector<Case> cases = {
        {"1299", 129900},
        {"1299.5", 129950},
        {"1299.50", 129950},
        {"-5", -500},
        {"0.01", 1},
        {"99999999.99", 9999999999},
        {"100000000", std::nullopt},
        {"99999999999999999999999", std::nullopt},
        {"1.999", std::nullopt},
        // Many decimals are refused, never added up past what a number holds.
        {"1299.777777777777777777777700", std::nullopt},
        {"12,50", std::nullopt},
        {"1,299.00", std::nullopt},
        {"$5", std::nullopt},
        {" 5", std::nullopt},
        {"5.", std::nullopt},
        {".5", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
    };
    // Each accepted amount is also written out with decimalText and read again, so the two
    // functions must stay inverse: "1299.5" gives 129950 cents, and the text made from 129950 must
    // give 129950 again.
    for (const Case& c : cases) {
        EXPECT_EQ(decimalAmount(c.text), c.cents) << c.text;
        if (c.cents) {
            EXPECT_EQ(decimalAmount(decimalText(*c.cents)), c.cents) << c.text;
        }
    }
}

TEST(CatalogueEntry, TimesOfChangeHaveOneForm) {
    EXPECT_TRUE(isChangeTime("2027-01-02T09:38:52Z"));
    // Each text breaks the form in one way: a blank for the T, no closing Z, a short year, a
    // letter among the seconds, nothing at all.
    for (const char* text : {"2027-01-02 09:38:52Z", "2027-01-02T09:38:52", "27-01-02T09:38:52Z",
                             "2027-01-02T09:38:5xZ", ""})
        EXPECT_FALSE(isChangeTime(text)) << text;
}

} // namespace
} // namespace zarv
