#ifdef ZARV_PDF_COMMAND

#include "tools/PdfCommand.h"
#include "model/Computer.h"
#include "persist/ConfigFile.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace zarv::tools {
namespace {

namespace fs = std::filesystem;

class PdfCommandTest : public test::TempFolderTest {
protected:
    /// Saves a configuration of `drives` fixed drives priced 50.25 each.
    fs::path saved(int drives) {
        Computer record;
        record.initialize();
        for (int i = 0; i < drives; ++i) {
            auto drive = std::make_unique<FixedDrive>();
            drive->initialize();
            drive->setExactPrice(50.25);
            record.appendDrive(std::move(drive));
        }
        const fs::path path = dir_ / "QUOTE.CFG";
        EXPECT_TRUE(saveToFile(record, path).ok());
        return path;
    }

    int run(const fs::path& config, const fs::path& pdf) {
        Streams streams{out_, err_};
        return pdfCommand(config, pdf, streams);
    }

    /// The PDF's text, each page ended by a form feed.
    std::string textOf(const fs::path& pdf) {
        const fs::path text = dir_ / "out.txt";
        const std::string command =
            "pdftotext -layout '" + pdf.string() + "' '" + text.string() + "'";
        EXPECT_EQ(std::system(command.c_str()), 0);
        std::ifstream in(text);
        std::ostringstream all;
        all << in.rdbuf();
        return all.str();
    }

    fs::path dir_;
    std::ostringstream out_, err_;
};

TEST_F(PdfCommandTest, PrintsTheWholeQuotationOnAsManyPagesAsItNeeds) {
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
        const std::string text = textOf(pdf);
        EXPECT_EQ(std::count(text.begin(), text.end(), '\f'), c.pages);
        EXPECT_NE(text.find("Company Name: Velmoria"), std::string::npos);
        EXPECT_NE(text.find("Fixed Disk Drive: 42 MegaByte Fixed Drive"), std::string::npos);
        EXPECT_NE(text.find("Display format can be tailored to dealer specification."),
                  std::string::npos);
        EXPECT_TRUE(out_.str().empty());
    }
}

TEST_F(PdfCommandTest, DamagedOrUnwritableFilesWriteNoPdf) {
    const fs::path config = saved(1);
    const auto size = fs::file_size(config);
    fs::resize_file(config, size / 2);
    EXPECT_EQ(run(config, dir_ / "A.PDF"), kExitDamaged);
    EXPECT_NE(err_.str().find("not a complete configuration (it ends early at byte "),
              std::string::npos);
    EXPECT_FALSE(fs::exists(dir_ / "A.PDF"));

    err_.str("");
    EXPECT_EQ(run(saved(1), dir_ / "missing" / "A.PDF"), kExitTrouble);
    EXPECT_NE(err_.str().find("cannot write"), std::string::npos);
    EXPECT_EQ(run(dir_ / "NONE.CFG", dir_ / "B.PDF"), kExitTrouble);
    EXPECT_FALSE(fs::exists(dir_ / "B.PDF"));
    EXPECT_TRUE(out_.str().empty());
}

} // namespace
} // namespace zarv::tools

#endif
