#pragma once

// The program's own words in the user's language, chosen as gettext chooses: the first of
// LC_ALL, LC_MESSAGES and LANG that is set names it, LANGUAGE may name another, and C, POSIX and
// English leave everything in English, byte for byte. Only the messages follow the choice:
// numbers, and so the quotation and every file, keep their form. The words come from glibc's
// gettext, one catalogue for each domain: the core's reasons in `kCoreDomain`, a program's own
// words in a domain of its own.

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

namespace zarv {

/// The gettext domain of the core's words: the reasons of failures made in model and persist.
inline constexpr const char* kCoreDomain = "quorvane-core";

/// The language the variables `variable` reads name for messages ("fr_CA"); empty for English.
[[nodiscard]] std::string messageLanguage(const std::function<std::string(const char*)>& variable);

/// Where the running program's catalogues are: locale/ beside it in the build tree,
/// share/locale where it is installed.
[[nodiscard]] std::filesystem::path catalogueFolder();

/// Speaks `language` ("fr_CA"; empty for English) from now on, the core's words read from the
/// catalogues in `folder`. A French speaker outside Canada reads the Canadian French. What an
/// earlier call changed in the environment is undone first.
void speak(const std::string& language, const std::filesystem::path& folder);

/// Speaks the environment's language, with the catalogues of `catalogueFolder()`; a second
/// call changes nothing.
void chooseMessageLanguage();

/// Whether the chosen language is another than English.
[[nodiscard]] bool speaksTranslated();

/// Reads the words of `domain` from the catalogues in `folder` too; false where gettext refuses.
bool bindDomain(const char* domain, const std::filesystem::path& folder);

/// `text` with %1, %2 ... replaced by `values`, in one pass: a value's own markers stay.
[[nodiscard]] std::string filled(std::string_view text,
                                 std::initializer_list<std::string_view> values);

/// Marks `english` for the catalogue and hands it on as it is: a word that stays English where
/// it is made (a file's word) and is said in the chosen language where a reason names it.
[[nodiscard]] constexpr const char* toBeSaid(const char* english) {
    return english;
}

/// The words of one gettext domain in the chosen language.
class Speaker {
public:
    explicit constexpr Speaker(const char* domain) : domain_(domain) {}

    /// `english` in the chosen language; `english` itself where there is none or no
    /// translation.
    [[nodiscard]] const char* operator()(const char* english) const;
    [[nodiscard]] std::string operator()(const std::string& english) const;
    /// `pattern` in the chosen language, filled with `values`.
    [[nodiscard]] std::string operator()(const char* pattern,
                                         std::initializer_list<std::string_view> values) const;

private:
    const char* domain_;
};

/// The core's texts in the chosen language: `said("text")`, `said("%1 is ...", {value})`.
inline constexpr Speaker said{kCoreDomain};

} // namespace zarv
