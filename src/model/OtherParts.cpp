#include "model/OtherParts.h"

#include "model/NumberText.h"

namespace zarv {
namespace {

const char* flagText(std::int16_t flag) {
    return flag != 0 ? "TRUE" : "FALSE";
}

// An attribute value the dialog gave back, or null when it gave none.
const std::string* given(const std::vector<std::string>& values, std::size_t index) {
    return index < values.size() ? &values[index] : nullptr;
}

} // namespace

void OtherParts::initialize() {
    name_.clear();
    manufacturer_ = "Any Computer, Inc.";
    quantity_ = 1;
    unitPrice_ = 0.0;
}

Cents OtherParts::amount() const {
    return toCents(quantity_ * unitPrice_);
}

void OtherParts::reportOn(ReportLines& lines) const {
    lines.push_back(formatLine(" Component Name: %-47s Price: $%s", firstChars(name_, 60).c_str(),
                               formatMoney(amount(), 7).c_str()));
    lines.push_back(formatLine("   Manufacturer: %-46s", firstChars(manufacturer_, 45).c_str()));
    lines.push_back(formatLine("       Quantity: %-4d", quantity_));
    lines.emplace_back();
}

void OtherParts::appendAttributeLine(ReportLines& lines, std::string line) {
    lines.back() = std::move(line);
    lines.emplace_back();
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

std::vector<std::string> Case::attributes() const {
    return {"Power Sup:", powerSupply_, "Size Type:", sizeType_};
}

void Case::setAttributes(const std::vector<std::string>& values) {
    if (const auto* value = given(values, 0))
        setPowerSupply(*value);
    if (const auto* value = given(values, 1))
        setSizeType(*value);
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

std::vector<std::string> KeyBoard::attributes() const {
    return {"Soft Touch:", flagText(softTouch_)};
}

void KeyBoard::setAttributes(const std::vector<std::string>& values) {
    if (const auto* value = given(values, 0))
        setSoftTouch(readFlag(*value));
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

std::vector<std::string> Modem::attributes() const {
    return {"Speed:", speed_, "Internal:", flagText(internal_)};
}

void Modem::setAttributes(const std::vector<std::string>& values) {
    if (const auto* value = given(values, 0))
        setSpeed(*value);
    if (const auto* value = given(values, 1))
        setInternal(readFlag(*value));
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

std::vector<std::string> Mouse::attributes() const {
    return {"Resolution:", resolution_, "Speed:", speed_};
}

void Mouse::setAttributes(const std::vector<std::string>& values) {
    if (const auto* value = given(values, 0))
        setResolution(*value);
    if (const auto* value = given(values, 1))
        setSpeed(*value);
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

std::vector<std::string> PrinterDevice::attributes() const {
    return {"Prn Head:", printerHead_, "Speed:", speed_};
}

void PrinterDevice::setAttributes(const std::vector<std::string>& values) {
    if (const auto* value = given(values, 0))
        setPrinterHead(*value);
    if (const auto* value = given(values, 1))
        setSpeed(*value);
}

} // namespace zarv
