#pragma once

#include "model/Money.h"
#include "model/Result.h"

#include <cstdint>
#include <filesystem>

namespace zarv {

/// What a copied register holds, as counted in the copy.
struct CopiedRegister {
    std::int64_t invoices = 0;
    Cents invoiceTotal = 0;
    std::int64_t creditNotes = 0;
    Cents creditTotal = 0;
};

/// Copies the register at `from` into a new or empty register at `to`: every invoice and credit
/// note under its number with its configuration bytes and time of issue, the register's identity
/// and the shop's details, then the catalogue and the kept customers. Either may be an SQLite file
/// or a PostgreSQL address. Refused into a register that holds a document, and from one with a
/// document not yet finished; the copy is read back and its counts and totals checked against the
/// original.
[[nodiscard]] Result<CopiedRegister> copyRegister(const std::filesystem::path& from,
                                                  const std::filesystem::path& to);

} // namespace zarv
