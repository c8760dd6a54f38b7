/*
 * Checks the pixel arithmetic that places dialogs and windows, mostly from tables of values worked
 * out by hand. The exact numbers matter because the functions round differently: dialog units
 * round up, fractions of a size round half up, and the main view's placement and parts of a
 * rectangle truncate. Centring truncates too, then adds a pixel when the difference is odd. The
 * last test instead reads the running application's screen and font, so it needs a QApplication
 * and a 1024 x 768 screen.
 */
#include "platform/Metrics.h"

#include <QApplication>
#include <QFontMetrics>

#include "support/QtPrint.h"

#include <gtest/gtest.h>

namespace zarv {
namespace {

// One count of units is converted on both axes: x is units times character width over 4, y is
// units times font height over 8, each rounded up.
struct UnitCase {
    const char* name;
    FontMetrics metrics;
    int units;
    int x, y;
};

class DialogUnitConversion : public ::testing::TestWithParam<UnitCase> {};

TEST_P(DialogUnitConversion, RoundsUpToWholePixels) {
    const UnitCase& c = GetParam();
    const DialogUnits units(c.metrics);
    EXPECT_EQ(units.x(c.units), c.x);
    EXPECT_EQ(units.y(c.units), c.y);
}

// OnePixelAtLeast shows the rounding at its smallest: 1 x 6 / 4 = 1.5 and 1 x 13 / 8 = 1.625, so
// both give 2. The names become part of the test names, so they hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(Geometry, DialogUnitConversion,
                         ::testing::Values(
                             // 42 x 7 = 294 = 4 x 73 + 2, so 74; 42 x 16 / 8 = 84 exactly.
                             UnitCase{"Width42", {7, 16}, 42, 74, 84},
                             // 17 x 16 / 8 = 34 exactly; 17 x 7 = 119 = 4 x 29 + 3, so 30.
                             UnitCase{"Height17", {7, 16}, 17, 30, 34},
                             // 144 units always divide: 144 x 13 / 8 = 234, 144 x 6 / 4 = 216.
                             UnitCase{"ExactDivision", {6, 13}, 144, 216, 234},
                             UnitCase{"OnePixelAtLeast", {6, 13}, 1, 2, 2},
                             UnitCase{"Zero", {6, 13}, 0, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Geometry, RectangleConvertsEachEdge) {
    // Position and size are converted separately. The far edge is therefore 74 + 74 = 148,
    // although 84 units converted at once would give 147.
    EXPECT_EQ(DialogUnits({7, 16}).rect(42, 17, 42, 17), QRect(74, 34, 74, 34));
}

struct CentreCase {
    const char* name;
    QRect parent;
    QSize size;
    QPoint topLeft;
};

class Centring : public ::testing::TestWithParam<CentreCase> {};

// For the Odd case, 100 - 51 = 49 halves to 24, plus 1 is 25, and from a parent at 10 that gives
// 35. Down the other axis, 80 - 39 = 41 gives 21, and 20 + 21 = 41.
TEST_P(Centring, TruncatesAndAddsOneOnOddDifferences) {
    const CentreCase& c = GetParam();
    EXPECT_EQ(centreOn(c.parent, c.size), c.topLeft);
}

INSTANTIATE_TEST_SUITE_P(
    Geometry, Centring,
    ::testing::Values(CentreCase{"Even", {10, 20, 100, 80}, {50, 40}, {35, 40}},
                      CentreCase{"Odd", {10, 20, 100, 80}, {51, 39}, {35, 41}},
                      // -51 / 2 truncates to -25, then +1 for the odd difference.
                      CentreCase{"LargerOdd", {10, 20, 100, 80}, {151, 81}, {-14, 21}},
                      CentreCase{"LargerEven", {10, 20, 100, 80}, {150, 100}, {-15, 10}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Geometry, FractionsRoundHalfUp) {
    // 0.38 x 972 = 369.36, 0.28 x 700 = 196, 0.4 x 972 = 388.8, 0.72 x 701 = 504.72.
    EXPECT_EQ(rectAt({0.38, 0.28, 0.4, 0.72}, {972, 700}), QRect(369, 196, 389, 504));
    // 0.58 x 972 = 563.76 rounds up to 564, while 0.28 x 701 = 196.28 stays at 196.
    EXPECT_EQ(rectAt({0.4, 0.0, 0.58, 0.28}, {972, 701}), QRect(389, 0, 564, 196));
}

TEST(Geometry, DefaultPlacementOfTheScreen) {
    // 102.4, 76.8, 768, 576, each + 0.5 and truncated.
    EXPECT_EQ(defaultPlacement({1024, 768}), QRect(102, 77, 768, 576));
    // 64.1 and 48.1 round down, 480.75 and 360.75 round up.
    EXPECT_EQ(defaultPlacement({641, 481}), QRect(64, 48, 481, 361));
}

TEST(Geometry, MainViewPlacementTruncatesEachValueFromTheOneBefore) {
    // 1024 x 0.95 = 972.8, 768 x 0.95 = 729.6; 972 x 0.03 = 29.16, 729 x 0.03 = 21.87.
    EXPECT_EQ(mainViewPlacement({1024, 768}), QRect(29, 21, 972, 729));
    // The margins come from the size already truncated: 608 x 0.03 = 18.24 and 456 x 0.03 = 13.68,
    // so 18 and 13.
    EXPECT_EQ(mainViewPlacement({640, 480}), QRect(18, 13, 608, 456));
}

TEST(Geometry, DialogsCentreTheirClientAreaOrTheirFrame) {
    struct Case {
        QRect parent;
        QSize client, frame;
        QRect byClientArea, byFrame;
    };
    // In the last case the client leaves 52 - 51 = 1 pixel, which puts it at 11 and the frame at
    // 10. Centring the 53 pixel frame leaves -1, which halves to 0 and gains 1, so the frame
    // starts at 11.
    const Case cases[] = {
        // 51 x 39 in 100 x 80 centres at (35, 41); with the same parity both ways agree.
        {{10, 20, 100, 80}, {51, 39}, {3, 2}, {32, 39, 57, 43}, {32, 39, 57, 43}},
        {{10, 20, 100, 80}, {50, 40}, {3, 3}, {32, 37, 56, 46}, {32, 37, 56, 46}},
        // A parent barely wider than the client: the odd pixel goes the other way.
        {{10, 20, 52, 80}, {51, 40}, {1, 1}, {10, 39, 53, 42}, {11, 39, 53, 42}},
    };
    for (const Case& c : cases) {
        // The zarv:: prefix is needed because the fixture class above has the same name and would
        // be found first.
        EXPECT_EQ(centredDialog(c.parent, c.client, c.frame, zarv::Centring::ClientArea),
                  c.byClientArea);
        EXPECT_EQ(centredDialog(c.parent, c.client, c.frame, zarv::Centring::Frame), c.byFrame);
    }
}

TEST(Geometry, PartOfARectangleTruncates) {
    // A prompt over a dialog at (100, 50) of 407 x 363: a quarter in, 0.6 x 0.35 of it.
    EXPECT_EQ(partOf({100, 50, 407, 363}, {0.25, 0.25, 0.6, 0.35}), QRect(201, 140, 244, 127));
}

TEST(Geometry, ScreenAndFontAreReadFromQtEachTime) {
    EXPECT_EQ(screenSize(), QSize(1024, 768));
    const QString letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    const QFont original = QApplication::font();
    const QFontMetrics qt(original);
    // The average is that of the letters, so text laid out in dialog units fits.
    EXPECT_NEAR(displayFontMetrics().averageCharWidth, qt.horizontalAdvance(letters) / 52.0, 0.5);
    EXPECT_EQ(displayFontMetrics().height, qt.height());

    QFont larger = original;
    larger.setPointSize(original.pointSize() * 3);
    // The font is shared by the whole application, so it is put back as soon as the new metrics
    // are read, and later tests measure the original.
    QApplication::setFont(larger);
    const FontMetrics after = displayFontMetrics();
    QApplication::setFont(original);
    EXPECT_EQ(after.height, QFontMetrics(larger).height());
    EXPECT_NEAR(after.averageCharWidth, QFontMetrics(larger).horizontalAdvance(letters) / 52.0,
                0.5);
    EXPECT_GT(after.height, qt.height());
}

} // namespace
} // namespace zarv
