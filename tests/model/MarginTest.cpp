/*
 * Checks the two ways a record meets the catalogue. marginOf looks up the record's parts among the
 * entries and sums cost and sale price for those whose cost it finds; Margin then words the
 * result. entryOf goes the other way and turns a part into an entry, which is tested once per row
 * of a table of kinds. In both directions the record's Windows-1252 text has to match the
 * catalogue's UTF-8.
 */
#include "model/Margin.h"

#include "model/Computer.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

namespace zarv {
namespace {

// Fills in what the margin test needs for matching, plus the cost. A cost of nullopt stands for an
// entry that is in the catalogue without a known cost, which is not the same as a cost of zero.
CatalogueEntry costing(PartKind kind, std::string name, std::string maker,
                       std::optional<Cents> cost) {
    CatalogueEntry e;
    e.kind = kind;
    e.name = std::move(name);
    e.manufacturer = std::move(maker);
    e.cost = cost;
    return e;
}

TEST(Margin, CountsOnlyPartsWhoseCostIsKnownWithTheirQuantities) {
    Computer record;
    record.initialize();
    auto mouse = std::make_unique<Mouse>();
    mouse->setName("M\xE9lange"); // Windows-1252 in the record, UTF-8 in the catalogue
    mouse->setManufacturer("Logi");
    mouse->setQuantity(3);
    mouse->setUnitPrice(20.0);
    record.setMouse(std::move(mouse));
    auto part = std::make_unique<OtherParts>();
    part->setName("Cable");
    part->setQuantity(1);
    part->setUnitPrice(5.0);
    record.appendOtherUpgrade(std::move(part));
    auto board = std::make_unique<MotherBoard>();
    board->setType("486");
    board->setExactPrice(100.0);
    record.setMotherBoard(std::move(board));

    const std::vector<CatalogueEntry> catalogue = {
        costing(PartKind::Mouse, "M\xC3\xA9lange", "Logi", 1250),
        // Same name, other kind: not the cable's cost.
        costing(PartKind::Mouse, "Cable", "", 100),
        // Known, but without a cost.
        costing(PartKind::MotherBoard, "486", "", std::nullopt),
    };
    // Three parts are counted but only the mouse has a known cost: 3 at 12.50 is 37.50 against 3
    // at 20.00 sold. That leaves 22.50, which is 37.5 % of the 60.00. The cable and the board stay
    // out of both sums, since adding their price without a cost would inflate the margin.
    const Margin margin = marginOf(record, catalogue);
    EXPECT_EQ(margin.parts, 3u);
    EXPECT_EQ(margin.known, 1u);
    EXPECT_EQ(margin.cost, 3750);
    EXPECT_EQ(margin.sold, 6000);
    EXPECT_EQ(margin.text(), "Cost: $37.50  Margin: $22.50 (37.5 %) on 1 of 3 parts");

    // With no cost known there is nothing to say, so the text is empty rather than a line of
    // zeros.
    EXPECT_EQ(marginOf(record, {}).text(), "");
    // Cost 500 and sold 0: a percentage of nothing sold does not exist, so percent gives nullopt
    // and the text leaves it out. The count of parts is also dropped when the cost of every part
    // is known.
    const Margin free{500, 0, 1, 1};
    EXPECT_EQ(free.percent(), std::nullopt);
    EXPECT_EQ(free.text(), "Cost: $5.00  Margin: $-5.00");
}

/// A part of each kind, its own fields set to values unlike its defaults, and the entry the
/// catalogue makes of it.
struct EntryCase {
    // Also becomes the end of the test's name, so it must be unique and made of letters and
    // digits, as GoogleTest requires.
    const char* name;
    // A function rather than a finished part, because ValuesIn copies its cases and a unique_ptr
    // cannot be copied. Calling it gives the test a fresh part of its own.
    std::function<std::unique_ptr<Component>()> make;
    PartKind kind;
    const char* catalogueName;
    // Compared as a whole map, so a missing key and an extra one both fail.
    std::map<std::string, std::string> fields;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// EntryCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const EntryCase& c, std::ostream* os) {
    *os << c.name;
}

// Runs initialize first, so that the manufacturer and whatever set changes have the last word over
// the defaults. P must be named at the call, as in made<Mouse>, because it cannot be deduced from
// a lambda passed as a std::function.
template <class P> std::unique_ptr<Component> made(const std::function<void(P&)>& set) {
    auto part = std::make_unique<P>();
    part->initialize();
    part->setManufacturer("Maker \xE9");
    set(*part);
    return part;
}

// A new kind of part needs a row here to be covered by the test below.
std::vector<EntryCase> entryCases() {
    return {
        {"MotherBoard",
         [] {
             return made<MotherBoard>([](MotherBoard& b) {
                 b.setType("486DX");
                 b.setClockSpeed("33");
                 b.setLandmarkSpeed("40");
                 b.setMaxRam("32");
                 b.setRam("8");
                 // Set empty on purpose: the expected map has no key for the cache, so an empty
                 // text is left out of the entry instead of being stored as "".
                 b.setCache("");
                 b.setBios("AMI");
                 b.setMathSockets(2);
                 b.setExpansionSlots(7);
             });
         },
         PartKind::MotherBoard,
         "486DX",
         {{"clock_speed", "33"},
          {"landmark_speed", "40"},
          {"max_ram", "32"},
          {"ram", "8"},
          {"bios", "AMI"},
          {"math_sockets", "2"},
          {"expansion_slots", "7"}}},
        {"Monitor",
         [] {
             return made<Monitor>([](Monitor& m) {
                 m.setName("VGA");
                 m.setResolution("1024x768");
                 // A double must arrive as the short text 0.28, without trailing digits from its
                 // binary form.
                 m.setDotPitch(0.28);
                 m.setScreenSize("14\"");
                 m.setVerticalFrequency("72");
             });
         },
         PartKind::Monitor,
         "VGA",
         {{"resolution", "1024x768"},
          {"dot_pitch", "0.28"},
          {"screen_size", "14\""},
          {"vertical_frequency", "72"}}},
        {"FixedDrive",
         [] {
             return made<FixedDrive>([](FixedDrive& d) {
                 d.setName("Fixed");
                 d.setCapacity("120-MB");
                 d.setDiskSize("3.5");
                 // The fraction is kept here, while the floppy drive's 90 comes out with no
                 // decimal point.
                 d.setAccessTime(12.5);
             });
         },
         PartKind::FixedDrive,
         "Fixed",
         {{"capacity", "120-MB"}, {"disk_size", "3.5"}, {"access_time", "12.5"}}},
        {"FloppyDrive",
         [] {
             return made<FloppyDrive>([](FloppyDrive& d) {
                 // The name is converted as well as the manufacturer: byte 0xE9 becomes the two
                 // bytes C3 A9.
                 d.setName("Floppy \xE9");
                 d.setCapacity("1.44");
                 d.setDiskSize("3.5");
                 d.setAccessTime(90);
                 d.setMediaCapacity("HD");
             });
         },
         PartKind::FloppyDrive,
         "Floppy \xC3\xA9",
         {{"capacity", "1.44"},
          {"disk_size", "3.5"},
          {"access_time", "90"},
          {"media_capacity", "HD"}}},
        {"KeyBoard",
         [] { return made<KeyBoard>([](KeyBoard& k) { k.setSoftTouch(1); }); },
         PartKind::KeyBoard,
         "101 Key Enhanced Keyboard",
         {{"soft_touch", "TRUE"}}},
        {"Case",
         [] {
             return made<Case>([](Case& c) {
                 c.setPowerSupply("250");
                 c.setSizeType("Tower");
             });
         },
         PartKind::Case,
         "System Unit Case",
         {{"power_supply", "250"}, {"size_type", "Tower"}}},
        {"Mouse",
         [] {
             return made<Mouse>([](Mouse& m) {
                 m.setResolution("300 dpi");
                 m.setSpeed("Fixed");
             });
         },
         PartKind::Mouse,
         "Pointing Device Mouse",
         {{"resolution", "300 dpi"}, {"speed", "Fixed"}}},
        {"Printer",
         [] {
             return made<PrinterDevice>([](PrinterDevice& p) {
                 p.setPrinterHead("24-PIN");
                 p.setSpeed("300 CPS");
             });
         },
         PartKind::Printer,
         "Printing Device Printer",
         {{"printer_head", "24-PIN"}, {"speed", "300 CPS"}}},
        {"Modem",
         [] {
             return made<Modem>([](Modem& m) {
                 m.setSpeed("9600");
                 // Zero is a real answer for a flag and gives FALSE, unlike an empty text, which
                 // drops its key.
                 m.setInternal(0);
             });
         },
         PartKind::Modem,
         "Communication Device Modem",
         {{"speed", "9600"}, {"internal", "FALSE"}}},
        {"OtherUpgrade",
         [] { return made<OtherParts>([](OtherParts& o) { o.setName("Cable"); }); },
         PartKind::Other,
         "Cable",
         {}},
    };
}

class EntryOfTest : public ::testing::TestWithParam<EntryCase> {};

// Every kind's own fields reach the catalogue under its keys; the name, the manufacturer and
// the price go in their own places and no other field slips in.
TEST_P(EntryOfTest, TakesTheKindsNameAndOwnFields) {
    const EntryCase& c = GetParam();
    // Held as a plain Component, so entryOf and kindOf have to work out the kind from the object
    // itself.
    const std::unique_ptr<Component> part = c.make();
    const CatalogueEntry entry = entryOf(*part);
    EXPECT_EQ(entry.kind, c.kind);
    EXPECT_EQ(entry.name, c.catalogueName);
    EXPECT_EQ(entry.manufacturer, "Maker \xC3\xA9");
    EXPECT_EQ(entry.fields, c.fields);
    // kindOf must agree with the kind that entryOf wrote into the entry.
    EXPECT_EQ(kindOf(*part), c.kind);
}

INSTANTIATE_TEST_SUITE_P(Kinds, EntryOfTest, ::testing::ValuesIn(entryCases()),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace zarv
