/*
 * Pins the quotation lines that components write about themselves, down to the column. One
 * parameterised suite compares the whole block of a newly initialised component with quoted lines,
 * and another overfills one text field at a time to find where it is cut. The single tests between
 * and after them cover widths, flags, amounts and extreme numbers. In all of them a component is
 * created, initialised, changed through its setters and then asked to append its lines to a
 * ReportLines. Initialising has to come before the setters, because it fills in the defaults that
 * the expected lines are built from.
 */
#include "model/DiskDrive.h"
#include "model/Monitor.h"
#include "model/MotherBoard.h"
#include "model/NumberText.h"
#include "model/PartsWithExtras.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

namespace zarv {
namespace {

// Runs of blanks are written as counts, so that the column arithmetic in the expected lines can be
// checked by eye.
std::string sp(std::size_t n) {
    return std::string(n, ' ');
}

// An expected line with its length counted separately. The length guards the sp() counts: a wrong
// count in the text shows up as a disagreement with the number beside it.
struct Line {
    std::string text;
    std::size_t length;
};

// One component kind and the block it must print when new. The name becomes the suffix of the
// test's name, so it has to be unique and made of letters, digits or underscores.
struct DefaultBlock {
    const char* name;
    // A factory rather than a finished object, so the component is built when its test runs and no
    // test can disturb another's.
    std::function<std::unique_ptr<Component>()> make;
    std::vector<Line> lines; // without the closing empty line
};

// A component that is only constructed is blank; initialize() gives it the defaults the quoted
// lines show.
template <typename T> std::unique_ptr<Component> makeNew() {
    auto component = std::make_unique<T>();
    component->initialize();
    return component;
}

// Builds an 80-column heading: 17 characters of label, the name padded to 48, and 15 for the
// price. The name must not be longer than 48, because the unsigned subtraction would wrap round
// and ask for an enormous string.
std::string partNameLine(const std::string& name) {
    return " Component Name: " + name + sp(48 - name.size()) + "Price: $   0.00";
}

// The label takes 17 characters, so a column of 46 gives the 63 characters the parts' manufacturer
// lines have. The manufacturer must fit in the column, for the same reason as the name above.
std::string manufacturerLine(const std::string& manufacturer, std::size_t column) {
    return "   Manufacturer: " + manufacturer + sp(column - manufacturer.size());
}

class DefaultReport : public testing::TestWithParam<DefaultBlock> {};

// Starts with a line already in the report, to show that reportOn appends and leaves earlier lines
// alone.
TEST_P(DefaultReport, MatchesTheQuotedLines) {
    const DefaultBlock& block = GetParam();
    ReportLines lines{"earlier line"};
    block.make()->reportOn(lines);
    // The two extra lines are the earlier one and the empty line that closes the block. A
    // motherboard with six quoted lines therefore leaves eight. This is an ASSERT because the loop
    // below indexes by the expected count.
    ASSERT_EQ(lines.size(), block.lines.size() + 2);
    EXPECT_EQ(lines.front(), "earlier line");
    // The index is shifted by one to step over the earlier line.
    for (std::size_t i = 0; i < block.lines.size(); ++i) {
        EXPECT_EQ(lines[i + 1], block.lines[i].text) << "line " << i + 1;
        EXPECT_EQ(lines[i + 1].size(), block.lines[i].length) << "line " << i + 1;
    }
    EXPECT_EQ(lines.back(), "");
}

// These quoted lines fix the layout including trailing blanks, which differ between kinds: the
// modem's last line ends in one blank, the mouse's in ten. A changed default or column has to be
// changed here as well, in the text and in its length.
INSTANTIATE_TEST_SUITE_P(
    Components, DefaultReport,
    testing::Values(
        DefaultBlock{"MotherBoard",
                     makeNew<MotherBoard>,
                     {{" MOTHERBOARD: 80386-25 CPU" + sp(39) + "Price: $   0.00", 80},
                      {"   Manufacturer: Any Computer, Inc." + sp(28), 63},
                      {"    Clock Speed: 25MHz" + sp(19) + "Landmark Speed: 33MHz", 62},
                      {"            RAM: 1MB" + sp(18) + "Max. RAM on Board: 8MB ", 61},
                      {"           BIOS: AMI 256KB" + sp(10) + "No. of Math. Socket: 2 ", 59},
                      {"          Cache: 0KB" + sp(19) + "No. of Exp. Slot: 8 ", 59}}},
        DefaultBlock{
            "FixedDrive",
            makeNew<FixedDrive>,
            {{" Fixed Disk Drive: 42 MegaByte Fixed Drive" + sp(23) + "Price: $   0.00", 80},
             {"   Manufacturer: Seagate ....." + sp(23), 53},
             {"       Capacity: 42-MB" + sp(24) + "Disk Size: 5.25-in" + sp(3), 67},
             {"    Access Time: 28.0 ms", 24}}},
        DefaultBlock{
            "FloppyDrive",
            makeNew<FloppyDrive>,
            {{" Floppy Disk Drive: Panasonic Floppy Drive" + sp(23) + "Price: $   0.00", 80},
             {"   Manufacturer: Panasonic Electronics, Inc." + sp(9), 53},
             {"       Capacity: 1.44MB" + sp(23) + "Disk Size: 3.50-in" + sp(3), 67},
             {"    Access Time: 48.0 ms", 24}}},
        DefaultBlock{
            "Monitor",
            makeNew<Monitor>,
            {{" MONITOR: Color Super VGA Monitor                                Price: "
              "$   0.00",
              80},
             {"   Manufacturer: Packard Bell Electronics, Inc.                ", 63},
             {"     Resolution: 1024x768            Vertical Frequency: 50-90Hz   ", 67},
             {"      Dot Pitch: 0.28                       Screen Size: 14-inch        ", 72}}},
        DefaultBlock{"OtherParts",
                     makeNew<OtherParts>,
                     {{" Component Name: " + sp(47) + " Price: $   0.00", 80},
                      {manufacturerLine("Any Computer, Inc.", 46), 63},
                      {"       Quantity: 1   ", 21}}},
        DefaultBlock{"Case",
                     makeNew<Case>,
                     {{partNameLine("System Unit Case"), 80},
                      {manufacturerLine("Any Computer, Inc.", 46), 63},
                      {"       Quantity: 1   ", 21},
                      {"   Power Supply: 200" + sp(26) + "Size Type: MiniTower ", 67}}},
        DefaultBlock{"KeyBoard",
                     makeNew<KeyBoard>,
                     {{partNameLine("101 Key Enhanced Keyboard"), 80},
                      {manufacturerLine("Chicony Computer, Inc.", 46), 63},
                      {"       Quantity: 1   ", 21},
                      {"     Soft Touch: NO", 19}}},
        DefaultBlock{"Modem",
                     makeNew<Modem>,
                     {{partNameLine("Communication Device Modem"), 80},
                      {manufacturerLine("Any Computer, Inc.", 46), 63},
                      {"       Quantity: 1   ", 21},
                      {"          Speed: 2400-BPS" + sp(22) + "Internal: TRUE ", 62}}},
        DefaultBlock{"Mouse",
                     makeNew<Mouse>,
                     {{partNameLine("Pointing Device Mouse"), 80},
                      {manufacturerLine("LogiTech, Inc.", 46), 63},
                      {"       Quantity: 1   ", 21},
                      {"     Resolution: 400 dpi" + sp(26) + "Speed: Adjustable" + sp(10), 77}}},
        DefaultBlock{"PrinterDevice",
                     makeNew<PrinterDevice>,
                     {{partNameLine("Printing Device Printer"), 80},
                      {manufacturerLine("Panasonic Electronics, Inc.", 46), 63},
                      {"       Quantity: 1   ", 21},
                      {"   Printer Head: 9-PIN" + sp(28) + "Speed: 192/38 CPS" + sp(10), 77}}}),
    [](const testing::TestParamInfo<DefaultBlock>& info) { return info.param.name; });

// Cutting and padding are separate steps. The type is cut from 70 to 64 characters, which is still
// wider than its padded column, so the price moves right instead of the type being shortened
// further. The clock speed is cut to 10 and padded with 14 blanks, filling the same 24 columns as
// "25MHz" with 19.
TEST(MotherBoardReport, CutsTextsAtTheirLimitsAndPadsWithoutCutting) {
    MotherBoard board;
    board.initialize();
    board.setType(std::string(70, 'T'));
    board.setBios(std::string(50, 'B'));
    board.setClockSpeed("123456789012");
    ReportLines lines;
    board.reportOn(lines);
    EXPECT_EQ(lines[0], " MOTHERBOARD: " + std::string(64, 'T') + " Price: $   0.00");
    EXPECT_EQ(lines[2], "    Clock Speed: 1234567890" + sp(14) + "Landmark Speed: 33MHz");
    EXPECT_EQ(lines[4], "           BIOS: " + std::string(45, 'B') + " No. of Math. Socket: 2 ");
}

// The widths here are minimums. The price fills seven characters, as "   0.00" and " -10.50" both
// do, and a count fills two, so 12 loses the trailing blank that 8 has, while -32768 runs past the
// column uncut.
TEST(MotherBoardReport, CountsAndPriceKeepTheirWidth) {
    MotherBoard board;
    board.initialize();
    board.setMathSockets(-32768);
    board.setExpansionSlots(12);
    board.setExactPrice(-10.5);
    ReportLines lines;
    board.reportOn(lines);
    EXPECT_EQ(lines[0], " MOTHERBOARD: 80386-25 CPU" + sp(39) + "Price: $ -10.50");
    EXPECT_EQ(lines[4], "           BIOS: AMI 256KB" + sp(10) + "No. of Math. Socket: -32768");
    EXPECT_EQ(lines[5], "          Cache: 0KB" + sp(19) + "No. of Exp. Slot: 12");
}

// The heading is chosen by isFloppy alone, so a FixedDrive can report itself as a floppy. The name
// keeps its default, and its padding gives way to the heading: "Floppy" is one letter longer than
// "Fixed", so 22 blanks follow the same name instead of 23, and the line stays 80 long.
TEST(DiskDriveReport, HeadingFollowsTheFlagNotTheClass) {
    FixedDrive drive;
    drive.initialize();
    drive.setIsFloppy(1);
    ReportLines lines;
    drive.reportOn(lines);
    EXPECT_EQ(lines[0], " Floppy Disk Drive: 42 MegaByte Fixed Drive" + sp(22) + "Price: $   0.00");

    FloppyDrive floppy;
    floppy.initialize();
    floppy.setIsFloppy(0);
    // The list has to be emptied first, as reportOn would append the second block and index 0
    // would still be the first drive's heading.
    lines.clear();
    floppy.reportOn(lines);
    EXPECT_EQ(lines[0], " Fixed Disk Drive: Panasonic Floppy Drive" + sp(24) + "Price: $   0.00");
}

// The 61st character of the name is dropped. The access time is padded on the right to four
// characters, so "0.0" is followed by two blanks before "ms", where "28.0" has one.
TEST(DiskDriveReport, CutsTheNameAndPadsTheAccessTime) {
    FixedDrive drive;
    drive.initialize();
    drive.setName(std::string(61, 'N'));
    drive.setAccessTime(0.0);
    drive.setExactPrice(5.5);
    ReportLines lines;
    drive.reportOn(lines);
    EXPECT_EQ(lines[0], " Fixed Disk Drive: " + std::string(60, 'N') + " Price: $   5.50");
    EXPECT_EQ(lines[3], "    Access Time: 0.0  ms");
}

// Of the 50 characters given, 45 are shown. The line is then 17 for the label, 4 for "0.28", 23
// blanks, 13 for the second label and 45 for the text, 102 in all.
TEST(MonitorReport, ScreenSizeOfFortyFiveCharactersIsKeptWhole) {
    Monitor monitor;
    monitor.initialize();
    monitor.setScreenSize(std::string(50, 'S'));
    ReportLines lines;
    monitor.reportOn(lines);
    EXPECT_EQ(lines[3], "      Dot Pitch: 0.28" + sp(23) + "Screen Size: " + std::string(45, 'S'));
    EXPECT_EQ(lines[3].size(), 102u);
}

// The price shown for a part is quantity times unit price: 3 x 19.99 is 59.97, which amount()
// gives as 5997 cents.
TEST(OtherPartsReport, PriceIsTheLineAmount) {
    OtherParts part;
    part.initialize();
    part.setName("RAM 1MB");
    part.setQuantity(3);
    part.setUnitPrice(19.99);
    ReportLines lines;
    part.reportOn(lines);
    EXPECT_EQ(lines[0], " Component Name: RAM 1MB" + sp(41) + "Price: $  59.97");
    EXPECT_EQ(lines[2], "       Quantity: 3   ");
    EXPECT_EQ(part.amount().value(), 5997);
}

// The power supply is cut to 36 characters, more than its padded column holds, so just one blank
// separates it from the next label. "FullTowerXL" has 11 characters and loses the last.
TEST(OtherPartsReport, AttributeLinesCutTheirTexts) {
    Case unitCase;
    unitCase.initialize();
    unitCase.setPowerSupply(std::string(50, 'P'));
    unitCase.setSizeType("FullTowerXL");
    ReportLines lines;
    unitCase.reportOn(lines);
    // Name, manufacturer, quantity, the attribute line and the closing empty line make five.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[3], "   Power Supply: " + std::string(36, 'P') + " Size Type: FullTowerX");
    EXPECT_EQ(lines[4], "");
}

// The label has six blanks before it for YES and five for NO. The difference is part of the fixed
// layout and must survive any tidying of the two branches.
TEST(OtherPartsReport, KeyboardYesLineStandsOneColumnFurtherRight) {
    KeyBoard keyboard;
    keyboard.initialize();
    keyboard.setSoftTouch(1);
    ReportLines lines;
    keyboard.reportOn(lines);
    EXPECT_EQ(lines[3], "      Soft Touch: YES");
}

// FALSE fills the five characters that TRUE reaches with a trailing blank, so the line keeps its
// length of 62 either way.
TEST(OtherPartsReport, ModemReportsItsFlagAsFalse) {
    Modem modem;
    modem.initialize();
    modem.setInternal(0);
    ReportLines lines;
    modem.reportOn(lines);
    EXPECT_EQ(lines[3], "          Speed: 2400-BPS" + sp(22) + "Internal: FALSE");
}

// Every text field of a block is cut to its own limit before it is padded:
// a field far longer than its limit shows exactly that many characters.
struct TextCut {
    const char* field;
    // Takes the text to put in the field and returns an otherwise default component.
    std::function<std::unique_ptr<Component>(std::string)> make;
    // Counted from 0 within the block, which works because the test starts with an empty report.
    std::size_t line;
    // The number of characters the report shows, not what the field can store.
    std::size_t limit;
};

// Turns a setter into a factory for TextCut. T is named by the caller and Set is deduced, so a
// setter inherited from DiskDrive can be applied to a FixedDrive or a FloppyDrive.
template <typename T, typename Set> auto withText(Set set) {
    return [set](std::string text) -> std::unique_ptr<Component> {
        auto component = std::make_unique<T>();
        // Must run before the setter, or the default would replace the text under test.
        component->initialize();
        (component.get()->*set)(std::move(text));
        return component;
    };
}

class ReportCut : public testing::TestWithParam<TextCut> {};

// The field gets seven characters more than its limit: with a limit of 10, 17 are set and 10 must
// appear. Counting the '#' shows that none slipped through elsewhere in the line, and finding them
// as one run shows that they stand together. The mark must not occur in a label or a default text.
TEST_P(ReportCut, ShowsTheFirstCharactersOnly) {
    const TextCut& cut = GetParam();
    ReportLines lines;
    cut.make(std::string(cut.limit + 7, '#'))->reportOn(lines);
    ASSERT_LT(cut.line, lines.size());
    const std::string& line = lines[cut.line];
    EXPECT_EQ(std::count(line.begin(), line.end(), '#'), static_cast<long>(cut.limit)) << line;
    EXPECT_NE(line.find(std::string(cut.limit, '#')), std::string::npos) << line;
}

// A text field added to a report needs a row here with its line and limit. The limits vary with
// the field and not just the kind: a drive's name is cut at 60 and its manufacturer at 45.
INSTANTIATE_TEST_SUITE_P(
    Fields, ReportCut,
    testing::Values(
        TextCut{"BoardType", withText<MotherBoard>(&MotherBoard::setType), 0, 64},
        TextCut{"BoardManufacturer", withText<MotherBoard>(&MotherBoard::setManufacturer), 1, 64},
        TextCut{"ClockSpeed", withText<MotherBoard>(&MotherBoard::setClockSpeed), 2, 10},
        TextCut{"LandmarkSpeed", withText<MotherBoard>(&MotherBoard::setLandmarkSpeed), 2, 10},
        TextCut{"Ram", withText<MotherBoard>(&MotherBoard::setRam), 3, 10},
        TextCut{"MaxRam", withText<MotherBoard>(&MotherBoard::setMaxRam), 3, 10},
        TextCut{"Bios", withText<MotherBoard>(&MotherBoard::setBios), 4, 45},
        TextCut{"Cache", withText<MotherBoard>(&MotherBoard::setCache), 5, 10},
        TextCut{"DriveName", withText<FixedDrive>(&DiskDrive::setName), 0, 60},
        TextCut{"FloppyName", withText<FloppyDrive>(&DiskDrive::setName), 0, 60},
        TextCut{"DriveManufacturer", withText<FixedDrive>(&DiskDrive::setManufacturer), 1, 45},
        TextCut{"Capacity", withText<FixedDrive>(&DiskDrive::setCapacity), 2, 20},
        TextCut{"DiskSize", withText<FixedDrive>(&DiskDrive::setDiskSize), 2, 10},
        TextCut{"MonitorName", withText<Monitor>(&Monitor::setName), 0, 60},
        TextCut{"MonitorManufacturer", withText<Monitor>(&Monitor::setManufacturer), 1, 45},
        TextCut{"Resolution", withText<Monitor>(&Monitor::setResolution), 2, 20},
        TextCut{"VerticalFrequency", withText<Monitor>(&Monitor::setVerticalFrequency), 2, 10},
        TextCut{"ScreenSize", withText<Monitor>(&Monitor::setScreenSize), 3, 45},
        TextCut{"PartName", withText<OtherParts>(&OtherParts::setName), 0, 60},
        TextCut{"PartManufacturer", withText<OtherParts>(&OtherParts::setManufacturer), 1, 45},
        TextCut{"PowerSupply", withText<Case>(&Case::setPowerSupply), 3, 36},
        TextCut{"SizeType", withText<Case>(&Case::setSizeType), 3, 10},
        TextCut{"ModemSpeed", withText<Modem>(&Modem::setSpeed), 3, 45},
        TextCut{"MouseResolution", withText<Mouse>(&Mouse::setResolution), 3, 45},
        TextCut{"MouseSpeed", withText<Mouse>(&Mouse::setSpeed), 3, 45},
        TextCut{"PrinterHead", withText<PrinterDevice>(&PrinterDevice::setPrinterHead), 3, 45},
        TextCut{"PrinterSpeed", withText<PrinterDevice>(&PrinterDevice::setSpeed), 3, 45}),
    [](const testing::TestParamInfo<TextCut>& info) { return info.param.field; });

// No number a file can hold widens a line past what a bounded amount needs.
TEST(ReportBounds, HugeNumbersStayWithinTheirBound) {
    MotherBoard board;
    board.initialize();
    board.setType("T");
    // A price too large for an amount is replaced by the words "no amount" instead of being cut
    // down to a bound, since a bounded price would look like a real one.
    board.setExactPrice(1e300);
    ReportLines lines;
    board.reportOn(lines);
    EXPECT_EQ(lines[0], " MOTHERBOARD: T" + sp(50) + "Price: $no amount");

    FixedDrive drive;
    drive.initialize();
    // Measurements, unlike prices, are brought back to a bound with their sign kept: -1e308 prints
    // as -9999999999.0.
    drive.setAccessTime(-1e308);
    lines.clear();
    drive.reportOn(lines);
    EXPECT_EQ(lines[3], "    Access Time: -9999999999.0 ms");

    Monitor monitor;
    monitor.initialize();
    monitor.setName("N");
    monitor.setDotPitch(1e300);
    // Negative zero must print without its sign.
    monitor.setExactPrice(-0.0);
    lines.clear();
    monitor.reportOn(lines);
    EXPECT_EQ(lines[0], " MONITOR: N" + sp(54) + "Price: $   0.00");
    EXPECT_EQ(lines[3], "      Dot Pitch: 9999999999.00" + sp(23) + "Screen Size: 14-inch" + sp(8));

    OtherParts part;
    part.initialize();
    part.setName("N");
    part.setQuantity(32767);
    // The widest amount line a part can have: the largest quantity times the largest unit price,
    // 32767 x 9999999999 = 327669999967233. It is below the largest amount, so it prints in full.
    part.setUnitPrice(kNumberLimit);
    lines.clear();
    part.reportOn(lines);
    EXPECT_EQ(lines[0], " Component Name: N" + sp(47) + "Price: $327669999967233.00");
    EXPECT_EQ(lines[2], "       Quantity: 32767");
}

} // namespace
} // namespace zarv
