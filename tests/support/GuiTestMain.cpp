#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// A quit posted by the code under test stops every later event loop until the
// application's own loop has run once; run it after each test so tests stay independent.
class QuitReset final : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override {
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
        QCoreApplication::exec();
    }
};

} // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Test discovery lists the tests without a display; no application is needed for that.
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    QApplication app(argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new QuitReset);
    return RUN_ALL_TESTS();
}
