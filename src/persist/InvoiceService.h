#pragma once

#include "model/Invoice.h"
#include "persist/RegisterMemory.h"
#include "persist/RegisterOpen.h"
#include "persist/RegisterStore.h"
#include "persist/SafeFile.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace zarv {

/// The steps of an issue, in order, for a test to stop a program at.
enum class IssueStep { Rendered, Staged, Recorded, Placed, Completed, BackedUp };

/// One invoice or credit note to issue.
struct DocumentRequest {
    /// What the register keeps; its series, texts, total, configuration, issuedAs and (for a
    /// credit note) credits and reason. Its number, file and hash are given here.
    RegisteredInvoice entry;
    /// The document's absolute path for a number.
    std::function<std::filesystem::path(std::int64_t number)> fileFor;
    /// Whether an existing file at the path may be replaced; nothing is replaced otherwise.
    std::function<bool(const std::filesystem::path& file)> mayReplace;
    /// The document's bytes as they show `number`, or why they cannot be made.
    std::function<Result<std::string>(std::int64_t number)> render;
};

/// Why a document was not issued. Only `Unknown` leaves it open whether a number was used;
/// the register then finishes or takes back the document when it is next opened.
struct IssueFailure {
    enum class Kind {
        /// No number was used.
        NotIssued,
        /// A file is at `file` that may not be replaced; no number was used.
        FileExists,
        Unknown,
    };
    Kind kind = Kind::NotIssued;
    Failure reason;
    std::filesystem::path file;
};

/// A document that was issued, and anything that went wrong after.
struct Issued {
    std::int64_t number = 0;
    std::filesystem::path file;
    /// Said besides (UTF-8): a backup not made, a list of registers not written.
    std::string warning;
};

/// Something about an invoice to make that the dealer must hear first.
struct Concern {
    enum class Kind {
        /// The document is not made.
        Refused,
        /// Made only when the dealer says so.
        Ask,
    };
    enum class About { DateOrder, FarAhead, NothingToInvoice, MadeBefore };
    Kind kind;
    About about;
    std::string text;
};

/// Issues invoices and credit notes, for the program and zarv-cfg alike, on a register that
/// several programs may use at once.
///
/// The number is taken only once the document exists in memory; the document is recorded with
/// its path and hash before its file comes into place and is marked complete after, so that a
/// kill or failure at any step leaves no file with a number the register gives again. A later
/// open finishes what a killed program left.
class InvoiceService final {
public:
    struct Options {
        /// The list of registers this machine issued from.
        std::filesystem::path memory;
        /// Whether each issue is kept in a backup in the register's backups folder: the day's
        /// first in a new copy of the register, each later one added to that copy.
        bool backups = true;
        /// Called after each step; a test ends the program there.
        std::function<void(IssueStep)> step;
        FileSystem* fs = &FileSystem::system();
    };

    /// Opens the register at `path` for issuing: refused when it is missing, or not the one,
    /// or older than the one, this machine issued from; then finishes what a killed program
    /// left.
    [[nodiscard]] static Result<InvoiceService, OpenFailure> open(const std::filesystem::path& path,
                                                                  Options options);

    /// Makes a new register at `path` numbered from `first`, and remembers it.
    [[nodiscard]] static Done create(const std::filesystem::path& path, std::int64_t first,
                                     const std::filesystem::path& memory);

    [[nodiscard]] Result<Issued, IssueFailure> issue(const DocumentRequest& request);

    /// What must be said before `entry` is issued on `today` (YYYY-MM-DD): a date before the
    /// last document's, or far ahead; nothing to invoice; the same configuration invoiced
    /// before.
    [[nodiscard]] Result<std::vector<Concern>> concerns(const RegisteredInvoice& entry,
                                                        const std::string& today);

    /// The credit note of invoice `number`, in full, dated `date`, for `reason`; refused when
    /// there is no such invoice, or it was credited already.
    [[nodiscard]] Result<RegisteredInvoice>
    creditEntry(std::int64_t number, const std::string& date, const std::string& reason);

    /// Issues the credit note of invoice `number`, dated `date`, for `reason`, laid out by
    /// `render`; `fileFor` and `mayReplace` as for `issue`.
    [[nodiscard]] Result<Issued, IssueFailure>
    credit(std::int64_t number, const std::string& date, const std::string& reason,
           const std::function<std::filesystem::path(std::int64_t)>& fileFor,
           const std::function<bool(const std::filesystem::path&)>& mayReplace,
           const std::function<Result<std::string>(const Invoice&)>& render);

    /// Finishes the documents a killed program left recorded: each gets its file, whole; the
    /// problems that remain.
    [[nodiscard]] std::vector<std::string> settle();

    /// Makes a backup now, named by today's date and the last numbers.
    [[nodiscard]] Done backup();

    RegisterStore& store() { return *store_; }
    const std::filesystem::path& path() const { return path_; }

private:
    InvoiceService(std::unique_ptr<RegisterStore> store, std::filesystem::path path,
                   Options options)
        : store_(std::move(store)), path_(std::move(path)), options_(std::move(options)) {}
    void reached(IssueStep step) const;
    [[nodiscard]] std::string afterIssue(const RegisterIdentity& identity);
    [[nodiscard]] Done keepBackup();

    std::unique_ptr<RegisterStore> store_;
    std::filesystem::path path_;
    Options options_;
};

/// The invoice or credit note `stored` made again from what `store` keeps, years later alike.
[[nodiscard]] Result<Invoice> documentOf(RegisterStore& store, const RegisteredInvoice& stored);

/// Keeps the last 30 of the backups in `folder` and the first of each month; removes the rest.
void pruneBackups(const std::filesystem::path& folder);

} // namespace zarv
