/*
 * Chooses the language of the program's messages and looks up their translations through gettext.
 * chooseMessageLanguage takes the language from the environment and passes it with the catalogue
 * folder to speak, which sets LANGUAGE and the message locale and binds the core domain. Speaker
 * consults gettext only while the flag behind translating is set; otherwise it answers the English
 * text it was given.
 */
#include "model/Said.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>

#include <libintl.h>
#include <locale.h>

namespace zarv {
namespace {

/// "fr_CA.UTF-8@euro" names the language fr_CA.
std::string bare(std::string name) {
    return name.substr(0, name.find_first_of(".@"));
}

bool& translating() {
    static bool on = false;
    return on;
}

/// What a choice of language changed, so that another choice starts from the program's own.
struct Before {
    bool changed = false;
    // Tells an unset LANGUAGE from an empty one, so that undoing a choice removes the variable
    // instead of leaving it empty.
    bool hadLanguage = false;
    std::string language;
    std::string messages;
};

Before& before() {
    static Before was;
    return was;
}

} // namespace

// The first of the three variables that is not empty decides alone; C or POSIX there ends the
// search before LANGUAGE is read. With LANG "fr_CA.UTF-8" and LANGUAGE ":de:fr", the empty first
// entry is skipped and the answer is "de". English answers empty, as the built-in texts need no
// catalogue.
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

std::filesystem::path catalogueFolder() {
    // With an error code these calls report failure without throwing. A program in /opt/x/bin gets
    // /opt/x/bin/locale if that is a folder, else /opt/x/bin/../share/locale, which is not
    // checked.
    std::error_code unknown;
    const auto here = std::filesystem::read_symlink("/proc/self/exe", unknown).parent_path();
    if (std::filesystem::is_directory(here / "locale", unknown))
        return here / "locale";
    return here / ".." / "share" / "locale";
}

bool bindDomain(const char* domain, const std::filesystem::path& folder) {
    return ::bindtextdomain(domain, folder.string().c_str()) != nullptr &&
           ::bind_textdomain_codeset(domain, "UTF-8") != nullptr;
}

void speak(const std::string& language, const std::filesystem::path& folder) {
    Before& was = before();
    if (was.changed) {
        if (was.hadLanguage)
            ::setenv("LANGUAGE", was.language.c_str(), 1);
        else
            ::unsetenv("LANGUAGE");
        ::setlocale(LC_MESSAGES, was.messages.c_str());
        was.changed = false;
    }
    translating() = false;
    if (language.empty())
        return;
    const char* list = std::getenv("LANGUAGE");
    const char* messages = ::setlocale(LC_MESSAGES, nullptr);
    // Copied before the calls below, which may overwrite what both pointers refer to.
    was = {true, list != nullptr, list ? list : "", messages ? messages : "C"};
    // A locale that is not installed still gets its messages.
    if (::setlocale(LC_MESSAGES, "") == nullptr)
        ::setlocale(LC_MESSAGES, "C.UTF-8");
    // gettext reads the list of languages from LANGUAGE.
    const std::string base = language.substr(0, language.find('_'));
    ::setenv("LANGUAGE", (language + ":" + base + "_CA").c_str(), 1);
    translating() = bindDomain(kCoreDomain, folder);
}

void chooseMessageLanguage() {
    // A local static is initialised once, even with several threads calling, so later calls do not
    // undo a language set through speak.
    static const bool chosen = [] {
        speak(messageLanguage([](const char* name) {
                  const char* value = std::getenv(name);
                  return value ? std::string(value) : std::string();
              }),
              catalogueFolder());
        return true;
    }();
    (void)chosen;
}

bool speaksTranslated() {
    return translating();
}

// "%2 of %1" with {"5", "3"} gives "3 of 5". A marker with no value stays as written, and inserted
// values are not searched for markers. Markers have one digit, so pass at most nine values.
std::string filled(std::string_view text, std::initializer_list<std::string_view> values) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::size_t n = i + 1 < text.size() ? static_cast<std::size_t>(text[i + 1] - '1') : 9;
        if (text[i] == '%' && n < values.size()) {
            out += values.begin()[n];
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// The empty text is gettext's key of the catalogue's header.
const char* Speaker::operator()(const char* english) const {
    return translating() && *english != '\0' ? ::dgettext(domain_, english) : english;
}

std::string Speaker::operator()(const std::string& english) const {
    return english.empty() ? english : std::string((*this)(english.c_str()));
}

// The pattern is translated before it is filled, so the catalogue's key keeps its markers and a
// translation may reorder them.
std::string Speaker::operator()(const char* pattern,
                                std::initializer_list<std::string_view> values) const {
    return filled((*this)(pattern), values);
}

} // namespace zarv
