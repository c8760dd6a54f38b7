// How the dialogs write numbers into their fields.

#include "dialogs/FieldText.h"

#include <gtest/gtest.h>

#include <cmath>

#include <functional>

namespace zarv {
namespace {

// Checks the exact text the formatting functions produce, padding included, by running a table of
// cases through one loop. Each case holds a callable, so functions with different argument types
// fit the same table and are called only when the loop reaches them.
struct FieldTextCase {
    const char* what;
    std::function<std::string()> text;
    const char* shown;
};

TEST(FieldTextTest, NumbersAreLaidOutAsTheFieldsShowThem) {
    const FieldTextCase cases[] = {
        {"new price", [] { return fieldText::price(0.0); }, "0.00   "},
        {"price with one decimal", [] { return fieldText::price(1234.5); }, "1234.50"},
        // Rounded as the quotation rounds, half away from zero, where printf gives 0.12.
        {"price half a cent", [] { return fieldText::price(0.125); }, "0.13   "},
        {"price below half a cent", [] { return fieldText::price(-0.004); }, "0.00   "},
        {"half a cent as typed", [] { return fieldText::price(1.005); }, "1.01   "},
        // A file's price that is no amount is shown as it is, never as 0.00 or a clamped one.
        {"price that is not a number", [] { return fieldText::price(std::nan("")); }, "nan    "},
        {"price beyond any amount", [] { return fieldText::price(-1e300); }, "-1e+300"},
        {"negative price", [] { return fieldText::price(-5.0); }, "-5.00  "},
        {"price wider than seven", [] { return fieldText::price(9999999999.0); }, "9999999999.00"},
        {"count", [] { return fieldText::count(8); }, "8"},
        {"negative count", [] { return fieldText::count(-32768); }, "-32768"},
        {"access time", [] { return fieldText::accessTime(28.0); }, "28.0"},
        {"short access time", [] { return fieldText::accessTime(9.0); }, "9.0"},
        {"dot pitch", [] { return fieldText::dotPitch(0.28); }, "0.28"},
        {"quantity", [] { return fieldText::quantity(1); }, "1   "},
        {"wide quantity", [] { return fieldText::quantity(-12345); }, "-12345"},
    };
    for (const FieldTextCase& c : cases)
        EXPECT_EQ(c.text(), c.shown) << c.what;
}

} // namespace
} // namespace zarv
