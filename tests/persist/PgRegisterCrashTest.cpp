// Seats issuing from one PostgreSQL register while they are killed at random moments and while
// the server itself crashes: the numbers run without gap or repeat and every row's document is
// the one written for it.
#include "persist/PgInvoiceRegister.h"

#include "model/Invoice.h"

#include "support/PgTestServer.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <map>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace zarv {
namespace {

using namespace std::chrono_literals;

constexpr std::int64_t kTarget = 200;
constexpr int kSeats = 8;

class PgRegisterCrashTest : public test::TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        server_ = test::PgTestServer::start();
        ASSERT_NE(server_, nullptr) << "the PostgreSQL test server could not be started";
        auto made = PgInvoiceRegister::open(server_->address());
        ASSERT_TRUE(made.ok()) << made.reason();
    }
    void TearDown() override {
        server_.reset();
        TempFolderTest::TearDown();
    }

    std::filesystem::path documentOf(std::int64_t number) const {
        return dir_ / ("INV" + invoiceNumberText(number) + ".TXT");
    }

    /// A seat that issues until the register holds `kTarget` invoices, opening the register
    /// again whenever it loses it; in a child process. Exits 0 when done.
    pid_t startSeat(const std::string& customer) {
        const pid_t pid = ::fork();
        if (pid != 0)
            return pid;
        const auto deadline = std::chrono::steady_clock::now() + 120s;
        while (std::chrono::steady_clock::now() < deadline) {
            auto reg = PgInvoiceRegister::open(server_->address(), false, 30s);
            if (!reg.ok()) {
                std::this_thread::sleep_for(50ms);
                continue;
            }
            while (true) {
                RegisteredInvoice invoice;
                invoice.date = "2026-12-22";
                invoice.customer = customer;
                invoice.totalCents = 100;
                invoice.configuration = {0x01, 0x02};
                const auto issued = reg->issue(
                    invoice,
                    [](std::int64_t number) { return "INV" + invoiceNumberText(number) + ".TXT"; },
                    [&](std::int64_t number) -> Done {
                        // Whole or not at all, as a document is put in place.
                        const auto part = documentOf(number).string() + ".part";
                        std::ofstream(part) << customer << "|" << number;
                        std::filesystem::rename(part, documentOf(number));
                        return {};
                    },
                    [&](std::int64_t number) { std::filesystem::remove(documentOf(number)); });
                if (!issued.ok())
                    break;
                if (*issued >= kTarget)
                    ::_exit(0);
            }
        }
        ::_exit(1);
    }

    static bool finished(pid_t pid, bool wait) {
        int status = 0;
        const pid_t done = ::waitpid(pid, &status, wait ? 0 : WNOHANG);
        if (done == 0)
            return false;
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
        return true;
    }

    /// The register's numbers run 1..N with N at least `kTarget`, and each row's document holds
    /// that row's customer and number.
    void expectWholeSeries() {
        auto reg = PgInvoiceRegister::open(server_->address(), false);
        ASSERT_TRUE(reg.ok()) << reg.reason();
        const auto all = reg->list();
        ASSERT_TRUE(all.ok()) << all.reason();
        ASSERT_GE(all->size(), static_cast<std::size_t>(kTarget));
        for (std::size_t i = 0; i < all->size(); ++i) {
            const RegisteredInvoice& row = (*all)[i];
            ASSERT_EQ(row.number, static_cast<std::int64_t>(i) + 1) << "a gap or a repeat";
            std::ifstream in(documentOf(row.number));
            std::string text;
            std::getline(in, text);
            EXPECT_EQ(text, row.customer + "|" + std::to_string(row.number));
        }
    }

    std::unique_ptr<test::PgTestServer> server_;
};

TEST_F(PgRegisterCrashTest, SeatsKilledAtRandomMomentsLeaveNoGapAndNoRepeat) {
    std::mt19937 random(20'270'102);
    std::map<pid_t, int> seats;
    int started = 0;
    for (int s = 0; s < kSeats; ++s)
        seats[startSeat("Seat " + std::to_string(started++))] = s;
    int kills = 0;
    while (!seats.empty()) {
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 20'000));
        for (auto it = seats.begin(); it != seats.end();)
            it = finished(it->first, false) ? seats.erase(it) : std::next(it);
        if (seats.empty() || kills >= 60)
            continue;
        // kill -9 one seat, wherever it is, and put another in its place.
        auto victim = std::next(seats.begin(), static_cast<long>(random() % seats.size()));
        ::kill(victim->first, SIGKILL);
        ::waitpid(victim->first, nullptr, 0);
        const int seat = victim->second;
        seats.erase(victim);
        seats[startSeat("Seat " + std::to_string(started++))] = seat;
        ++kills;
    }
    EXPECT_GT(kills, 0);
    expectWholeSeries();
}

TEST_F(PgRegisterCrashTest, ServerCrashMidIssueThenRestartLeavesNoGapAndNoRepeat) {
    std::vector<pid_t> seats;
    for (int s = 0; s < kSeats; ++s)
        seats.push_back(startSeat("Seat " + std::to_string(s)));
    std::mt19937 random(20'270'103);
    for (int crash = 0; crash < 3; ++crash) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50 + random() % 150));
        ASSERT_TRUE(server_->stop("immediate"));
        std::this_thread::sleep_for(200ms);
        ASSERT_TRUE(server_->restart());
    }
    for (const pid_t pid : seats)
        finished(pid, true);
    expectWholeSeries();
}

} // namespace
} // namespace zarv
