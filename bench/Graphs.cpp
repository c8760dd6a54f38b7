/*
 * Builds the records that the benchmarks time, and the encoded bytes of the same records. Each
 * part is initialized, filled with values computed from its index, and then handed over to the
 * record, so the parts depend only on the count and the kind of texts asked for. The byte form
 * goes through the same builder, and an encoding failure becomes an exception.
 */
#include "Graphs.h"

#include "persist/ConfigFile.h"

#include <cstdio>
#include <stdexcept>
#include <string>

namespace zarv::bench {

namespace {

// 64 characters that no other text of the configuration has.
std::string distinctText(const char* what, std::int64_t i) {
    char text[128];
    std::snprintf(text, sizeof text, "%s %06lld of the catalogue, with its own long description",
                  what, static_cast<long long>(i));
    std::string padded(text);
    // Cuts or pads to exactly 64. "Part 000007 of the catalogue, with its own long description"
    // has 59 characters, so five dots follow.
    padded.resize(64, '.');
    return padded;
}

} // namespace

std::unique_ptr<Computer> configuration(std::int64_t parts, Texts texts) {
    auto record = std::make_unique<Computer>();
    record->initialize();
    for (std::int64_t i = 0; i < parts; ++i) {
        auto part = std::make_unique<Modem>();
        part->initialize();
        if (texts == Texts::Distinct) {
            part->setName(distinctText("Part", i));
            part->setManufacturer(distinctText("Maker", i));
            part->setSpeed(distinctText("Speed", i));
        } else {
            part->setName("Upgrade part number " + std::to_string(i));
            part->setManufacturer("Maker " + std::to_string(i % 7));
        }
        // Quantities run from 1 to 5 and prices from 9.95 to 108.95, then both repeat.
        part->setQuantity(static_cast<std::int16_t>(1 + i % 5));
        part->setUnitPrice(9.95 + static_cast<double>(i % 100));
        record->appendOtherUpgrade(std::move(part));
    }
    return record;
}

std::vector<std::uint8_t> encoded(std::int64_t parts, Texts texts) {
    auto bytes = encodeConfiguration(*configuration(parts, texts));
    if (!bytes)
        throw std::runtime_error(bytes.reason().text);
    return std::move(*bytes);
}

} // namespace zarv::bench
