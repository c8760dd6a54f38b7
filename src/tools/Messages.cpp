#include "tools/Messages.h"

#include <cstdlib>

namespace zarv::tools {

std::string messageLanguage(const std::function<std::string(const char*)>& variable) {
    return zarv::messageLanguage(variable);
}

void chooseMessageLanguage() {
    static const bool chosen = [] {
        // English is the texts as they are: a run in it does not look for the catalogues, which
        // costs a quick command as much as its own work.
        const std::string language = messageLanguage([](const char* name) {
            const char* value = std::getenv(name);
            return value ? std::string(value) : std::string();
        });
        if (language.empty())
            return false;
        zarv::chooseMessageLanguage();
        return speaksTranslated() && bindDomain(kDomain, catalogueFolder());
    }();
    (void)chosen;
}

} // namespace zarv::tools
