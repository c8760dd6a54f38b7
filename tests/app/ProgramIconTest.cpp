// The program's icon is made after the first paint, not before it.

#include "app/Program.h"

#include <QApplication>
#include <QIcon>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

namespace zarv::test {
namespace {

TEST(ProgramIconTest, AfterFirstPaintTheWindowsGetTheIconOnceOneIsPainted) {
    QApplication::setWindowIcon(QIcon());
    setUpApplication(IconTiming::AfterFirstPaint);
    // Nothing painted yet: the images are not decoded while the events go round.
    QCoreApplication::processEvents();
    EXPECT_TRUE(QApplication::windowIcon().isNull());

    QWidget window;
    window.resize(320, 200);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_TRUE(QTest::qWaitFor([] { return !QApplication::windowIcon().isNull(); }));
    EXPECT_FALSE(QApplication::windowIcon().availableSizes().isEmpty());
    EXPECT_EQ(window.windowIcon().cacheKey(), QApplication::windowIcon().cacheKey());
    EXPECT_EQ(window.windowHandle()->icon().cacheKey(), QApplication::windowIcon().cacheKey());
}

} // namespace
} // namespace zarv::test
