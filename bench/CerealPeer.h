#pragma once

// The configuration as a C++ developer would keep it for cereal: the same fields, polymorphic
// std::unique_ptr parts and std::string texts, so that the archive code can be set against it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zarv {
class Computer;
}

namespace zarv::bench {

struct CerealPart {
    virtual ~CerealPart() = default;
    std::string name;
    std::string manufacturer;
    std::int16_t quantity = 0;
    double unitPrice = 0.0;
};

struct CerealModem final : CerealPart {
    std::string speed;
    std::int16_t internal = 0;
};

struct CerealComputer {
    std::string companyName, telephoneFax, customerName, date;
    double subtotal = 0.0;
    std::int16_t modified = 0, active = 0;
    std::unique_ptr<CerealPart> motherBoard, monitor;
    std::vector<std::unique_ptr<CerealPart>> drives, otherUpgrades;
    std::unique_ptr<CerealPart> keyBoard, systemUnitCase, mouse, printerDevice, modem;
};

/// The same configuration in cereal's terms; its parts must all be modems, as the bench's are.
[[nodiscard]] CerealComputer cerealCopy(const Computer& record);

/// The bytes of cereal's portable binary archive of `record`.
[[nodiscard]] std::string cerealSave(const CerealComputer& record);

/// The record those bytes hold.
[[nodiscard]] CerealComputer cerealLoad(const std::string& bytes);

} // namespace zarv::bench
