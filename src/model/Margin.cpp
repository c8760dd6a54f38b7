#include "model/Margin.h"

#include "model/CodePage.h"
#include "model/Computer.h"

#include <charconv>
#include <cstdio>

namespace zarv {

PartKind kindOf(const Component& part) {
    const std::string_view name = part.className();
    if (name == "MotherBoard")
        return PartKind::MotherBoard;
    if (name == "Monitor")
        return PartKind::Monitor;
    if (name == "FixedDrive")
        return PartKind::FixedDrive;
    if (name == "FloppyDrive")
        return PartKind::FloppyDrive;
    if (name == "KeyBoard")
        return PartKind::KeyBoard;
    if (name == "Case")
        return PartKind::Case;
    if (name == "Mouse")
        return PartKind::Mouse;
    if (name == "PrinterDevice")
        return PartKind::Printer;
    if (name == "Modem")
        return PartKind::Modem;
    return PartKind::Other;
}

std::string catalogueName(const Component& part) {
    if (const auto* board = dynamic_cast<const MotherBoard*>(&part))
        return codepage::toUtf8(board->type());
    if (const auto* monitor = dynamic_cast<const Monitor*>(&part))
        return codepage::toUtf8(monitor->name());
    if (const auto* drive = dynamic_cast<const DiskDrive*>(&part))
        return codepage::toUtf8(drive->name());
    if (const auto* other = dynamic_cast<const OtherParts*>(&part))
        return codepage::toUtf8(other->name());
    return {};
}

const CatalogueEntry* entryFor(const Component& part, std::span<const CatalogueEntry> catalogue) {
    const PartKind kind = kindOf(part);
    const std::string name = catalogueName(part);
    const std::string maker = codepage::toUtf8(part.manufacturer());
    for (const CatalogueEntry& entry : catalogue)
        if (entry.kind == kind && entry.name == name && entry.manufacturer == maker)
            return &entry;
    return nullptr;
}

namespace {

std::string number(double value) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

/// Puts the part's field under `key` when it has a value.
class FieldsOf {
public:
    explicit FieldsOf(CatalogueEntry& entry) : entry_(entry) {}
    void text(const char* key, const std::string& value1252) {
        if (!value1252.empty())
            entry_.fields[key] = codepage::toUtf8(value1252);
    }
    void real(const char* key, double value) { entry_.fields[key] = number(value); }
    void count(const char* key, std::int16_t value) { entry_.fields[key] = std::to_string(value); }
    void flag(const char* key, std::int16_t value) {
        entry_.fields[key] = value ? "TRUE" : "FALSE";
    }

private:
    CatalogueEntry& entry_;
};

} // namespace

CatalogueEntry entryOf(const Component& part) {
    CatalogueEntry entry;
    entry.kind = kindOf(part);
    entry.name = catalogueName(part);
    entry.manufacturer = codepage::toUtf8(part.manufacturer());
    FieldsOf f(entry);
    if (const auto* priced = dynamic_cast<const PricedComponent*>(&part))
        if (const auto cents = centsOf(priced->exactPrice()))
            entry.price = *cents;
    if (const auto* sold = dynamic_cast<const OtherParts*>(&part))
        if (const auto cents = centsOf(sold->unitPrice()))
            entry.price = *cents;
    if (const auto* board = dynamic_cast<const MotherBoard*>(&part)) {
        f.text("clock_speed", board->clockSpeed());
        f.text("landmark_speed", board->landmarkSpeed());
        f.text("max_ram", board->maxRam());
        f.text("ram", board->ram());
        f.text("cache", board->cache());
        f.text("bios", board->bios());
        f.count("math_sockets", board->mathSockets());
        f.count("expansion_slots", board->expansionSlots());
    } else if (const auto* monitor = dynamic_cast<const Monitor*>(&part)) {
        f.text("resolution", monitor->resolution());
        f.real("dot_pitch", monitor->dotPitch());
        f.text("screen_size", monitor->screenSize());
        f.text("vertical_frequency", monitor->verticalFrequency());
    } else if (const auto* drive = dynamic_cast<const DiskDrive*>(&part)) {
        f.text("capacity", drive->capacity());
        f.text("disk_size", drive->diskSize());
        f.real("access_time", drive->accessTime());
        if (const auto* floppy = dynamic_cast<const FloppyDrive*>(&part))
            f.text("media_capacity", floppy->mediaCapacity());
    } else if (const auto* keyboard = dynamic_cast<const KeyBoard*>(&part)) {
        f.flag("soft_touch", keyboard->softTouch());
    } else if (const auto* unitCase = dynamic_cast<const Case*>(&part)) {
        f.text("power_supply", unitCase->powerSupply());
        f.text("size_type", unitCase->sizeType());
    } else if (const auto* mouse = dynamic_cast<const Mouse*>(&part)) {
        f.text("resolution", mouse->resolution());
        f.text("speed", mouse->speed());
    } else if (const auto* printer = dynamic_cast<const PrinterDevice*>(&part)) {
        f.text("printer_head", printer->printerHead());
        f.text("speed", printer->speed());
    } else if (const auto* modem = dynamic_cast<const Modem*>(&part)) {
        f.text("speed", modem->speed());
        f.flag("internal", modem->internal());
    }
    return entry;
}

std::optional<double> Margin::percent() const {
    if (sold == 0)
        return std::nullopt;
    return 100.0 * static_cast<double>(amount()) / static_cast<double>(sold);
}

std::string Margin::text() const {
    if (known == 0)
        return {};
    std::string text = "Cost: $" + formatMoney(cost, 0) + "  Margin: $" + formatMoney(amount(), 0);
    if (const auto p = percent()) {
        char shown[32];
        std::snprintf(shown, sizeof shown, " (%.1f %%)", *p);
        text += shown;
    }
    if (known < parts)
        text += " on " + std::to_string(known) + " of " + std::to_string(parts) + " parts";
    return text;
}

Margin marginOf(const Computer& record, std::span<const CatalogueEntry> catalogue) {
    Margin margin;
    record.forEachPart([&](const Component& part) {
        ++margin.parts;
        const CatalogueEntry* entry = entryFor(part, catalogue);
        const auto amount = part.amount();
        if (entry == nullptr || !entry->cost || !amount)
            return;
        ++margin.known;
        const auto* sold = dynamic_cast<const OtherParts*>(&part);
        const Cents quantity = sold != nullptr ? sold->quantity() : 1;
        margin.cost = addCents(margin.cost, *entry->cost * quantity);
        margin.sold = addCents(margin.sold, *amount);
    });
    return margin;
}

} // namespace zarv
