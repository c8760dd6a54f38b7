/*
 * Links the parts of a configuration to the catalogue and works out what the shop earns on them. A
 * part is matched by kind, name and manufacturer, after its texts are converted to UTF-8 as the
 * catalogue has them. marginOf walks the record's parts, sums cost and selling price for those it
 * can match and price, and leaves the percentage and wording to Margin. entryOf goes the other way
 * and builds an entry from a part.
 */
#include "model/Margin.h"

#include "model/CodePage.h"
#include "model/Computer.h"

#include <charconv>
#include <cstdio>

namespace zarv {

PartKind kindOf(const Component& part) {
    return part.kind();
}

std::string catalogueName(const Component& part) {
    return codepage::toUtf8(part.description());
}

// The first exact match wins, so a duplicate later in the catalogue is not reached. The pointer
// leads into the caller's span and lasts only as long as those entries do.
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
    // The shortest form of a double takes at most 24 characters, so 32 are enough and the error
    // code need not be checked.
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

/// Puts each field the part hands it under its key, a text only when it has a value.
class FieldsOf final : public KindFieldSink {
public:
    explicit FieldsOf(CatalogueEntry& entry) : entry_(entry) {}
    void text(std::string_view key, const std::string& value1252) override {
        if (!value1252.empty())
            entry_.fields[std::string(key)] = codepage::toUtf8(value1252);
    }
    void real(std::string_view key, double value) override {
        entry_.fields[std::string(key)] = number(value);
    }
    void count(std::string_view key, std::int16_t value) override {
        entry_.fields[std::string(key)] = std::to_string(value);
    }
    void flag(std::string_view key, std::int16_t value) override {
        entry_.fields[std::string(key)] = value ? "TRUE" : "FALSE";
    }

private:
    // Held by reference, so the entry must outlive this sink.
    CatalogueEntry& entry_;
};

} // namespace

CatalogueEntry entryOf(const Component& part) {
    CatalogueEntry entry;
    entry.kind = kindOf(part);
    entry.name = catalogueName(part);
    entry.manufacturer = codepage::toUtf8(part.manufacturer());
    FieldsOf f(entry);
    // A price that makes no amount leaves the entry's price as it was.
    if (const auto* priced = dynamic_cast<const PricedComponent*>(&part))
        if (const auto cents = centsOf(priced->exactPrice()))
            entry.price = *cents;
    if (const auto* sold = dynamic_cast<const OtherParts*>(&part))
        if (const auto cents = centsOf(sold->unitPrice()))
            entry.price = *cents;
    part.kindFields(f);
    return entry;
}

std::optional<double> Margin::percent() const {
    if (sold == 0)
        return std::nullopt;
    // With a cost of 95000 and 129900 sold, this is 100 * 34900 / 129900 = 26.87, shown as "26.9".
    return 100.0 * static_cast<double>(amount()) / static_cast<double>(sold);
}

std::string Margin::percentText() const {
    const auto p = percent();
    if (!p)
        return {};
    char shown[32];
    std::snprintf(shown, sizeof shown, "%.1f", *p);
    return shown;
}

std::string Margin::text() const {
    if (known == 0)
        return {};
    std::string text = "Cost: $" + formatMoney(cost, 0) + "  Margin: $" + formatMoney(amount(), 0);
    if (const std::string p = percentText(); !p.empty())
        text += " (" + p + " %)";
    if (known < parts)
        text += " on " + std::to_string(known) + " of " + std::to_string(parts) + " parts";
    return text;
}

Margin marginOf(const Computer& record, std::span<const CatalogueEntry> catalogue) {
    Margin margin;
    record.forEachPart([&](const Component& part) {
        // Counted before the checks below, so that text() can tell how many parts the margin
        // leaves out.
        ++margin.parts;
        const CatalogueEntry* entry = entryFor(part, catalogue);
        const auto amount = part.amount();
        // A part is left out of both sums together; otherwise cost and sold would cover different
        // parts.
        if (entry == nullptr || !entry->cost || !amount)
            return;
        ++margin.known;
        const auto* sold = dynamic_cast<const OtherParts*>(&part);
        // The cost is multiplied by the quantity: three units at a cost of 500 cents add 1500.
        const Cents quantity = sold != nullptr ? sold->quantity() : 1;
        margin.cost = addCents(margin.cost, *entry->cost * quantity);
        margin.sold = addCents(margin.sold, *amount);
    });
    return margin;
}

} // namespace zarv
