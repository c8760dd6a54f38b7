/*
 * Decides whether a catalogue entry can be kept, and reads and checks the texts its amounts and
 * times are written in. checkEntry looks at the name, the encoding of the texts, the kind's own
 * fields, the amounts and the time of change, in that order, and answers the first problem with
 * its column. It finds the rule for each field through fieldNamed. It shares one bound with
 * decimalAmount, so an amount read from text is also one an entry may have.
 */
#include "model/CatalogueEntry.h"

#include "model/NumberText.h"
#include "model/Said.h"
#include "model/Text1252.h"

#include <algorithm>
#include <cstdio>

namespace zarv {
namespace {

constexpr Cents kLargestAmount = 9'999'999'999; // 99,999,999.99, what a typed price may be

// None means that the text can be held; otherwise this is the reason for the refusal. The
// converted bytes themselves are not used.
std::optional<std::string> unheld(const std::string& text) {
    const auto converted = utf8To1252(text);
    if (converted.ok())
        return std::nullopt;
    return converted.reason().describe();
}

} // namespace

// Keys are compared exactly, so one that differs only in case is not found.
const KindField* fieldNamed(PartKind kind, std::string_view key) {
    for (const KindField& field : fieldsOf(kind))
        if (field.key == key)
            return &field;
    return nullptr;
}

// Built once, on the first call. The order follows kPartKinds and then each kind's own fields, and
// a key shared by several kinds stands where it first turns up.
const std::vector<std::string_view>& allFieldKeys() {
    static const std::vector<std::string_view> keys = [] {
        std::vector<std::string_view> all;
        for (PartKind kind : kPartKinds)
            for (const KindField& field : fieldsOf(kind))
                if (std::find(all.begin(), all.end(), field.key) == all.end())
                    all.push_back(field.key);
        return all;
    }();
    return keys;
}

// Fields are compared as typed, so "1" and "1.0" differ, and an unknown cost differs from a cost
// of 0.
bool CatalogueEntry::sameAs(const CatalogueEntry& other) const {
    return kind == other.kind && name == other.name && manufacturer == other.manufacturer &&
           cost == other.cost && price == other.price && fields == other.fields &&
           note == other.note;
}

// Reads sign, whole part and decimals in one pass. "-5.5" gives whole 5 and fraction 5, which
// becomes 50, so the result is -550. A point needs digits on both sides: ".5" and "5." are
// refused, as are a plus sign and blanks.
std::optional<Cents> decimalAmount(std::string_view text) {
    std::size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative)
        ++i;
    Cents whole = 0;
    std::size_t digits = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++digits) {
        whole = whole * 10 + (text[i] - '0');
        // Tested after every digit, so whole never passes 99,999,999 before the next one is added
        // and cannot overflow, however long the text is.
        if (whole > kLargestAmount / 100)
            return std::nullopt;
    }
    if (digits == 0)
        return std::nullopt;
    Cents fraction = 0;
    if (i < text.size() && text[i] == '.') {
        std::size_t decimals = 0;
        for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++decimals) {
            // A third decimal is refused before it is added in, however many digits follow.
            if (decimals == 2)
                return std::nullopt;
            fraction = fraction * 10 + (text[i] - '0');
        }
        if (decimals == 0)
            return std::nullopt;
        // A single decimal counts tenths: the 5 of "12.5" is 50 cents.
        if (decimals == 1)
            fraction *= 10;
    }
    // Anything left over, such as a second point or a currency sign, makes the whole text no
    // amount.
    if (i != text.size())
        return std::nullopt;
    const Cents cents = whole * 100 + fraction;
    if (cents > kLargestAmount)
        return std::nullopt;
    return negative ? -cents : cents;
}

std::string decimalText(Cents amount) {
    return formatMoney(amount, 0);
}

// Only the form is checked, not whether such a month or hour exists.
bool isChangeTime(std::string_view text) {
    if (text.size() != 20)
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const char expected = i == 4 || i == 7     ? '-'
                              : i == 10            ? 'T'
                              : i == 13 || i == 16 ? ':'
                              : i == 19            ? 'Z'
                                                   : '0';
        // A '0' in expected stands for any digit; the other characters must match exactly.
        if (expected == '0' ? (c < '0' || c > '9') : c != expected)
            return false;
    }
    return true;
}

Result<void, EntryProblem> checkEntry(const CatalogueEntry& entry) {
    const auto problem = [](std::string column, std::string reason) {
        return Failed{EntryProblem{std::move(column), std::move(reason)}};
    };
    if (entry.name.empty())
        return problem("name", said("the name is empty"));
    for (const auto& [column, text] :
         {std::pair<const char*, const std::string*>{"name", &entry.name},
          {"manufacturer", &entry.manufacturer},
          {"note", &entry.note}})
        if (auto why = unheld(*text))
            return problem(column, *why);
    // The map is sorted by key, so of several bad fields the one whose key sorts first is
    // reported.
    for (const auto& [key, value] : entry.fields) {
        const KindField* field = fieldNamed(entry.kind, key);
        if (field == nullptr)
            return problem(key, said("a %1 has no %2", {kindName(entry.kind), key}));
        if (auto why = unheld(value))
            return problem(key, *why);
        switch (field->type) {
        case FieldType::Text:
            break;
        case FieldType::Decimal:
            if (!readDecimal(value).ok())
                return problem(key, said("\"%1\" is not a number", {value}));
            break;
        case FieldType::Count:
            if (!readCount(value).ok())
                return problem(key,
                               said("\"%1\" is not a whole number from -32768 to 32767", {value}));
            break;
        // Only the capital spellings pass; "true" is refused.
        case FieldType::Flag:
            if (value != "TRUE" && value != "FALSE")
                return problem(key, said("\"%1\" is neither TRUE nor FALSE", {value}));
            break;
        }
    }
    const auto inRange = [](Cents c) { return c >= -kLargestAmount && c <= kLargestAmount; };
    // An unknown cost is accepted. Negative amounts are too, down to the same bound.
    if (entry.cost && !inRange(*entry.cost))
        return problem("cost", said("the cost is more than 99,999,999.99"));
    if (!inRange(entry.price))
        return problem("price", said("the price is more than 99,999,999.99"));
    // An entry not stored yet has no time of change, so an empty one passes.
    if (!entry.changed.empty() && !isChangeTime(entry.changed))
        return problem("changed",
                       said("\"%1\" is no time of the form YYYY-MM-DDTHH:MM:SSZ", {entry.changed}));
    return {};
}

} // namespace zarv
