/*
 * Reports and prices a part sold in a quantity, and moves the extra fields of its kin to and from
 * the dialog as plain texts matched by position alone.
 */
#include "model/OtherParts.h"

#include "model/NumberText.h"

namespace zarv {
void OtherParts::initialize() {
    giveDefaults(*this);
}

Result<Cents, NotAnAmount> OtherParts::amount() const {
    return centsOf(unitPrice_, quantity_);
}

void OtherParts::reportOn(ReportLines& lines) const {
    openBlock(lines, " Component Name: %-47s Price: $%s", {name_, 60}, "   Manufacturer: %-46s",
              45);
    lines.push_back(formatLine("       Quantity: %-4d", quantity_));
    lines.emplace_back();
}

const char* OtherParts::flagText(std::int16_t flag) {
    return flag != 0 ? "TRUE" : "FALSE";
}

// Needs `lines` to end with the empty line `reportOn` leaves; after anything else it would
// overwrite a line of the report.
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

// The index moves on even past the end, where null tells the visitor to leave its field alone.
const std::string* OtherParts::ExtraTaker::next() {
    const std::size_t index = next_++;
    return index < values_.size() ? &values_[index] : nullptr;
}

void OtherParts::ExtraTaker::text(const char*, const char*, std::string& field) {
    if (const std::string* value = next())
        part_.change(field, *value);
}

// An unreadable flag still uses up its value, so with "A", "maybe", "B" the third field gets "B".
void OtherParts::ExtraTaker::flag(const char*, const char*, std::int16_t& field) {
    if (const std::string* value = next())
        if (const auto flag = readFlag(*value))
            part_.change(field, *flag);
}

} // namespace zarv
