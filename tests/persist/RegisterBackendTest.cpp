// The same register tests against each database the invoice service can keep its register in:
// the SQLite file and a PostgreSQL database, through real processes where it matters.
#include "persist/InvoiceService.h"

#include "model/Invoice.h"
#include "persist/PgConnection.h"
#include "persist/Sha256.h"

#include "support/CheapIssue.h"
#include "support/RegisterBackends.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <csignal>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace zarv {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using ::testing::HasSubstr;

using test::cheapDocument;
using test::cheapRequest;
using test::shownNumber;

using test::Backend;
using test::Held;
using test::Kind;

// Each test runs once for each database kind named in the instantiations at the end. Seats and
// programs are child processes made with fork(); they open the register for themselves and leave
// by _exit(), so a child never returns into the test or runs the fixture's teardown.
class RegisterBackendTest : public test::IssuingTest<test::RegisterPlaceTest> {
protected:
    // Must come before openService(), because opening a place that has no register fails and does
    // not make one.
    void create(std::int64_t first = 1) { makeRegister(place(), first); }
    // A failed open is recorded as a test failure and gives an empty optional, so callers assert
    // has_value() before using the service.
    std::optional<InvoiceService> openService() const {
        auto opened = InvoiceService::open(backend_->place(), options());
        EXPECT_TRUE(opened.ok()) << (opened.ok() ? "" : opened.reason().reason.text);
        if (!opened.ok())
            return std::nullopt;
        return std::move(*opened);
    }

    /// Numbers from `first` without a gap or repeat, every document whole in its place.
    void expectSound(std::int64_t first = 1) const {
        test::expectSoundRegister(backend_->place(), memory(), docs_, first);
    }

    /// A seat, in a child process, that issues until the register has given `target`
    /// numbers, opening the register again whenever it loses it. Exits 0 when done.
    pid_t startSeat(const std::string& name, std::int64_t target) {
        // Only the parent returns from this function. The child stays in the loop below and ends
        // with 0 at the target, or with 1 when the 120 seconds have run out.
        const pid_t pid = ::fork();
        if (pid != 0)
            return pid;
        const auto deadline = std::chrono::steady_clock::now() + 120s;
        // Counts attempts, not invoices, and is kept across reopenings. If seat3-4 fails, the next
        // stem is seat3-5, so a seat does not reuse the file name of an issue that was broken off.
        int made = 0;
        while (std::chrono::steady_clock::now() < deadline) {
            // Opened afresh on each pass, since the service of the pass before has failed. A place
            // that cannot be opened, as while the server is down, is tried again after 50 ms.
            auto service = InvoiceService::open(backend_->place(), options());
            if (!service.ok()) {
                std::this_thread::sleep_for(50ms);
                continue;
            }
            while (true) {
                const std::string stem = name + "-" + std::to_string(made++);
                const auto issued = service->issue(cheapRequest(docs_, name, stem));
                if (!issued.ok())
                    break;
                // Not an equality, because another seat may take the target number itself. With
                // eight undisturbed seats and a target of 200, each stops at its first number from
                // 200 up, and the series ends at 207.
                if (issued->number >= target)
                    ::_exit(0);
            }
        }
        ::_exit(1);
    }

    // Returns false only when not waiting and the child still runs. True means the child has been
    // reaped, so its pid must be dropped and not waited for or killed again. An exit other than 0
    // is recorded as a failure but still counts as finished.
    static bool finished(pid_t pid, bool wait) {
        int status = 0;
        const pid_t done = ::waitpid(pid, &status, wait ? 0 : WNOHANG);
        if (done == 0)
            return false;
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
        return true;
    }
};

TEST_P(RegisterBackendTest, IssuesFromTheFirstNumberAndKeepsEveryField) {
    create(1001);
    {
        auto service = openService();
        ASSERT_TRUE(service.has_value());
        // The middle name is UTF-8 beyond ASCII, and must survive both in the row and in the file
        // name made from it.
        for (const char* customer : {"Smith", "\xC5\x81ukasz Kowalski", "Brown"}) {
            const auto issued = service->issue(cheapRequest(docs_, customer, customer));
            ASSERT_TRUE(issued.ok()) << issued.reason().reason;
        }
        // Three invoices from 1001 took 1001 to 1003, so 1004 is next.
        EXPECT_EQ(*service->store().nextNumber(Series::Invoice), 1004);
        const auto identity = service->store().identity();
        ASSERT_TRUE(identity.ok());
        EXPECT_EQ(identity->id.size(), 32U);
        EXPECT_EQ(identity->firstInvoice, 1001);
    }
    // The first service is closed by now, so what follows is read from the register and not from
    // anything that service held.
    auto later = openService();
    ASSERT_TRUE(later.has_value());
    const auto all = later->store().list(Series::Invoice);
    ASSERT_TRUE(all.ok());
    ASSERT_EQ(all->size(), 3U);
    EXPECT_EQ((*all)[1].customer, "\xC5\x81ukasz Kowalski");
    EXPECT_TRUE((*all)[1].configuration.empty()) << "the list leaves the bytes out";
    EXPECT_THAT((*all)[1].issued,
                ::testing::MatchesRegex("2[0-9]{3}-[0-9]{2}-[0-9]{2}T[0-9:]{8}Z"));
    const auto found = later->store().find(Series::Invoice, 1002);
    ASSERT_TRUE(found.ok() && found->has_value());
    EXPECT_EQ((*found)->address, "1 Main St\nSpringfield");
    EXPECT_EQ((*found)->terms, "Net 30");
    EXPECT_EQ((*found)->totalCents, 12345);
    // The zero byte in the middle would cut the value short if it were handled as text.
    EXPECT_EQ((*found)->configuration, (std::vector<std::uint8_t>{0x01, 0x00, 0xFF, 0x7F}));
    EXPECT_EQ((*found)->file, (docs_ / "\xC5\x81ukasz Kowalski.PDF").string());
    const auto made = later->store().madeFrom({0x01, 0x00, 0xFF, 0x7F});
    ASSERT_TRUE(made.ok() && made->has_value());
    // Invoice 1002 was made from the same bytes, as checked above, so the newest match is the one
    // given.
    EXPECT_EQ((*made)->number, 1003);
    expectSound(1001);
}

TEST_P(RegisterBackendTest, CreditNotesHaveTheirOwnSeriesAndCreditOnce) {
    create();
    auto service = openService();
    ASSERT_TRUE(service.has_value());
    for (const char* stem : {"a", "b"})
        ASSERT_TRUE(service->issue(cheapRequest(docs_, "Smith", stem)).ok());
    // Prepares the entry that credits invoice 2. The credit note gets its number when this entry
    // is issued below.
    auto credit = service->creditEntry(2, "2026-12-23", "returned");
    ASSERT_TRUE(credit.ok()) << credit.reason();
    DocumentRequest request = cheapRequest(docs_, "Smith", "credit");
    request.entry = *credit;
    const auto issued = service->issue(request);
    ASSERT_TRUE(issued.ok()) << issued.reason().reason;
    EXPECT_EQ(issued->number, 1);
    const auto invoices = service->store().list(Series::Invoice);
    ASSERT_TRUE(invoices.ok());
    EXPECT_EQ((*invoices)[0].creditedBy, 0);
    // Holds the number of the credit note, here 1 in its own series; 0 means not credited.
    EXPECT_EQ((*invoices)[1].creditedBy, 1);
    const auto notes = service->store().list(Series::CreditNote);
    ASSERT_TRUE(notes.ok());
    ASSERT_EQ(notes->size(), 1U);
    EXPECT_EQ((*notes)[0].credits, 2);
    EXPECT_EQ((*notes)[0].totalCents, -12345);
    // Refused while the entry is being prepared, before a second note could take a number.
    EXPECT_FALSE(service->creditEntry(2, "2026-12-23", "twice").ok());
}

TEST_P(RegisterBackendTest, IssuedInvoiceIsNeverChangedOrDeletedByAnyProgram) {
    create();
    {
        auto service = openService();
        ASSERT_TRUE(service.has_value());
        ASSERT_TRUE(service->issue(cheapRequest(docs_, "Smith", "a")).ok());
    }
    // The backend reports whether its changes took hold, and expectSound() then checks the rows
    // and documents for itself.
    EXPECT_FALSE(backend_->tamperedWith());
    expectSound();
}

TEST_P(RegisterBackendTest, ShopDetailsAreKeptWithTheRegister) {
    create();
    const std::map<std::string, std::string> details = {{"name", "Kowalski & S\xC3\xB3n"},
                                                        {"phone", "555-0100"}};
    {
        auto service = openService();
        ASSERT_TRUE(service.has_value());
        ASSERT_TRUE(service->store().setShopValues(details).ok());
    }
    auto later = openService();
    ASSERT_TRUE(later.has_value());
    const auto kept = later->store().shopValues();
    ASSERT_TRUE(kept.ok());
    // The maps are compared whole, so a missing, altered or additional detail fails the test.
    EXPECT_EQ(*kept, details);
}

TEST_P(RegisterBackendTest, KillAtAnyStepLeavesNoDocumentWithANumberGivenAgain) {
    create();
    {
        // This service is closed before the first fork. An SQLite connection must not be carried
        // into a child process, so each child opens its own.
        auto service = openService();
        ASSERT_TRUE(service.has_value());
        ASSERT_TRUE(service->issue(cheapRequest(docs_, "Smith", "first")).ok());
    }
    // Counts the killed issues whose number stands. Recorded, Placed and Completed make 3, which
    // take the numbers 2, 3 and 4 after the first invoice, so the last issue must get 5.
    int kept = 0;
    for (const IssueStep step : {IssueStep::Rendered, IssueStep::Staged, IssueStep::Recorded,
                                 IssueStep::Placed, IssueStep::Completed}) {
        SCOPED_TRACE(static_cast<int>(step));
        const std::string stem = "killed-" + std::to_string(static_cast<int>(step));
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            InvoiceService::Options killed = options();
            // The child kills itself from inside the issue at exactly the step under test. SIGKILL
            // cannot be caught, so no destructor or rollback of the program's own gets to run.
            killed.step = [step](IssueStep reached) {
                if (reached == step)
                    ::raise(SIGKILL);
            };
            auto service = InvoiceService::open(backend_->place(), killed);
            if (service.ok())
                (void)service->issue(cheapRequest(docs_, "Jones", stem));
            ::_exit(3);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // If the step is not reached, the child goes on to exit with 3, and the test stops here
        // instead of passing without a kill.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child was to be killed, status " << status;
        // Must come before the look for the document. Nothing else runs after the kill, so it is
        // here that an issue left at Recorded is finished and its document appears.
        expectSound();
        const bool killedKept = fs::exists(docs_ / (stem + ".PDF"));
        // Depends on the steps of IssueStep being declared in the order they are reached.
        EXPECT_EQ(killedKept, step >= IssueStep::Recorded)
            << "a recorded document is finished, an unrecorded one never appears";
        kept += killedKept ? 1 : 0;
    }
    auto service = openService();
    ASSERT_TRUE(service.has_value());
    const auto next = service->issue(cheapRequest(docs_, "Brown", "next"));
    ASSERT_TRUE(next.ok()) << next.reason().reason;
    EXPECT_EQ(next->number, 2 + kept);
    expectSound();
}

// Eight programs issuing at the same moment: between them every number from 1 up is used
// exactly once, and every document is its row's.
TEST_P(RegisterBackendTest, EightProgramsIssuingTwentyFiveEachGiveExactlyOneToTwoHundred) {
    constexpr int kPrograms = 8;
    constexpr int kEach = 25;
    create();
    std::vector<pid_t> children;
    for (int p = 0; p < kPrograms; ++p) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // Opened after the fork, so that each program has a connection and a lock of its own.
            auto service = InvoiceService::open(backend_->place(), options());
            if (!service.ok())
                ::_exit(2);
            for (int i = 0; i < kEach; ++i) {
                const std::string stem = "p" + std::to_string(p) + "-" + std::to_string(i);
                // On a loaded machine the lock may outlast the wait: the issue is then refused
                // using no number, and the program tries once more, as a dealer would.
                for (int attempt = 0;; ++attempt) {
                    const auto issued =
                        service->issue(cheapRequest(docs_, "Program " + std::to_string(p), stem));
                    if (issued.ok())
                        break;
                    // Only NotIssued promises that no number was used. Trying again after another
                    // kind of failure could add a row, and the count below must be exactly 200.
                    if (attempt == 1 || issued.reason().kind != IssueFailure::Kind::NotIssued)
                        ::_exit(1);
                }
            }
            ::_exit(0);
        }
        children.push_back(pid);
    }
    for (const pid_t pid : children) {
        int status = -1;
        // Waits in the order the programs were started; one that ends earlier just stays to be
        // reaped until its turn.
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    }
    auto service = openService();
    ASSERT_TRUE(service.has_value());
    const auto all = service->store().list(Series::Invoice);
    ASSERT_TRUE(all.ok());
    // 200 rows with 200 as the last number leave no room for a gap, and expectSound() then checks
    // each document.
    ASSERT_EQ(all->size(), static_cast<std::size_t>(kPrograms * kEach));
    EXPECT_EQ(all->back().number, kPrograms * kEach);
    expectSound();
}

TEST_P(RegisterBackendTest, LockedRegisterIsWaitedForThenRefusedUsingNoNumber) {
    create();
    auto service = openService();
    ASSERT_TRUE(service.has_value());
    ASSERT_TRUE(service->issue(cheapRequest(docs_, "Smith", "a")).ok());
    {
        // Held until the end of this block, so the issue below goes through its whole wait and is
        // refused.
        auto held = backend_->holdLock();
        const auto locked = service->issue(cheapRequest(docs_, "Jones", "b"));
        ASSERT_FALSE(locked.ok());
        EXPECT_EQ(locked.reason().kind, IssueFailure::Kind::NotIssued);
        EXPECT_THAT(locked.reason().reason.text, HasSubstr("is in use by another program"));
        EXPECT_FALSE(fs::exists(docs_ / "b.PDF"));
    }
    // A lock that ends within the wait costs only the wait.
    std::unique_ptr<Held> held = backend_->holdLock();
    // The lock is let go from a second thread because this one is blocked inside issue(). The 300
    // ms must stay shorter than the service's own wait for the lock.
    std::thread release([&] {
        std::this_thread::sleep_for(300ms);
        held.reset();
    });
    const auto issued = service->issue(cheapRequest(docs_, "Jones", "b"));
    // Joined before the assertion, since ASSERT_TRUE may return from the test, and destroying a
    // thread that is still joinable ends the whole program.
    release.join();
    ASSERT_TRUE(issued.ok()) << issued.reason().reason;
    // The refused attempt used no number, so this is 2 and not 3.
    EXPECT_EQ(issued->number, 2);
    expectSound();
}

TEST_P(RegisterBackendTest, RegisterIsMadeOnlyOnPurposeOnceAndNeverOverAnotherProgramsData) {
    // Tried before create(), to show that opening alone makes no register.
    const auto none = InvoiceService::open(backend_->place(), options());
    ASSERT_FALSE(none.ok());
    EXPECT_EQ(none.reason().kind, OpenFailure::Kind::NoRegister);
    EXPECT_THAT(none.reason().reason.text, HasSubstr("There is no invoice register"));

    create();
    const Done again = InvoiceService::create(backend_->place(), 1, memory());
    ASSERT_FALSE(again.ok());
    EXPECT_THAT(again.reason().text, HasSubstr("already"));
    ASSERT_TRUE(openService().has_value());

    // Comes last, because after this the register can no longer be opened.
    backend_->raiseVersion();
    const auto newer = InvoiceService::open(backend_->place(), options());
    ASSERT_FALSE(newer.ok());
    EXPECT_THAT(newer.reason().reason.text,
                HasSubstr("was made by a newer version of this program"));
}

TEST_P(RegisterBackendTest, ForeignDataIsNeitherTakenForARegisterNorMadeOne) {
    backend_->fillWithForeignData();
    const auto foreign = InvoiceService::open(backend_->place(), options());
    ASSERT_FALSE(foreign.ok());
    EXPECT_THAT(foreign.reason().reason.text, HasSubstr("not an invoice register"));
    const Done made = InvoiceService::create(backend_->place(), 1, memory());
    ASSERT_FALSE(made.ok());
    // Opened once more to show that the refused create() left nothing behind that would pass for a
    // register.
    const auto still = InvoiceService::open(backend_->place(), options());
    ASSERT_FALSE(still.ok());
    EXPECT_THAT(still.reason().reason.text, HasSubstr("not an invoice register"));
}

// Eight seats issuing while one after another is killed at a random moment, each put back by a
// new one, until 200 numbers are given.
TEST_P(RegisterBackendTest, SeatsKilledAtRandomMomentsLeaveTheRegisterSound) {
    constexpr std::int64_t kTarget = 200;
    create();
    // The seed is fixed, so the draws repeat from run to run, though the moment at which a kill
    // meets a seat still depends on the machine.
    std::mt19937 random(20'270'102);
    std::set<pid_t> seats;
    int started = 0;
    for (int s = 0; s < 8; ++s)
        seats.insert(startSeat("seat" + std::to_string(started++), kTarget));
    int kills = 0;
    while (!seats.empty()) {
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 20'000));
        // Seats that are done are reaped and removed first, so the victim is picked from those not
        // yet seen to finish.
        std::erase_if(seats, [](pid_t pid) { return finished(pid, false); });
        // After 60 kills the loop only waits, which lets the remaining seats reach the target.
        if (seats.empty() || kills >= 60)
            continue;
        const pid_t victim = *std::next(seats.begin(), static_cast<long>(random() % seats.size()));
        ::kill(victim, SIGKILL);
        ::waitpid(victim, nullptr, 0);
        // The victim was reaped directly and not through finished(), which would count its death
        // by signal as a failure.
        seats.erase(victim);
        // The new seat gets a new name. With the victim's name its stems would start again at 0
        // and meet documents already written.
        seats.insert(startSeat("seat" + std::to_string(started++), kTarget));
        ++kills;
    }
    // Fails the test if the seats were done before a single kill, since nothing would have been
    // tried.
    EXPECT_GT(kills, 0);
    expectSound();
}

using PgServerCrashTest = RegisterBackendTest;

// The server itself crashes (pg_ctl stop -m immediate) while eight seats issue, three times,
// and starts again each time.
TEST_P(PgServerCrashTest, ServerCrashMidIssueThenRestartLeavesTheRegisterSound) {
    constexpr std::int64_t kTarget = 200;
    create();
    std::vector<pid_t> seats;
    for (int s = 0; s < 8; ++s)
        seats.push_back(startSeat("seat" + std::to_string(s), kTarget));
    std::mt19937 random(20'270'103);
    for (int crash = 0; crash < 3; ++crash) {
        // Between 50 and 199 ms, so that the crash falls while the seats are issuing.
        std::this_thread::sleep_for(std::chrono::milliseconds(50 + random() % 150));
        // An immediate stop ends PostgreSQL without a clean shutdown, so the restart has to
        // recover from its write-ahead log.
        ASSERT_TRUE(server_->stop("immediate"));
        // Keeps the server down long enough for seats to fail and go through their reopening loop.
        std::this_thread::sleep_for(200ms);
        ASSERT_TRUE(server_->restart());
    }
    for (const pid_t pid : seats)
        finished(pid, true);
    expectSound();
}

// A document recorded by a seat that is still at work is that seat's to finish: another seat
// opening the register leaves it alone, and takes it over only once its seat is gone.
TEST_P(PgServerCrashTest, AnotherSeatsIssueUnderWayIsNotSettledButAKilledOnesIs) {
    create();
    // The child writes one byte once its document is recorded. The parent's read blocks until
    // then, so the test needs no guessed delay.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        InvoiceService::Options stalled = options();
        // Stops the child in the middle of its issue, with the row recorded and the document not
        // yet placed. The process stays alive in pause() and keeps its claim on the issue.
        stalled.step = [&](IssueStep reached) {
            if (reached != IssueStep::Recorded)
                return;
            if (::write(ready[1], "r", 1) != 1)
                ::_exit(4);
            ::pause(); // until killed
        };
        auto service = InvoiceService::open(backend_->place(), stalled);
        if (service.ok())
            (void)service->issue(cheapRequest(docs_, "Jones", "stalled"));
        ::_exit(3);
    }
    char mark = 0;
    ASSERT_EQ(::read(ready[0], &mark, 1), 1);
    {
        auto other = openService();
        ASSERT_TRUE(other.has_value());
        const auto left = other->store().list(Series::Invoice);
        ASSERT_TRUE(left.ok());
        ASSERT_EQ(left->size(), 1U);
        // Opening the register settles what dead seats left behind, so the row must still be
        // pending while its seat lives.
        EXPECT_TRUE((*left)[0].pending) << "another seat finished an issue under way";
        EXPECT_FALSE(fs::exists(docs_ / "stalled.PDF"));
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    // The child is now dead and reaped, so this check is where its issue is taken over; the look
    // for the document has to come after it.
    expectSound();
    EXPECT_TRUE(fs::exists(docs_ / "stalled.PDF")) << "the killed seat's document was finished";
}

// The alias gives the same fixture a second suite name. Tests under it use server_, which they
// stop or whose seats they watch, and so run for PostgreSQL alone.
INSTANTIATE_TEST_SUITE_P(Postgres, PgServerCrashTest, ::testing::Values(Kind::Postgres),
                         [](const ::testing::TestParamInfo<Kind>&) { return "PostgreSQL"; });

// The tests under the fixture's own name run against both databases, so they may rely only on what
// the two backends have in common.
INSTANTIATE_TEST_SUITE_P(Backends, RegisterBackendTest,
                         ::testing::Values(Kind::Sqlite, Kind::Postgres), test::backendName);

} // namespace
} // namespace zarv
