// The core's reasons in the user's language: chosen from the environment as gettext chooses,
// French from the catalogue, and English byte for byte as it always was.

#include "model/Said.h"
#include "model/Failure.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>

namespace zarv {
namespace {

// The variables come from a function passed in, so each case supplies its own map and the
// process's environment is left alone.
TEST(MessageLanguage, FollowsTheVariablesInTheirOrder) {
    struct Case {
        std::map<std::string, std::string> set;
        const char* language;
    };
    // An empty language means English. LC_ALL wins over LC_MESSAGES, and that over LANG; LANGUAGE
    // then goes first unless the locale is C, POSIX or unset. Its first entry that is not empty
    // decides, so "en_CA:fr" stays English. Encoding and modifier are cut off.
    const Case cases[] = {
        {{}, ""},
        {{{"LANG", "fr_CA.UTF-8"}}, "fr_CA"},
        {{{"LANG", "fr_FR.UTF-8@euro"}}, "fr_FR"},
        {{{"LANG", "en_CA.UTF-8"}}, ""},
        {{{"LANG", "en_CA.UTF-8"}, {"LC_MESSAGES", "fr_CA.UTF-8"}}, "fr_CA"},
        {{{"LC_MESSAGES", "fr_CA.UTF-8"}, {"LC_ALL", "en_US.UTF-8"}}, ""},
        {{{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "fr_CA:de"}}, "fr_CA"},
        {{{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", ":fr"}}, "fr"},
        {{{"LANG", "fr_CA.UTF-8"}, {"LANGUAGE", ":en"}}, ""},
        {{{"LANG", "fr_CA.UTF-8"}, {"LANGUAGE", "en_CA:fr"}}, ""},
        // In the C locale LANGUAGE is not read, as gettext and the program do.
        {{{"LC_ALL", "C.UTF-8"}, {"LANGUAGE", "fr_CA"}}, ""},
        {{{"LANG", "POSIX"}, {"LANGUAGE", "fr_CA"}}, ""},
        {{{"LANGUAGE", "fr_CA"}}, ""},
    };
    for (const Case& c : cases) {
        const std::string language = messageLanguage([&](const char* name) {
            const auto found = c.set.find(name);
            // A variable that is not set reads as empty.
            return found == c.set.end() ? std::string() : found->second;
        });
        EXPECT_EQ(language, c.language) << ::testing::PrintToString(c.set);
    }
}

TEST(Filled, FillsEachMarkerOnceWithWhatItIsGiven) {
    // The text put in for %1 is itself "%2" and must stay so: what was filled in is not searched
    // for markers again.
    EXPECT_EQ(filled("unknown command %1 (see zarv-cfg --help)", {"%2"}),
              "unknown command %2 (see zarv-cfg --help)");
    EXPECT_EQ(filled("%1 and %2, 100%", {"a", "b"}), "a and b, 100%");
    // A marker without a value is left standing.
    EXPECT_EQ(filled("%2 before %1, %3 unknown", {"a", "b"}), "b before a, %3 unknown");
}

#ifdef ZARV_CORE_CATALOGUES
/// Each test speaks the language it chooses, and leaves English behind.
class Speaking : public ::testing::Test {
protected:
    // The language is shared by the whole process, and this runs even after a failed assertion, so
    // later tests still start in English.
    void TearDown() override {
        speak("", ZARV_CORE_CATALOGUES);
        ::unsetenv("LANGUAGE");
    }
};

TEST_F(Speaking, FrenchTellsTheCoresReasonsInFrenchAndEnglishAsWritten) {
    // Built from strerror before any language is chosen, to be compared again after the switch
    // back.
    const std::string english = std::string("Cannot write SMITH.CFG: ") + std::strerror(ENOSPC);
    EXPECT_EQ(systemFailure("Cannot write SMITH.CFG", ENOSPC).text, english);
    for (const char* language : {"fr_CA", "fr_FR", "fr"}) {
        SCOPED_TRACE(language);
        speak(language, ZARV_CORE_CATALOGUES);
        EXPECT_TRUE(speaksTranslated());
        // The French pattern has a space before the colon.
        EXPECT_EQ(said("%1: %2", {"a", "b"}), "a : b");
        EXPECT_EQ(said(""), std::string()) << "not the catalogue's header";
        EXPECT_EQ(said("a text no catalogue has"), std::string("a text no catalogue has"));
    }
    speak("", ZARV_CORE_CATALOGUES);
    EXPECT_FALSE(speaksTranslated());
    EXPECT_EQ(systemFailure("Cannot write SMITH.CFG", ENOSPC).text, english);
    EXPECT_EQ(said("%1: %2", {"a", "b"}), "a: b");
}
#endif

} // namespace
} // namespace zarv
