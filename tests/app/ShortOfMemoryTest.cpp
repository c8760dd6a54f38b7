// Memory that runs short in the middle of a menu command stops that command with a word, and
// the program and the dealer's work go on.

#include "ViewTest.h"

#include "fixtures/CountingHeap.h"
#include "persist/ConfigFile.h"
#include "platform/Boxes.h"

#include <QAction>

namespace zarv::test {
namespace {

namespace fs = std::filesystem;

class ShortOfMemoryTest : public ViewTest {
protected:
    /// Loads a configuration whose quotation runs to a hundred thousand lines.
    void loadLarge() {
        Computer large;
        large.initialize();
        fillWithDefaults(large);
        for (int i = 0; i < 20000; ++i) {
            auto part = std::make_unique<OtherParts>();
            part->initialize();
            part->setName("Part " + std::to_string(i));
            large.appendOtherUpgrade(std::move(part));
        }
        large.setCustomerName("LARGE");
        ASSERT_TRUE(saveToFile(large, folder / "LARGE.CFG").ok());
        loadThroughMenu("LARGE.CFG");
        fs::remove(folder / "LARGE.CFG");
    }
};

TEST_F(ShortOfMemoryTest, ACommandThatRunsOutOfMemoryStopsWithAnAlertAndTheProgramGoesOn) {
    loadLarge();
    const std::string before = record.customerName() + record.subtotalText();
    for (const char* item : {"To Screen", "To Report File", "To Printer"}) {
        SCOPED_TRACE(item);
        QAction* command = menuItem(*view->menuBar(), "Report", item);
        ASSERT_NE(command, nullptr);
        const FailingLargeAllocations failing(1 << 20);
        script().expectBox("ALERT!", kOutOfMemory).pressOk();
        command->trigger();
        script();
        EXPECT_GT(failing.failures(), 0u);
        EXPECT_EQ(fs::directory_iterator(folder), fs::directory_iterator()) << "nothing written";
        EXPECT_EQ(record.customerName() + record.subtotalText(), before) << "the work is kept";
    }
    QAction* toFile = menuItem(*view->menuBar(), "Report", "To Report File");

    // With memory back, the same command works.
    script().expectInput(kFileNamePrompt).hasText("LARGE").pressOk();
    toFile->trigger();
    script();
    EXPECT_GT(fs::file_size(folder / "LARGE.REP"), 1'000'000u);
}

} // namespace
} // namespace zarv::test
