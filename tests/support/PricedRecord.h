/*
 * Fills a new Computer with fixed, known values and returns it to the caller, who owns it. Each
 * part is initialized first, then priced, then moved into the record, so later changes must go
 * through the record.
 */
#pragma once

// A priced configuration for the invoice tests: every kind of part, each at a price whose taxes
// round, and as many other upgrades as a test asks for.

#include "model/Computer.h"

#include <memory>
#include <string>

namespace zarv::test {

inline std::unique_ptr<Computer> pricedRecord(int upgrades = 0) {
    auto record = std::make_unique<Computer>();
    record->initialize();
    record->setCompanyName("Velmoria Computers");
    record->setTelephoneFax("Tel: 555-0100  Fax: 555-0101");
    record->setCustomerName("SMITH");
    record->setDate("22/12/26");

    auto board = std::make_unique<MotherBoard>();
    board->initialize();
    board->setExactPrice(1234.55);
    record->setMotherBoard(std::move(board));
    auto monitor = std::make_unique<Monitor>();
    monitor->initialize();
    monitor->setExactPrice(399.99);
    record->setMonitor(std::move(monitor));
    auto fixed = std::make_unique<FixedDrive>();
    fixed->initialize();
    fixed->setExactPrice(250.07);
    record->appendDrive(std::move(fixed));
    auto floppy = std::make_unique<FloppyDrive>();
    floppy->initialize();
    floppy->setExactPrice(89.95);
    record->appendDrive(std::move(floppy));
    auto keyboard = std::make_unique<KeyBoard>();
    // Keyboard and case are priced by quantity and unit price, the parts above by one exact price.
    keyboard->initialize();
    keyboard->setQuantity(1);
    keyboard->setUnitPrice(59.99);
    record->setKeyBoard(std::move(keyboard));
    auto unit = std::make_unique<Case>();
    unit->initialize();
    unit->setQuantity(1);
    unit->setUnitPrice(120.01);
    record->setSystemUnitCase(std::move(unit));
    for (int i = 1; i <= upgrades; ++i) {
        auto part = std::make_unique<OtherParts>();
        part->initialize();
        // The number makes each name and manufacturer unique, so a test can find a row by its
        // text.
        part->setName("Memory module " + std::to_string(i));
        part->setManufacturer("Maker " + std::to_string(i));
        // Quantities run 2, 3, 1 and repeat. The first upgrade is 2 at 11.33, which makes 22.66.
        part->setQuantity(static_cast<std::int16_t>(i % 3 + 1));
        part->setUnitPrice(10.33 + i);
        record->appendOtherUpgrade(std::move(part));
    }
    // Comes last, so the record is handed out as unmodified whatever the calls above did.
    record->setModified(0);
    return record;
}

} // namespace zarv::test
