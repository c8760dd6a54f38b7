/*
 * Pins how error numbers and raw bytes from the system become a Failure: a UTF-8 text plus a
 * FailureKind that callers can act on. kindOfError picks the kind, and systemFailure joins it with
 * the system's own words. The text helpers turn system or Windows-1252 bytes into UTF-8, and a
 * Result or Done hands the Failure on through Failed.
 */
#include "model/Failure.h"
#include "model/Result.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <sstream>

namespace zarv {
namespace {

TEST(FailureKind, OfTheSystemsErrorsTellsWhatADealerCanDo) {
    struct Case {
        int error;
        FailureKind kind;
    };
    // Several error numbers share one kind, and 0 or a number with no kind of its own, such as
    // EOVERFLOW, falls to Other.
    for (const Case c :
         {Case{ENOENT, FailureKind::NotFound}, Case{ENOTDIR, FailureKind::NotFound},
          Case{EACCES, FailureKind::Permission}, Case{EROFS, FailureKind::Permission},
          Case{ENOSPC, FailureKind::Full}, Case{EDQUOT, FailureKind::Full},
          Case{ENOMEM, FailureKind::Full}, Case{EBUSY, FailureKind::Busy},
          Case{EAGAIN, FailureKind::Busy}, Case{EISDIR, FailureKind::InvalidInput},
          Case{ENAMETOOLONG, FailureKind::InvalidInput}, Case{EIO, FailureKind::Damaged},
          Case{ECONNREFUSED, FailureKind::Unavailable}, Case{EPIPE, FailureKind::Unavailable},
          Case{0, FailureKind::Other}, Case{EOVERFLOW, FailureKind::Other}})
        EXPECT_EQ(kindOfError(c.error), c.kind) << std::strerror(c.error);
}

TEST(SystemFailure, SaysWhatFailedThenTheSystemsWordsWithTheirKind) {
    const Failure full = systemFailure("Cannot write /tmp/Ω/SMITH.CFG", ENOSPC);
    // The expected words come from strerror because their wording depends on the platform and
    // locale.
    EXPECT_EQ(full.text, std::string("Cannot write /tmp/Ω/SMITH.CFG: ") + std::strerror(ENOSPC));
    EXPECT_EQ(full.kind, FailureKind::Full);
    EXPECT_EQ(systemFailure("x", ENOENT).kind, FailureKind::NotFound);
}

TEST(SystemText, KeepsUtf8AndNeverHandsOnBytesThatAreNone) {
    struct Case {
        const char* name;
        std::string bytes;
        std::string utf8;
    };
    // Bad bytes are replaced one by one: the cut sequence holds the first two bytes of a
    // three-byte character, so two replacement signs come out, not one.
    const Case cases[] = {
        {"ASCII", "/home/dealer/SMITH.CFG", "/home/dealer/SMITH.CFG"},
        {"UTF-8 outside Windows-1252", "/home/日本/Ω.CFG", "/home/日本/Ω.CFG"},
        {"empty", "", ""},
        // A Latin-1 name on disk read in a UTF-8 or C locale: no character, so a sign for one.
        {"Latin-1 byte", "caf\xE9.CFG", "caf\xEF\xBF\xBD.CFG"},
        {"cut sequence", "\xE6\x97", "\xEF\xBF\xBD\xEF\xBF\xBD"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(systemText(c.bytes), c.utf8) << c.name;
    EXPECT_EQ(pathText(std::filesystem::path("/tmp/日本")), "/tmp/日本");
}

TEST(TextOf1252, GivesWhatTheConfigurationHoldsAsUtf8) {
    // Byte 0x80 is the euro sign in Windows-1252 but a control character in Latin-1, so this tells
    // the two apart.
    EXPECT_EQ(textOf1252("Caf\xE9 \x80 5"), "Café € 5");
}

TEST(Failure, TextBeforeOrAfterKeepsTheKind) {
    const Failure busy("The register is in use.", FailureKind::Busy);
    // The argument goes in front here and behind in plus. Neither changes busy itself, since the
    // second check still starts from its first text.
    EXPECT_EQ(busy.after("No invoice was made.\n"),
              Failure("No invoice was made.\nThe register is in use.", FailureKind::Busy));
    EXPECT_EQ(busy.plus(" Try again."),
              Failure("The register is in use. Try again.", FailureKind::Busy));
    std::ostringstream out;
    out << Failure("日本");
    EXPECT_EQ(out.str(), "日本");
}

TEST(Failure, IsWhatAResultGivesUnlessTold) {
    const Result<int> plain = Failed{"the price is no amount"};
    ASSERT_FALSE(plain.ok());
    EXPECT_EQ(plain.reason(), Failure("the price is no amount", FailureKind::Other));
    const Done kinded = Failed{Failure("gone", FailureKind::NotFound)};
    EXPECT_EQ(kinded.reason().kind, FailureKind::NotFound);
}

} // namespace
} // namespace zarv
