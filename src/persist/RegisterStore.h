#pragma once

#include "model/Money.h"
#include "model/Result.h"
#include "model/ShopDetails.h"
#include "persist/RegisteredInvoice.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zarv {

class RegisterTables;

/// What makes one register itself: a random id, given once when it is made.
struct RegisterIdentity {
    std::string id;
    std::int64_t firstInvoice = 1;
    std::int64_t firstCreditNote = 1;
    std::string created;
};

/// Why a document was not recorded, by kind, so that a caller may try again.
struct RecordFailure {
    enum class Kind {
        /// Another program took the number meanwhile; `next` is the one free now.
        NumberTaken,
        /// Nothing was recorded.
        NotRecorded,
        /// The register could not say whether it kept the row.
        Unknown,
    };
    Kind kind = Kind::NotRecorded;
    Failure reason;
    std::int64_t next = 0;
};

/// Everything a register holds, to be copied whole into another.
struct RegisterContents {
    RegisterIdentity identity;
    /// Issued, with their configuration bytes, in number order.
    std::vector<RegisteredInvoice> invoices;
    std::vector<RegisteredInvoice> creditNotes;
    std::map<std::string, std::string> shop;
};

/// The database behind the invoice service. SQLite serves one shop; another database system is
/// one more class behind this interface. Reasons name the register and are ready to show.
class RegisterStore {
public:
    virtual ~RegisterStore() = default;

    /// How messages name the register: its file's path, or a database's address.
    [[nodiscard]] virtual std::string where() const = 0;
    [[nodiscard]] virtual Result<RegisterIdentity> identity() = 0;
    /// The number the next document of `series` would get now.
    [[nodiscard]] virtual Result<std::int64_t> nextNumber(Series series) = 0;

    /// Records `document` as pending under its `number`, if that is still the next one (under
    /// the next one, whatever it is, when its number is 0), after `stage` has run on it while
    /// the register is held for writing; all or nothing. `stage` may fill in what depends on
    /// the number.
    [[nodiscard]] virtual Result<std::int64_t, RecordFailure>
    record(RegisteredInvoice document, const std::function<Done(RegisteredInvoice&)>& stage) = 0;
    /// Marks a pending document issued: its file is in place and whole.
    [[nodiscard]] virtual Done complete(Series series, std::int64_t number) = 0;
    /// Takes back a pending document whose file never came into place, if no later number was
    /// given meanwhile; answers whether it was taken back.
    [[nodiscard]] virtual Result<bool> withdraw(Series series, std::int64_t number) = 0;
    /// The pending documents, with their bytes.
    [[nodiscard]] virtual Result<std::vector<RegisteredInvoice>> pending() = 0;

    /// Every document of `series` in number order, without configuration or document bytes.
    [[nodiscard]] virtual Result<std::vector<RegisteredInvoice>> list(Series series) = 0;
    /// The document with its configuration bytes; none when there is no such number.
    [[nodiscard]] virtual Result<std::optional<RegisteredInvoice>> find(Series series,
                                                                        std::int64_t number) = 0;
    /// The latest invoice made from exactly these configuration bytes, if any.
    [[nodiscard]] virtual Result<std::optional<RegisteredInvoice>>
    madeFrom(const std::vector<std::uint8_t>& configuration) = 0;

    /// The shop's details as key/value texts (UTF-8), kept with the register in `tables()`.
    [[nodiscard]] Result<std::map<std::string, std::string>> shopValues();
    /// The same read as the shop's details.
    [[nodiscard]] Result<ShopDetails> shopDetails();
    /// Replaces them all in one transaction.
    [[nodiscard]] Done setShopValues(const std::map<std::string, std::string>& values);

    /// A whole, consistent copy of the register as the file `destination`, made while others
    /// may go on using it.
    [[nodiscard]] virtual Done backupTo(const std::filesystem::path& destination) = 0;
    /// Adds to `copy`, an earlier `backupTo` of this register, what was recorded and issued
    /// since, and the shop's details; false, the copy as it was, when it cannot be brought up.
    [[nodiscard]] virtual bool extendBackup(const std::filesystem::path& copy) = 0;
    /// Reads every page and index; the problems found, none when whole.
    [[nodiscard]] virtual Result<std::vector<std::string>> check() = 0;

    /// Fills this register, which holds no document, with `contents` as they are: its identity,
    /// every document under its number and time of issue, the shop's details. All or nothing;
    /// refused when a document is here already.
    [[nodiscard]] virtual Done adopt(const RegisterContents& contents) = 0;

    /// The tables kept beside the documents (the catalogue, the customers).
    [[nodiscard]] virtual RegisterTables& tables() = 0;
};

} // namespace zarv
