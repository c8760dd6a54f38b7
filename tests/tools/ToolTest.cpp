/*
 * Runs the configuration commands inside the test process, with string streams in place of the
 * standard ones, and compares exit code, output and messages. The fixture provides a typical file
 * and the same file cut short, and save() writes further files from records that a test has
 * altered. Both forms of run() lead to a Tool filled by addConfigCommands(). Where strings will
 * not do, a test brings its own stream buffer, to give endless input, refuse output or count
 * lines, and the last test starts the built program through the shell. Throughout, 0 means done, 1
 * a file that is not a complete configuration, and 2 other trouble.
 */
#include "tools/Tool.h"
#include "fixtures/Bytes.h"
#include "fixtures/Full.h"
#include "fixtures/Typical.h"
#include "fixtures/Wide.h"
#include "model/CodePage.h"
#include "model/Computer.h"
#include "persist/ConfigFile.h"
#include "persist/ReportFile.h"
#include "support/TempFolder.h"
#include "support/ZarvCfg.h"
#include "tools/Commands.h"
#include "tools/ConfigCommands.h"
#include "tools/TerminalText.h"

#include "Identity.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>

namespace zarv::tools {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

using test::Ran;

class ToolTest : public test::TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        typical_ = writeFile("TYPICAL.CFG", test::typicalFile());
        const auto bytes = test::typicalFile();
        // Cutting at 1019 bytes gives the figure that the messages about this file name, "ends
        // early at byte 1019".
        damaged_ = writeFile("DAMAGED.CFG", std::vector(bytes.begin(), bytes.begin() + 1019));
    }
    // A failed save is reported by EXPECT, which does not stop the test, and the path is returned
    // all the same.
    fs::path save(const std::string& name, Computer& record) {
        const fs::path path = dir_ / name;
        EXPECT_TRUE(saveToFile(record, path).ok());
        return path;
    }
    /// Runs zarv-cfg with `input` on standard input, and standard output a terminal or not.
    static int run(std::vector<std::string> args, std::ostream& out, std::ostream& err,
                   const std::string& input = "", bool terminal = false) {
        args.insert(args.begin(), "zarv-cfg");
        // The pointers lead into the strings of args, so the program name has to be inserted
        // before they are taken and args left alone afterwards.
        std::vector<const char*> argv;
        for (const auto& a : args)
            argv.push_back(a.c_str());
        std::istringstream in(input);
        Tool tool;
        addConfigCommands(tool);
        return tool.run(static_cast<int>(argv.size()), argv.data(),
                        Streams{out, err, in, terminal});
    }
    // Collects both streams as strings by way of the overload above. A test that needs a stream of
    // its own calls that overload directly.
    static Ran run(std::vector<std::string> args, const std::string& input = "",
                   bool terminal = false) {
        std::ostringstream out, err;
        const int code = run(std::move(args), out, err, input, terminal);
        return {code, out.str(), err.str()};
    }
    // Built from a range, so zero bytes inside a configuration file are kept and do not end the
    // string.
    static std::string bytesOf(const std::vector<std::uint8_t>& bytes) {
        return {bytes.begin(), bytes.end()};
    }

    fs::path typical_, damaged_;
};

// A run of check on one file skips the parser; it must answer as the parser's run does, and
// leave every other line of arguments to the parser.
TEST_F(ToolTest, CheckOfOneFileAnswersAsTheParsedCommandDoes) {
    const std::string typical = typical_.string(), damaged = damaged_.string();
    const std::string damagedBytes = bytesOf(test::typicalFile()).substr(0, 1019);
    struct Case {
        std::vector<std::string> args;
        std::string input;
        bool parsed;
    };
    // The last column says whether runWithoutParser() must decline. A lone "-" counts as a file,
    // but "--", "-x" and "--help" begin with a dash and go to the parser, as do a missing or an
    // extra argument and a command other than check.
    const std::vector<Case> cases{
        {{"check", typical}, "", false},
        {{"check", damaged}, "", false},
        {{"check", (dir_ / "missing.cfg").string()}, "", false},
        {{"check", "-"}, damagedBytes, false},
        {{"check", "-"}, bytesOf(test::typicalFile()), false},
        {{"check", "--help"}, "", true},
        {{"check", "--"}, "", true},
        {{"check", "-x"}, "", true},
        {{"check", typical, "extra"}, "", true},
        {{"check"}, "", true},
        {{"dump", typical}, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.back());
        std::vector<std::string> args = c.args;
        args.insert(args.begin(), "zarv-cfg");
        std::vector<const char*> argv;
        for (const auto& a : args)
            argv.push_back(a.c_str());
        std::ostringstream out, err;
        std::istringstream in(c.input);
        Streams streams{out, err, in};
        const auto code = runWithoutParser(static_cast<int>(argv.size()), argv.data(), streams);
        // Has to be an ASSERT: code is dereferenced below, which is allowed only when it holds a
        // value.
        ASSERT_EQ(code.has_value(), !c.parsed);
        if (c.parsed)
            continue;
        // Takes c.args and not args, because run() puts the program name in front itself.
        const Ran parsed = run(c.args, c.input);
        EXPECT_EQ(*code, parsed.code);
        EXPECT_EQ(out.str(), parsed.out);
        EXPECT_EQ(err.str(), parsed.err);
    }
}

TEST_F(ToolTest, QuotePrintsHeaderThenBodyUncutInUtf8) {
    auto record = test::fullConfiguration();
    // The fixture's own unit price here is minus infinity, as the dump test shows, and that is no
    // amount.
    record->systemUnitCase()->setUnitPrice(-12.5); // a quotation is made of amounts only
    // 57 letters and one byte 0xE9, which is é in Windows-1252. In UTF-8 it becomes the two bytes
    // C3 A9 looked for below.
    record->setCompanyName(std::string(57, 'C') + "\xE9");
    const fs::path path = save("FULL.CFG", *record);
    const Ran r = run({"quote", path.string()});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.err, "");
    std::string expected;
    // The expected text comes from the record itself, header before body, each line converted and
    // ended by a single line feed.
    for (const ReportLines& part : {record->reportHeader(), record->reportBody().value()})
        for (const std::string& line : part)
            expected += codepage::toUtf8(line) + "\n";
    EXPECT_EQ(r.out, expected);
    EXPECT_THAT(r.out, HasSubstr("\xC3\xA9"));
    std::istringstream lines(r.out);
    // Guards the test itself: if no printed line passed 80 bytes, it would say nothing about long
    // lines being cut.
    std::size_t longest = 0;
    for (std::string line; std::getline(lines, line);)
        longest = std::max(longest, line.size());
    EXPECT_GT(longest, 80u) << "long lines are printed whole";
}

TEST(TerminalTextTest, ShowsControlCharactersInCaretNotation) {
    struct Case {
        std::string in, out;
    };
    // A control byte is shown as the character 64 places on: 0x1B is 27, and 27 + 64 = 91 is "[".
    // 0x7F becomes "^?". The five bytes that Windows-1252 leaves undefined get "M-" and then the
    // same rule less 128, so 0x81 gives "M-^A", while 0xE9 and 0x80 are characters there and pass
    // unchanged. The string with a zero byte states its length, 4, or it would end before that
    // byte.
    const Case cases[] = {
        {"Shop 1 \xE9\x80", "Shop 1 \xE9\x80"},
        {"\x1B[2J", "^[[2J"},
        {"bell\x07, return\r, tab\t, line\n", "bell^G, return^M, tab^I, line^J"},
        {std::string("nul\0", 4), "nul^@"},
        {"\x7F", "^?"},
        {"\x81\x8D\x8F\x90\x9D", "M-^AM-^MM-^OM-^PM-^]"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(caretNotation(c.in), c.out);
}

TEST_F(ToolTest, QuoteOnATerminalShowsControlCharactersInsteadOfSendingThem) {
    auto record = test::typicalConfiguration();
    // Holds an escape sequence that sets a terminal's title, a bell, a carriage return, and 0x9D,
    // which has no character in Windows-1252.
    record->setCompanyName("Shop\x1B]0;owned\x07\rX\x9D");
    const fs::path path = save("CTRL.CFG", *record);
    const Ran terminal = run({"quote", path.string()}, "", true);
    EXPECT_EQ(terminal.code, 0);
    EXPECT_THAT(terminal.out, HasSubstr("Company Name: Shop^[]0;owned^G^MXM-^] "));
    EXPECT_EQ(terminal.out.find('\x1B'), std::string::npos);
    // The same file with the terminal flag off. 0x9D now comes out as C2 9D, the UTF-8 form of
    // U+009D, and the other control bytes are unchanged.
    const Ran piped = run({"quote", path.string()});
    EXPECT_THAT(piped.out, HasSubstr("Company Name: Shop\x1B]0;owned\x07\rX\xC2\x9D "))
        << "a pipe or a file gets the text as it is";
}

TEST_F(ToolTest, DashStandsForStandardInputAndOutput) {
    const std::string typical = bytesOf(test::typicalFile());
    // The answers for the named file serve as the expected ones, so reading from "-" must give
    // exactly what reading by name gives.
    const std::string quote = run({"quote", typical_.string()}).out;
    const std::string dump = run({"dump", typical_.string()}).out;
    struct Case {
        std::vector<std::string> args;
        std::string out;
    };
    // In the last case the input comes from a file, so the text waiting on standard input must
    // make no difference. Both copies must give back the bytes of the original file.
    const Case cases[] = {
        {{"quote", "-"}, quote},
        {{"dump", "-"}, dump},
        {{"check", "-"}, ""},
        {{"report", "-", "-"}, reportFileBytes(test::typicalConfiguration()->quotation().value())},
        {{"copy", "-", "-"}, typical},
        {{"copy", typical_.string(), "-"}, typical},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0]);
        const Ran r = run(c.args, typical);
        EXPECT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(r.err, "");
    }
    // Input and output are chosen separately: here just the input is a dash.
    ASSERT_EQ(run({"copy", "-", (dir_ / "OUT.CFG").string()}, typical).code, 0);
    EXPECT_EQ(readText(dir_ / "OUT.CFG"), typical);

    // Cut at the same byte as damaged_, so the messages must be equal, which also means that
    // check's list does not name its source.
    const Ran damaged = run({"check", "-"}, typical.substr(0, 1019));
    EXPECT_EQ(damaged.code, 1);
    EXPECT_EQ(damaged.err, run({"check", damaged_.string()}).err);
    // Empty input was read without trouble, so this is 1, for an incomplete configuration, and not
    // 2.
    EXPECT_EQ(run({"check", "-"}, "").code, 1) << "nothing is not a configuration";

    // A configuration file is no text for a terminal; a report is.
    const Ran binary = run({"copy", "-", "-"}, typical, true);
    // Refused before a single byte goes out.
    EXPECT_EQ(binary.code, 2);
    EXPECT_EQ(binary.out, "");
    EXPECT_THAT(binary.err, HasSubstr("not writing a configuration file to a terminal"));
    EXPECT_EQ(run({"report", "-", "-"}, typical, true).code, 0);
}

TEST_F(ToolTest, StandardInputThatDoesNotEndIsRefused) {
    struct Zeros final : std::streambuf {
        char block[4096] = {};
        // Offers the same block of zeros again each time the reader has used it up, and returns
        // its first character, 0, which is not the end mark. The stream therefore never ends, and
        // the test finishes only because the reader stops by itself.
        int underflow() override {
            setg(block, block, block + sizeof block);
            return 0;
        }
    } zeros;
    // run() takes its input as a finished string, so an endless one needs a Tool set up by hand.
    std::istream in(&zeros);
    std::ostringstream out, err;
    const char* argv[] = {"zarv-cfg", "check", "-"};
    Tool tool;
    addConfigCommands(tool);
    // The limit is 16777216 bytes, which is 4096 blocks of 4096. Going past it counts as trouble,
    // 2, and not as a damaged file, 1.
    EXPECT_EQ(tool.run(3, argv, Streams{out, err, in}), 2);
    EXPECT_EQ(err.str(), "zarv-cfg: Cannot read standard input: it holds more than a "
                         "configuration file can be (16777216 bytes)\n");
}

TEST_F(ToolTest, ReportKeepsEveryLineWholeWithCrLf) {
    auto record = test::fullConfiguration();
    record->systemUnitCase()->setUnitPrice(-12.5); // a quotation is made of amounts only
    record->setCompanyName(std::string(57, 'C') + "\xE9");
    auto part = std::make_unique<OtherParts>();
    // Names of 100 characters make a line of the body wider than 80 by themselves, whatever the
    // header holds.
    part->setName(std::string(100, 'n'));
    part->setManufacturer(std::string(100, 'm'));
    record->appendOtherUpgrade(std::move(part));
    const fs::path path = save("LONG.CFG", *record);
    ReportLines lines = record->reportHeader();
    const ReportLines body = record->reportBody().value();
    for (const std::string& line : body)
        lines.push_back(line);
    // Checks the fixture before the program: without such a line, a report cut at 80 would pass
    // unnoticed.
    ASSERT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
        return l.size() > 80;
    })) << "the fixture must have a line wider than 80";
    std::string expected;
    // The lines go in as they are, without the conversion to UTF-8 that quote makes, and the last
    // line gets its CR LF as well.
    for (const std::string& line : lines)
        expected += line + "\r\n";

    const fs::path out = dir_ / "OUT.REP";
    const Ran r = run({"report", path.string(), out.string()});
    EXPECT_EQ(r.code, 0);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(readText(out), expected);
    EXPECT_THAT(readText(out), HasSubstr("\xE9")) << "Windows-1252 bytes are kept";
}

// The file reads cleanly, so the commands that only read or copy it go on as ever; what would
// print money from it says which price is none.
TEST_F(ToolTest, APriceThatIsNoAmountMakesNoQuotationButTheFileStillReads) {
    auto record = test::typicalConfiguration();
    record->monitor()->setExactPrice(std::numeric_limits<double>::quiet_NaN());
    // The é is one byte in the record, but the message must show it as UTF-8, C3 A9.
    record->monitor()->setName("Caf\xE9 VGA");
    const fs::path path = save("NAN.CFG", *record);
    const fs::path out = dir_ / "NAN.REP";
    // Quote, report to a file and report to standard output must fail alike. The code is 2 and not
    // 1, since the file itself is complete.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"quote", path.string()},
          std::vector<std::string>{"report", path.string(), out.string()},
          std::vector<std::string>{"report", path.string(), "-"}}) {
        SCOPED_TRACE(args[0] + " " + args.back());
        const Ran r = run(args);
        EXPECT_EQ(r.code, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "zarv-cfg: " + path.string() +
                             ": The price of the monitor \"Caf\xC3\xA9 VGA\" is NaN (not a "
                             "number), which is not an amount. No quotation was made.\n");
        // The refused report must not leave a file behind, not even an empty one.
        EXPECT_FALSE(fs::exists(out));
    }
    EXPECT_EQ(run({"check", path.string()}).code, 0);
    const Ran dumped = run({"dump", path.string()});
    EXPECT_EQ(dumped.code, 0);
    // JSON has no number for NaN, so the dump writes it as a string.
    EXPECT_EQ(nlohmann::json::parse(dumped.out)["monitor"]["exactPrice"], "NaN");
    const fs::path copy = dir_ / "COPY.CFG";
    EXPECT_EQ(run({"copy", path.string(), copy.string()}).code, 0);
    // Compared as bytes, because a NaN is not equal to itself and comparing the prices would fail
    // for a perfect copy.
    EXPECT_EQ(readText(copy), readText(path));
}

TEST_F(ToolTest, ReportOfAWideQuotationKeepsTypeAndPricesWhole) {
    const fs::path path = save("WIDE.CFG", *test::wideConfiguration());
    const fs::path out = dir_ / "WIDE.REP";
    const Ran r = run({"report", path.string(), out.string()});
    // The report is read next, so the test stops here if it was not made.
    ASSERT_EQ(r.code, 0) << r.err;
    const std::string text = readText(out);
    // The figures belong together: 1234.50 + 100000.00 = 101234.50, and 15 percent more is
    // 116419.675, printed as 116419.68. Each string runs to the CR LF, so a price cut at its end
    // would not match.
    for (const std::string& whole :
         {" MOTHERBOARD: " + test::kWideType + " Price: $1234.50\r\n",
          std::string(" Price: $100000.00\r\n"), std::string("Sub Total: $ 101234.50\r\n"),
          std::string("Total: $ 116419.68\r\n")})
        EXPECT_THAT(text, HasSubstr(whole));
}

// The JSON is written as it goes, laid out as a document built whole and indented by two is.
TEST_F(ToolTest, DumpIsLaidOutAsAWholeDocumentIndentedByTwo) {
    const fs::path path = save("FULL.CFG", *test::fullConfiguration());
    const Ran r = run({"dump", path.string()});
    ASSERT_EQ(r.code, 0) << r.err;
    // The ordered form keeps the keys in the order they were written. The plain json type sorts
    // them, and the text would then differ even where the layout is right.
    EXPECT_EQ(r.out, nlohmann::ordered_json::parse(r.out).dump(2) + "\n");
}

TEST_F(ToolTest, DumpGivesEveryFieldAsJson) {
    const fs::path path = save("FULL.CFG", *test::fullConfiguration());
    const Ran r = run({"dump", path.string()});
    ASSERT_EQ(r.code, 0) << r.err;
    const auto j = nlohmann::json::parse(r.out);
    // The company name is stored in Windows-1252 and dumped as UTF-8, where é takes two bytes and
    // the euro sign three.
    EXPECT_EQ(j["companyName"], "Caf\xC3\xA9 \xE2\x82\xAC Computers");
    EXPECT_EQ(j["modified"], 0);
    EXPECT_EQ(j["active"], 1);
    EXPECT_EQ(j["motherBoard"]["class"], "MotherBoard");
    // The five bytes without a character in Windows-1252 come out as the control characters U+0081
    // to U+009D of the same value, so they can still be told apart.
    EXPECT_EQ(j["motherBoard"]["bios"], "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D");
    EXPECT_EQ(j["motherBoard"]["mathSockets"], -1);
    EXPECT_EQ(j["monitor"]["reservedText"], "reserved");
    // Compares the bits, because -0.0 == 0.0 holds and a lost sign would go unseen. It also proves
    // that the smallest denormal survives being written as text and read back.
    const auto bits = [](const nlohmann::json& v) {
        return std::bit_cast<std::uint64_t>(v.get<double>());
    };
    EXPECT_EQ(bits(j["monitor"]["dotPitch"]), std::bit_cast<std::uint64_t>(-0.0));
    EXPECT_EQ(bits(j["monitor"]["exactPrice"]),
              std::bit_cast<std::uint64_t>(std::numeric_limits<double>::denorm_min()));
    EXPECT_EQ(bits(j["motherBoard"]["exactPrice"]), std::bit_cast<std::uint64_t>(-10.5));
    const auto& drives = j["drives"];
    // An ASSERT, since indexing a constant JSON array past its end is not checked. An empty slot
    // counts too: it is dumped as null, so the drive after it keeps index 2.
    ASSERT_EQ(drives.size(), 3u);
    EXPECT_EQ(drives[0]["class"], "FixedDrive");
    EXPECT_EQ(bits(drives[0]["exactPrice"]), std::bit_cast<std::uint64_t>(199.99));
    // Infinities and NaN are written as strings, as JSON numbers cannot hold them.
    EXPECT_EQ(drives[0]["accessTime"], "Infinity");
    EXPECT_EQ(drives[0]["spareObject1"], "spare text");
    // A field may itself hold a collection with a string, an empty slot and a whole object, and
    // the object inside is dumped with its class like one at the top.
    ASSERT_EQ(drives[0]["spareObject2"].size(), 3u);
    EXPECT_EQ(drives[0]["spareObject2"][0], "33MHz");
    EXPECT_TRUE(drives[0]["spareObject2"][1].is_null());
    EXPECT_EQ(drives[0]["spareObject2"][2]["class"], "FixedDrive");
    EXPECT_EQ(drives[0]["spareObject2"][2]["name"], "inner");
    EXPECT_TRUE(drives[1].is_null());
    EXPECT_EQ(drives[2]["class"], "FloppyDrive");
    EXPECT_EQ(drives[2]["accessTime"], "NaN");
    EXPECT_EQ(drives[2]["mediaCapacity"], "1.44MB");
    EXPECT_EQ(j["systemUnitCase"]["unitPrice"], "-Infinity");
    EXPECT_EQ(j["systemUnitCase"]["sizeType"], "Tower");
    EXPECT_EQ(j["keyBoard"]["softTouch"], 1);
    // The lowest value of a signed 16-bit number must keep its sign.
    EXPECT_EQ(j["mouse"]["quantity"], -32768);
    EXPECT_EQ(j["printerDevice"]["printerHead"], "24-pin");
    EXPECT_EQ(j["modem"]["internal"], 1);
    ASSERT_EQ(j["otherUpgrades"].size(), 3u);
    EXPECT_EQ(j["otherUpgrades"][0]["class"], "OtherParts");
    EXPECT_TRUE(j["otherUpgrades"][1].is_null());
    EXPECT_EQ(j["otherUpgrades"][2]["speed"], "9600");
}

TEST_F(ToolTest, CheckTellsCleanFromDamaged) {
    const Ran clean = run({"check", typical_.string()});
    EXPECT_EQ(clean.code, 0);
    // A complete file is answered by the exit code alone, with nothing on either stream.
    EXPECT_EQ(clean.out + clean.err, "");
    const Ran damaged = run({"check", damaged_.string()});
    EXPECT_EQ(damaged.code, 1);
    EXPECT_EQ(damaged.out, "");
    // Six pairs of messages, 12 lines, which is the number that the other commands give for this
    // file in their one-line refusal.
    EXPECT_EQ(damaged.err, "Premature EOF - getChar\n"
                           "Archiver expected an object definition\n"
                           "Premature EOF - getChar\n"
                           "Archiver expected an object definition\n"
                           "Premature EOF - getChar\n"
                           "Archiver expected an object definition\n"
                           "Premature EOF - getChar\n"
                           "Archiver expected an object definition\n"
                           "Premature EOF - getChar\n"
                           "Archiver expected an object definition\n"
                           "Premature EOF - getChar\n"
                           "Archiver expected an object definition\n");
}

// Counts the lines written to it and keeps only the first and the last.
struct LineCounter final : std::streambuf {
    // Starts at 0 and goes up at each line feed, so text after the last line feed is not counted.
    std::uint64_t lines = 0;
    // current gathers the line being written and is empty after a line feed. first is set once,
    // and last is replaced at each line end.
    std::string first, current, last;
    // The buffer is given no space of its own, so each character written arrives here. The return
    // value must not be the end mark, which the stream would take for a failure; that is why a
    // call without a character returns 0.
    int overflow(int c) override {
        if (c == traits_type::eof())
            return 0;
        if (c == '\n') {
            // Tests the count as it was before adding one, so it holds for the first line alone.
            if (lines++ == 0)
                first = current;
            last = std::move(current);
            // A string that has been moved from may hold anything, so it is emptied before the
            // next line starts.
            current.clear();
        } else {
            current.push_back(static_cast<char>(c));
        }
        return c;
    }
};

TEST_F(ToolTest, MillionsOfMessagesAreCheckedInFullAndCountedElsewhere) {
    const fs::path nested = writeFile("NESTED.CFG", test::nestedCollectionsCutShort());
    // The exact number of messages, four times the cut-off and 25 more. It must agree with both
    // the lines that check writes and the number that quote names.
    const std::uint64_t count = 4 * test::nestedCollectionsCutOff() + 1 + 4 * 6;

    LineCounter lines;
    // Goes to the counter and not to a string, so the messages do not have to be held in memory.
    std::ostream err(&lines);
    std::ostringstream out;
    const std::string file = nested.string();
    EXPECT_EQ(run({"check", file}, out, err), 1);
    EXPECT_EQ(lines.lines, count);
    EXPECT_EQ(lines.first, "Premature EOF - getChar");
    EXPECT_EQ(lines.last, "Archiver expected an object definition");
    // Nothing is left over, so the last message was ended by a line feed.
    EXPECT_EQ(lines.current, "");

    // The same file makes quote print a single line, which gives the full count and leaves the
    // list to check.
    const Ran quote = run({"quote", file});
    EXPECT_EQ(quote.code, 1);
    EXPECT_EQ(quote.err, "zarv-cfg: " + file +
                             ": not a complete configuration (it ends early at byte 669); "
                             "zarv-cfg check lists the " +
                             std::to_string(count) + " problems\n");
}

TEST_F(ToolTest, FileThatIsNoRegularFileIsRefusedAtOnce) {
    const fs::path fifo = dir_ / "PIPE.CFG";
    // Nobody opens this pipe for writing, so an ordinary blocking open for reading would wait for
    // ever. The kind of file has to be found out without that, or the test hangs.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const char* command : {"check", "quote"}) {
        const Ran r = run({command, fifo.string()});
        EXPECT_EQ(r.code, 2) << command;
        EXPECT_EQ(r.err, "zarv-cfg: Cannot read " + fifo.string() +
                             ": it is a FIFO (named pipe), not a regular file\n")
            << command;
    }
}

TEST_F(ToolTest, CopyWritesTheSameConfiguration) {
    const fs::path out = dir_ / "COPY.CFG";
    const Ran r = run({"copy", typical_.string(), out.string()});
    EXPECT_EQ(r.code, 0) << r.err;
    // Compares the bytes, so reading and writing again must give back the file exactly.
    EXPECT_EQ(readText(out), readText(typical_));
}

TEST_F(ToolTest, DamagedFileFailsEveryCommandWithOneLineAndNothingOnOutput) {
    const std::string out = (dir_ / "OUT").string();
    const std::string line = "zarv-cfg: " + damaged_.string() +
                             ": not a complete configuration (it ends early at byte 1019); "
                             "zarv-cfg check lists the 12 problems\n";
    // Report and copy are given an output path, the same one for both, which must not exist after
    // any of the four runs.
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"quote", damaged_.string()},
             {"report", damaged_.string(), out},
             {"dump", damaged_.string()},
             {"copy", damaged_.string(), out},
         }) {
        const Ran r = run(args);
        EXPECT_EQ(r.code, 1) << args[0];
        EXPECT_EQ(r.out, "") << args[0];
        EXPECT_EQ(r.err, line) << args[0];
        EXPECT_FALSE(fs::exists(out)) << args[0];
    }
}

TEST_F(ToolTest, TroubleExitsTwoWithOneLine) {
    const std::string missing = (dir_ / "MISSING.CFG").string();
    // The folder "no" is never made, so a file cannot be created in it.
    const std::string nowhere = (dir_ / "no" / "OUT").string();
    // Mistakes on the command line come first, from no arguments at all to an unknown option, then
    // files that cannot be read or written. Both kinds give 2.
    for (const auto& args : std::vector<std::vector<std::string>>{
             {},
             {"frobnicate"},
             {"quote"},
             {"quote", typical_.string(), "extra"},
             {"copy", typical_.string()},
             {"--bogus"},
             {"quote", missing},
             {"check", missing},
             {"report", typical_.string(), nowhere},
             {"copy", typical_.string(), nowhere},
         }) {
        const Ran r = run(args);
        // With no arguments there is no args[0] to name in a failure.
        const std::string name = args.empty() ? "(nothing)" : args[0];
        EXPECT_EQ(r.code, 2) << name;
        EXPECT_EQ(r.out, "") << name;
        // Exactly one line feed means one line of message, with no usage text after it.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << name << ": " << r.err;
        EXPECT_THAT(r.err, HasSubstr("zarv-cfg: ")) << name;
    }
    EXPECT_THAT(run({"quote", missing}).err, HasSubstr("No such file or directory"));
}

// The reason names the path as it is, in characters Windows-1252 lacks too; on a terminal its
// control characters are shown, not obeyed.
TEST_F(ToolTest, AReasonNamesThePathInAnyCharacters) {
    // Windows-1252 has no characters for this folder's name, so a path that went through that code
    // page would not come out whole. The folder does not exist, which causes the failure.
    const std::string nowhere = (dir_ / "日本 Ω" / "OUT.CFG").string();
    const Ran r = run({"copy", typical_.string(), nowhere});
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.err, "zarv-cfg: Cannot create a file beside " + nowhere + ": " +
                         std::strerror(ENOENT) + "\n");

    // The folder's name is itself an escape sequence, one that clears a terminal's screen, and it
    // must show up in the message as ^[[2J.
    const std::string escaping = (dir_ / "\x1B[2J" / "OUT.CFG").string();
    const Ran shown = run({"copy", typical_.string(), escaping}, "", true);
    EXPECT_EQ(shown.err, "zarv-cfg: Cannot create a file beside " + dir_.string() +
                             "/^[[2J/OUT.CFG: " + std::strerror(ENOENT) + "\n");
}

TEST_F(ToolTest, OutputThatCannotBeWrittenIsNoSuccess) {
    // Returns the end mark for every character, which the stream takes as a failed write, as on a
    // full disk.
    struct FullDisk final : std::streambuf {
        int overflow(int) override { return traits_type::eof(); }
    } full;
    std::ostream out(&full);
    std::ostringstream err;
    // The dump itself goes well, so the failure can be noticed just from the state of the output
    // stream. It must turn the exit code from 0 to 2.
    EXPECT_EQ(run({"dump", typical_.string()}, out, err), 2);
    EXPECT_EQ(err.str(), "zarv-cfg: cannot write the output\n");
}

TEST_F(ToolTest, VersionAndUnknownCommands) {
    const Ran version = run({"--version"});
    EXPECT_EQ(version.code, 0);
    EXPECT_EQ(version.out, "zarv-cfg " + std::string(kVersion) + "\n");
    // A dash stands for a stream only where a file is expected. In the place of a command it is an
    // unknown name like the others.
    for (const char* name : {"frobnicate", "-", "Quote2"}) {
        const Ran unknown = run({name, typical_.string()});
        EXPECT_EQ(unknown.code, 2);
        EXPECT_EQ(unknown.err,
                  "zarv-cfg: unknown command " + std::string(name) + " (see zarv-cfg --help)\n");
    }
    EXPECT_THAT(run({}).err, HasSubstr("A subcommand is required"));
}

TEST_F(ToolTest, HelpDescribesEveryCommandAndTheExitStatus) {
    const Ran r = run({"--help"});
    EXPECT_EQ(r.code, 0);
    for (const char* word : {"quote", "report", "dump", "check", "copy", "Exit status"})
        EXPECT_THAT(r.out, HasSubstr(word));
    // Help for one command is a success too, and names that command's own arguments.
    const Ran sub = run({"report", "--help"});
    EXPECT_EQ(sub.code, 0);
    EXPECT_THAT(sub.out, HasSubstr("OUT.REP"));
}

#ifdef ZARV_CFG_PROGRAM
TEST_F(ToolTest, ProgramKeepsOutputAndMessagesApart) {
    // Nothing is quoted here, so the paths of the program and the temporary folder must hold no
    // blanks or characters special to the shell. The redirections empty both files at each call,
    // so a result holds nothing from the call before.
    const auto shell = [&](const std::string& args) {
        const std::string command = std::string(ZARV_CFG_PROGRAM) + " " + args + " 2>" +
                                    (dir_ / "err").string() + " >" + (dir_ / "out").string();
        const int status = std::system(command.c_str());
        return Ran{WEXITSTATUS(status), readText(dir_ / "out"), readText(dir_ / "err")};
    };
    const Ran quote = shell("quote " + typical_.string());
    EXPECT_EQ(quote.code, 0);
    EXPECT_THAT(quote.out, HasSubstr("Shop"));
    EXPECT_EQ(quote.err, "");
    const Ran damaged = shell("dump " + damaged_.string());
    // The exit code has to reach the shell as it does in-process, and the refusal has to stay out
    // of the output that a user may have sent to a file.
    EXPECT_EQ(damaged.code, 1);
    EXPECT_EQ(damaged.out, "");
    EXPECT_THAT(damaged.err, HasSubstr("zarv-cfg check lists the 12 problems"));
    // A missing argument gives 2 here as well, not the 1 of a damaged file.
    EXPECT_EQ(shell("check").code, 2);
}
#endif

} // namespace
} // namespace zarv::tools
