#include "tools/Messages.h"

namespace zarv::tools {

std::string messageLanguage(const std::function<std::string(const char*)>& variable) {
    return zarv::messageLanguage(variable);
}

void chooseMessageLanguage() {
    static const bool chosen = [] {
        zarv::chooseMessageLanguage();
        return speaksTranslated() && bindDomain(kDomain, catalogueFolder());
    }();
    (void)chosen;
}

} // namespace zarv::tools
