#pragma once

// Every field of a configuration as text, doubles by their bits, so that two
// records can be compared field by field with a readable difference.

#include "model/Computer.h"
#include "persist/StoredObjects.h"

#include <bit>
#include <cstdio>
#include <string>

namespace zarv::test {

inline std::string bitsOf(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%a/%016llx", value,
                  static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(value)));
    return text;
}

class Describer {
public:
    std::string out;

    void text(const char* field, const std::string& value) { line(field, "\"" + value + "\""); }
    void number(const char* field, double value) { line(field, bitsOf(value)); }
    void integer(const char* field, int value) { line(field, std::to_string(value)); }

    void object(const char* field, const Object* o) {
        if (!o) {
            line(field, "none");
            return;
        }
        line(field, std::string(o->className()) + " {");
        ++depth_;
        fields(*o);
        --depth_;
        line("", "}");
    }

    template <class T>
    void collection(const char* field, const std::vector<std::unique_ptr<T>>& c) {
        line(field, "[" + std::to_string(c.size()));
        ++depth_;
        for (const auto& element : c)
            object("-", element.get());
        --depth_;
        line("", "]");
    }

    void record(const Computer& r) {
        text("companyName", r.companyName());
        text("telephoneFax", r.telephoneFax());
        text("customerName", r.customerName());
        text("date", r.date());
        integer("modified", r.modified());
        integer("active", r.active());
        object("motherBoard", r.motherBoard());
        object("monitor", r.monitor());
        collection("drives", r.drives());
        object("keyBoard", r.keyBoard());
        object("systemUnitCase", r.systemUnitCase());
        object("mouse", r.mouse());
        object("printerDevice", r.printerDevice());
        object("modem", r.modem());
        collection("otherUpgrades", r.otherUpgrades());
    }

private:
    void line(const char* field, const std::string& value) {
        out += std::string(2 * depth_, ' ') + field + " " + value + "\n";
    }

    void fields(const Object& o) {
        if (auto* s = dynamic_cast<const StringObject*>(&o))
            text("text", s->text);
        if (auto* c = dynamic_cast<const CollectionObject*>(&o))
            collection("elements", c->elements);
        if (auto* m = dynamic_cast<const MotherBoard*>(&o)) {
            text("type", m->type());
            text("manufacturer", m->manufacturer());
            text("clockSpeed", m->clockSpeed());
            text("landmarkSpeed", m->landmarkSpeed());
            number("exactPrice", m->exactPrice());
            text("maxRam", m->maxRam());
            text("ram", m->ram());
            text("cache", m->cache());
            text("bios", m->bios());
            integer("mathSockets", m->mathSockets());
            integer("expansionSlots", m->expansionSlots());
        }
        if (auto* m = dynamic_cast<const Monitor*>(&o)) {
            text("name", m->name());
            text("manufacturer", m->manufacturer());
            object("reservedText", m->reservedText());
            text("resolution", m->resolution());
            number("dotPitch", m->dotPitch());
            number("exactPrice", m->exactPrice());
            text("screenSize", m->screenSize());
            text("verticalFrequency", m->verticalFrequency());
        }
        if (auto* d = dynamic_cast<const DiskDrive*>(&o)) {
            text("name", d->name());
            text("manufacturer", d->manufacturer());
            text("capacity", d->capacity());
            text("diskSize", d->diskSize());
            number("accessTime", d->accessTime());
            number("exactPrice", d->exactPrice());
            integer("isFloppy", d->isFloppy());
        }
        if (auto* d = dynamic_cast<const FixedDrive*>(&o)) {
            object("spareObject1", d->spareObject1());
            object("spareObject2", d->spareObject2());
        }
        if (auto* d = dynamic_cast<const FloppyDrive*>(&o))
            text("mediaCapacity", d->mediaCapacity());
        if (auto* p = dynamic_cast<const OtherParts*>(&o)) {
            text("name", p->name());
            text("manufacturer", p->manufacturer());
            integer("quantity", p->quantity());
            number("unitPrice", p->unitPrice());
        }
        if (auto* p = dynamic_cast<const Case*>(&o)) {
            text("powerSupply", p->powerSupply());
            text("sizeType", p->sizeType());
        }
        if (auto* p = dynamic_cast<const KeyBoard*>(&o))
            integer("softTouch", p->softTouch());
        if (auto* p = dynamic_cast<const Modem*>(&o)) {
            text("speed", p->speed());
            integer("internal", p->internal());
        }
        if (auto* p = dynamic_cast<const Mouse*>(&o)) {
            text("resolution", p->resolution());
            text("speed", p->speed());
        }
        if (auto* p = dynamic_cast<const PrinterDevice*>(&o)) {
            text("printerHead", p->printerHead());
            text("speed", p->speed());
        }
    }

    int depth_ = 0;
};

inline std::string describe(const Computer& record) {
    Describer d;
    d.record(record);
    return d.out;
}

} // namespace zarv::test
