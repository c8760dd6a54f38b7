/*
 * Turns a part's file field names into catalogue keys, which decide what a catalogue sink receives
 * and which defaults a new part gets.
 */
#include "model/KindFields.h"

#include <cctype>

namespace zarv {

std::string catalogueKey(std::string_view fieldName) {
    std::string key;
    for (const char c : fieldName) {
        // The cast matters because isupper is undefined for a negative char.
        if (std::isupper(static_cast<unsigned char>(c)) != 0) {
            key += '_';
            key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        } else {
            key += c;
        }
    }
    return key;
}

namespace detail {

std::string_view KindFieldFilter::keyOf(const char* name) const {
    const KindField* field = fieldNamed(kind_, catalogueKey(name));
    // An empty key makes the filter skip the field.
    return field != nullptr ? field->key : std::string_view();
}

void DefaultGiver::text(const char* name, std::string& field) {
    const std::string_view given = name;
    if (given == "name" || given == "type")
        field = part_.name;
    else if (given == "manufacturer")
        field = part_.manufacturer;
    else if (const KindField* own = fieldNamed(kind_, catalogueKey(name)))
        field = own->newText;
    else
        field.clear();
}

// The kind's own field wins, then the new part's further defaults, then zero.
double DefaultGiver::number(const char* name) const {
    if (const KindField* own = fieldNamed(kind_, catalogueKey(name)))
        return own->newNumber;
    // These are matched by the file field's name as it stands, not by its catalogue key.
    for (const FieldDefault& more : part_.more)
        if (more.name == name)
            return more.number;
    return 0.0;
}

} // namespace detail
} // namespace zarv
