#include "dialogs/BoundField.h"

namespace zarv {

std::string messageName(std::string_view label) {
    if (!label.empty() && label.back() == ':')
        label.remove_suffix(1);
    // French labels keep a blank before their colon.
    while (!label.empty() && (label.back() == ' ' || label.back() == '\xA0'))
        label.remove_suffix(1);
    return std::string(label);
}

} // namespace zarv
