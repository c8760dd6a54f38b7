#include "ViewTest.h"

#include "platform/Metrics.h"
#include "platform/PrintJobs.h"
#include "support/Fonts.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace zarv::test {
namespace {

namespace fs = std::filesystem;

// The fonts a program sees are fixed when it starts, so the test runs again as a program of its
// own on a machine whose only face is proportional.
constexpr const char* kMachine = "ZARV_TEST_PROPORTIONAL_MACHINE";

class MachineFontsTest : public ViewTest {
protected:
    /// Runs `play` in a fresh run of this test whose only face is DejaVu Sans; fails the test
    /// when anything played there failed.
    void onProportionalMachine(const std::function<void()>& play) {
        if (std::getenv(kMachine)) {
            play();
            const bool failed = ::testing::Test::HasFailure();
            std::error_code ignored;
            fs::current_path("/", ignored);
            fs::remove_all(folder, ignored);
            std::fflush(nullptr);
            std::_Exit(failed ? 1 : 0);
        }
        const fs::path machine = folder / "machine";
        const ScopedEnvironment fonts("FONTCONFIG_FILE", writeFontConfig(machine, {kDejaVuSans}));
        const ScopedEnvironment marked(kMachine, "1");
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        EXPECT_EXIT(play(), ::testing::ExitedWithCode(0), "");
    }
};

TEST_F(MachineFontsTest, WithoutAFaceOfOneWidthTheQuotationGoesNowhereRagged) {
    if (!defaultPrinterName().isEmpty())
        GTEST_SKIP() << "a default printer is set up here; nothing is printed by tests";
    onProportionalMachine([this] {
        ASSERT_FALSE(fixedFont());
        auto& screen = script();
        screen.expectBox(" ", kAdequacy).pressYes();
        screen.expectBox("ALERT!", kNoFixedFont).pressOk();
        view->report().toScreen();
        EXPECT_TRUE(view->displayWindow()->lines().empty());

        auto& pdf = script();
        pdf.expectBox(" ", kAdequacy).pressYes();
        pdf.expectBox(" ", "No default printer is set up. Save the printout as a PDF file "
                           "instead?")
            .pressYes();
        pdf.expectInput(kFileNamePrompt).typeOver("smith").pressOk();
        pdf.expectBox("ALERT!",
                      "The PDF file SMITH.PDF was not written.\n" + std::string(kNoFixedFont))
            .pressOk();
        view->report().toPrinter();
        script();
        EXPECT_FALSE(fs::exists(folder / "SMITH.PDF"));
        EXPECT_EQ(view->messageText(), "\nThe PDF file SMITH.PDF was not written.");
    });
}

} // namespace
} // namespace zarv::test
