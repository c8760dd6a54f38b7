#pragma once

#include "model/Invoice.h"
#include "model/Money.h"
#include "model/Result.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace zarv {

class Computer;

/// One invoice as the register keeps it. Texts are UTF-8.
struct RegisteredInvoice {
    std::int64_t number = 0;
    /// The date the invoice shows, as the dealer gave it.
    std::string date;
    std::string customer;
    std::string address;
    std::string terms;
    Cents totalCents = 0;
    /// The PDF's file name.
    std::string file;
    /// The configuration's bytes as saved, so that the invoice can be made again.
    std::vector<std::uint8_t> configuration;
    /// When it was issued, UTC, as "YYYY-MM-DDTHH:MM:SSZ".
    std::string issued;
    /// What the document showed beyond the configuration, kept as it was issued; empty for
    /// invoices issued before it was kept.
    std::string issuedAs;
};

/// What the register keeps of the invoice of `record` with `details` before it has a number:
/// the texts, the total and the configuration's bytes; or why the bytes cannot be made.
[[nodiscard]] Result<RegisteredInvoice> registerEntry(const Computer& record,
                                                      const InvoiceDetails& details);

/// The numbered invoices, in an SQLite file that several programs may use at once.
///
/// Numbers start at 1 and go up by one. A number is taken, its row written and its document
/// written in one transaction that holds the register's write lock, so two programs never take
/// the same number, and a document that could not be written leaves no number used.
class InvoiceRegister final {
public:
    /// How long a register another program is writing is waited for before giving up.
    static constexpr std::chrono::milliseconds kLockWait{5000};

    /// Opens the register at `path`, creating it (and its folder) when `create` and it is not
    /// there. A file that is not an invoice register, or cannot be read, is refused with the
    /// reason; nothing is written to it.
    [[nodiscard]] static Result<InvoiceRegister> open(const std::filesystem::path& path,
                                                      bool create = true,
                                                      std::chrono::milliseconds wait = kLockWait);

    InvoiceRegister(InvoiceRegister&& other) noexcept;
    InvoiceRegister& operator=(InvoiceRegister&& other) noexcept;
    InvoiceRegister(const InvoiceRegister&) = delete;
    InvoiceRegister& operator=(const InvoiceRegister&) = delete;
    ~InvoiceRegister();

    /// The number the next invoice would get now (another program may take it first).
    [[nodiscard]] Result<std::int64_t> nextNumber();

    /// Takes the next number and records `invoice` under it (its `number` and `issued` are
    /// filled in here; its `file` is `fileFor(number)`), then runs `write(number)`, which writes
    /// the document. Only when that succeeds and the register keeps the row is the number used;
    /// otherwise the register is as it was and the reason is answered. A document written for a
    /// row the register then could not keep is handed to `withdraw`, so that no document shows a
    /// number the register will give again.
    [[nodiscard]] Result<std::int64_t>
    issue(RegisteredInvoice invoice, const std::function<std::string(std::int64_t)>& fileFor,
          const std::function<Done(std::int64_t)>& write,
          const std::function<void(std::int64_t)>& withdraw = {});

    /// Every invoice in number order, without the configuration bytes.
    [[nodiscard]] Result<std::vector<RegisteredInvoice>> list();

    /// The invoice numbered `number` with its configuration bytes; none when there is no such
    /// invoice.
    [[nodiscard]] Result<std::optional<RegisteredInvoice>> find(std::int64_t number);

    /// The shop's details as key/value texts (UTF-8), kept with the register.
    [[nodiscard]] Result<std::map<std::string, std::string>> shopValues();
    /// Replaces them all in one transaction.
    [[nodiscard]] Done setShopValues(const std::map<std::string, std::string>& values);

    const std::filesystem::path& path() const { return path_; }

private:
    InvoiceRegister(sqlite3* db, std::filesystem::path path) : db_(db), path_(std::move(path)) {}

    sqlite3* db_ = nullptr;
    std::filesystem::path path_;
};

} // namespace zarv
