#pragma once

// A quotation wider than 80 columns in the two ways a dealer meets: a motherboard type that
// fills its 64 characters, and a part of 100 x 1000.00 whose amounts need more digits.

#include "model/Computer.h"

#include <memory>
#include <string>

namespace zarv::test {

/// The 64-character type; its last word is what a cut would lose.
inline const std::string kWideType =
    "Intel 80486DX2-66 Dual Processor Tower Board with VESA Local BUS";

inline std::unique_ptr<Computer> wideConfiguration() {
    auto record = std::make_unique<Computer>();
    record->initialize();
    record->setCustomerName("ANDERSON");
    auto board = std::make_unique<MotherBoard>();
    board->initialize();
    board->setType(kWideType);
    board->setExactPrice(1234.50);
    record->setMotherBoard(std::move(board));
    auto part = std::make_unique<OtherParts>();
    part->initialize();
    part->setName("Memory 4MB SIMM");
    part->setQuantity(100);
    part->setUnitPrice(1000.00);
    record->appendOtherUpgrade(std::move(part));
    return record;
}

} // namespace zarv::test
