// The invoice service through real processes: kills at every step of an issue, and many
// programs issuing at once while one of them is killed at random moments.

#include "persist/InvoiceService.h"

#include "model/Invoice.h"
#include "persist/InvoiceRegister.h"
#include "persist/Sha256.h"

#include "support/CheapIssue.h"
#include "support/Pdf.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <random>
#include <set>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace zarv {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

using test::cheapDocument;
using test::cheapRequest;
using test::shownNumber;

/// A child process's way out: it never returns into the test.
[[noreturn]] void leave(int status) {
    ::_exit(status);
}

// Paths and short cuts for the register tests. The register sits at a fixed place below the test's
// temporary folder, so a test can delete it, copy it or hand its path to a child process and still
// reach it through openService() and expectSound().
class InvoiceServiceTest : public test::IssuingTest<test::TempFolderTest> {
protected:
    // No test here makes the `data` folder beforehand, and the kill test removes it just before
    // create(), so create() is relied on to make it.
    fs::path registerPath() const { return dir_ / "data" / "invoices.sqlite"; }
    // Call this only after create() has made the register: the value is moved out right after the
    // check. A test that expects a refusal calls InvoiceService::open() itself and looks at the
    // reason.
    InvoiceService openService() const {
        auto opened = InvoiceService::open(registerPath(), options());
        EXPECT_TRUE(opened.ok()) << (opened.ok() ? "" : opened.reason().reason.text);
        return std::move(opened).value();
    }

    /// The register's rule, checked after whatever happened: numbers from 1 without a gap or
    /// repeat, each row issued with its whole document in place, and no document in the
    /// folder that shows a number other than its row's.
    void expectSound(const fs::path& folder) const {
        expectSound(registerPath(), memory(), folder);
    }
    // Takes its paths as arguments because the test with many programs keeps its register outside
    // the fixture's own folders.
    static void expectSound(const fs::path& reg, const fs::path& memory, const fs::path& folder) {
        test::expectSoundRegister(reg, memory, folder);
    }
};

// For each step of an issue, a child process kills itself on reaching that step while issuing the
// second invoice. The parent then checks the register and issues once more, which shows whether
// the killed invoice kept number 2 or gave it back.
TEST_F(InvoiceServiceTest, KillAtAnyStepLeavesNoDocumentWithANumberGivenAgain) {
    // The check near the end compares steps with >=, so it relies on the enumerators being
    // declared in the order in which an issue reaches them.
    const IssueStep steps[] = {IssueStep::Rendered, IssueStep::Staged, IssueStep::Recorded,
                               IssueStep::Placed, IssueStep::Completed};
    for (const IssueStep step : steps) {
        SCOPED_TRACE(static_cast<int>(step));
        // Every step starts from nothing. A document or register left by the step before would
        // shift the numbers expected below.
        fs::remove_all(dir_ / "data");
        fs::remove_all(dir_ / "config");
        fs::remove_all(docs_);
        fs::create_directories(docs_);
        ASSERT_TRUE(InvoiceService::create(registerPath(), 1, memory()).ok());
        {
            // The block ends the service before the fork, since an open SQLite connection must not
            // be carried into a child process.
            InvoiceService service = openService();
            ASSERT_TRUE(service.issue(cheapRequest(docs_, "Smith", "first")).ok());
        }
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            InvoiceService::Options killed = options();
            // The hook runs inside the child's own issue. SIGKILL cannot be caught, so no
            // destructor or clean-up runs after it, much as in a power cut for this one program.
            killed.step = [step](IssueStep reached) {
                if (reached == step)
                    ::raise(SIGKILL);
            };
            auto service = InvoiceService::open(registerPath(), killed);
            if (service.ok())
                (void)service->issue(cheapRequest(docs_, "Jones", "killed"));
            // Reached only when the register did not open or the issue ended without meeting the
            // step. Leaving with a plain status makes the WIFSIGNALED check in the parent fail,
            // and the child never runs on into the parent's checks.
            leave(3);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child was to be killed, status " << status;

        // Checked before this test opens the service again, and once more after the next issue.
        expectSound(docs_);
        // The next invoice takes the next number the register holds, never one on a file.
        InvoiceService service = openService();
        const auto next = service.issue(cheapRequest(docs_, "Brown", "next"));
        ASSERT_TRUE(next.ok()) << next.reason().reason;
        const bool killedKept = fs::exists(docs_ / "killed.PDF");
        // Killed at Staged, the second invoice was not recorded, so number 2 is free and the next
        // invoice takes it. Killed at Placed, killed.PDF holds number 2 and the next is 3.
        EXPECT_EQ(next->number, killedKept ? 3 : 2);
        // The turning point is Recorded. A child killed there has not yet reported Placed, yet its
        // document must be in the folder by now, so one of the calls since the kill has to have
        // finished it from the register.
        EXPECT_EQ(killedKept, step >= IssueStep::Recorded)
            << "a recorded document is finished, an unrecorded one never appears";
        expectSound(docs_);
    }
}

// Eight programs issuing at once while a ninth kills one of them at a random moment, round
// after round. The register lives in memory where it can, so that the rounds are many.
TEST_F(InvoiceServiceTest, ProgramsIssuingWhileOneIsKilledKeepTheRegisterSound) {
    // One round asks for 8 x 25 = 200 invoices, less those the killed program did not get to.
    constexpr int kPrograms = 8;
    constexpr int kEach = 25;
    constexpr int kRounds = 200;
    // The test folder's own name is reused below /dev/shm to keep runs apart. That place is
    // outside dir_, so it is removed by hand at the end.
    const fs::path base =
        fs::is_directory("/dev/shm") ? fs::path("/dev/shm") / dir_.filename() : dir_ / "soak";
    // A fixed seed gives the same delays and victims in each run. What the programs are doing when
    // the kill lands still depends on the scheduler.
    std::mt19937 random(20261222);
    int killedAfterRecord = 0;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // A new register for each round, so numbering starts at 1 again and a failure belongs to
        // the round named in the trace.
        fs::remove_all(base);
        const fs::path folder = base / "docs";
        fs::create_directories(folder);
        const fs::path reg = base / "invoices.sqlite";
        ASSERT_TRUE(InvoiceService::create(reg, 1, base / "registers").ok());
        std::vector<pid_t> children;
        for (int p = 0; p < kPrograms; ++p) {
            // The parent has no register open at this point, so each child opens its own
            // connection after the fork.
            const pid_t pid = ::fork();
            ASSERT_GE(pid, 0);
            if (pid == 0) {
                auto service = InvoiceService::open(reg, test::serviceOptions(base / "registers"));
                // The exit status tells the parent what went wrong: 2 for a register that did not
                // open, 1 for a failed issue, 0 when all 25 invoices were issued.
                if (!service.ok())
                    leave(2);
                for (int i = 0; i < kEach; ++i) {
                    // The stem joins program and turn, such as "p3-7", so no two issues of a round
                    // want the same file and none is refused because a file exists.
                    const std::string stem = "p" + std::to_string(p) + "-" + std::to_string(i);
                    if (!service->issue(cheapRequest(folder, "Program " + std::to_string(p), stem))
                             .ok())
                        leave(1);
                }
                leave(0);
            }
            children.push_back(pid);
        }
        // Waits between 0 and 119,999 microseconds, so the kill may land while programs are still
        // opening the register, in the middle of an issue, or after the victim has finished.
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 120000));
        // A victim that has already finished has not been waited for yet, so its process id cannot
        // have passed to another process and the signal reaches nobody else.
        const pid_t victim = children[random() % kPrograms];
        ::kill(victim, SIGKILL);
        for (const pid_t pid : children) {
            int status = -1;
            ASSERT_EQ(::waitpid(pid, &status, 0), pid);
            // The victim may have been killed or may have ended first, so its status is not
            // judged. The other seven must have issued all their invoices although one program
            // died beside them, perhaps holding a lock.
            if (pid != victim) {
                EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
            }
        }
        {
            // Opened directly as a register, ahead of expectSound(), to count the rows left
            // pending by the kill. The block closes it again before the next round deletes the
            // files and forks.
            auto reg2 = InvoiceRegister::open(reg);
            ASSERT_TRUE(reg2.ok());
            const auto left = reg2->pending();
            ASSERT_TRUE(left.ok());
            killedAfterRecord += static_cast<int>(left->size());
        }
        expectSound(reg, base / "registers", folder);
        // A fatal failure inside expectSound() returns only from that helper, so the loop has to
        // ask for itself whether to stop.
        if (HasFailure())
            break;
    }
    // Needed because the base folder may lie in /dev/shm, out of reach of the test folder's own
    // clean-up.
    fs::remove_all(base);
    // Shows in the test report how often a kill fell between recording an invoice and finishing
    // it. A total near 0 would mean the rounds hardly touched that stretch.
    RecordProperty("killed_after_record", killedAfterRecord);
}

// Opening and creating are kept apart: open() on an empty place reports NoRegister, and create()
// on an existing register refuses.
TEST_F(InvoiceServiceTest, RegisterIsMadeOnlyOnPurposeAndAFileThereIsNeverTakenOver) {
    const auto none = InvoiceService::open(registerPath(), options());
    ASSERT_FALSE(none.ok());
    EXPECT_EQ(none.reason().kind, OpenFailure::Kind::NoRegister);
    // The refused open must not leave an empty file behind, which a later create() would meet as a
    // file already there.
    EXPECT_FALSE(fs::exists(registerPath()));

    ASSERT_TRUE(InvoiceService::create(registerPath(), 1000, memory()).ok());
    // Asks for a start at 1 on purpose. If this call had touched the register, the first invoice
    // below would not get number 1000.
    const auto again = InvoiceService::create(registerPath(), 1, memory());
    ASSERT_FALSE(again.ok());
    EXPECT_THAT(again.reason().text, HasSubstr("already"));
    InvoiceService service = openService();
    const auto first = service.issue(cheapRequest(docs_, "Smith", "a"));
    ASSERT_TRUE(first.ok());
    EXPECT_EQ(first->number, 1000) << "a shop goes on from its paper numbering";
}

// Eight programs making the register at once end with one register, every one of them told
// plainly whether it made it, and none told it is not an invoice register.
TEST_F(InvoiceServiceTest, ProgramsMakingTheRegisterAtOnceEndWithOne) {
    // Eight processes race through create() on the same path. Each turns what it was told into an
    // exit status: 0 it made the register, 1 it was told one is already there, 2 it was refused
    // for some other reason, 3 the register did not open afterwards.
    std::vector<pid_t> children;
    for (int p = 0; p < 8; ++p) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            const Done made = InvoiceService::create(registerPath(), 1, memory());
            if (!made.ok() && made.reason().text.find("already") == std::string::npos)
                leave(2);
            // A program that lost the race opens the register straight after its refusal, so a
            // file that became visible before it was complete would show up here as status 3.
            auto opened = InvoiceRegister::open(registerPath());
            leave(opened.ok() ? (made.ok() ? 0 : 1) : 3);
        }
        children.push_back(pid);
    }
    int makers = 0;
    for (const pid_t pid : children) {
        int status = -1;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status));
        // Only 0 and 1 are good endings; this catches 2 and 3.
        EXPECT_LE(WEXITSTATUS(status), 1);
        makers += WEXITSTATUS(status) == 0 ? 1 : 0;
    }
    // Two makers would mean that one had replaced the other's register, and none that all were
    // refused.
    EXPECT_EQ(makers, 1);
}

// The register is lost, made anew or put back from an old copy behind the service's back. Each
// time open() has to notice, from what the memory folder holds about earlier issues, and say
// enough for the dealer to find the right file.
TEST_F(InvoiceServiceTest, LostSwappedOrOlderRegisterIsRefusedNamingItsLastNumberAndBackups) {
    ASSERT_TRUE(InvoiceService::create(registerPath(), 1, memory()).ok());
    {
        // The block ends the service, so the plain file copy below is taken while nobody has the
        // register open.
        InvoiceService service = openService();
        for (const char* stem : {"a", "b", "c"})
            ASSERT_TRUE(service.issue(cheapRequest(docs_, stem, stem)).ok());
    }
    const fs::path kept = dir_ / "kept.sqlite";
    // This copy holds invoices 1 to 3. The fourth, issued next, makes it one behind what this
    // machine has issued.
    fs::copy_file(registerPath(), kept);
    {
        InvoiceService service = openService();
        ASSERT_TRUE(service.issue(cheapRequest(docs_, "d", "d")).ok());
    }
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas below cannot capture and get their paths as
        // arguments.
        void (*make)(const fs::path& reg, const fs::path& kept, const fs::path& memory);
        const char* says;
    };
    const Case cases[] = {
        {"lost", [](const fs::path& reg, const fs::path&, const fs::path&) { fs::remove(reg); },
         "is missing"},
        {"made again",
         [](const fs::path& reg, const fs::path&, const fs::path&) {
             fs::remove(reg);
             // Made without the service and without naming the memory folder, which therefore
             // still describes the register that was removed.
             ASSERT_TRUE(InvoiceRegister::create(reg).ok());
         },
         "is not the one this machine issued from"},
        {"an older copy",
         [](const fs::path& reg, const fs::path& old, const fs::path&) {
             // Removed first because copy_file() without options fails when the target exists.
             fs::remove(reg);
             fs::copy_file(old, reg);
         },
         "is older than the one"},
    };
    // The good register with all four invoices, put back after each case so that the next one
    // starts from the same state.
    const fs::path current = dir_ / "current.sqlite";
    fs::copy_file(registerPath(), current);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.make(registerPath(), kept, memory());
        const auto opened = InvoiceService::open(registerPath(), options());
        ASSERT_FALSE(opened.ok());
        // Refused, not NoRegister: a machine that has issued before must not be offered a fresh
        // register when its own is gone. The test above gets NoRegister for a place where none was
        // ever made.
        EXPECT_EQ(opened.reason().kind, OpenFailure::Kind::Refused);
        EXPECT_THAT(opened.reason().reason.text, HasSubstr(c.says));
        EXPECT_THAT(opened.reason().reason.text, HasSubstr(registerPath().string()));
        // Four invoices were issued, so 4 is the last number in all three cases, also where the
        // file at hand is gone, empty or stops at 3.
        EXPECT_THAT(opened.reason().reason.text, HasSubstr("Invoice No. 000004 was the last"));
        EXPECT_THAT(opened.reason().reason.text, HasSubstr(backupFolder(registerPath()).string()));
        // In the first case there is nothing to remove, which fs::remove() reports without an
        // error.
        fs::remove(registerPath());
        fs::copy_file(current, registerPath());
    }
}

// A file that is already there stops the issue before a number is used, unless the request's
// mayReplace says yes for that very path.
TEST_F(InvoiceServiceTest, AnExistingFileIsNeverReplacedUnlessAllowed) {
    ASSERT_TRUE(InvoiceService::create(registerPath(), 1, memory()).ok());
    InvoiceService service = openService();
    // The temporary stream closes at the end of the statement, so the text is on file before the
    // issue looks.
    std::ofstream(docs_ / "same.PDF") << "the dealer's own file";
    auto request = cheapRequest(docs_, "Smith", "same");
    const auto refused = service.issue(request);
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.reason().kind, IssueFailure::Kind::FileExists);
    EXPECT_EQ(refused.reason().file, docs_ / "same.PDF");
    EXPECT_EQ(readText(docs_ / "same.PDF"), "the dealer's own file");

    // Says yes to this one path only, so a question about another file would still end in a
    // refusal.
    request.mayReplace = [&](const fs::path& file) { return file == docs_ / "same.PDF"; };
    const auto replaced = service.issue(request);
    ASSERT_TRUE(replaced.ok()) << replaced.reason().reason;
    EXPECT_EQ(replaced->number, 1) << "the refusal used no number";
    // The number is read from the document itself, which shows that the dealer's file was really
    // replaced and by the invoice the service reported.
    EXPECT_EQ(shownNumber(readText(docs_ / "same.PDF")), 1);
}

// Two failures, one while rendering and one while writing to a folder that does not exist, are
// followed by a good issue. That one has to get number 1.
TEST_F(InvoiceServiceTest, DocumentThatCannotBeMadeOrPlacedUsesNoNumber) {
    ASSERT_TRUE(InvoiceService::create(registerPath(), 1, memory()).ok());
    InvoiceService service = openService();
    auto failing = cheapRequest(docs_, "Smith", "a");
    // Stands in for a document that cannot be rendered. Its reason must reach the caller word for
    // word.
    failing.render = [](std::int64_t) -> Result<std::string> { return Failed{"no fonts"}; };
    const auto unrendered = service.issue(failing);
    ASSERT_FALSE(unrendered.ok());
    EXPECT_EQ(unrendered.reason().reason.text, "no fonts");

    auto elsewhere = cheapRequest(dir_ / "no-such-folder", "Smith", "a");
    const auto unplaced = service.issue(elsewhere);
    ASSERT_FALSE(unplaced.ok());
    EXPECT_EQ(unplaced.reason().kind, IssueFailure::Kind::NotIssued);
    EXPECT_THAT(unplaced.reason().reason.text, HasSubstr("cannot be written"));

    // Uses stem "a" again, as the failed render did. Had that attempt left a file, this issue
    // would be refused.
    const auto issued = service.issue(cheapRequest(docs_, "Smith", "a"));
    ASSERT_TRUE(issued.ok());
    EXPECT_EQ(issued->number, 1);
}

/// The latest backup in `folder`, or an empty path.
fs::path latestBackup(const fs::path& folder) {
    // The names sort by date and then by zero-padded numbers, so the last name in the set is the
    // latest copy: 2026-11-30 comes after 2026-11-01, and INV000002 after INV000001 on the same
    // day.
    std::set<fs::path> names;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".sqlite")
            names.insert(entry.path());
    return names.empty() ? fs::path() : *names.rbegin();
}

/// The next numbers of both series that the register at `place` would give.
std::pair<std::int64_t, std::int64_t> nextNumbers(const fs::path& place) {
    auto opened = InvoiceRegister::open(place);
    EXPECT_TRUE(opened.ok()) << place << ": " << (opened.ok() ? "" : opened.reason().text);
    // The failure is already reported; returning here keeps the lines below from using a register
    // that did not open. No real register gives {0, 0} here, as the tests start numbering at 1.
    if (!opened.ok())
        return {0, 0};
    // Every register whose numbers are read is also checked for damage, so callers that compare
    // numbers get the check as well.
    const auto problems = opened->check();
    EXPECT_TRUE(problems.ok() && problems->empty()) << place << " is damaged";
    return {*opened->nextNumber(Series::Invoice), *opened->nextNumber(Series::CreditNote)};
}

// Follows one day's copy from the first issue, through thinning out the old copies, to everything
// added later on the same day.
TEST_F(InvoiceServiceTest, TheDaysFirstIssueCopiesTheRegisterAndLaterOnesAreAddedToTheCopy) {
    ASSERT_TRUE(InvoiceService::create(registerPath(), 1, memory()).ok());
    const fs::path backups = backupFolder(registerPath());
    fs::create_directories(backups);
    // Backups of earlier days: the last 30 and the first of each month stay.
    std::vector<std::string> old = {"invoices-2026-10-01-INV000001-CN000000.sqlite",
                                    "invoices-2026-10-15-INV000002-CN000000.sqlite"};
    // Adds the 30 days of November after the two October names, so old[2] is 1 November. The zero
    // keeps days below 10 in sorting order.
    for (int day = 1; day <= 30; ++day)
        old.push_back("invoices-2026-11-" + std::string(day < 10 ? "0" : "") + std::to_string(day) +
                      "-INV000003-CN000000.sqlite");
    // The contents are no register at all, so what stays and what goes can only be decided by the
    // names.
    for (const std::string& name : old)
        std::ofstream(backups / name) << "old";
    auto opened = InvoiceService::open(registerPath(), options(true));
    ASSERT_TRUE(opened.ok());
    ASSERT_TRUE(opened->issue(cheapRequest(docs_, "Smith", "0")).ok());
    const fs::path today = latestBackup(backups);
    // The name carries the date and the last invoice number at the time the copy was made, here 1.
    EXPECT_THAT(today.filename().string(), HasSubstr("-" + localDate() + "-INV000001-"));
    // 1 October stays as the first of its month although more than 30 later copies exist. 15
    // October is neither a first nor among the last 30, so it goes. 1 November stays.
    EXPECT_TRUE(fs::exists(backups / old[0]));
    EXPECT_FALSE(fs::exists(backups / old[1]));
    EXPECT_TRUE(fs::exists(backups / old[2]));

    // Later issues, a credit note and the shop's details go into the same copy.
    for (int i = 1; i < 5; ++i)
        ASSERT_TRUE(opened->issue(cheapRequest(docs_, "Smith", std::to_string(i))).ok());
    // The shop's details are changed through the store and not by an issue, yet they have to reach
    // the day's copy too.
    ASSERT_TRUE(opened->store().setShopValues({{"name", "Velmoria Computers"}}).ok());
    DocumentRequest credit = cheapRequest(docs_, "Smith", "CN");
    credit.entry.series = Series::CreditNote;
    // Credits invoice 2, one of the five issued above. The credit note takes its number from its
    // own series.
    credit.entry.credits = 2;
    credit.entry.reason = "Returned";
    const auto credited = opened->issue(credit);
    ASSERT_TRUE(credited.ok()) << credited.reason().reason;
    EXPECT_TRUE(credited->warning.empty()) << credited->warning;
    // The copy keeps its first name, with INV000001 in it, although it now holds five invoices. A
    // new name would mean a second file.
    EXPECT_EQ(latestBackup(backups), today) << "no second copy made the same day";
    // Five invoices make 6 the next number, and one credit note makes 2 the next in its series.
    EXPECT_EQ(nextNumbers(today), std::make_pair(std::int64_t{6}, std::int64_t{2}));
    auto copy = InvoiceRegister::open(today);
    ASSERT_TRUE(copy.ok());
    EXPECT_EQ(copy->shopValues()->at("name"), "Velmoria Computers");
    const auto kept = copy->find(Series::Invoice, 5);
    ASSERT_TRUE(kept.ok() && kept->has_value());
    // The copy must also learn that the invoice was completed. A copy that took only the recording
    // of it would still show it as pending.
    EXPECT_FALSE((*kept)->pending);
    // Customer and file stem can be left empty here, as they have no part in the configuration
    // being compared.
    EXPECT_EQ((*kept)->configuration, cheapRequest(docs_, "", "").entry.configuration);
}

// Plants a file that looks like today's copy but cannot be used: once plain rubbish, once a sound
// backup of a different register. The issue must still succeed, leave that file alone and make a
// proper copy beside it.
TEST_F(InvoiceServiceTest, ADaysCopyThatCannotBeBroughtUpIsLeftAndANewOneMade) {
    ASSERT_TRUE(InvoiceService::create(registerPath(), 1, memory()).ok());
    const fs::path backups = backupFolder(registerPath());
    fs::create_directories(backups);
    const fs::path other = dir_ / "other" / "invoices.sqlite";
    ASSERT_TRUE(InvoiceRegister::create(other).ok());
    const struct Case {
        const char* what;
        // A std::function because the second case captures `other`, which a plain function pointer
        // could not hold.
        std::function<void(const fs::path&)> make;
    } cases[] = {
        {"damaged", [](const fs::path& at) { std::ofstream(at) << std::string(8192, 'x'); }},
        {"another register's",
         [&](const fs::path& at) { ASSERT_TRUE(InvoiceRegister::open(other)->backupTo(at).ok()); }},
    };
    auto opened = InvoiceService::open(registerPath(), options(true));
    ASSERT_TRUE(opened.ok());
    int issued = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Named as the day's copy would be, after every number so far.
        const fs::path planted = backups / ("invoices-" + localDate() + "-INV" +
                                            invoiceNumberText(issued + 100) + "-CN000000.sqlite");
        // The planted names carry 000100 and then 000101, so they sort after any copy named for
        // the one or two real invoices and are the latest in the folder.
        c.make(planted);
        const auto before = readBytes(planted);
        ASSERT_TRUE(opened->issue(cheapRequest(docs_, "Smith", std::to_string(++issued))).ok());
        EXPECT_EQ(readBytes(planted), before) << "left as it was";
        // Must go before latestBackup() is asked, which would otherwise find the planted file by
        // its higher number.
        fs::remove(planted);
        // After the first issue the new copy gives 2 as the next number, after the second 3.
        EXPECT_EQ(nextNumbers(latestBackup(backups)).first, issued + 1);
    }
}

// Programs of one issue each, killed or failed at each system call of the issue and its
// backup in turn: the register stays sound, every copy in the backups folder stays a whole
// register never ahead of it, and the next issue brings the day's copy up to all it holds.
TEST_F(InvoiceServiceTest, KillOrFaultAtAnySystemCallLeavesEveryBackupWholeAndTheNextCatchesUp) {
    // Without strace no fault can be injected, so the test is skipped and not counted as passed.
    if (std::system("command -v strace >/dev/null") != 0)
        GTEST_SKIP() << "strace is not installed";
    ASSERT_TRUE(InvoiceService::create(registerPath(), 1, memory()).ok());
    const fs::path backups = backupFolder(registerPath());
    // Builds the shell command for one issue in a process of its own. Paths are quoted but the
    // stem is not, so stems must be plain words. Standard output is left for the caller to send
    // away.
    const auto program = [&](const std::string& stem) {
        return std::string(ZARV_ISSUE_ONCE) + " " + test::quoted(registerPath()) + " " +
               test::quoted(memory()) + " " + test::quoted(docs_) + " " + stem + " 2>/dev/null";
    };
    // With the day's copy already there, the runs below go through adding to it and not through
    // the first full copy.
    ASSERT_EQ(std::system((program("first") + " >/dev/null").c_str()), 0)
        << "the day's copy is made";
    /// How many times one issue makes the system call `name`.
    const auto callsMade = [&](const std::string& name) {
        // Strace writes one line for each call, starting with the call's name and a bracket, and
        // grep counts those lines, so other output of the program does not matter. The counting
        // run is a real issue and uses up a number.
        const std::string counted =
            test::commandOutput("strace -o /dev/stdout -e trace=" + name + " " +
                                program("counted-" + name) + " | grep -c '^" + name + "('");
        return counted.empty() ? 0 : std::stoi(counted);
    };
    // Every call that writes or syncs, and one in a few of those that open and lock.
    const struct {
        const char* name;
        // The step between the calls that are hit: with 2 it is the 1st, 3rd, 5th and so on, with
        // 4 the 1st, 5th, 9th.
        int every;
    } calls[] = {{"fdatasync", 1}, {"fsync", 1},  {"pwrite64", 1}, {"unlink", 1},
                 {"rename", 1},    {"linkat", 1}, {"openat", 2},   {"fcntl", 4}};
    int run = 0;
    for (const auto& call : calls) {
        const int made = callsMade(call.name);
        // With a count of 0 the loops below would not run once, and the test would pass without
        // having tried this call.
        EXPECT_GT(made, 0) << call.name;
        // The first kills the program at the chosen call. The second lets it live but makes the
        // call fail with an input/output error, so its own error handling runs.
        for (const char* fault : {"signal=SIGKILL", "error=EIO"}) {
            for (int when = 1; when <= made; when += call.every) {
                SCOPED_TRACE(std::string(call.name) + " " + fault + " at " + std::to_string(when));
                // Each run has a new stem, run1, run2 and so on, so that a document left by an
                // earlier run does not get the issue refused.
                const std::string command =
                    "strace -o /dev/null -e inject=" + std::string(call.name) + ":" + fault +
                    ":when=" + std::to_string(when) + " " + program("run" + std::to_string(++run)) +
                    " >/dev/null";
                // Killed or failed, the run's own status says nothing; only a shell that
                // never started would.
                ASSERT_NE(std::system(command.c_str()), -1) << command;
                expectSound(docs_);
                // The upper limit for the copies: one may lag behind after a fault, but a copy
                // that is ahead would hold an invoice the register does not know.
                const std::int64_t invoices = nextNumbers(registerPath()).first;
                for (const auto& entry : fs::directory_iterator(backups)) {
                    if (entry.path().extension() != ".sqlite")
                        continue;
                    EXPECT_LE(nextNumbers(entry.path()).first, invoices) << entry.path();
                }
                // All runs share one register, so after a failure the later ones would only report
                // the same damage again.
                if (HasFailure())
                    return;
            }
        }
    }
    // One undisturbed issue after all the faults. Both series must then match between the newest
    // copy and the register.
    ASSERT_EQ(std::system((program("last") + " >/dev/null").c_str()), 0);
    EXPECT_EQ(nextNumbers(latestBackup(backups)), nextNumbers(registerPath()))
        << "the day's copy holds every invoice, those of killed programs too";
}

} // namespace
} // namespace zarv
