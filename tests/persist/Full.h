/*
 * Builds a Computer by filling each component through its setters and then moving it into the
 * record, which owns it from there on. Lists get their elements one by one in file order, none
 * elements included. The two flags are set last, after every setter that could change them.
 */
#pragma once

// A configuration that uses every class and every field, with values that
// are easy to get wrong: Windows-1252 bytes, equal texts in many fields,
// negative and extreme numbers, none elements and objects in spare slots.

#include "model/Computer.h"
#include "persist/StoredObjects.h"

#include <limits>
#include <memory>

namespace zarv::test {

inline std::unique_ptr<Computer> fullConfiguration() {
    auto r = std::make_unique<Computer>();
    // In Windows-1252 E9 is an accented e and 80 the euro sign. Neither byte is valid alone as
    // UTF-8, so a conversion on the way would show.
    r->setCompanyName("Caf\xE9 \x80 Computers");
    r->setTelephoneFax("Tel: 1  Fax: 2");
    // The hex escape ends at L, which is no hex digit, so DC is a single byte.
    r->setCustomerName("M\xDCLLER");
    r->setDate("");

    auto board = std::make_unique<MotherBoard>();
    board->setType("486");
    board->setManufacturer("Same Maker");
    board->setClockSpeed("33MHz");
    board->setLandmarkSpeed("33MHz");
    board->setExactPrice(-10.5);
    board->setMaxRam("64MB");
    board->setRam("8MB");
    board->setCache("256KB");
    // Windows-1252 assigns no character to these five bytes, so they survive only if the text is
    // kept as bytes.
    board->setBios("\x81\x8D\x8F\x90\x9D");
    board->setMathSockets(-1);
    // The largest signed 16-bit number; the mouse's quantity below is the smallest, -32768.
    board->setExpansionSlots(32767);
    r->setMotherBoard(std::move(board));

    auto monitor = std::make_unique<Monitor>();
    monitor->setName("VGA");
    monitor->setManufacturer("Same Maker");
    monitor->setReservedText(std::make_unique<StringObject>("reserved"));
    monitor->setResolution("640x480");
    // Negative zero equals 0.0 under ==; only its sign bit tells them apart.
    monitor->setDotPitch(-0.0);
    // The smallest positive double, which becomes zero wherever subnormal numbers are flushed.
    monitor->setExactPrice(std::numeric_limits<double>::denorm_min());
    monitor->setScreenSize("14-inch");
    monitor->setVerticalFrequency("60Hz");
    r->setMonitor(std::move(monitor));

    auto spareDrive = std::make_unique<FixedDrive>();
    spareDrive->setName("inner");
    // A collection holding a text, a none and a drive goes into a spare slot of the fixed drive,
    // so objects nest two levels below an element of the drives.
    auto spares = std::make_unique<CollectionObject>();
    spares->elements.push_back(std::make_unique<StringObject>("33MHz"));
    spares->elements.push_back(nullptr);
    spares->elements.push_back(std::move(spareDrive));
    auto fixed = std::make_unique<FixedDrive>();
    fixed->setName("Fixed");
    fixed->setManufacturer("Same Maker");
    fixed->setCapacity("1GB");
    fixed->setDiskSize("3.5-in");
    fixed->setAccessTime(std::numeric_limits<double>::infinity());
    fixed->setExactPrice(199.99);
    fixed->setIsFloppy(0);
    fixed->setSpareObject1(std::make_unique<StringObject>("spare text"));
    fixed->setSpareObject2(std::move(spares));
    r->appendDrive(std::move(fixed));
    // A none between two drives must keep its place: the list has three elements, not two.
    r->appendDrive(nullptr);
    auto floppy = std::make_unique<FloppyDrive>();
    floppy->setName("Floppy");
    floppy->setCapacity("1.44MB");
    floppy->setMediaCapacity("1.44MB");
    // NaN is unequal even to itself, so it can be compared only by its bits.
    floppy->setAccessTime(std::numeric_limits<double>::quiet_NaN());
    floppy->setIsFloppy(1);
    r->appendDrive(std::move(floppy));

    auto keyBoard = std::make_unique<KeyBoard>();
    keyBoard->setName("Keys");
    keyBoard->setQuantity(2);
    keyBoard->setUnitPrice(10.5);
    keyBoard->setSoftTouch(1);
    r->setKeyBoard(std::move(keyBoard));
    auto systemCase = std::make_unique<Case>();
    systemCase->setName("Tower");
    systemCase->setManufacturer("Same Maker");
    systemCase->setQuantity(1);
    systemCase->setUnitPrice(-std::numeric_limits<double>::infinity());
    systemCase->setPowerSupply("250W");
    systemCase->setSizeType("Tower");
    r->setSystemUnitCase(std::move(systemCase));
    auto mouse = std::make_unique<Mouse>();
    mouse->setName("Mouse");
    mouse->setQuantity(-32768);
    mouse->setResolution("400dpi");
    mouse->setSpeed("fast");
    r->setMouse(std::move(mouse));
    auto printer = std::make_unique<PrinterDevice>();
    printer->setName("Printer");
    printer->setPrinterHead("24-pin");
    printer->setSpeed("fast");
    r->setPrinterDevice(std::move(printer));
    auto modem = std::make_unique<Modem>();
    modem->setName("Modem");
    modem->setSpeed("2400");
    modem->setInternal(1);
    r->setModem(std::move(modem));

    auto plain = std::make_unique<OtherParts>();
    plain->setName("Cable");
    plain->setQuantity(3);
    plain->setUnitPrice(0.1);
    r->appendOtherUpgrade(std::move(plain));
    r->appendOtherUpgrade(nullptr);
    // A Modem among the other upgrades, next to a plain OtherParts, so an element's class has to
    // be kept with it.
    auto second = std::make_unique<Modem>();
    second->setName("Second modem");
    second->setSpeed("9600");
    r->appendOtherUpgrade(std::move(second));

    // Setters such as setCustomerName mark the record modified, so the flag is cleared only after
    // all of them.
    r->setModified(0);
    r->setActive(1);
    return r;
}

} // namespace zarv::test
