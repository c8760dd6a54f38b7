#include "model/KindFields.h"

#include <cctype>

namespace zarv {

std::string catalogueKey(std::string_view fieldName) {
    std::string key;
    for (const char c : fieldName) {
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
    return field != nullptr ? field->key : std::string_view();
}

} // namespace detail
} // namespace zarv
