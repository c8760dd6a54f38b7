/*
 * Runs the import-list command inside the test process on part lists from files and from standard
 * input, then checks the exit code, both output streams and the configuration that results. The
 * fixture's run() builds the command line, registers the command with a new Tool and hands it
 * string streams in place of the real ones. The tests then decode what was written, so that the
 * listing and the stored prices are checked separately.
 */
#include "tools/PartListCommand.h"

#include "model/Computer.h"
#include "persist/ConfigFile.h"
#include "support/TempFolder.h"
#include "support/ZarvCfg.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

namespace zarv::tools {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

const fs::path kLists = ZARV_PART_LISTS;

using test::Ran;

class ImportListTest : public test::TempFolderTest {
protected:
    // `input` is what the command finds on standard input when the list is named "-".
    Ran run(std::vector<std::string> args, const std::string& input = "") const {
        args.insert(args.begin(), {"zarv-cfg", "import-list"});
        std::vector<const char*> argv;
        // The pointers refer to the strings inside `args`, so `args` must be complete before this
        // loop and stay unchanged until the tool has run.
        for (const auto& a : args)
            argv.push_back(a.c_str());
        // A new Tool for each call keeps an option given in one run, such as --partial, from
        // reaching the next.
        Tool tool;
        addPartListCommand(tool);
        std::ostringstream out, err;
        std::istringstream in(input);
        const int code =
            tool.run(static_cast<int>(argv.size()), argv.data(), Streams{out, err, in});
        return {code, out.str(), err.str()};
    }
};

TEST_F(ImportListTest, WritesTheConfigurationAndSaysWhereEachPartWent) {
    const fs::path out = dir_ / "LIST.CFG";
    const Ran ran = run({(kLists / "tabs.txt").string(), out.string()});
    ASSERT_EQ(ran.code, kExitOk) << ran.err;
    EXPECT_EQ(ran.err, "");
    const std::string name = (kLists / "tabs.txt").string();
    EXPECT_EQ(ran.out, name +
                           ":2: motherboard: CPU: Intel Core i3-12100 3.3 GHz Quad-Core "
                           "Processor  97.50\n" +
                           name +
                           ":3: monitor: Monitor: Acer K242HYL 23.8\" 1920 x 1080 Monitor  "
                           "109.00\n" +
                           name +
                           ":4: drive: Storage: WD Blue 1 TB 2.5\" SSD  59.90\n"
                           "Subtotal 266.40\n");
    const auto record = readConfigFile(out);
    ASSERT_TRUE(record.ok());
    EXPECT_EQ((*record)->subtotalCents().value(), 26640);
    ASSERT_NE((*record)->monitor(), nullptr);
    // A whole number like 109.0 is held exactly in a double, so comparing for equality works here.
    EXPECT_EQ((*record)->monitor()->exactPrice(), 109.0);
}

TEST_F(ImportListTest, UnreadLinesAreListedAndNothingIsWrittenUnlessAskedFor) {
    const fs::path out = dir_ / "LIST.CFG";
    // The first line is good. The second has a price with four decimals and an escape sequence
    // that would clear a terminal; the message must show that escape byte as ^[ instead of sending
    // it on.
    const std::string list = "CPU: Ryzen 5 ($189.99)\nMonitor: Dell \x1B[2J ($1.2345)\n";
    const Ran refused = run({"-", out.string()}, list);
    // One unread line holds back the whole file, even though the other part was read.
    EXPECT_EQ(refused.code, kExitDamaged);
    EXPECT_EQ(refused.err,
              "zarv-cfg: standard input:2: not read (the price 1.2345 has more than two "
              "decimals): Monitor: Dell ^[[2J ($1.2345)\n"
              "zarv-cfg: 1 line could not be read; nothing was written (--partial writes the 1 "
              "part read)\n");
    EXPECT_FALSE(fs::exists(out));

    // With --partial the same complaint is still printed, but the run succeeds and the file holds
    // only the part that was read, at 189.99.
    const Ran partial = run({"-", out.string(), "--partial"}, list);
    EXPECT_EQ(partial.code, kExitOk) << partial.err;
    EXPECT_THAT(partial.err, HasSubstr("standard input:2: not read"));
    EXPECT_THAT(partial.out, HasSubstr("Subtotal 189.99\n"));
    const auto record = readConfigFile(out);
    ASSERT_TRUE(record.ok());
    EXPECT_EQ((*record)->subtotalCents().value(), 18999);
}

TEST_F(ImportListTest, RefusesWhatIsNoPartList) {
    const fs::path out = dir_ / "LIST.CFG";
    struct Case {
        std::vector<std::string> args;
        std::string input;
        int code;
        std::string err;
    };
    // Input that can be read but holds no part counts as damaged; a list that cannot be opened or
    // a target that cannot be created counts as trouble.
    const std::vector<Case> cases = {
        {{"-", out.string()}, "Dear dealer,\nplease quote.\n", kExitDamaged, "names no part"},
        {{(dir_ / "none.txt").string(), out.string()}, "", kExitTrouble, "No such file"},
        {{dir_.string(), out.string()}, "", kExitTrouble, "it is a folder"},
        {{"-", (dir_ / "no" / "such" / "X.CFG").string()},
         "CPU: A ($1.00)\n",
         kExitTrouble,
         "X.CFG"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0] + " " + c.input);
        const Ran ran = run(c.args, c.input);
        EXPECT_EQ(ran.code, c.code);
        EXPECT_THAT(ran.err, HasSubstr(c.err));
        EXPECT_FALSE(fs::exists(out));
    }
}

TEST_F(ImportListTest, TheConfigurationGoesToStandardOutputAndTheListingToStandardError) {
    // The second "-" sends the configuration's bytes to standard output, so the listing has to
    // move to standard error or it would corrupt them.
    const Ran ran = run({"-", "-"}, "Mouse: M ($5.00)\n");
    ASSERT_EQ(ran.code, kExitOk) << ran.err;
    EXPECT_EQ(ran.err, "standard input:1: mouse: Mouse: M  5.00\nSubtotal 5.00\n");
    // The span only points into ran.out and copies nothing, so `ran` has to outlive the decoding.
    const auto record = decodeConfiguration(
        std::span(reinterpret_cast<const std::uint8_t*>(ran.out.data()), ran.out.size()));
    ASSERT_TRUE(record.ok());
    ASSERT_NE((*record)->mouse(), nullptr);
    EXPECT_EQ((*record)->mouse()->name(), "M");
}

} // namespace
} // namespace zarv::tools
