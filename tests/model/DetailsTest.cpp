/*
 * Checks the exchange between components and the dialogs that edit them. On the way out, the
 * detail getters fill reference arguments with shortened copies while the fields keep the whole
 * text. On the way in, the detail setters take texts and read numbers from them. A table-driven
 * suite covers the length limits through small exchange functions that set one field and return
 * both the shown and the held text. The remaining tests cover number reading, attribute lists and
 * blank components.
 */
#include "model/DiskDrive.h"
#include "model/Monitor.h"
#include "model/MotherBoard.h"
#include "model/OtherParts.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace zarv {
namespace {

using Texts = std::vector<std::string>;

// The dialog limits are tighter than those of the report: 35 characters for the type instead of
// 64, and 25 for the BIOS instead of 45.
TEST(MotherBoardDetails, GetCutsTextsForTheDialogAndKeepsTheFields) {
    MotherBoard board;
    board.initialize();
    board.setType(std::string(50, 't'));
    board.setClockSpeed(std::string(20, 'c'));
    board.setBios(std::string(30, 'b'));
    board.setExactPrice(12.34);
    // Starts with a text in it, to show that the getter replaces the content instead of adding to
    // it.
    std::string type = "old", manufacturer, clock, landmark;
    double price = 0;
    board.getDetails(type, manufacturer, clock, landmark, price);
    EXPECT_EQ(type, std::string(35, 't'));
    EXPECT_EQ(manufacturer, "Any Computer, Inc.");
    EXPECT_EQ(clock, std::string(12, 'c'));
    EXPECT_EQ(landmark, "33MHz");
    EXPECT_EQ(price, 12.34);
    EXPECT_EQ(board.type(), std::string(50, 't'));

    std::string maxRam, ram, cache, bios;
    std::int16_t sockets = 0, slots = 0;
    // The maximum RAM comes before the installed RAM. The arguments are of one type, so the
    // compiler wouldn't notice a swap.
    board.getBoardDetails(maxRam, ram, cache, bios, sockets, slots);
    EXPECT_EQ((Texts{maxRam, ram, cache, bios}),
              (Texts{"8MB", "1MB", "0KB", std::string(25, 'b')}));
    EXPECT_EQ(sockets, 2);
    EXPECT_EQ(slots, 8);
}

// Different one-letter texts make a mix-up of two arguments visible in the comparison.
TEST(MotherBoardDetails, SetReadsNumberTexts) {
    MotherBoard board;
    board.setDetails("T", "M", "C", "L", "12345678.99");
    board.setBoardDetails("X", "R", "K", "B", "12abc", "70000");
    EXPECT_EQ((Texts{board.type(), board.manufacturer(), board.clockSpeed(), board.landmarkSpeed(),
                     board.maxRam(), board.ram(), board.cache(), board.bios()}),
              (Texts{"T", "M", "C", "L", "X", "R", "K", "B"}));
    // The price text is read up to ten characters: "12345678.99" has eleven, so the last 9 is
    // lost.
    EXPECT_DOUBLE_EQ(board.exactPrice(), 12345678.9);
    // Reading stops at the first character that doesn't belong to the number, so "12abc" gives 12.
    EXPECT_EQ(board.mathSockets(), 12);
    // A count beyond 16 bits wraps around: 70000 becomes 4464. The quantity of a part behaves
    // differently and stops at 32767.
    EXPECT_EQ(board.expansionSlots(), 70000 - 65536);
}

// What a dialog is given for each text field: its first characters only,
// while the field itself keeps the whole text.
struct DialogCut {
    const char* field;
    std::size_t limit;
    // Fills the field with `text` and answers what the dialog would be given
    // and what the field then holds.
    std::function<std::pair<std::string, std::string>(const std::string& text)> exchange;
};

// Returns an initialized component by value, for the exchange functions that need it only during
// the call.
template <typename T> T made() {
    T component;
    component.initialize();
    return component;
}

// A pointer to a text setter. With it the setters can stand in an array and be chosen by index.
template <typename T> using Setter = void (T::*)(std::string);

// Sets one of four texts and reads it back in both ways. The index serves the setters, the shown
// texts and the held texts alike, so the three lists must keep the same order.
std::pair<std::string, std::string> boardDetails(const std::string& text, int index) {
    auto board = made<MotherBoard>();
    const Setter<MotherBoard> set[] = {&MotherBoard::setType, &MotherBoard::setManufacturer,
                                       &MotherBoard::setClockSpeed, &MotherBoard::setLandmarkSpeed};
    (board.*set[index])(text);
    // Needs its four elements beforehand, since the getter writes into them by reference.
    Texts shown(4);
    double price = 0;
    board.getDetails(shown[0], shown[1], shown[2], shown[3], price);
    const Texts held{board.type(), board.manufacturer(), board.clockSpeed(), board.landmarkSpeed()};
    return {shown[index], held[index]};
}

// The same exchange for the four texts that go through getBoardDetails(). The index follows that
// call's argument order, with the maximum RAM first.
std::pair<std::string, std::string> boardCounts(const std::string& text, int index) {
    auto board = made<MotherBoard>();
    const Setter<MotherBoard> set[] = {&MotherBoard::setMaxRam, &MotherBoard::setRam,
                                       &MotherBoard::setCache, &MotherBoard::setBios};
    (board.*set[index])(text);
    Texts shown(4);
    std::int16_t sockets = 0, slots = 0;
    board.getBoardDetails(shown[0], shown[1], shown[2], shown[3], sockets, slots);
    const Texts held{board.maxRam(), board.ram(), board.cache(), board.bios()};
    return {shown[index], held[index]};
}

// Covers the three monitor texts that getDetails() hands out; the two numbers are needed for the
// call but not looked at.
std::pair<std::string, std::string> monitorDetails(const std::string& text, int index) {
    auto monitor = made<Monitor>();
    const Setter<Monitor> set[] = {&Monitor::setName, &Monitor::setManufacturer,
                                   &Monitor::setResolution};
    (monitor.*set[index])(text);
    Texts shown(3);
    double dotPitch = 0, price = 0;
    monitor.getDetails(shown[0], shown[1], shown[2], dotPitch, price);
    const Texts held{monitor.name(), monitor.manufacturer(), monitor.resolution()};
    return {shown[index], held[index]};
}

// Uses a FixedDrive to exercise setters and getters of the common DiskDrive base.
std::pair<std::string, std::string> driveDetails(const std::string& text, int index) {
    auto drive = made<FixedDrive>();
    const Setter<DiskDrive> set[] = {&DiskDrive::setName, &DiskDrive::setManufacturer,
                                     &DiskDrive::setCapacity};
    (drive.*set[index])(text);
    Texts shown(3);
    double accessTime = 0, price = 0;
    std::int16_t floppy = 0;
    drive.getDetails(shown[0], shown[1], shown[2], accessTime, price, floppy);
    const Texts held{drive.name(), drive.manufacturer(), drive.capacity()};
    return {shown[index], held[index]};
}

// Goes through a KeyBoard, so it also shows that a derived part inherits the exchange of
// OtherParts.
std::pair<std::string, std::string> partDetails(const std::string& text, int index) {
    auto part = made<KeyBoard>();
    const Setter<OtherParts> set[] = {&OtherParts::setName, &OtherParts::setManufacturer};
    (part.*set[index])(text);
    Texts shown(2);
    std::int16_t quantity = 0;
    double price = 0;
    part.getDetails(shown[0], shown[1], quantity, price);
    const Texts held{part.name(), part.manufacturer()};
    return {shown[index], held[index]};
}

// Fixes the function and the index at compile time, which leaves a function of the text alone, as
// DialogCut::exchange expects. at<boardDetails, 2> is the exchange for the clock speed.
template <auto Exchange, int Index> std::pair<std::string, std::string> at(const std::string& t) {
    return Exchange(t, Index);
}

class DialogCuts : public testing::TestWithParam<DialogCut> {};

TEST_P(DialogCuts, GiveTheFirstCharactersAndKeepTheField) {
    const DialogCut& cut = GetParam();
    // Nine characters over the limit, so the shown text must be shorter than the held one.
    const std::string text(cut.limit + 9, 'x');
    const auto [shown, held] = cut.exchange(text);
    EXPECT_EQ(shown, text.substr(0, cut.limit));
    EXPECT_EQ(held, text);
}

// The index in each row must match the field's place in its exchange function. Several neighbours
// share a limit, so a wrong index there could pass unnoticed.
INSTANTIATE_TEST_SUITE_P(
    Fields, DialogCuts,
    testing::Values(DialogCut{"BoardType", 35, at<boardDetails, 0>},
                    DialogCut{"BoardManufacturer", 35, at<boardDetails, 1>},
                    DialogCut{"ClockSpeed", 12, at<boardDetails, 2>},
                    DialogCut{"LandmarkSpeed", 12, at<boardDetails, 3>},
                    DialogCut{"MaxRam", 10, at<boardCounts, 0>},
                    DialogCut{"Ram", 10, at<boardCounts, 1>},
                    DialogCut{"Cache", 10, at<boardCounts, 2>},
                    DialogCut{"Bios", 25, at<boardCounts, 3>},
                    DialogCut{"MonitorName", 35, at<monitorDetails, 0>},
                    DialogCut{"MonitorManufacturer", 35, at<monitorDetails, 1>},
                    DialogCut{"Resolution", 12, at<monitorDetails, 2>},
                    DialogCut{"DriveName", 35, at<driveDetails, 0>},
                    DialogCut{"DriveManufacturer", 35, at<driveDetails, 1>},
                    DialogCut{"Capacity", 12, at<driveDetails, 2>},
                    DialogCut{"PartName", 40, at<partDetails, 0>},
                    DialogCut{"PartManufacturer", 40, at<partDetails, 1>}),
    [](const testing::TestParamInfo<DialogCut>& info) { return info.param.field; });

TEST(MonitorDetails, ExchangeWithTheDialog) {
    Monitor monitor;
    monitor.initialize();
    monitor.setName(std::string(50, 'n'));
    std::string name, manufacturer, resolution;
    // The price starts at 1, so the 0.0 expected below must have been written by the getter.
    double dotPitch = 0, price = 1;
    monitor.getDetails(name, manufacturer, resolution, dotPitch, price);
    EXPECT_EQ(name, std::string(35, 'n'));
    EXPECT_EQ(manufacturer, "Packard Bell Electronics, Inc.");
    EXPECT_EQ(resolution, "1024x768");
    EXPECT_EQ(dotPitch, 0.28);
    EXPECT_EQ(price, 0.0);

    // Leading blanks and a trailing unit are accepted when a number is read: "0.31mm" gives 0.31
    // and "  499.95" gives 499.95.
    monitor.setDetails("N", "M", "800x600", "0.31mm", "  499.95");
    EXPECT_EQ(monitor.name(), "N");
    EXPECT_EQ(monitor.resolution(), "800x600");
    EXPECT_DOUBLE_EQ(monitor.dotPitch(), 0.31);
    EXPECT_DOUBLE_EQ(monitor.exactPrice(), 499.95);
    EXPECT_EQ(monitor.amount(), 49995);
    // setDetails() has no argument for the screen size, so the default survives.
    EXPECT_EQ(monitor.screenSize(), "14-inch");
    EXPECT_EQ(monitor.reservedText(), nullptr);
}

// The drive's details carry the isFloppy flag besides texts and numbers, so the dialog can change
// it.
TEST(DiskDriveDetails, ExchangeWithTheDialog) {
    FloppyDrive drive;
    drive.initialize();
    EXPECT_EQ(drive.mediaCapacity(), "1.44MB");
    EXPECT_EQ(drive.exactPrice(), 0.0);
    drive.setManufacturer(std::string(40, 'm'));
    std::string name, manufacturer, capacity;
    double accessTime = 0, price = 1;
    std::int16_t floppy = 0;
    drive.getDetails(name, manufacturer, capacity, accessTime, price, floppy);
    EXPECT_EQ((Texts{name, manufacturer, capacity}),
              (Texts{"Panasonic Floppy Drive", std::string(35, 'm'), "1.44MB"}));
    EXPECT_EQ(accessTime, 48.0);
    EXPECT_EQ(price, 0.0);
    EXPECT_EQ(floppy, 1);

    // "abc" holds no number and gives 0.0. The last argument turns the flag off, although the
    // object is still a FloppyDrive.
    drive.setDetails("N", "M", "720KB", "abc", "50.25", 0);
    drive.setDiskSize("5.25-in");
    EXPECT_EQ(drive.accessTime(), 0.0);
    EXPECT_EQ(drive.amount(), 5025);
    EXPECT_EQ(drive.isFloppy(), 0);
    EXPECT_EQ(drive.diskSize(), "5.25-in");
    // The media capacity is separate from the capacity, which has just become "720KB".
    EXPECT_EQ(drive.mediaCapacity(), "1.44MB");
}

// className() gives the name of the concrete class, even though the drive is used through members
// shared with floppies.
TEST(DiskDriveDetails, FixedDriveStartsWithoutSpareObjects) {
    FixedDrive drive;
    drive.initialize();
    EXPECT_EQ(drive.isFloppy(), 0);
    EXPECT_EQ(drive.spareObject1(), nullptr);
    EXPECT_EQ(drive.spareObject2(), nullptr);
    EXPECT_EQ(drive.className(), "FixedDrive");
}

TEST(OtherPartsDetails, ExchangeWithTheDialog) {
    OtherParts part;
    part.initialize();
    part.setName(std::string(45, 'n'));
    std::string name, manufacturer;
    std::int16_t quantity = 0;
    double unitPrice = 1;
    part.getDetails(name, manufacturer, quantity, unitPrice);
    EXPECT_EQ(name, std::string(40, 'n'));
    EXPECT_EQ(manufacturer, "Any Computer, Inc.");
    EXPECT_EQ(quantity, 1);
    EXPECT_EQ(unitPrice, 0.0);

    // Blanks in front and letters behind the quantity are skipped, and a price may have an
    // exponent: "1.5e2" is 150.
    part.setDetails("N", "M", "  12abc", "1.5e2");
    part.priceAndQuantity(quantity, unitPrice);
    EXPECT_EQ(quantity, 12);
    EXPECT_EQ(unitPrice, 150.0);
    // A leading currency sign keeps the price from being read, so it becomes 0.0. A negative
    // quantity is taken as it is.
    part.setDetails("N", "M", "-2", "$5");
    EXPECT_EQ(part.quantity(), -2);
    EXPECT_EQ(part.unitPrice(), 0.0);
    // A quantity too large for 16 bits is held at 32767 and doesn't wrap.
    part.setDetails("N", "M", "40000", "1");
    EXPECT_EQ(part.quantity(), 32767);
    EXPECT_TRUE(part.attributes().empty());
}

// The labels are texts of the list itself and differ from the report's: "Power Sup:" here, "Power
// Supply:" there.
TEST(OtherPartsAttributes, ListsLabelsAndValues) {
    Case unitCase;
    unitCase.initialize();
    KeyBoard keyboard;
    keyboard.initialize();
    Modem modem;
    modem.initialize();
    Mouse mouse;
    mouse.initialize();
    PrinterDevice printer;
    printer.initialize();
    EXPECT_EQ(unitCase.attributes(), (Texts{"Power Sup:", "200", "Size Type:", "MiniTower"}));
    EXPECT_EQ(keyboard.attributes(), (Texts{"Soft Touch:", "FALSE"}));
    EXPECT_EQ(modem.attributes(), (Texts{"Speed:", "2400-BPS", "Internal:", "TRUE"}));
    EXPECT_EQ(mouse.attributes(), (Texts{"Resolution:", "400 dpi", "Speed:", "Adjustable"}));
    EXPECT_EQ(printer.attributes(), (Texts{"Prn Head:", "9-PIN", "Speed:", "192/38 CPS"}));
}

// A part's values can be restored from a list without labels. Position alone decides which field
// gets which value.
TEST(OtherPartsAttributes, SetTakesValuesBackWholeAndFlagsOnlyFromTrue) {
    Case unitCase;
    unitCase.initialize();
    unitCase.setAttributes({std::string(70, 'p'), "Tower"});
    EXPECT_EQ(unitCase.powerSupply(), std::string(70, 'p'))
        << "a long loaded text comes back whole";
    EXPECT_EQ(unitCase.sizeType(), "Tower");
    // With one value given, the second field must keep "Tower" from the call before.
    unitCase.setAttributes({"250"});
    EXPECT_EQ(unitCase.powerSupply(), "250");
    EXPECT_EQ(unitCase.sizeType(), "Tower") << "a value not given leaves its field";

    KeyBoard keyboard;
    keyboard.initialize();
    keyboard.setAttributes({"TRUE", "ignored"});
    EXPECT_EQ(keyboard.softTouch(), 1);
    keyboard.setAttributes({"true"});
    EXPECT_EQ(keyboard.softTouch(), 0);

    Modem modem;
    modem.initialize();
    // The speed and the flag are handled independently: the first is stored as text, the second is
    // compared with "TRUE".
    modem.setAttributes({"9600-BPS", ""});
    EXPECT_EQ(modem.speed(), "9600-BPS");
    EXPECT_EQ(modem.internal(), 0);

    Mouse mouse;
    mouse.initialize();
    mouse.setAttributes({"same", "same"});
    EXPECT_EQ(mouse.resolution(), "same");
    EXPECT_EQ(mouse.speed(), "same");

    PrinterDevice printer;
    printer.initialize();
    printer.setAttributes({"24-PIN", "300 CPS"});
    EXPECT_EQ(printer.printerHead(), "24-PIN");
    EXPECT_EQ(printer.speed(), "300 CPS");
}

// Reads the fields straight after construction, before initialize() has given them their defaults.
TEST(BlankComponents, HoldNoDefaults) {
    const MotherBoard board;
    EXPECT_EQ(board.type(), "");
    EXPECT_EQ(board.mathSockets(), 0);
    const Monitor monitor;
    EXPECT_EQ(monitor.dotPitch(), 0.0);
    EXPECT_EQ(monitor.screenSize(), "");
    const FloppyDrive floppy;
    EXPECT_EQ(floppy.isFloppy(), 0);
    EXPECT_EQ(floppy.mediaCapacity(), "");
    const Modem modem;
    EXPECT_EQ(modem.quantity(), 0);
    EXPECT_EQ(modem.internal(), 0);
    EXPECT_EQ(modem.manufacturer(), "");
}

} // namespace
} // namespace zarv
