/*
 * Gives one configuration in two forms, as file bytes and as a Computer, so that the writer and
 * the reader can be tested separately. The bytes are appended field by field, and the running size
 * is checked against fixed offsets along the way. Objects are numbered from 0 in the order they
 * first appear, and back-references use these numbers, so an added string shifts the numbers after
 * it. A changed value has to be changed in both functions.
 */
#pragma once

// A typical configuration file (default components, company "Shop",
// telephone "Tel"), written by hand row by row from the file layout, and the
// configuration it holds, built through the model's setters.

#include "Bytes.h"
#include "model/Computer.h"

#include <gtest/gtest.h>

#include <memory>

namespace zarv::test {

constexpr std::uint64_t kBits0_28 = 0x3FD1EB851EB851ECull; // EC 51 B8 1E 85 EB D1 3F
// Doubles are given by their bits, so the fixture does not lean on the conversion under test. Here
// the exponent 0x403 stands for 2 to the 4th and the fraction is 1.75: 16 times 1.75 is 28. In the
// same way 32 times 1.5 is 48.
constexpr std::uint64_t kBits28 = 0x403C000000000000ull;
constexpr std::uint64_t kBits48 = 0x4048000000000000ull;

// Fails the test when the fixture is not at the offset its table gives.
inline void at(const ByteBuilder& b, std::size_t offset) {
    // An EXPECT lets the building go on, so a field of the wrong size shows at the next offset and
    // at those after it.
    EXPECT_EQ(b.size(), offset) << "fixture out of step";
}

inline Bytes typicalFile() {
    ByteBuilder b;
    b.newClass("String").stringRecord("Shop"); // object 0, class 0
    at(b, 22);
    // A string after the first takes 15 bytes plus its text: 22 and 15 and 3 give 40.
    b.string("Tel");
    at(b, 40);
    b.string("********");
    at(b, 63);
    b.string("DD/MM/YY");
    at(b, 86);
    b.zeroDouble().integer(0).integer(1); // subtotal, modified, active
    at(b, 102);

    b.newClass("MotherBoard"); // class 1, object 4
    at(b, 116);
    b.string("80386-25 CPU").string("Any Computer, Inc.").string("25MHz").string("33MHz");
    at(b, 216);
    b.zeroDouble();
    b.string("8MB").string("1MB").string("0KB").string("AMI 256KB");
    at(b, 302);
    b.integer(2).integer(8);
    at(b, 310);

    b.newClass("Monitor"); // class 2, object 13
    at(b, 320);
    b.string("Color Super VGA Monitor").string("Packard Bell Electronics, Inc.");
    at(b, 403);
    // A missing object is a single byte and takes no object number, so the resolution is number
    // 16.
    b.none().string("1024x768");
    at(b, 427);
    b.doubleBits(kBits0_28).zeroDouble();
    b.string("14-inch").string("50-90Hz");
    at(b, 487);

    b.newClass("OrdCollect").integer(2); // class 3, object 19
    at(b, 504);
    b.newClass("FixedDrive"); // class 4, object 20
    at(b, 517);
    b.string("42 MegaByte Fixed Drive").string("Seagate .....").string("42-MB").string("5.25-in");
    at(b, 625);
    b.doubleBits(kBits28).zeroDouble().integer(0).none().none();
    at(b, 647);
    b.newClass("FloppyDrive"); // class 5, object 25
    at(b, 661);
    b.string("Panasonic Floppy Drive").string("Panasonic Electronics, Inc.");
    at(b, 740);
    b.string("1.44MB").string("3.50-in"); // objects 28, 29
    at(b, 783);
    b.doubleBits(kBits48).zeroDouble().integer(1);
    at(b, 803);
    // Five bytes point back to the capacity string instead of repeating its text. They use up no
    // number, so the next object is 30.
    b.shared(28); // mediaCapacity
    at(b, 808);

    // The class was named at the first collection, so its number stands in for the name; the zero
    // is the count of an empty list.
    b.knownClass(3).integer(0); // otherUpgrades, object 30
    at(b, 818);
    b.newClass("KeyBoard"); // class 6, object 31
    at(b, 829);
    b.string("101 Key Enhanced Keyboard").string("Chicony Computer, Inc.");
    at(b, 906);
    b.integer(1).zeroDouble().integer(0);
    at(b, 922);
    b.newClass("Case"); // class 7, object 34
    at(b, 929);
    b.string("System Unit Case");
    at(b, 960);
    b.shared(6); // the motherboard's manufacturer
    at(b, 965);
    b.integer(1).zeroDouble().string("200").string("MiniTower");
    at(b, 1019);
    b.none().none().none(); // mouse, printerDevice, modem
    at(b, 1022);
    return b.bytes;
}

inline std::unique_ptr<Computer> typicalConfiguration() {
    auto record = std::make_unique<Computer>();
    record->setCompanyName("Shop");
    record->setTelephoneFax("Tel");
    record->setCustomerName("********");
    record->setDate("DD/MM/YY");

    auto board = std::make_unique<MotherBoard>();
    board->setType("80386-25 CPU");
    board->setManufacturer("Any Computer, Inc.");
    board->setClockSpeed("25MHz");
    board->setLandmarkSpeed("33MHz");
    board->setMaxRam("8MB");
    board->setRam("1MB");
    board->setCache("0KB");
    board->setBios("AMI 256KB");
    board->setMathSockets(2);
    board->setExpansionSlots(8);
    record->setMotherBoard(std::move(board));

    auto monitor = std::make_unique<Monitor>();
    monitor->setName("Color Super VGA Monitor");
    monitor->setManufacturer("Packard Bell Electronics, Inc.");
    monitor->setResolution("1024x768");
    monitor->setDotPitch(0.28);
    monitor->setScreenSize("14-inch");
    monitor->setVerticalFrequency("50-90Hz");
    record->setMonitor(std::move(monitor));

    auto fixed = std::make_unique<FixedDrive>();
    fixed->setName("42 MegaByte Fixed Drive");
    fixed->setManufacturer("Seagate .....");
    fixed->setCapacity("42-MB");
    fixed->setDiskSize("5.25-in");
    fixed->setAccessTime(28.0);
    record->appendDrive(std::move(fixed));

    auto floppy = std::make_unique<FloppyDrive>();
    floppy->setName("Panasonic Floppy Drive");
    floppy->setManufacturer("Panasonic Electronics, Inc.");
    floppy->setCapacity("1.44MB");
    floppy->setDiskSize("3.50-in");
    floppy->setAccessTime(48.0);
    floppy->setIsFloppy(1);
    // Same text as the capacity. The encoded record is compared with the bytes above, so the
    // encoder has to turn this into a reference to object 28, just as the case's manufacturer
    // becomes one to object 6.
    floppy->setMediaCapacity("1.44MB");
    record->appendDrive(std::move(floppy));

    auto keyBoard = std::make_unique<KeyBoard>();
    keyBoard->setName("101 Key Enhanced Keyboard");
    keyBoard->setManufacturer("Chicony Computer, Inc.");
    keyBoard->setQuantity(1);
    record->setKeyBoard(std::move(keyBoard));

    auto systemCase = std::make_unique<Case>();
    systemCase->setName("System Unit Case");
    systemCase->setManufacturer("Any Computer, Inc.");
    systemCase->setQuantity(1);
    systemCase->setPowerSupply("200");
    systemCase->setSizeType("MiniTower");
    record->setSystemUnitCase(std::move(systemCase));

    record->setModified(0);
    record->setActive(1);
    return record;
}

} // namespace zarv::test
