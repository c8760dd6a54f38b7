/*
 * Turns a component into a list of named texts, so that a test can compare its state before and
 * after a dialog. snapshot() finds the component's real type with dynamic_cast and passes it to
 * the function that lists that type's fields. changed() then edits an earlier list into the
 * expected one, so it relies on the same field names. longText() stands apart and builds awkward
 * strings for text fields.
 */
#include "Snapshot.h"

#include "model/DiskDrive.h"
#include "model/Monitor.h"
#include "model/MotherBoard.h"
#include "model/PartsWithExtras.h"

#include <charconv>

namespace zarv::test {
namespace {

// to_chars gives the shortest text that reads back as the same double, 449.0 as "449", so unequal
// prices never look equal. A double needs far fewer than 64 characters this way, so `ptr` is the
// end of the complete text.
std::string exact(double value) {
    char digits[64];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    return std::string(digits, end);
}

Snapshot ofBoard(const MotherBoard& b) {
    return {{"type", b.type()},
            {"manufacturer", b.manufacturer()},
            {"clockSpeed", b.clockSpeed()},
            {"landmarkSpeed", b.landmarkSpeed()},
            {"exactPrice", exact(b.exactPrice())},
            {"maxRam", b.maxRam()},
            {"ram", b.ram()},
            {"cache", b.cache()},
            {"bios", b.bios()},
            {"mathSockets", std::to_string(b.mathSockets())},
            {"expansionSlots", std::to_string(b.expansionSlots())}};
}

Snapshot ofDrive(const DiskDrive& d) {
    Snapshot s = {{"name", d.name()},
                  {"manufacturer", d.manufacturer()},
                  {"capacity", d.capacity()},
                  {"diskSize", d.diskSize()},
                  {"accessTime", exact(d.accessTime())},
                  {"exactPrice", exact(d.exactPrice())},
                  {"isFloppy", std::to_string(d.isFloppy())}};
    // Only floppy drives have this field; naming it in changed() for another drive gives the
    // no-such-field entry.
    if (const auto* floppy = dynamic_cast<const FloppyDrive*>(&d))
        s.emplace_back("mediaCapacity", floppy->mediaCapacity());
    return s;
}

Snapshot ofMonitor(const Monitor& m) {
    return {{"name", m.name()},
            {"manufacturer", m.manufacturer()},
            {"resolution", m.resolution()},
            {"dotPitch", exact(m.dotPitch())},
            {"exactPrice", exact(m.exactPrice())},
            {"screenSize", m.screenSize()},
            {"verticalFrequency", m.verticalFrequency()}};
}

Snapshot ofPart(const OtherParts& p) {
    Snapshot s = {{"name", p.name()},
                  {"manufacturer", p.manufacturer()},
                  {"quantity", std::to_string(p.quantity())},
                  {"unitPrice", exact(p.unitPrice())}};
    // At most one branch adds fields; a plain part stops at the four above.
    if (const auto* c = dynamic_cast<const Case*>(&p)) {
        s.emplace_back("powerSupply", c->powerSupply());
        s.emplace_back("sizeType", c->sizeType());
    } else if (const auto* k = dynamic_cast<const KeyBoard*>(&p)) {
        s.emplace_back("softTouch", std::to_string(k->softTouch()));
    } else if (const auto* m = dynamic_cast<const Modem*>(&p)) {
        s.emplace_back("speed", m->speed());
        s.emplace_back("internal", std::to_string(m->internal()));
    } else if (const auto* mouse = dynamic_cast<const Mouse*>(&p)) {
        s.emplace_back("resolution", mouse->resolution());
        s.emplace_back("speed", mouse->speed());
    } else if (const auto* printer = dynamic_cast<const PrinterDevice*>(&p)) {
        s.emplace_back("printerHead", printer->printerHead());
        s.emplace_back("speed", printer->speed());
    }
    return s;
}

} // namespace

Snapshot snapshot(const Component& component) {
    if (const auto* b = dynamic_cast<const MotherBoard*>(&component))
        return ofBoard(*b);
    if (const auto* d = dynamic_cast<const DiskDrive*>(&component))
        return ofDrive(*d);
    if (const auto* m = dynamic_cast<const Monitor*>(&component))
        return ofMonitor(*m);
    if (const auto* p = dynamic_cast<const OtherParts*>(&component))
        return ofPart(*p);
    return {{"unknown component", std::string(component.className())}};
}

// `before` is a copy, so the caller's snapshot stays as it was.
Snapshot changed(Snapshot before, const Snapshot& changes) {
    for (const auto& [name, value] : changes) {
        bool found = false;
        for (auto& field : before)
            if (field.first == name) {
                field.second = value;
                found = true;
            }
        // A misspelt name adds an entry that no snapshot has, so the comparison fails instead of
        // passing unnoticed.
        if (!found)
            before.emplace_back(name + " (no such field)", value);
    }
    return before;
}

std::string longText(char lead, std::size_t length) {
    // é, the euro sign, an unassigned byte, a tab, line breaks and a zero byte (a file may
    // hold any byte) must all come back as they went in.
    using namespace std::string_literals;
    // The s suffix keeps the length; as a plain C string the text would end at the zero byte and
    // lose the z.
    std::string text = std::string(1, lead) + "\xE9t\xE9 \x80 \x81\t\n\r\0z"s;
    // The fixed start is 13 characters, so a length of 120 adds 107 letters, the first an n (13 %
    // 26 = 13). A length under 13 adds none, and the resize cuts the start short.
    while (text.size() < length)
        text += static_cast<char>('a' + text.size() % 26);
    text.resize(length);
    return text;
}

} // namespace zarv::test
