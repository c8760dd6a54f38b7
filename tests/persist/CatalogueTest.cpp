// The catalogue: its file read and written as RFC 4180 CSV, a bad row refusing the whole file
// with its row and column, and the store that imports a file in one transaction.

#include "persist/Catalogue.h"
#include "persist/CatalogueCsv.h"
#include "persist/InvoiceService.h"
#include "support/CheapIssue.h"
#include "support/RegisterBackends.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

namespace zarv {
namespace {

using ::testing::ElementsAre;

// The columns the bad rows below are written against. As this is row 1, the first row after it is
// row 2 in the messages.
const std::string kHeader = "kind,name,manufacturer,cost,price,clock_speed,dot_pitch,note\r\n";

// Builds an entry without fields, note or change time. A cost left out means unknown, which is not
// the same as a cost of 0.
CatalogueEntry entry(PartKind kind, std::string name, std::string maker, Cents price,
                     std::optional<Cents> cost = std::nullopt) {
    CatalogueEntry e;
    e.kind = kind;
    e.name = std::move(name);
    e.manufacturer = std::move(maker);
    e.price = price;
    e.cost = cost;
    return e;
}

TEST(CatalogueCsv, ReadsQuotedCellsABomAnyColumnOrderAndUnknownCosts) {
    // The keyboard's note runs over two lines inside its quotes, and the blank line after it makes
    // no entry. Header names are matched without regard to case. The cable leaves soft_touch
    // empty, which is accepted for a kind that sets no such field.
    const std::string file = "\xEF\xBB\xBF"
                             "Price,KIND,name,manufacturer,cost,soft_touch,note\n"
                             "49.5,keyboard,\"Model M, 101 keys\",IBM,,true,\"says \"\"clack\"\"\n"
                             "second line\"\n"
                             "\n"
                             "-5,other,Cable,,0.10,,\n";
    const auto read = readCatalogueCsv(file);
    ASSERT_TRUE(read.ok()) << read.reason().describe();
    ASSERT_EQ(read->size(), 2u);
    const CatalogueEntry& keyboard = (*read)[0];
    EXPECT_EQ(keyboard.kind, PartKind::KeyBoard);
    EXPECT_EQ(keyboard.name, "Model M, 101 keys");
    // Prices become cents: "49.5" is 4950, and below "-5" is -500 and "0.10" is 10.
    EXPECT_EQ(keyboard.price, 4950);
    EXPECT_EQ(keyboard.cost, std::nullopt);
    // The file says "true"; the entry keeps "TRUE".
    EXPECT_EQ(keyboard.fields, (std::map<std::string, std::string>{{"soft_touch", "TRUE"}}));
    EXPECT_EQ(keyboard.note, "says \"clack\"\nsecond line");
    EXPECT_EQ((*read)[1].price, -500);
    EXPECT_EQ((*read)[1].cost, 10);
}

TEST(CatalogueCsv, ABadRowRefusesTheWholeFileNamingRowAndColumn) {
    struct Case {
        std::string rows;
        std::string problem;
    };
    // A good row before a bad one does not rescue the file, as the first case shows. An unquoted
    // 12,50 splits into two cells and fails on the cell count, while the quoted one gets as far as
    // the price check. The row with a NUL character is built with its length, 21, because a string
    // made from the bare literal would end at the NUL. "Monitor" and "monitor" are the same kind,
    // so the last rows of that case count as one part.
    const std::vector<Case> cases = {
        {"motherboard,M,X,,100,33 MHz,,\r\nsocket,S,X,,1,,,\r\n",
         "row 3, column kind: \"socket\" is no kind (motherboard, monitor, fixed drive, floppy "
         "drive, keyboard, case, mouse, printer, modem, other)"},
        {"monitor,M,X,,12,50,,0.28,\r\n", "row 2: the row has 9 cells; the header names 8 columns"},
        {"monitor,M,X,,\"12,50\",,0.28,\r\n",
         "row 2, column price: \"12,50\" is not a price (a decimal with a point and at most two "
         "decimals, as 1299.50)"},
        {"monitor,M,X,$9,1,,,\r\n",
         "row 2, column cost: \"$9\" is not a cost (a decimal with a point and at most two "
         "decimals, as 950.00)"},
        {"monitor,M,X,,1.999,,,\r\n",
         "row 2, column price: \"1.999\" is not a price (a decimal with a point and at most two "
         "decimals, as 1299.50)"},
        {"monitor,M,X,,1,,0.28\r\n", "row 2, column note: the row has no such cell"},
        {"monitor,\xE2\x89\xA5 27 in,X,,1,,,\r\n",
         "row 2, column name: the character \xE2\x80\x9C\xE2\x89\xA5\xE2\x80\x9D (U+2265) cannot "
         "be kept in a configuration (Windows-1252)"},
        {"monitor,M,X,,1,,,\xFF\r\n",
         "row 2, column note: the text is not valid UTF-8 (at byte 1)"},
        {"monitor,M,X,,1,33 MHz,,\r\n", "row 2, column clock_speed: a monitor has no clock_speed"},
        {std::string("monitor,M,X\0Y,,1,,,\r\n", 21),
         "row 2, column manufacturer: the text holds a NUL character, which a configuration "
         "cannot keep"},
        {"monitor,M,X,,1,,fine,\r\n", "row 2, column dot_pitch: \"fine\" is not a number"},
        {"monitor,,X,,1,,,\r\n", "row 2, column name: the name is empty"},
        {"monitor,M,X,,1,,,\r\nMonitor,M,X,,2,,,\r\n",
         "row 3: the same part (kind, name and manufacturer) as row 2"},
        {"monitor,\"M,X,,1,,,\r\n", "row 2: a quoted cell is not closed"},
        {"monitor,M\"x,X,,1,,,\r\n", "row 2: a quote inside a cell that is not quoted"},
    };
    for (const Case& c : cases) {
        const auto read = readCatalogueCsv(kHeader + c.rows);
        ASSERT_FALSE(read.ok()) << c.rows;
        EXPECT_EQ(read.reason().describe(), c.problem);
    }
    struct Header {
        std::string header;
        std::string problem;
    };
    // These fail before a data row is looked at. "Name" repeats "name" because the names are
    // compared without regard to case.
    const std::vector<Header> headers = {
        {"", "row 1: the file is empty; it needs a header row naming the columns"},
        {"kind,name,colour,price\r\n",
         "row 1, column colour: no such column (the columns are kind, name, manufacturer, cost, "
         "price, note, changed and the kinds' own fields)"},
        {"kind,name\r\n", "row 1, column price: the header has no such column"},
        {"kind,name,price,Name\r\n", "row 1, column Name: the column is named twice"},
    };
    for (const Header& h : headers) {
        const auto read = readCatalogueCsv(h.header);
        ASSERT_FALSE(read.ok()) << h.header;
        EXPECT_EQ(read.reason().describe(), h.problem);
    }
}

TEST(CatalogueCsv, WhatIsWrittenReadsBackTheSame) {
    // The values are chosen to strain the format: quotes, commas, a line break, accented letters,
    // a negative price, a cost of 0 and a cost that is unknown. The last two must stay apart.
    std::vector<CatalogueEntry> entries = {
        entry(PartKind::MotherBoard, "486DX2-66 \"VLB\"", "Micronics, Inc.", 129900, 95050),
        entry(PartKind::Other, "Cable, 2 m", "", -5, 0),
        entry(PartKind::Modem, "Sportster 14.4", "U.S. Robotics", 19900),
    };
    entries[0].fields = {{"clock_speed", "66 MHz"}, {"math_sockets", "1"}};
    entries[0].note = "line one\nline two, \xC3\xA9t\xC3\xA9";
    entries[0].changed = "2027-01-02T09:00:00Z";
    entries[2].fields = {{"internal", "FALSE"}, {"speed", "14400-BPS"}};
    const std::string file = writeCatalogueCsv(entries);
    EXPECT_TRUE(file.starts_with("kind,name,manufacturer,cost,price,clock_speed,"));
    const auto read = readCatalogueCsv(file);
    ASSERT_TRUE(read.ok()) << read.reason().describe();
    ASSERT_EQ(read->size(), entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_TRUE((*read)[i].sameAs(entries[i])) << i;
        // The change time gets its own check, so that the test does not depend on whether sameAs
        // takes it in.
        EXPECT_EQ((*read)[i].changed, entries[i].changed);
    }
    // Writing what was read must give the same bytes, so a file does not drift when it is read and
    // written again and again.
    EXPECT_EQ(writeCatalogueCsv(*read), file);
}

// The catalogue on each database a register can be kept in.
class CatalogueStoreTest : public test::IssuingTest<test::RegisterPlaceTest> {
protected:
    // Opens the catalogue of this test's register, making the register on the first call only. On
    // failure it returns null after marking the test failed, which is why callers check for null
    // before going on.
    std::unique_ptr<CatalogueStore> open() {
        // The catalogue lives in a register that was made on purpose.
        if (!made_) {
            makeRegister(place());
            made_ = true;
        }
        auto opened = openCatalogue(place());
        EXPECT_TRUE(opened.ok()) << opened.reason();
        return opened.ok() ? std::move(*opened) : nullptr;
    }
    // Lists entries as "name/maker price" in the order the store gives them, so one comparison
    // covers content and order. If the store cannot list them, the test fails and the list is
    // empty.
    static std::vector<std::string> names(CatalogueStore& store,
                                          std::optional<PartKind> kind = std::nullopt) {
        std::vector<std::string> all;
        const auto entries = store.entries(kind);
        EXPECT_TRUE(entries.ok()) << entries.reason();
        if (!entries.ok())
            return all;
        for (const CatalogueEntry& e : entries.value())
            all.push_back(e.name + "/" + e.manufacturer + " " + formatMoney(e.price, 0));
        return all;
    }

    bool made_ = false;
};

TEST_P(CatalogueStoreTest, ImportAddsUpdatesAndLeavesAndTheRegisterStillWorks) {
    auto store = open();
    ASSERT_NE(store, nullptr);
    // Given out of order on purpose: the store lists the motherboard before the monitors, and the
    // two equal monitor names by manufacturer.
    const std::vector<CatalogueEntry> first = {
        entry(PartKind::Monitor, "SVGA 14", "NEC", 34995, 28000),
        entry(PartKind::MotherBoard, "486DX-33", "Micronics", 99900),
        entry(PartKind::Monitor, "SVGA 14", "Sony", 36995),
    };
    const auto added = store->import(first);
    ASSERT_TRUE(added.ok()) << added.reason();
    EXPECT_EQ(added->added, 3u);
    EXPECT_THAT(names(*store), ElementsAre("486DX-33/Micronics 999.00", "SVGA 14/NEC 349.95",
                                           "SVGA 14/Sony 369.95"));
    EXPECT_THAT(names(*store, PartKind::Monitor),
                ElementsAre("SVGA 14/NEC 349.95", "SVGA 14/Sony 369.95"));

    // A file may name one part twice: the second row updates what the first added.
    std::vector<CatalogueEntry> second = {first[0], first[1],
                                          entry(PartKind::Mouse, "MS Mouse", "Microsoft", 4900),
                                          entry(PartKind::Mouse, "MS Mouse", "Microsoft", 5900)};
    // Of the four rows, the unchanged NEC monitor is left, this motherboard is updated, the first
    // mouse is added and the second mouse updates it: 1 left, 2 updated, 1 added.
    second[1].price = 89900;
    const auto again = store->import(second);
    ASSERT_TRUE(again.ok()) << again.reason();
    EXPECT_EQ(again->added, 1u);
    EXPECT_EQ(again->updated, 2u);
    EXPECT_EQ(again->left, 1u);
    EXPECT_THAT(names(*store, PartKind::MotherBoard), ElementsAre("486DX-33/Micronics 899.00"));
    EXPECT_THAT(names(*store, PartKind::Mouse), ElementsAre("MS Mouse/Microsoft 59.00"));
    const auto all = store->entries();
    ASSERT_TRUE(all.ok());
    // A cost that was never given comes back from the database as unknown, not as 0.
    EXPECT_EQ(all->front().cost, std::nullopt);
    EXPECT_EQ((*all)[1].cost, 28000);
    // The catalogue sits beside the invoices, which go on as before.
    auto invoices = openRegisterStore(place());
    ASSERT_TRUE(invoices.ok()) << invoices.reason().reason;
    // Importing parts uses up no invoice number, so the first one is still 1.
    EXPECT_EQ(*(*invoices)->nextNumber(Series::Invoice), 1);
}

TEST_P(CatalogueStoreTest, AnImportThatFailsHalfWayLeavesNothingBehind) {
    auto store = open();
    ASSERT_NE(store, nullptr);
    ASSERT_TRUE(store->import(std::vector{entry(PartKind::Case, "Tower", "X", 100)}).ok());
    // Another program's trigger fails the last of 10,000 rows, after the first was updated and
    // the others added: the import is one transaction.
    backend_->refuseRows("catalogue", "name", "Bad");
    // The first row updates the tower already stored, 9,998 desktops are added, and the refused
    // row comes last: 10,000 in all.
    std::vector<CatalogueEntry> rows = {entry(PartKind::Case, "Tower", "X", 200)};
    for (int i = 0; i < 9'998; ++i)
        rows.push_back(entry(PartKind::Case, "Desktop " + std::to_string(i), "X", 300));
    rows.push_back(entry(PartKind::Case, "Bad", "X", 400));
    const auto failed = store->import(rows);
    EXPECT_FALSE(failed.ok());
    // The tower is back at 1.00, so the update was undone along with the added rows.
    EXPECT_THAT(names(*store), ElementsAre("Tower/X 1.00"));
    // The store goes on after it.
    ASSERT_TRUE(store->import(std::vector{entry(PartKind::Case, "Tower", "X", 200)}).ok());
    EXPECT_THAT(names(*store), ElementsAre("Tower/X 2.00"));
}

TEST_P(CatalogueStoreTest, KeepAndRemoveOneEntry) {
    auto store = open();
    ASSERT_NE(store, nullptr);
    auto kept = store->keep(entry(PartKind::Printer, "LX-810", "Epson", 29900, 21000));
    ASSERT_TRUE(kept.ok()) << kept.reason();
    // A kept entry comes back with the id and change time the store gave it. Later edits must
    // start from this copy, as the id is what ties them to the stored entry.
    EXPECT_NE(kept->id, 0);
    EXPECT_TRUE(isChangeTime(kept->changed));
    // Keeping the copy under its old id renames the entry; the list below has one printer, not
    // two.
    CatalogueEntry renamed = *kept;
    renamed.name = "LX-810L";
    ASSERT_TRUE(store->keep(renamed).ok());
    EXPECT_THAT(names(*store), ElementsAre("LX-810L/Epson 299.00"));
    const auto other = store->keep(entry(PartKind::Printer, "FX-850", "Epson", 1));
    ASSERT_TRUE(other.ok());
    // Still carries the first printer's id, so this would give two entries the same kind, name and
    // manufacturer.
    renamed.name = "FX-850";
    const auto clash = store->keep(renamed);
    ASSERT_FALSE(clash.ok());
    EXPECT_EQ(clash.reason().text,
              "the catalogue has another entry of the same kind, name and manufacturer");
    // An entry without a name is refused here just as it is in a CSV file.
    EXPECT_FALSE(store->keep(entry(PartKind::Printer, "", "Epson", 1)).ok());
    // The id is still good after the rename. Only the other printer, priced at one cent, remains.
    ASSERT_TRUE(store->remove(kept->id).ok());
    EXPECT_THAT(names(*store), ElementsAre("FX-850/Epson 0.01"));
    // An entry another seat removed meanwhile is not made again by an edit.
    renamed.name = "LX-810L";
    // The name no longer clashes with the other printer, so the missing entry is the sole reason
    // to refuse.
    const auto gone = store->keep(renamed);
    ASSERT_FALSE(gone.ok());
    EXPECT_EQ(gone.reason().text, "the entry is no longer in the catalogue");
}

TEST_P(CatalogueStoreTest, ARegisterIsNeverMadeForTheCatalogue) {
    // Calls openCatalogue directly because the fixture's open() would make the register first. The
    // order matters: the second refusal shows that the first attempt did not create one.
    EXPECT_FALSE(openCatalogue(place()).ok());
    EXPECT_FALSE(openRegisterStore(place()).ok());
}

// Runs each TEST_P of the fixture once on SQLite and once on PostgreSQL, so expectations here must
// hold for both.
INSTANTIATE_TEST_SUITE_P(Backends, CatalogueStoreTest,
                         ::testing::Values(test::Kind::Sqlite, test::Kind::Postgres),
                         test::backendName);

// Kept apart from the store tests because a foreign file is a matter of paths, with no database
// backend to vary.
class CatalogueFileTest : public test::TempFolderTest {};

TEST_F(CatalogueFileTest, AFileThatIsNoRegisterIsRefusedAndLeftAsItWas) {
    {
        // The block closes the stream, so the text is on disk before the catalogue is opened.
        std::ofstream foreign(dir_ / "notes.sqlite");
        foreign << "just text";
    }
    EXPECT_FALSE(openCatalogue(dir_ / "notes.sqlite").ok());
    // Refusing is not enough: the file must not have been turned into a database or emptied on the
    // way.
    EXPECT_EQ(readText(dir_ / "notes.sqlite"), "just text");
}

} // namespace
} // namespace zarv
