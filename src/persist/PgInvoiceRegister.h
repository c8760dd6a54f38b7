#pragma once

#include "model/Result.h"
#include "persist/InvoiceRegister.h"
#include "persist/PgConnection.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zarv {

/// The numbered invoices in a PostgreSQL database that the shop's seats share.
///
/// Numbers are gapless: the series has one counter row, locked with SELECT ... FOR UPDATE in the
/// transaction that writes the invoice, so a transaction that is rolled back leaves the counter
/// where it was (a sequence would leave a gap). The database holds the register alone.
class PgInvoiceRegister final {
public:
    /// How long a register another seat is issuing from is waited for before giving up.
    static constexpr std::chrono::milliseconds kLockWait{5000};
    /// The schema this program reads and writes; older ones are brought up to it on open.
    static constexpr int kSchemaVersion = 1;

    /// Connects to the register at `address` (a libpq URI), making it in an empty database when
    /// `create`. A database that holds anything else, or a register of a newer version, is
    /// refused with the reason and left as it was.
    [[nodiscard]] static Result<PgInvoiceRegister> open(const std::string& address,
                                                        bool create = true,
                                                        std::chrono::milliseconds wait = kLockWait);

    /// The number the next invoice would get now (another seat may take it first).
    [[nodiscard]] Result<std::int64_t> nextNumber();

    /// As `InvoiceRegister::issue`: the number is used only when the document was written and the
    /// database kept the row. When the connection is lost at the commit, the register is read
    /// again to learn whether it kept it.
    [[nodiscard]] Result<std::int64_t>
    issue(RegisteredInvoice invoice, const std::function<std::string(std::int64_t)>& fileFor,
          const std::function<Done(std::int64_t)>& write,
          const std::function<void(std::int64_t)>& withdraw = {});

    /// Every invoice in number order, without the configuration bytes.
    [[nodiscard]] Result<std::vector<RegisteredInvoice>> list();

    /// The invoice numbered `number` with its configuration bytes; none when there is none.
    [[nodiscard]] Result<std::optional<RegisteredInvoice>> find(std::int64_t number);

    /// Where the register is, for messages; never holds a password.
    [[nodiscard]] const std::string& where() const { return db_.where(); }

private:
    PgInvoiceRegister(PgConnection db, std::string address, std::chrono::milliseconds wait)
        : db_(std::move(db)), address_(std::move(address)), wait_(wait) {}

    Result<std::int64_t> settleLost(const RegisteredInvoice& invoice,
                                    const std::function<void(std::int64_t)>& withdraw,
                                    const std::string& why);

    PgConnection db_;
    std::string address_;
    std::chrono::milliseconds wait_;
};

} // namespace zarv
