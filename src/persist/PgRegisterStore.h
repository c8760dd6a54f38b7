#pragma once

#include "persist/PgConnection.h"
#include "persist/RegisterStore.h"
#include "persist/RegisterTables.h"

#include <chrono>
#include <string>

namespace zarv {

/// The invoice register in a PostgreSQL database that the shop's seats share.
///
/// Numbers are gapless: each series has one counter row, locked with SELECT ... FOR UPDATE in
/// the transaction that records the document (a sequence would leave a gap at every rollback).
/// A pending document belongs to the session that recorded it until that session ends, so a
/// seat settles only what a killed or cut-off seat left, never another seat's issue under way.
/// The database holds the register alone.
class PgRegisterStore final : public RegisterStore, private RegisterTables {
public:
    /// How long a register another seat is issuing from is waited for before giving up.
    static constexpr std::chrono::milliseconds kLockWait{5000};
    /// The schema this program reads and writes; older ones are brought up to it on open.
    static constexpr int kSchemaVersion = 1;

    /// Makes a new register in the empty database at `address` (a libpq URI), its invoices
    /// numbered from `firstInvoice`. Refused when the database holds anything.
    [[nodiscard]] static Done create(const std::string& address, std::int64_t firstInvoice = 1);

    /// Connects to the register at `address`. A database without one, or holding anything
    /// else, or a register of a newer version, is refused with the reason and left as it was.
    [[nodiscard]] static Result<PgRegisterStore> open(const std::string& address,
                                                      std::chrono::milliseconds wait = kLockWait);

    [[nodiscard]] std::string where() const override { return address_; }
    [[nodiscard]] Result<RegisterIdentity> identity() override;
    [[nodiscard]] Result<std::int64_t> nextNumber(Series series) override;
    [[nodiscard]] Result<std::int64_t, RecordFailure>
    record(RegisteredInvoice document,
           const std::function<Done(RegisteredInvoice&)>& stage) override;
    [[nodiscard]] Done complete(Series series, std::int64_t number) override;
    [[nodiscard]] Result<bool> withdraw(Series series, std::int64_t number) override;
    [[nodiscard]] Result<std::vector<RegisteredInvoice>> pending() override;
    [[nodiscard]] Result<std::vector<RegisteredInvoice>> list(Series series) override;
    [[nodiscard]] Result<std::optional<RegisteredInvoice>> find(Series series,
                                                                std::int64_t number) override;
    [[nodiscard]] Result<std::optional<RegisteredInvoice>>
    madeFrom(const std::vector<std::uint8_t>& configuration) override;
    /// Refused: a PostgreSQL register is backed up on its server (pg_dump).
    [[nodiscard]] Done backupTo(const std::filesystem::path& destination) override;
    [[nodiscard]] bool extendBackup(const std::filesystem::path& copy) override;
    [[nodiscard]] Result<std::vector<std::string>> check() override;
    [[nodiscard]] Done adopt(const RegisterContents& contents) override;
    [[nodiscard]] RegisterTables& tables() override { return *this; }

private:
    [[nodiscard]] Done keepTable(const SideTable& table) override;
    [[nodiscard]] Result<RegisterRows> run(const std::string& sql,
                                           const std::vector<RegisterValue>& values) override;
    [[nodiscard]] Done inTransaction(const char* table, const std::function<Done()>& work) override;

    PgRegisterStore(PgConnection db, std::string address, std::chrono::milliseconds wait)
        : db_(std::move(db)), address_(std::move(address)), wait_(wait) {}
    [[nodiscard]] Failure trouble(const PgError& error) const;
    [[nodiscard]] Result<std::int64_t, RecordFailure>
    afterLostCommit(const RegisteredInvoice& document, const std::string& what, const Failure& why);

    PgConnection db_;
    std::string address_;
    std::chrono::milliseconds wait_;
};

} // namespace zarv
