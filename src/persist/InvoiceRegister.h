#pragma once

#include "model/Invoice.h"
#include "persist/RegisterStore.h"
#include "persist/RegisterTables.h"

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace zarv {

class Computer;

/// What the register keeps of the invoice of `record` with `details` before it has a number:
/// the texts, the total and the configuration's bytes; or why not: a price that is not an
/// amount (in the record's Windows-1252), or bytes that cannot be made.
[[nodiscard]] Result<RegisteredInvoice> registerEntry(const Computer& record,
                                                      const InvoiceDetails& details);

/// The invoice register as an SQLite file that several programs may use at once.
///
/// A register is made only on purpose (`create`), whole or not at all; `open` never makes one
/// and refuses any file that is not a register, an empty one included. Issued rows are kept by
/// the database itself: it refuses to change or delete them.
class InvoiceRegister final : public RegisterStore, private RegisterTables {
public:
    /// How long a register another program is writing is waited for before giving up.
    static constexpr std::chrono::milliseconds kLockWait{5000};

    /// Makes a new register at `path`, its invoices numbered from `firstInvoice`. Refused when
    /// anything is at `path` already; its folder is made.
    [[nodiscard]] static Done create(const std::filesystem::path& path,
                                     std::int64_t firstInvoice = 1);

    /// Opens the register at `path`. A missing file, or one that is not an invoice register,
    /// is refused with the reason; nothing is written to it, unless it is a register of an
    /// earlier version, which is brought up to date.
    [[nodiscard]] static Result<InvoiceRegister> open(const std::filesystem::path& path,
                                                      std::chrono::milliseconds wait = kLockWait);

    InvoiceRegister(InvoiceRegister&& other) noexcept;
    InvoiceRegister& operator=(InvoiceRegister&& other) noexcept;
    InvoiceRegister(const InvoiceRegister&) = delete;
    InvoiceRegister& operator=(const InvoiceRegister&) = delete;
    ~InvoiceRegister() override;

    [[nodiscard]] std::string where() const override { return path_.string(); }
    [[nodiscard]] Result<RegisterIdentity> identity() override;
    [[nodiscard]] Result<std::int64_t> nextNumber(Series series) override;
    [[nodiscard]] Result<std::int64_t> nextNumber() { return nextNumber(Series::Invoice); }
    [[nodiscard]] Result<std::int64_t, RecordFailure>
    record(RegisteredInvoice document,
           const std::function<Done(RegisteredInvoice&)>& stage) override;
    [[nodiscard]] Done complete(Series series, std::int64_t number) override;
    [[nodiscard]] Result<bool> withdraw(Series series, std::int64_t number) override;
    [[nodiscard]] Result<std::vector<RegisteredInvoice>> pending() override;
    [[nodiscard]] Result<std::vector<RegisteredInvoice>> list(Series series) override;
    [[nodiscard]] Result<std::vector<RegisteredInvoice>> list() { return list(Series::Invoice); }
    [[nodiscard]] Result<std::optional<RegisteredInvoice>> find(Series series,
                                                                std::int64_t number) override;
    [[nodiscard]] Result<std::optional<RegisteredInvoice>> find(std::int64_t number) {
        return find(Series::Invoice, number);
    }
    [[nodiscard]] Result<std::optional<RegisteredInvoice>>
    madeFrom(const std::vector<std::uint8_t>& configuration) override;
    [[nodiscard]] Done backupTo(const std::filesystem::path& destination) override;
    [[nodiscard]] bool extendBackup(const std::filesystem::path& copy) override;
    [[nodiscard]] Result<std::vector<std::string>> check() override;
    [[nodiscard]] Done adopt(const RegisterContents& contents) override;
    [[nodiscard]] RegisterTables& tables() override { return *this; }

    const std::filesystem::path& path() const { return path_; }

private:
    InvoiceRegister(sqlite3* db, std::filesystem::path path) : db_(db), path_(std::move(path)) {}

    [[nodiscard]] Done keepTable(const SideTable& table) override;
    [[nodiscard]] Result<RegisterRows> run(const std::string& sql,
                                           const std::vector<RegisterValue>& values) override;
    [[nodiscard]] Done inTransaction(const char* table, const std::function<Done()>& work) override;
    void forgetStatements();

    sqlite3* db_ = nullptr;
    std::filesystem::path path_;
    /// The statements `run` prepared, kept for the next row of an import.
    std::map<std::string, sqlite3_stmt*> prepared_;
};

} // namespace zarv
