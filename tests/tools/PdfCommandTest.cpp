/*
 * Turns saved configurations into PDF quotations through the separate renderer program and reads
 * the result back as text, word positions and document properties. All of it is compiled only
 * where the build names that program. The fixture keeps its files in dir_ and collects messages in
 * out_ and err_, which grow from run to run until a test empties them. The tests after the
 * fixture's own work one level lower: finding the helper, running it under a time limit, starting
 * it ahead of its work and telling a whole PDF from a partial one.
 */
#ifdef ZARV_RENDER_PROGRAM

#include "tools/PdfCommand.h"
#include "fixtures/Wide.h"
#include "model/Computer.h"
#include "model/OtherParts.h"
#include "persist/ConfigFile.h"
#include "support/Fonts.h"
#include "support/Pdf.h"
#include "support/TempFolder.h"
#include "tools/Companion.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace zarv::tools {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::StartsWith;

const fs::path kRenderer = ZARV_RENDER_PROGRAM;

class PdfCommandTest : public test::TempFolderTest {
protected:
    /// Saves a configuration of `drives` fixed drives priced 50.25 each, after `parts` other
    /// upgrades.
    fs::path saved(int drives, int parts = 0) {
        Computer record;
        record.initialize();
        for (int i = 0; i < parts; ++i) {
            auto part = std::make_unique<OtherParts>();
            part->initialize();
            // The record takes ownership, so `part` is empty after this.
            record.appendOtherUpgrade(std::move(part));
        }
        for (int i = 0; i < drives; ++i) {
            auto drive = std::make_unique<FixedDrive>();
            drive->initialize();
            // 50.25 has an exact binary form, so sums of it carry no rounding error: two drives
            // make 100.50.
            drive->setExactPrice(50.25);
            record.appendDrive(std::move(drive));
        }
        return save(record, "QUOTE.CFG");
    }
    fs::path save(Computer& record, const std::string& name) {
        const fs::path path = dir_ / name;
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that returns a path.
        EXPECT_TRUE(saveToFile(record, path).ok());
        return path;
    }

    // Returns the exit code and leaves the text in out_ and err_. It does not empty them first, so
    // a test that runs it several times and looks at one run's message calls err_.str("") in
    // between.
    int run(const fs::path& config, const fs::path& pdf, const fs::path& renderer = kRenderer) {
        Streams streams{out_, err_};
        return pdfCommand(config, pdf, streams, renderer);
    }
    /// An executable shell script in the folder.
    fs::path script(const std::string& name, const std::string& body) {
        const fs::path path = dir_ / name;
        // The stream is a temporary, so the file is closed at the end of this statement. It must
        // be closed before it is run, since Linux refuses to execute a file that is still open for
        // writing.
        std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
        fs::permissions(path, fs::perms::owner_all);
        return path;
    }

    std::ostringstream out_, err_;
};

TEST_F(PdfCommandTest, PrintsTheWholeQuotationOnAsManyPagesAsItNeeds) {
    // By that count one drive needs 13 + 5 = 18 lines and one page, 12 drives need 73 lines and
    // two pages, and 40 drives need 213 lines, which is five pages at either 50 or 52 lines each.
    struct Case {
        int drives;
        long pages;
    };
    // A page of A4 or Letter inside its margins holds 50 to 52 lines at five per inch; the
    // header and totals take 13, each drive 5.
    for (const Case c : {Case{1, 1}, Case{12, 2}, Case{40, 5}}) {
        SCOPED_TRACE(c.drives);
        const fs::path pdf = dir_ / "QUOTE.PDF";
        ASSERT_EQ(run(saved(c.drives), pdf), kExitOk) << err_.str();
        const std::string text = test::pdfText(pdf);
        // The text of each page ends in a form feed, so counting them counts the pages.
        EXPECT_EQ(std::count(text.begin(), text.end(), '\f'), c.pages);
        EXPECT_NE(text.find("Company Name: Velmoria"), std::string::npos);
        EXPECT_NE(text.find("Fixed Disk Drive: 42 MegaByte Fixed Drive"), std::string::npos);
        EXPECT_NE(text.find("Display format can be tailored to dealer specification."),
                  std::string::npos);
        EXPECT_TRUE(out_.str().empty());
    }
}

TEST_F(PdfCommandTest, TheTotalsBlockIsNeverSplitAcrossPages) {
    // Each drive moves the block five lines on, and each other part by its own count, so some
    // of these put a page break inside it.
    const auto pageOf = [](const std::string& text, const std::string& what) {
        const std::size_t at = text.rfind(what);
        return at == std::string::npos ? -1L : std::count(text.begin(), text.begin() + at, '\f');
    };
    for (int parts = 0; parts <= 4; ++parts) {
        SCOPED_TRACE(parts);
        const fs::path pdf = dir_ / "QUOTE.PDF";
        // Eight drives make 13 + 8 * 5 = 53 lines, just over what one page holds, so the first
        // page break falls close to the totals; the other parts then shift it.
        ASSERT_EQ(run(saved(8, parts), pdf), kExitOk) << err_.str();
        const std::string text = test::pdfText(pdf);
        const long subTotal = pageOf(text, "Sub Total:");
        ASSERT_GE(subTotal, 0);
        EXPECT_EQ(pageOf(text, "G.S.T."), subTotal);
        EXPECT_EQ(pageOf(text, "P.S.T."), subTotal);
        // "Sub Total: $" contains this text too; the search from the end finds the grand total,
        // which comes after it.
        EXPECT_EQ(pageOf(text, " Total: $"), subTotal);
    }
}

TEST_F(PdfCommandTest, WidePricesArePrintedWhole) {
    const fs::path config = save(*test::wideConfiguration(), "WIDE.CFG");
    ASSERT_EQ(run(config, dir_ / "WIDE.PDF"), kExitOk) << err_.str();
    const std::string text = test::pdfText(dir_ / "WIDE.PDF");
    // 1234.50 + 100000.00 gives the subtotal 101234.50. Adding 15 percent makes 116419.675,
    // printed as 116419.68. A figure cut to fit its column would not match.
    for (const std::string& whole :
         {"MOTHERBOARD: " + test::kWideType, std::string("Price: $1234.50"),
          std::string("Price: $100000.00"), std::string("Sub Total: $ 101234.50"),
          std::string("Total: $ 116419.68")})
        EXPECT_THAT(text, HasSubstr(whole));
}

TEST_F(PdfCommandTest, TitleNamesTheCustomerAndAuthorTheCompany) {
    auto record = test::wideConfiguration();
    ASSERT_EQ(run(save(*record, "A.CFG"), dir_ / "A.PDF"), kExitOk);
    EXPECT_EQ(test::pdfInfo(dir_ / "A.PDF", "Title"), "Quotation for ANDERSON");
    EXPECT_EQ(test::pdfInfo(dir_ / "A.PDF", "Author"), "Velmoria");
    // A name of nothing but asterisks counts as no customer, so the title falls back to the
    // company's name.
    record->setCustomerName("********");
    ASSERT_EQ(run(save(*record, "B.CFG"), dir_ / "B.PDF"), kExitOk);
    EXPECT_EQ(test::pdfInfo(dir_ / "B.PDF", "Title"), "Velmoria");
}

TEST_F(PdfCommandTest, DamagedOrUnwritableFilesWriteNoPdf) {
    const fs::path config = saved(1);
    const auto size = fs::file_size(config);
    // Half the file still begins like a configuration, so the fault shows only when the reader
    // runs out of bytes.
    fs::resize_file(config, size / 2);
    EXPECT_EQ(run(config, dir_ / "A.PDF"), kExitDamaged);
    EXPECT_NE(err_.str().find("not a complete configuration (it ends early at byte "),
              std::string::npos);
    EXPECT_FALSE(fs::exists(dir_ / "A.PDF"));

    // Emptied so that the next search cannot find the message of the run before.
    err_.str("");
    // The configuration is saved whole again here, which leaves the missing target folder as the
    // only reason to fail.
    EXPECT_EQ(run(saved(1), dir_ / "missing" / "A.PDF"), kExitTrouble);
    EXPECT_NE(err_.str().find("Cannot create a file beside"), std::string::npos);
    EXPECT_EQ(run(dir_ / "NONE.CFG", dir_ / "B.PDF"), kExitTrouble);
    EXPECT_FALSE(fs::exists(dir_ / "B.PDF"));
    EXPECT_TRUE(out_.str().empty());
}

TEST_F(PdfCommandTest, APriceThatIsNoAmountWritesNoPdf) {
    Computer record;
    record.initialize();
    auto drive = std::make_unique<FloppyDrive>();
    drive->initialize();
    drive->setName("Floppy");
    // The file format stores 1e300 without complaint; the price is refused only when the quotation
    // is made from it.
    drive->setExactPrice(1e300);
    record.appendDrive(std::move(drive));
    const fs::path config = save(record, "HUGE.CFG");
    EXPECT_EQ(run(config, dir_ / "A.PDF"), kExitTrouble);
    EXPECT_EQ(err_.str(), "zarv-cfg: " + config.string() +
                              ": The price of the floppy drive \"Floppy\" is 1e+300, more than "
                              "the largest amount (999999999999999.99), which is not an amount. "
                              "No quotation was made.\n");
    // The refusal comes before any output, so not even an empty PDF is left.
    EXPECT_FALSE(fs::exists(dir_ / "A.PDF"));
    EXPECT_TRUE(out_.str().empty());
}

TEST_F(PdfCommandTest, AHelperThatIsMissingOrFailsLeavesTheOldPdfAndSaysWhy) {
    const fs::path config = saved(1);
    const fs::path pdf = dir_ / "OLD.PDF";
    // Three known bytes stand in for an earlier PDF, so any change to the file shows.
    writeBytes(pdf, {'o', 'l', 'd'});
    struct Case {
        const char* name;
        fs::path renderer;
        std::string message;
    };
    // The scripts fail in different ways: with a reason on standard error, by a signal, by a bare
    // exit status, or with success but too little output. `cat >/dev/null` reads the request to
    // its end before the script goes on. A reason loses its "says: " prefix, and the doubled
    // percent signs print as one, so "%PDF-1.4" and its newline make the 9 bytes in the last
    // message. In "killed midway" the signal is reported, not the partial output.
    const Case cases[] = {
        {"missing", dir_ / "none" / "zarv-render",
         "zarv-cfg: cannot write " + pdf.string() + ": cannot run " +
             (dir_ / "none" / "zarv-render").string() + ": No such file or directory\n"},
        {"says why", script("says", "cat >/dev/null; echo 'says: the font is gone' >&2; exit 2"),
         "zarv-cfg: cannot write " + pdf.string() + ": the font is gone\n"},
        {"killed", script("killed", "kill -9 $$"),
         "zarv-cfg: cannot write " + pdf.string() + ": killed was ended by signal 9 (Killed)\n"},
        {"silent", script("silent", "exit 3"),
         "zarv-cfg: cannot write " + pdf.string() + ": silent failed with exit status 3\n"},
        {"killed midway", script("midway", "cat >/dev/null; printf '%%PDF-1.4\\n'; kill -9 $$"),
         "zarv-cfg: cannot write " + pdf.string() + ": midway was ended by signal 9 (Killed)\n"},
        {"cut short", script("short", "cat >/dev/null; printf '%%PDF-1.4\\n'"),
         "zarv-cfg: cannot write " + pdf.string() +
             ": the quotation came back cut short (9 bytes, not a whole PDF)\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        err_.str("");
        EXPECT_EQ(run(config, pdf, c.renderer), kExitTrouble);
        EXPECT_EQ(err_.str(), c.message);
        // The old file is still there after each failure, so a new PDF may take its place only
        // once it has arrived whole.
        EXPECT_EQ(readText(pdf), "old");
    }
    EXPECT_TRUE(out_.str().empty());
}

// The helper starts before the configuration is read; when there turns out to be nothing to
// lay out, it is stopped at once rather than waited for, and leaves nothing behind.
TEST_F(PdfCommandTest, AHelperStartedAheadIsStoppedWhenThereIsNothingToLayOut) {
    const fs::path config = saved(1);
    fs::resize_file(config, fs::file_size(config) / 2);
    const auto started = std::chrono::steady_clock::now();
    // `exec` makes the sleep take over the shell's process, so stopping the helper stops the sleep
    // itself and leaves no grandchild running.
    EXPECT_EQ(run(config, dir_ / "A.PDF", script("slow", "exec sleep 30")), kExitDamaged);
    // The limit lies well under the script's 30 seconds, so waiting for it to finish would fail,
    // while a slow machine still passes.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));
    EXPECT_THAT(err_.str(), HasSubstr("not a complete configuration"));
    EXPECT_FALSE(fs::exists(dir_ / "A.PDF"));
    // Stopped and waited for: no child left running, nor one left for this process to reap.
    EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
    // ECHILD means there is no child at all. For one still running, waitpid would have returned 0,
    // and for one ended but not yet reaped, its process id.
    EXPECT_EQ(errno, ECHILD);
}

// What a machine's fonts make of the quotation: its columns line up in a face that draws every
// character at one width, wherever "monospace" points; without such a face there is no PDF.
TEST_F(PdfCommandTest, TheQuotationIsDrawnInAFaceOfOneWidthOrNotAtAll) {
    struct Case {
        const char* name;
        std::vector<fs::path> fonts;
        std::string preferred;
        std::string face; ///< the face the PDF embeds; empty when none may be written
    };
    const fs::path notoSansMono = "/usr/share/fonts/truetype/noto/NotoSansMono-Regular.ttf";
    // In the first case the fixed-pitch face is installed but "monospace" leads to a proportional
    // one, so the renderer has to look past that name. The two cases with an empty face expect a
    // refusal.
    std::vector<Case> cases = {
        {"monospace names a proportional face",
         {test::kDejaVuSans, test::kDejaVuSansMono},
         "DejaVu Sans",
         "DejaVuSansMono"},
        {"only a proportional face", {test::kDejaVuSans}, "", ""},
        {"no font at all", {}, "", ""},
    };
    // The face most desktops have (fonts-noto-mono), which is not marked as of one width.
    if (fs::exists(notoSansMono))
        cases.push_back({"Noto Sans Mono",
                         {notoSansMono, test::kDejaVuSans},
                         "Noto Sans Mono",
                         "NotoSansMono"});
    const fs::path config = saved(2);
    // The quotation is also made here, straight from the record, to give the lines and columns the
    // PDF is measured against.
    Computer record;
    ASSERT_TRUE(loadFromFile(record, config).ok());
    const ReportLines quotation = *record.quotation();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        // The renderer inherits this variable and so sees only the fonts of this case. The object
        // has to live until the end of the pass, since the renderer is started further down, and
        // each case gets a folder of its own.
        const test::ScopedEnvironment fonts(
            "FONTCONFIG_FILE",
            test::writeFontConfig(dir_ / ("machine" + std::to_string(i)), c.fonts, c.preferred));
        const fs::path pdf = dir_ / ("Q" + std::to_string(i) + ".PDF");
        err_.str("");
        if (c.face.empty()) {
            EXPECT_EQ(run(config, pdf), kExitTrouble);
            EXPECT_THAT(err_.str(), HasSubstr("No fixed-pitch font is installed"));
            EXPECT_FALSE(fs::exists(pdf));
            continue;
        }
        ASSERT_EQ(run(config, pdf), kExitOk) << err_.str();
        EXPECT_THAT(test::commandOutput("pdffonts " + test::quoted(pdf)), HasSubstr(c.face));
        EXPECT_THAT(test::pdfText(pdf), HasSubstr("Sub Total: $   100.50"));
        // The columns line up: each word starts as many character widths from the margin as
        // it stands characters into its line.
        std::vector<test::PdfWord> words = test::pdfWords(pdf);
        // The page's footer ("Page 1 of 1") is no line of the quotation.
        ASSERT_GE(words.size(), 4u);
        // "Page 1 of 1" comes last and counts as four words.
        words.resize(words.size() - 4);
        std::vector<std::pair<std::size_t, std::string>> columns; // column and text of each word
        for (const std::string& line : quotation)
            for (std::size_t at = line.find_first_not_of(' '); at != std::string::npos;) {
                // The last word of a line has no space after it, so find gives npos and min turns
                // that into the line's length. For "AB  C" the loop stores column 0 with "AB",
                // then column 4 with "C", and the next search finds nothing and ends it.
                const std::size_t end = std::min(line.find(' ', at), line.size());
                columns.emplace_back(at, line.substr(at, end - at));
                at = line.find_first_not_of(' ', end);
            }
        // The words are compared by position in the two lists, so the counts must agree before any
        // index is used.
        ASSERT_EQ(words.size(), columns.size());
        // The first word and the one farthest in give the margin and the character width.
        std::size_t far = 0;
        // The farthest word is used because a small error in its position, spread over many
        // columns, hardly changes the width.
        for (std::size_t w = 0; w < columns.size(); ++w)
            if (columns[w].first > columns[far].first)
                far = w;
        // Distance on the page divided by distance in characters: words at 70 and 370 in columns 0
        // and 50 would give a width of 6.
        const double width =
            (words[far].left - words[0].left) / double(columns[far].first - columns[0].first);
        // The first word may itself be indented, so its own columns are taken off to reach the
        // margin.
        const double left = words[0].left - double(columns[0].first) * width;
        ASSERT_GT(width, 0);
        for (std::size_t w = 0; w < words.size(); ++w) {
            SCOPED_TRACE(columns[w].second);
            // A quarter of a character allows for rounding in the positions; in a proportional
            // face the words would drift further than that along a line.
            EXPECT_NEAR(words[w].left, left + double(columns[w].first) * width, width / 4);
        }
    }
}

TEST_F(PdfCommandTest, DashWritesThePdfToStandardOutputButNotToATerminal) {
    const fs::path config = saved(1);
    Streams piped{out_, err_};
    ASSERT_EQ(pdfCommand(config, "-", piped, kRenderer), kExitOk) << err_.str();
    const std::string bytes = out_.str();
    EXPECT_THAT(bytes, StartsWith("%PDF-"));
    // The text reader works on files, so the captured bytes are saved first.
    writeBytes(dir_ / "OUT.PDF", {bytes.begin(), bytes.end()});
    EXPECT_THAT(test::pdfText(dir_ / "OUT.PDF"), HasSubstr("Company Name: Velmoria"));

    std::ostringstream terminalOut;
    // The last value says that the output is a terminal. A PDF is then refused before a byte is
    // written, while the same call with `piped` succeeds.
    Streams terminal{terminalOut, err_, std::cin, true};
    EXPECT_EQ(pdfCommand(config, "-", terminal, kRenderer), kExitTrouble);
    EXPECT_EQ(terminalOut.str(), "");
    EXPECT_THAT(err_.str(), HasSubstr("not writing a PDF to a terminal"));
}

TEST(CompanionTest, TheHelperIsFoundBesideTheProgramOrInItsLibexecFolder) {
    const fs::path root =
        fs::temp_directory_path() / ("zarv-companion-" + std::to_string(::getpid()));
    // Clears what an earlier run with the same process id may have left, since a helper found
    // there would upset the first check.
    fs::remove_all(root);
    fs::create_directories(root / "bin");
    fs::create_directories(root / "libexec" / "quorvane");
    const auto touch = [](const fs::path& path, fs::perms perms) {
        std::ofstream(path) << "#!/bin/sh\n";
        fs::permissions(path, perms);
    };
    // With neither file present, the message names both places where the helper may be.
    EXPECT_THAT(findCompanion("zarv-render", root / "bin").reason().text,
                HasSubstr("zarv-render is not installed: it belongs at " +
                          (root / "bin" / "zarv-render").string() + " or " +
                          (root / "libexec" / "quorvane" / "zarv-render").string()));
    touch(root / "libexec" / "quorvane" / "zarv-render", fs::perms::owner_all);
    EXPECT_EQ(*findCompanion("zarv-render", root / "bin"),
              root / "libexec" / "quorvane" / "zarv-render");
    // Both places now hold a helper, and the one beside the program wins.
    touch(root / "bin" / "zarv-render", fs::perms::owner_all);
    EXPECT_EQ(*findCompanion("zarv-render", root / "bin"), root / "bin" / "zarv-render");
    // A file that cannot run and a folder are passed over.
    fs::permissions(root / "bin" / "zarv-render", fs::perms::owner_read | fs::perms::owner_write);
    fs::remove(root / "libexec" / "quorvane" / "zarv-render");
    // A folder normally has its execute bits set, so a check of permissions alone would take it
    // for a program.
    fs::create_directory(root / "libexec" / "quorvane" / "zarv-render");
    EXPECT_FALSE(findCompanion("zarv-render", root / "bin").ok());
    // With no program folder to start from, nothing is found.
    EXPECT_FALSE(findCompanion("zarv-render", "").ok());
    fs::remove_all(root);
}

TEST(RenderHelperTest, RefusesWhatItDoesNotUnderstand) {
    struct Case {
        std::vector<std::string> arguments;
        std::string input, reason;
    };
    // In order: text that is not JSON, missing fields, a title of the wrong type, an invoice
    // without its data, and a command the helper does not know.
    const Case cases[] = {
        {{"pdf"}, "{not json", "the request is not valid"},
        {{"pdf"}, R"({"title": "T"})", "the request is not valid"},
        {{"pdf"}, R"({"title": 1, "author": "", "lines": []})", "the request is not valid"},
        {{"invoice"}, "{}", "the request is not valid"},
        {{"statement"}, "{}", "unknown command statement"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        // What the helper complains of reaches the caller as the reason of the failed result.
        const Result<std::string> r = runProgram(kRenderer, c.arguments, c.input);
        ASSERT_FALSE(r.ok());
        EXPECT_THAT(r.reason().text, HasSubstr(c.reason));
    }
    const Result<std::string> version = runProgram(kRenderer, {"--version"}, "");
    ASSERT_TRUE(version.ok()) << version.reason();
    EXPECT_THAT(*version, StartsWith("zarv-render "));
}

TEST(RenderHelperTest, AHelperStartedAheadWaitsForItsWorkAndLaterDocumentsGetTheirOwn) {
    // The helper process starts here, before there is a request. The first render in the loop uses
    // it; the second needs a process of its own, because one helper serves one document.
    DocumentHelper helper(kRenderer, "pdf");
    // Qt is up long before the request comes; the helper waits for it all the same.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    for (const char* line : {"FIRST", "SECOND"}) {
        SCOPED_TRACE(line);
        // The line is pasted between two raw strings without escaping, so it must hold no quote or
        // backslash.
        const Result<std::string> pdf = helper.render(
            R"({"title": "T", "author": "A", "lines": [")" + std::string(line) + R"("]})", 1,
            "quotation");
        ASSERT_TRUE(pdf.ok()) << pdf.reason();
        EXPECT_TRUE(wholePdf(*pdf, "quotation").ok());
    }
    // A program that cannot be started does not show at construction; the failure comes back from
    // render().
    DocumentHelper missing("/nonexistent/zarv-render", "pdf");
    const Result<std::string> none = missing.render("{}", 1, "quotation");
    ASSERT_FALSE(none.ok());
    EXPECT_EQ(none.reason().text, "cannot run /nonexistent/zarv-render: No such file or directory");
}

TEST(RenderHelperTest, HungHelperIsStoppedAtItsTimeLimit) {
    const auto started = std::chrono::steady_clock::now();
    // The limit of 300 milliseconds is far below the 30 seconds of sleep, so only stopping the
    // child can bring this call back in time.
    const Result<std::string> r =
        runProgram("/bin/sh", {"-c", "exec sleep 30"}, "", std::chrono::milliseconds(300));
    ASSERT_FALSE(r.ok());
    EXPECT_THAT(r.reason().text, HasSubstr("took longer than"));
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20));
    // The limit grows with the document.
    EXPECT_GT(renderLimit(5000), renderLimit(10));
}

TEST(RenderHelperTest, OnlyAWholePdfIsTakenForOne) {
    // A whole PDF needs its opening mark, at least one page and the closing %%EOF. The second case
    // lacks the end, the third has no page, and the last has an end but the wrong beginning.
    const std::pair<const char*, bool> cases[] = {
        {"%PDF-1.4\n1 0 obj << /Type /Page >>\n%%EOF\n", true},
        {"%PDF-1.4\n1 0 obj << /Type /Page >>\n", false},
        {"%PDF-1.4\n%%EOF", false},
        {"", false},
        {"<html>%%EOF", false},
    };
    for (const auto& [bytes, whole] : cases) {
        SCOPED_TRACE(bytes);
        EXPECT_EQ(wholePdf(bytes, "invoice").ok(), whole);
    }
}

} // namespace
} // namespace zarv::tools

#endif
