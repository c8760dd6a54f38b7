/*
 * Builds cereal's version of a configuration from a Computer, turns it into portable binary bytes
 * and reads it back. cerealCopy fills plain structs, cerealSave archives them and cerealLoad feeds
 * the bytes to the same serialize templates. Those templates serve both directions, so the order
 * of fields in each call is the byte layout.
 */
#include "CerealPeer.h"

#include "model/Computer.h"

#include <cereal/archives/portable_binary.hpp>
#include <cereal/types/base_class.hpp>
#include <cereal/types/memory.hpp>
#include <cereal/types/polymorphic.hpp>
#include <cereal/types/string.hpp>
#include <cereal/types/vector.hpp>

#include <sstream>
#include <stdexcept>

namespace zarv::bench {

template <class A> void serialize(A& a, CerealPart& p) {
    a(p.name, p.manufacturer, p.quantity, p.unitPrice);
}

template <class A> void serialize(A& a, CerealModem& m) {
    a(cereal::base_class<CerealPart>(&m), m.speed, m.internal);
}

// Slots that cerealCopy leaves null still pass through here; cereal records them as null pointers.
template <class A> void serialize(A& a, CerealComputer& c) {
    a(c.companyName, c.telephoneFax, c.customerName, c.date, c.subtotal, c.modified, c.active,
      c.motherBoard, c.monitor, c.drives, c.otherUpgrades, c.keyBoard, c.systemUnitCase, c.mouse,
      c.printerDevice, c.modem);
}

namespace {

// Reads a buffer in place, so that loading does not start with a copy of the bytes.
class MemoryBuffer : public std::streambuf {
public:
    // Keeps only pointers, so the string must outlive the buffer. Reading past the last byte gives
    // end of file.
    explicit MemoryBuffer(const std::string& bytes) {
        char* first = const_cast<char*>(bytes.data());
        setg(first, first, first + bytes.size());
    }
};

} // namespace

CerealComputer cerealCopy(const Computer& record) {
    CerealComputer c;
    c.companyName = record.companyName();
    c.telephoneFax = record.telephoneFax();
    c.customerName = record.customerName();
    c.date = record.date();
    c.subtotal = record.subtotal();
    c.modified = record.modified();
    c.active = record.active();
    for (const auto& part : record.otherUpgrades()) {
        // A null part also casts to null, so it throws just like a part of another type.
        const auto* modem = dynamic_cast<const Modem*>(part.get());
        if (!modem)
            throw std::logic_error("the bench's parts are modems");
        auto copy = std::make_unique<CerealModem>();
        copy->name = modem->name();
        copy->manufacturer = modem->manufacturer();
        copy->quantity = modem->quantity();
        copy->unitPrice = modem->unitPrice();
        copy->speed = modem->speed();
        copy->internal = modem->internal();
        c.otherUpgrades.push_back(std::move(copy));
    }
    return c;
}

std::string cerealSave(const CerealComputer& record) {
    std::ostringstream out;
    {
        // The inner scope destroys the archive, and so finishes its output, before the bytes are
        // taken.
        cereal::PortableBinaryOutputArchive archive(out);
        archive(record);
    }
    return std::move(out).str();
}

CerealComputer cerealLoad(const std::string& bytes) {
    MemoryBuffer buffer(bytes);
    std::istream in(&buffer);
    CerealComputer record;
    cereal::PortableBinaryInputArchive archive(in);
    archive(record);
    return record;
}

} // namespace zarv::bench

// Needed to save and load a CerealModem through a pointer to CerealPart; it must follow the
// archive include, as cereal binds the type to the archives it has seen.
CEREAL_REGISTER_TYPE(zarv::bench::CerealModem)
CEREAL_REGISTER_POLYMORPHIC_RELATION(zarv::bench::CerealPart, zarv::bench::CerealModem)
