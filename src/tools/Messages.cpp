#include "tools/Messages.h"

#include <array>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <libintl.h>
#include <locale.h>

namespace zarv::tools {
namespace {

constexpr const char* kDomain = "zarv-cfg";

/// "fr_CA.UTF-8@euro" names the language fr_CA.
std::string bare(std::string name) {
    return name.substr(0, name.find_first_of(".@"));
}

/// Where the catalogues are: beside the program in the build tree, under share/locale where it
/// is installed.
std::filesystem::path catalogueFolder() {
    std::error_code unknown;
    const auto here = std::filesystem::read_symlink("/proc/self/exe", unknown).parent_path();
    if (std::filesystem::is_directory(here / "locale", unknown))
        return here / "locale";
    return here / ".." / "share" / "locale";
}

bool& translating() {
    static bool on = false;
    return on;
}

} // namespace

std::string messageLanguage(const std::function<std::string(const char*)>& variable) {
    std::string locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        locale = variable(name);
        if (!locale.empty())
            break;
    }
    const std::string chosen = bare(locale);
    if (chosen.empty() || chosen == "C" || chosen == "POSIX")
        return {};
    std::string language = chosen;
    const std::string list = variable("LANGUAGE");
    for (std::size_t from = 0; from <= list.size();) {
        const std::size_t end = std::min(list.find(':', from), list.size());
        if (end > from) {
            language = bare(list.substr(from, end - from));
            break;
        }
        from = end + 1;
    }
    if (language == "en" || language.starts_with("en_"))
        return {};
    return language;
}

void chooseMessageLanguage() {
    static const bool chosen = [] {
        const std::string language = messageLanguage([](const char* name) {
            const char* value = std::getenv(name);
            return value ? std::string(value) : std::string();
        });
        if (language.empty())
            return true;
        // Only the messages follow the locale: numbers, and so the quotation and every file,
        // keep their form. A locale that is not installed still gets its messages.
        if (::setlocale(LC_MESSAGES, "") == nullptr)
            ::setlocale(LC_MESSAGES, "C.UTF-8");
        // gettext reads the list of languages from LANGUAGE; a French speaker outside Canada
        // reads the Canadian French rather than English, as in the program.
        const std::string base = language.substr(0, language.find('_'));
        ::setenv("LANGUAGE", (language + ":" + base + "_CA").c_str(), 1);
        const std::string folder = catalogueFolder().string();
        if (::bindtextdomain(kDomain, folder.c_str()) == nullptr ||
            ::bind_textdomain_codeset(kDomain, "UTF-8") == nullptr)
            return true;
        translating() = true;
        return true;
    }();
    (void)chosen;
}

// The empty text is gettext's key of the catalogue's header.
const char* said(const char* english) {
    return translating() && *english != '\0' ? ::dgettext(kDomain, english) : english;
}

std::string said(const std::string& english) {
    return english.empty() ? english : std::string(said(english.c_str()));
}

std::string said(const char* pattern, std::initializer_list<std::string_view> values) {
    const std::string_view text = said(pattern);
    std::string filled;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::size_t n = i + 1 < text.size() ? static_cast<std::size_t>(text[i + 1] - '1') : 9;
        if (text[i] == '%' && n < values.size()) {
            filled += values.begin()[n];
            ++i;
        } else {
            filled += text[i];
        }
    }
    return filled;
}

} // namespace zarv::tools
