#include "model/OtherParts.h"

#include "model/NumberText.h"

namespace zarv {
namespace {

const char* flagText(std::int16_t flag) {
    return flag != 0 ? "TRUE" : "FALSE";
}

} // namespace

void OtherParts::initialize() {
    name_.clear();
    manufacturer_ = "Any Computer, Inc.";
    quantity_ = 1;
    unitPrice_ = 0.0;
}

Result<Cents, NotAnAmount> OtherParts::amount() const {
    return centsOf(unitPrice_, quantity_);
}

void OtherParts::reportOn(ReportLines& lines) const {
    lines.push_back(formatLine(" Component Name: %-47s Price: $%s", firstChars(name_, 60).c_str(),
                               formatAmount(amount(), 7).c_str()));
    lines.push_back(formatLine("   Manufacturer: %-46s", firstChars(manufacturer_, 45).c_str()));
    lines.push_back(formatLine("       Quantity: %-4d", quantity_));
    lines.emplace_back();
}

void OtherParts::appendAttributeLine(ReportLines& lines, std::string line) {
    lines.back() = std::move(line);
    lines.emplace_back();
}

void OtherParts::ExtraLister::text(const char*, const char* label, const std::string& value) {
    shown_.emplace_back(label);
    shown_.push_back(value);
}

void OtherParts::ExtraLister::flag(const char*, const char* label, std::int16_t value) {
    shown_.emplace_back(label);
    shown_.emplace_back(flagText(value));
}

const std::string* OtherParts::ExtraTaker::next() {
    const std::size_t index = next_++;
    return index < values_.size() ? &values_[index] : nullptr;
}

void OtherParts::ExtraTaker::text(const char*, const char*, std::string& field) {
    if (const std::string* value = next())
        part_.change(field, *value);
}

void OtherParts::ExtraTaker::flag(const char*, const char*, std::int16_t& field) {
    if (const std::string* value = next())
        if (const auto flag = readFlag(*value))
            part_.change(field, *flag);
}

void Case::initialize() {
    OtherParts::initialize();
    setName("System Unit Case");
    setManufacturer("Any Computer, Inc.");
    powerSupply_ = "200";
    sizeType_ = "MiniTower";
}

void Case::reportOn(ReportLines& lines) const {
    OtherParts::reportOn(lines);
    appendAttributeLine(lines, formatLine("   Power Supply: %-28s Size Type: %-10s",
                                          firstChars(powerSupply_, 36).c_str(),
                                          firstChars(sizeType_, 10).c_str()));
}

void KeyBoard::initialize() {
    OtherParts::initialize();
    setName("101 Key Enhanced Keyboard");
    setManufacturer("Chicony Computer, Inc.");
    softTouch_ = 0;
}

void KeyBoard::reportOn(ReportLines& lines) const {
    OtherParts::reportOn(lines);
    // The YES line has one blank more than the NO line; quotations have always looked so.
    appendAttributeLine(lines, softTouch_ != 0 ? "      Soft Touch: YES" : "     Soft Touch: NO");
}

void Modem::initialize() {
    OtherParts::initialize();
    setName("Communication Device Modem");
    setManufacturer("Any Computer, Inc.");
    speed_ = "2400-BPS";
    internal_ = 1;
}

void Modem::reportOn(ReportLines& lines) const {
    OtherParts::reportOn(lines);
    appendAttributeLine(lines, formatLine("          Speed: %-29s Internal: %-5s",
                                          firstChars(speed_, 45).c_str(), flagText(internal_)));
}

void Mouse::initialize() {
    OtherParts::initialize();
    setName("Pointing Device Mouse");
    setManufacturer("LogiTech, Inc.");
    resolution_ = "400 dpi";
    speed_ = "Adjustable";
}

void Mouse::reportOn(ReportLines& lines) const {
    OtherParts::reportOn(lines);
    appendAttributeLine(lines, formatLine("     Resolution: %-32s Speed: %-20s",
                                          firstChars(resolution_, 45).c_str(),
                                          firstChars(speed_, 45).c_str()));
}

void PrinterDevice::initialize() {
    OtherParts::initialize();
    setName("Printing Device Printer");
    setManufacturer("Panasonic Electronics, Inc.");
    printerHead_ = "9-PIN";
    speed_ = "192/38 CPS";
}

void PrinterDevice::reportOn(ReportLines& lines) const {
    OtherParts::reportOn(lines);
    appendAttributeLine(lines, formatLine("   Printer Head: %-32s Speed: %-20s",
                                          firstChars(printerHead_, 45).c_str(),
                                          firstChars(speed_, 45).c_str()));
}

} // namespace zarv
