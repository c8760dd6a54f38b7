#include "tools/Dump.h"

#include "model/CodePage.h"
#include "model/Computer.h"
#include "persist/StoredObjects.h"

#include <cmath>

namespace zarv::tools {

namespace {

using Json = nlohmann::ordered_json;

Json number(double value) {
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "Infinity" : "-Infinity";
    return value;
}

Json text(const std::string& value) {
    return codepage::toUtf8(value);
}

Json object(const Object* o);

template <class T> Json collection(const std::vector<std::unique_ptr<T>>& elements) {
    Json array = Json::array();
    for (const auto& element : elements)
        array.push_back(object(element.get()));
    return array;
}

void otherPartsFields(Json& j, const OtherParts& p) {
    j["name"] = text(p.name());
    j["manufacturer"] = text(p.manufacturer());
    j["quantity"] = p.quantity();
    j["unitPrice"] = number(p.unitPrice());
    if (auto* c = dynamic_cast<const Case*>(&p)) {
        j["powerSupply"] = text(c->powerSupply());
        j["sizeType"] = text(c->sizeType());
    } else if (auto* k = dynamic_cast<const KeyBoard*>(&p)) {
        j["softTouch"] = k->softTouch();
    } else if (auto* m = dynamic_cast<const Modem*>(&p)) {
        j["speed"] = text(m->speed());
        j["internal"] = m->internal();
    } else if (auto* m = dynamic_cast<const Mouse*>(&p)) {
        j["resolution"] = text(m->resolution());
        j["speed"] = text(m->speed());
    } else if (auto* d = dynamic_cast<const PrinterDevice*>(&p)) {
        j["printerHead"] = text(d->printerHead());
        j["speed"] = text(d->speed());
    }
}

void driveFields(Json& j, const DiskDrive& d) {
    j["name"] = text(d.name());
    j["manufacturer"] = text(d.manufacturer());
    j["capacity"] = text(d.capacity());
    j["diskSize"] = text(d.diskSize());
    j["accessTime"] = number(d.accessTime());
    j["exactPrice"] = number(d.exactPrice());
    j["isFloppy"] = d.isFloppy();
    if (auto* f = dynamic_cast<const FixedDrive*>(&d)) {
        j["spareObject1"] = object(f->spareObject1());
        j["spareObject2"] = object(f->spareObject2());
    } else if (auto* f = dynamic_cast<const FloppyDrive*>(&d)) {
        j["mediaCapacity"] = text(f->mediaCapacity());
    }
}

Json object(const Object* o) {
    if (!o)
        return nullptr;
    // Texts and collections held where any object may stand look like any other.
    if (auto* s = dynamic_cast<const StringObject*>(o))
        return text(s->text);
    if (auto* c = dynamic_cast<const CollectionObject*>(o))
        return collection(c->elements);

    Json j;
    j["class"] = std::string(o->className());
    if (auto* m = dynamic_cast<const MotherBoard*>(o)) {
        j["type"] = text(m->type());
        j["manufacturer"] = text(m->manufacturer());
        j["clockSpeed"] = text(m->clockSpeed());
        j["landmarkSpeed"] = text(m->landmarkSpeed());
        j["exactPrice"] = number(m->exactPrice());
        j["maxRam"] = text(m->maxRam());
        j["ram"] = text(m->ram());
        j["cache"] = text(m->cache());
        j["bios"] = text(m->bios());
        j["mathSockets"] = m->mathSockets();
        j["expansionSlots"] = m->expansionSlots();
    } else if (auto* m = dynamic_cast<const Monitor*>(o)) {
        j["name"] = text(m->name());
        j["manufacturer"] = text(m->manufacturer());
        j["reservedText"] = object(m->reservedText());
        j["resolution"] = text(m->resolution());
        j["dotPitch"] = number(m->dotPitch());
        j["exactPrice"] = number(m->exactPrice());
        j["screenSize"] = text(m->screenSize());
        j["verticalFrequency"] = text(m->verticalFrequency());
    } else if (auto* d = dynamic_cast<const DiskDrive*>(o)) {
        driveFields(j, *d);
    } else if (auto* p = dynamic_cast<const OtherParts*>(o)) {
        otherPartsFields(j, *p);
    }
    return j;
}

} // namespace

Json dumpConfiguration(const Computer& r) {
    Json j;
    j["companyName"] = text(r.companyName());
    j["telephoneFax"] = text(r.telephoneFax());
    j["customerName"] = text(r.customerName());
    j["date"] = text(r.date());
    j["subtotal"] = number(r.subtotal());
    j["modified"] = r.modified();
    j["active"] = r.active();
    j["motherBoard"] = object(r.motherBoard());
    j["monitor"] = object(r.monitor());
    j["drives"] = collection(r.drives());
    j["keyBoard"] = object(r.keyBoard());
    j["systemUnitCase"] = object(r.systemUnitCase());
    j["mouse"] = object(r.mouse());
    j["printerDevice"] = object(r.printerDevice());
    j["modem"] = object(r.modem());
    j["otherUpgrades"] = collection(r.otherUpgrades());
    return j;
}

} // namespace zarv::tools
