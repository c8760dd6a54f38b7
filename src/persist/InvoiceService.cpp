/*
 * Issues numbered invoices and credit notes so that a number, its document and the file on disk
 * stay in step even when the program is killed midway. A document is rendered, written to an
 * unnamed file, recorded in the register with its bytes and hash, given its file name, and then
 * marked complete; settle() finishes rows that stopped between recording and completion. Before a
 * register is used, its identity and highest numbers are compared with what this machine
 * remembers, so that a replaced or outdated register is refused instead of giving numbers twice.
 * After an issue, the remembered numbers and the day's backup are brought up to date, and trouble
 * there becomes a warning because the document is already issued.
 */
#include "persist/InvoiceService.h"

#include "model/CodePage.h"
#include "model/Said.h"

#include "model/Computer.h"
#include "model/Invoice.h"
#include "persist/ConfigFile.h"
#include "persist/InvoiceJson.h"
#include "persist/InvoiceRegister.h"
#include "persist/LoadFailure.h"
#include "persist/PgConnection.h"
#include "persist/PgRegisterStore.h"
#include "persist/RegisterTables.h"
#include "persist/Sha256.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <random>
#include <system_error>
#include <unistd.h>

namespace zarv {

namespace fs = std::filesystem;

namespace {

// Tries at taking the next number with the document made beforehand.
constexpr int kNumberTries = 3;
// The newest backups by name that pruneBackups leaves alone whatever their month.
constexpr std::size_t kBackupsKept = 30;

std::string numbered(Series series, std::int64_t number) {
    return series == Series::Invoice
               ? said("Invoice No. %1", {invoiceNumberText(number)})
               : said("Credit note %1%2", {seriesPrefix(series), invoiceNumberText(number)});
}

std::string highestText(std::int64_t highest) {
    return highest > 0
               ? said("Invoice No. %1 was the last issued from it", {invoiceNumberText(highest)})
               : std::string(said("No invoice was issued from it yet"));
}

/// The document's bytes in a file with no name in its folder, flushed, ready to take its name.
class StagedFile final {
public:
    // Holds a reference to the file system, which must outlive this object because the destructor
    // closes through it.
    StagedFile(FileSystem& fs, fs::path target) : fs_(fs), target_(std::move(target)) {}
    // Copying is ruled out because two objects would close the same descriptor.
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;
    // An unnamed file that was not linked disappears when its descriptor is closed, so giving up
    // at any point before place() leaves no litter in the folder.
    ~StagedFile() {
        if (fd_ >= 0)
            fs_.close(fd_);
    }

    // Must succeed before place() is called, and is meant for one call per object, since it opens
    // the descriptor that the destructor closes.
    Done write(const std::string& bytes) {
        // A bare file name has an empty parent path, which cannot be opened, so the current folder
        // stands in for it.
        const fs::path folder = target_.has_parent_path() ? target_.parent_path() : ".";
        // The unnamed file is made in the target's own folder because a link cannot cross file
        // systems.
        fd_ = fs_.open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0644);
        if (fd_ < 0)
            return failed(said("cannot be written"));
        std::size_t done = 0;
        // A write may take fewer bytes than offered. With 10000 bytes and a first write of 4096,
        // the next call starts at offset 4096 and offers the remaining 5904.
        while (done < bytes.size()) {
            const long n = fs_.write(fd_, bytes.data() + done, bytes.size() - done);
            // A signal interrupted the call before anything was written, so the same range is
            // offered again.
            if (n < 0 && errno == EINTR)
                continue;
            // Zero counts as failure too; going round again without progress could loop forever.
            if (n <= 0)
                return failed(said("cannot be written"));
            done += static_cast<std::size_t>(n);
        }
        // Flushed before the file has a name, so that a crash after naming does not leave the name
        // on contents that never reached the disk.
        if (fs_.fsync(fd_) != 0)
            return failed(said("cannot be written"));
        return {};
    }

    /// Gives the file its name: beside nothing, or over what is there when `replace`.
    /// errno EEXIST when something is there and may stay.
    Done place(bool replace) {
        // Linking fails by itself when the name is taken, so no separate existence check is made
        // that another program could slip past.
        if (!replace) {
            if (fs_.link(fd_, target_.c_str()) != 0)
                return failed(said("cannot be put in place"));
            return {};
        }
        // A link cannot replace an existing file. The document therefore gets a random hidden name
        // first, and the rename swaps it over the target in one step, so readers see the old file
        // or the new one whole.
        const fs::path hidden = target_.parent_path() /
                                (".zarv-save-" + std::to_string(std::random_device{}()) + ".tmp");
        if (fs_.link(fd_, hidden.c_str()) != 0)
            return failed(said("cannot be put in place"));
        if (fs_.rename(hidden.c_str(), target_.c_str()) != 0) {
            // Removing the hidden name may change errno, and failed() reads errno for the message
            // and for error().
            const int why = errno;
            fs_.unlink(hidden.c_str());
            errno = why;
            return failed(said("cannot be put in place"));
        }
        return {};
    }

    // The errno of the last failure, or 0 when nothing failed. Callers look for EEXIST to tell a
    // taken name from other trouble.
    int error() const { return error_; }

private:
    // Call it straight after the failing system call: errno is copied first, before building the
    // message can overwrite it.
    Done failed(const char* what) {
        error_ = errno;
        return Failed{
            Failure(said("The file %1 %2 (%3).", {pathText(target_), what, errorText(error_)}),
                    kindOfError(error_))};
    }

    FileSystem& fs_;
    fs::path target_;
    int fd_ = -1;
    int error_ = 0;
};

/// The file's bytes, or none when it cannot be read.
std::optional<std::string> readWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string bytes{std::istreambuf_iterator<char>(in), {}};
    if (in.bad())
        return std::nullopt;
    return bytes;
}

// True when the file's contents hash to `sha256`. A file that is missing or cannot be read counts
// as not holding the document.
bool holds(const fs::path& path, const std::string& sha256) {
    const auto bytes = readWhole(path);
    return bytes && sha256Hex(*bytes) == sha256;
}

// invoices-2027-01-02-INV000123-CN000004.sqlite: names sort as the backups were made, each
// named by the last numbers it was made with.
bool isBackupName(const std::string& name) {
    // "invoices-" takes 9 characters and the date 10, which puts "-INV" at index 19. Passing this
    // test also makes substr(9, 7), the year and month, valid for pruneBackups. The date's
    // characters themselves are not checked.
    return name.starts_with("invoices-") && name.ends_with(".sqlite") && name.size() > 20 &&
           name.find("-INV") == 19;
}

/// The latest backup in `folder` made on `date`, if any.
std::optional<fs::path> latestBackupOf(const fs::path& folder, const std::string& date) {
    // The folder is opened with an error code, so a backup folder that does not exist yet yields
    // no entries and the answer is none. Among one day's names the greatest in text order wins,
    // which is the one made with the highest numbers.
    std::error_code error;
    std::optional<std::string> latest;
    const std::string made = "invoices-" + date + "-";
    for (const auto& entry : fs::directory_iterator(folder, error))
        if (const std::string name = entry.path().filename().string();
            isBackupName(name) && name.starts_with(made) && (!latest || *latest < name))
            latest = name;
    if (!latest)
        return std::nullopt;
    return folder / *latest;
}

} // namespace

// Keeps the newest kBackupsKept backups and, of the older ones, the first of each month. More than
// kBackupsKept files can therefore remain.
void pruneBackups(const fs::path& folder) {
    std::error_code error;
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder, error))
        if (const std::string name = entry.path().filename().string(); isBackupName(name))
            names.push_back(name);
    std::sort(names.begin(), names.end());
    std::map<std::string, std::string> firstOfMonth;
    // The names are sorted, and try_emplace ignores a key it already has, so a month such as
    // "2027-01" keeps its earliest backup.
    for (const std::string& name : names)
        firstOfMonth.try_emplace(name.substr(9, 7), name);
    // With 35 backups, indexes 0 to 4 are considered for removal; with 30 or fewer, none. Adding
    // to `i` instead of subtracting from size() avoids unsigned wrap-around when there are few
    // names.
    for (std::size_t i = 0; i + kBackupsKept < names.size(); ++i) {
        const std::string& name = names[i];
        // A removal that fails is passed over; the file is considered again at the next pruning.
        if (firstOfMonth[name.substr(9, 7)] != name)
            fs::remove(folder / name, error);
    }
}

namespace {

bool isDatabaseServer(const fs::path& path) {
    return isPostgresAddress(path.native());
}

// The register's database: an SQLite file, or a PostgreSQL database when `path` is a libpq
// address. `known`: this machine issued from it before.
Result<std::unique_ptr<RegisterStore>, OpenFailure>
openStore(const fs::path& path, const std::optional<RememberedRegister>& known) {
    const auto refused = [](Failure reason) {
        return Failed{OpenFailure{OpenFailure::Kind::Refused, std::move(reason)}};
    };
    if (isDatabaseServer(path)) {
        auto opened = PgRegisterStore::open(path.native());
        if (!opened.ok()) {
            // A database with no register in it is like a missing file.
            const bool none = opened.reason().kind == FailureKind::NotFound;
            // NoRegister tells the caller that nothing was found at a place this machine does not
            // remember. A remembered place is refused instead, because starting afresh there would
            // repeat numbers.
            if (none && !known)
                return Failed{OpenFailure{OpenFailure::Kind::NoRegister, opened.reason()}};
            if (none)
                return refused(
                    Failure(said("%1 %2; restore the database from its last "
                                 "dump before issuing again, so that no number is "
                                 "given twice.",
                                 {opened.reason().text, highestText(known->highestInvoice)}),
                            FailureKind::Damaged));
            return refused(opened.reason());
        }
        return std::unique_ptr<RegisterStore>(new PgRegisterStore(std::move(*opened)));
    }
    std::error_code error;
    if (!fs::exists(path, error)) {
        // The same distinction as for a server: an unremembered path has no register yet, while a
        // remembered one has lost its register and needs a backup restored.
        if (!known)
            return Failed{noRegisterAt(path)};
        return refused(Failure(said("The invoice register %1 is missing. %2. Its backups are in "
                                    "%3; restore the latest one (zarv-cfg register restore "
                                    "BACKUP) before issuing again, so that no number is given "
                                    "twice.",
                                    {pathText(path), highestText(known->highestInvoice),
                                     pathText(backupFolder(path))}),
                               FailureKind::NotFound));
    }
    auto opened = InvoiceRegister::open(path);
    if (!opened.ok())
        return refused(opened.reason());
    return std::unique_ptr<RegisterStore>(new InvoiceRegister(std::move(*opened)));
}

} // namespace

// Opens a store without consulting the machine's memory. A missing register is therefore reported
// as NoRegister, and neither its identity nor its age is compared with anything.
Result<std::unique_ptr<RegisterStore>, OpenFailure> openRegisterStore(const fs::path& place) {
    return openStore(place, std::nullopt);
}

// The checks run before the service exists, so a register that fails one of them is not settled or
// issued from.
Result<InvoiceService, OpenFailure> InvoiceService::open(const fs::path& path, Options options) {
    const auto refused = [](Failure reason) {
        return Failed{OpenFailure{OpenFailure::Kind::Refused, std::move(reason)}};
    };
    auto memory = RegisterMemory::load(options.memory);
    if (!memory.ok())
        return refused(memory.reason());
    // Looked up by path before opening, because openStore words a missing register differently
    // when this machine issued from it.
    const auto known = memory->byPath(path);
    auto store = openStore(path, known);
    if (!store.ok())
        return Failed{store.reason()};
    const auto identity = (*store)->identity();
    if (!identity.ok())
        return refused(identity.reason());
    const auto nextInvoice = (*store)->nextNumber(Series::Invoice);
    const auto nextCredit = (*store)->nextNumber(Series::CreditNote);
    if (!nextInvoice.ok())
        return refused(nextInvoice.reason());
    if (!nextCredit.ok())
        return refused(nextCredit.reason());
    const std::string backups = said(" Its backups are in %1.", {pathText(backupFolder(path))});
    // Same path but another identity: the register was swapped or made again, so its numbers say
    // nothing about those already given.
    if (known && known->id != identity->id)
        return refused(Failure(said("The invoice register %1 is not the one this machine issued "
                                    "from (%2); it may have been replaced or made again.%3 "
                                    "Restore the right one before issuing, so that no number is "
                                    "given twice.",
                                    {pathText(path), highestText(known->highestInvoice), backups}),
                               FailureKind::Damaged));
    // Looked up by identity this time, so a register that was moved or restored under another path
    // is still measured against what was issued from it.
    if (const auto same = memory->byId(identity->id)) {
        // The next number less one is the highest the register knows. If 120 is remembered and the
        // register would give 118 next, then 117 < 120 and it is refused. A register that is ahead
        // of the memory passes.
        const bool older =
            *nextInvoice - 1 < same->highestInvoice || *nextCredit - 1 < same->highestCreditNote;
        if (older)
            return refused(Failure(said("The invoice register %1 is older than the one this "
                                        "machine issued from: %2, but it ends at %3.%4 Restore "
                                        "the latest backup before issuing, so that no number is "
                                        "given twice.",
                                        {pathText(path), highestText(same->highestInvoice),
                                         invoiceNumberText(*nextInvoice - 1), backups}),
                                   FailureKind::Damaged));
    }
    InvoiceService service(std::move(*store), path, std::move(options));
    // What a killed program left is finished now; what cannot be is left for `check`.
    (void)service.settle();
    return service;
}

// Makes a register whose first invoice is `first`, and remembers it so that later opens can be
// checked against it.
Done InvoiceService::create(const fs::path& path, std::int64_t first, const fs::path& memory) {
    // Loaded before anything is created, so an unreadable memory stops the call while there is
    // still nothing to undo.
    auto known = RegisterMemory::load(memory);
    if (!known.ok())
        return Failed{known.reason()};
    // A register made again where one was lost would give its numbers again.
    const bool server = isDatabaseServer(path);
    std::error_code error;
    // symlink_status does not follow links, so a link with a missing target still counts as
    // something there. It is not asked for a server address, which is no file path.
    const bool there = !server && fs::exists(fs::symlink_status(path, error));
    // If 120 was the last remembered invoice, a first number of 120 is refused and 121 is
    // accepted. When a file is there, this test is skipped and the outcome rests with the create
    // call below.
    if (const auto lost = known->byPath(path); !there && lost && first <= lost->highestInvoice)
        return Failed{Failure(said("This machine issued invoices from a register at %1: %2. "
                                   "Restore its latest %3, or start the new register after it "
                                   "(first number %4).",
                                   {pathText(path), highestText(lost->highestInvoice),
                                    server ? std::string(said("dump on the server (pg_restore)"))
                                           : said("backup from %1", {pathText(backupFolder(path))}),
                                    invoiceNumberText(lost->highestInvoice + 1)}),
                              FailureKind::InvalidInput)};
    if (Done made = server ? PgRegisterStore::create(path.native(), first)
                           : InvoiceRegister::create(path, first);
        !made.ok())
        return made;
    // Opened again to read the identity the new register was given, since the memory is keyed by
    // it as well as by path.
    auto opened = openStore(path, std::nullopt);
    if (!opened.ok())
        return Failed{opened.reason().reason};
    const auto identity = (*opened)->identity();
    if (!identity.ok())
        return Failed{identity.reason()};
    // A register starting at 121 is remembered with 120 as its highest invoice, which equals the
    // next number less one that open() compares. Credit notes start from none.
    return known->remember({identity->id, path, first - 1, 0}, true);
}

// Finishes documents that were recorded but not completed, using the bytes kept in the register.
// Returns one message for each that could not be finished; such a row stays pending and is tried
// again at the next call.
std::vector<std::string> InvoiceService::settle() {
    std::vector<std::string> problems;
    auto pending = store_->pending();
    if (!pending.ok())
        return {pending.reason().text};
    for (const RegisteredInvoice& left : *pending) {
        const fs::path file = left.file;
        const std::string name = numbered(left.series, left.number);
        std::error_code error;
        const bool present = fs::exists(fs::symlink_status(file, error));
        // A file that already has the recorded hash was placed before the interruption, so it is
        // not written again and just the completion is missing.
        if (!present || !holds(file, left.sha256)) {
            // Something else occupies the name and the row was recorded without leave to replace
            // it, so the file is left untouched.
            if (present && !left.replaces) {
                problems.push_back(said("%1: %2 is another file; the register keeps the document.",
                                        {name, pathText(file)}));
                continue;
            }
            StagedFile staged(*options_.fs, file);
            Done placed = staged.write(left.document);
            if (placed.ok())
                placed = staged.place(left.replaces);
            // Another program may have put it in place meanwhile.
            if (!placed.ok() && !(staged.error() == EEXIST && holds(file, left.sha256))) {
                problems.push_back(said("%1: %2", {name, placed.reason().text}));
                continue;
            }
        }
        // Comes after the file is in place, because a completed row is no longer pending and would
        // not be looked at here again.
        if (Done completed = store_->complete(left.series, left.number); !completed.ok())
            problems.push_back(said("%1: %2", {name, completed.reason().text}));
    }
    return problems;
}

// Tells the optional observer how far an issue has come; without one it does nothing.
void InvoiceService::reached(IssueStep step) const {
    if (options_.step)
        options_.step(step);
}

namespace {

/// Fills in `entry`'s file, document and hash for its number; or why not, no number used.
std::optional<IssueFailure> prepared(const DocumentRequest& request, RegisteredInvoice& entry) {
    using Kind = IssueFailure::Kind;
    // Works on the number already in `entry`, as both the file name and the document depend on it.
    // The checks come before rendering, so a refused file costs no rendering.
    if (entry.number > kMaxInvoiceNumber)
        return IssueFailure{Kind::NotIssued,
                            Failure(said("The register has used every number up to %1.",
                                         {invoiceNumberText(kMaxInvoiceNumber)}),
                                    FailureKind::Full),
                            {}};
    // Stored as an absolute path because settle() may run later from another working directory and
    // must find the same file.
    entry.file = fs::absolute(request.fileFor(entry.number)).lexically_normal().string();
    const fs::path file = entry.file;
    std::error_code error;
    // Two views of the same name: `status` follows a symbolic link and `exists` does not. A link
    // with a missing target exists without having a target to inspect, so it passes the file type
    // test and goes on to the replacement question.
    const auto status = fs::status(file, error);
    const bool exists = fs::exists(fs::symlink_status(file, error));
    if (exists && fs::exists(status) && !fs::is_regular_file(status))
        return IssueFailure{Kind::NotIssued,
                            Failure(fs::is_directory(status)
                                        ? said("%1 is not a file but a folder; it was left as "
                                               "it was.",
                                               {pathText(file)})
                                        : said("%1 is not a file but something else; it was left "
                                               "as it was.",
                                               {pathText(file)}),
                                    FailureKind::InvalidInput),
                            {}};
    // Asked just when something is there. Without a mayReplace function the answer is no, and the
    // existing file is kept.
    entry.replaces = exists && request.mayReplace && request.mayReplace(file);
    if (exists && !entry.replaces)
        return IssueFailure{
            Kind::FileExists,
            Failure(said("%1 already exists; it was left as it was.", {pathText(file)}),
                    FailureKind::InvalidInput),
            file};
    Result<std::string> document = request.render(entry.number);
    if (!document.ok() || document->empty())
        return IssueFailure{
            Kind::NotIssued,
            document.ok() ? Failure(said("The document for %1 came out empty.", {pathText(file)}))
                          : document.reason(),
            {}};
    entry.document = std::move(*document);
    // The hash is how settle() and placeRecorded() later recognise this document on disk, whoever
    // put it there.
    entry.sha256 = sha256Hex(entry.document);
    return std::nullopt;
}

/// Puts the recorded `entry`'s staged file in place and marks it issued; when it cannot be
/// placed, takes the number back if nothing else was given since.
Result<Issued, IssueFailure> placeRecorded(RegisterStore& store, StagedFile& staged,
                                           const RegisteredInvoice& entry,
                                           const std::function<void(IssueStep)>& reached) {
    const fs::path file = entry.file;
    Done placed = staged.place(entry.replaces);
    // A program finishing what it took for a killed one may have put it there already.
    if (!placed.ok() && !(staged.error() == EEXIST && holds(file, entry.sha256))) {
        std::error_code ignored;
        // The number is taken back just when the target name is free. If something is there, the
        // row is kept with its document.
        const bool nothingThere = !fs::exists(fs::symlink_status(file, ignored));
        const auto back =
            nothingThere ? store.withdraw(entry.series, entry.number) : Result<bool>(false);
        // A withdrawal that failed or returned false leaves the row in the register, so the
        // outcome is reported as Unknown and the next open tries to write the file.
        if (back.ok() && *back)
            return Failed{IssueFailure{IssueFailure::Kind::NotIssued, placed.reason(), {}}};
        return Failed{IssueFailure{
            IssueFailure::Kind::Unknown,
            placed.reason().plus(said(" %1 is recorded with its document, which is written when "
                                      "the register is next opened.",
                                      {numbered(entry.series, entry.number)})),
            file}};
    }
    reached(IssueStep::Placed);
    Issued issued{entry.number, file, {}};
    // The file is whole and recorded: the document is issued whatever follows.
    if (Done completed = store.complete(entry.series, entry.number); !completed.ok())
        issued.warning = completed.reason().text;
    else
        reached(IssueStep::Completed);
    return issued;
}

/// Why `entry` was not recorded, and whether its number may have been used.
Failed<IssueFailure> notRecorded(const RecordFailure& why, const RegisteredInvoice& entry) {
    // Any kind other than Unknown means the number was not used, so the caller may simply try
    // again.
    if (why.kind != RecordFailure::Kind::Unknown)
        return Failed{IssueFailure{IssueFailure::Kind::NotIssued, why.reason, {}}};
    return Failed{IssueFailure{IssueFailure::Kind::Unknown,
                               why.reason.plus(said(" Whether %1 was used is settled when the "
                                                    "register is next opened.",
                                                    {numbered(entry.series, entry.number)})),
                               entry.file}};
}

} // namespace

// Gives the request a number and carries it through to a placed file, then refreshes memory and
// backup. A NotIssued failure used no number; an Unknown one may have, and is settled at the next
// open.
Result<Issued, IssueFailure> InvoiceService::issue(const DocumentRequest& request) {
    // Read before anything is recorded because afterIssue() needs it, and a failure at that point
    // could no longer stop the issue.
    const auto identity = store_->identity();
    if (!identity.ok())
        return Failed{IssueFailure{IssueFailure::Kind::NotIssued, identity.reason(), {}}};
    auto expected = store_->nextNumber(request.entry.series);
    if (!expected.ok())
        return Failed{IssueFailure{IssueFailure::Kind::NotIssued, expected.reason(), {}}};

    // The record callback can return just a Failure, so the full IssueFailure, with its kind and
    // file, is kept out here and handed to the caller unchanged.
    std::optional<IssueFailure> unprepared;
    const auto prepare = [&](RegisteredInvoice& entry) -> Done {
        if ((unprepared = prepared(request, entry)))
            return Failed{unprepared->reason};
        reached(IssueStep::Rendered);
        return {};
    };
    // The document is made before the number is taken, so that the register is held only while
    // it is recorded. Should other programs take the number again and again meanwhile, the
    // document is made while the register is held, within the helper's time limit.
    for (int tries = 0;; ++tries) {
        // Tries 0, 1 and 2 prepare the document beforehand for the expected number. Try 3 passes
        // number 0 and prepares inside the callback, from the number found in `row`, so it cannot
        // be overtaken again.
        const bool holding = tries >= kNumberTries;
        // Each try starts from the request's own entry, so nothing made for a number that was
        // taken carries over.
        RegisteredInvoice entry = request.entry;
        entry.number = holding ? 0 : *expected;
        unprepared.reset();
        if (!holding)
            if (Done ready = prepare(entry); !ready.ok())
                return Failed{*unprepared};
        // Declared outside the callback because the unnamed file must stay open until
        // placeRecorded() names it. When the try is abandoned, its destructor discards the file.
        std::optional<StagedFile> staged;
        // The bytes are on disk before the row is recorded, so a full or unwritable folder fails
        // the record instead of leaving a number without a file.
        auto recorded = store_->record(entry, [&](RegisteredInvoice& row) -> Done {
            if (holding)
                if (Done ready = prepare(row); !ready.ok())
                    return ready;
            staged.emplace(*options_.fs, fs::path(row.file));
            Done written = staged->write(row.document);
            if (written.ok())
                reached(IssueStep::Staged);
            // On a holding try the number, path, document and hash exist just in `row`; placing
            // the file and reporting a failure both need them afterwards.
            entry = row;
            return written;
        });
        if (!recorded.ok()) {
            const RecordFailure& why = recorded.reason();
            // Reached when preparation failed inside the callback; that reason is more exact than
            // the record failure wrapped around it.
            if (unprepared)
                return Failed{*unprepared};
            // Another program took the expected number. The document names its number, so it is
            // made again for the next one the register reports.
            if (why.kind == RecordFailure::Kind::NumberTaken && !holding) {
                expected = why.next;
                continue;
            }
            return notRecorded(why, entry);
        }
        entry.number = *recorded;
        reached(IssueStep::Recorded);
        auto issued = placeRecorded(*store_, *staged, entry, [this](IssueStep s) { reached(s); });
        if (!issued.ok())
            return issued;
        // Whatever fails from here on is added to the warning, with a space between the two texts
        // when both are present.
        const std::string more = afterIssue(*identity);
        issued->warning += (issued->warning.empty() || more.empty() ? "" : " ") + more;
        return issued;
    }
}

namespace {

/// The days from 1970-01-01 of a YYYY-MM-DD date; none for anything else.
std::optional<int> dayNumber(const std::string& date) {
    // The length test rejects anything longer or shorter than YYYY-MM-DD, and ymd.ok() rejects
    // dates that do not exist, such as 2027-02-30. For example, 1970-01-31 gives 30.
    int y = 0;
    unsigned m = 0, d = 0;
    if (date.size() != 10 || std::sscanf(date.c_str(), "%4d-%2u-%2u", &y, &m, &d) != 3)
        return std::nullopt;
    const std::chrono::year_month_day ymd{std::chrono::year{y}, std::chrono::month{m},
                                          std::chrono::day{d}};
    if (!ymd.ok())
        return std::nullopt;
    return std::chrono::sys_days(ymd).time_since_epoch().count();
}

// A date exactly this many days ahead passes without a question; one day more raises it.
constexpr int kDaysAhead = 30;

} // namespace

// Collects what stands against making `entry`: Refused for what may not be done, Ask for what the
// user may confirm. An empty list means no objection. A register that cannot be read fails the
// call instead of looking like no concern.
Result<std::vector<Concern>> InvoiceService::concerns(const RegisteredInvoice& entry,
                                                      const std::string& today) {
    std::vector<Concern> found;
    // The last document by number, asked for alone: listing them all grows with the register.
    const auto next = store_->nextNumber(entry.series);
    if (!next.ok())
        return Failed{next.reason()};
    // In a series with nothing issued yet this finds no document, and the date order test below is
    // skipped.
    const auto last = store_->find(entry.series, *next - 1);
    if (!last.ok())
        return Failed{last.reason()};
    const char* what = entry.series == Series::Invoice
                           ? said("An invoice dated %1 cannot follow %2 of %3: numbers and dates "
                                  "go up together.")
                           : said("A credit note dated %1 cannot follow %2 of %3: numbers and "
                                  "dates go up together.");
    // YYYY-MM-DD dates sort as text in calendar order, so comparing the strings is enough. The
    // same date as the last document is allowed.
    if (last->has_value() && entry.date < (*last)->date)
        found.push_back(
            {Concern::Kind::Refused, Concern::About::DateOrder,
             filled(what, {entry.date, numbered(entry.series, (*last)->number), (*last)->date})});
    // If either date cannot be read as a day, the question is not raised.
    const auto day = dayNumber(entry.date), now = dayNumber(today);
    if (day && now && *day > *now + kDaysAhead)
        found.push_back({Concern::Kind::Ask, Concern::About::FarAhead,
                         said("The date %1 is more than %2 days ahead. Make the document with "
                              "this date?",
                              {entry.date, std::to_string(kDaysAhead)})});
    // Just for invoices: a credit note carries a negative total and shares its invoice's
    // configuration, so both tests would object to it.
    if (entry.series == Series::Invoice) {
        if (entry.totalCents <= 0)
            found.push_back({Concern::Kind::Refused, Concern::About::NothingToInvoice,
                             said("There is nothing to invoice: the configuration's total is %1.",
                                  {formatMoney(entry.totalCents, 0)})});
        const auto before = store_->madeFrom(entry.configuration);
        if (!before.ok())
            return Failed{before.reason()};
        if (before->has_value())
            found.push_back({Concern::Kind::Ask, Concern::About::MadeBefore,
                             said("Invoice No. %1 was made from this configuration on %2. Make "
                                  "another?",
                                  {invoiceNumberText((*before)->number), (*before)->date})});
    }
    return found;
}

// Builds the register row for crediting invoice `number` without recording it. It is refused when
// the invoice is missing or already credited, the reason is empty, or the date is before the
// invoice's; the same day is allowed.
Result<RegisteredInvoice> InvoiceService::creditEntry(std::int64_t number, const std::string& date,
                                                      const std::string& reason) {
    const auto found = store_->find(Series::Invoice, number);
    if (!found.ok())
        return Failed{found.reason()};
    if (!found->has_value())
        return Failed{
            said("There is no invoice %1 in %2.", {invoiceNumberText(number), store_->where()})};
    const RegisteredInvoice& invoice = **found;
    if (invoice.creditedBy != 0)
        return Failed{said("Invoice No. %1 was credited already, by credit note CN%2.",
                           {invoiceNumberText(number), invoiceNumberText(invoice.creditedBy)})};
    if (reason.empty())
        return Failed{said("A credit note needs its reason.")};
    if (date < invoice.date)
        return Failed{said("A credit note dated %1 cannot credit Invoice No. %2 of %3.",
                           {date, invoiceNumberText(number), invoice.date})};
    // Starts as a copy so that customer, address, terms and configuration match the invoice. The
    // fields that belong to the invoice's own issue are then replaced or cleared.
    RegisteredInvoice credit = invoice;
    credit.series = Series::CreditNote;
    // Left at 0 because issue() chooses the number.
    credit.number = 0;
    credit.date = date;
    // The credit cancels the invoice in full: 12500 cents billed becomes -12500.
    credit.totalCents = -invoice.totalCents;
    credit.credits = number;
    credit.reason = reason;
    credit.creditedBy = 0;
    credit.file.clear();
    credit.sha256.clear();
    credit.pending = false;
    return credit;
}

// Rebuilds the document of a stored row from its kept configuration, and refuses when the amount
// no longer agrees with what was recorded.
Result<Invoice> documentOf(RegisterStore& store, const RegisteredInvoice& stored) {
    const auto record = decodeConfiguration(stored.configuration);
    if (!record.ok())
        return Failed{
            Failure(said("The configuration kept with %1 cannot be read (%2).",
                         {numbered(stored.series, stored.number), briefly(record.reason())}),
                    FailureKind::Damaged)};
    const bool credit = stored.series == Series::CreditNote;
    std::string date = stored.date;
    // A credit note is rebuilt through the invoice it credits, so it needs that invoice's number
    // and date. Its own number and date are applied at the end by creditNoteOf.
    if (credit) {
        const auto original = store.find(Series::Invoice, stored.credits);
        if (!original.ok())
            return Failed{original.reason()};
        date = original->has_value() ? (*original)->date : std::string();
    }
    Result<Invoice> invoice = reprintedInvoice(**record,
                                               {credit ? stored.credits : stored.number, date,
                                                stored.customer, stored.address, stored.terms},
                                               stored.issuedAs);
    if (!invoice)
        return Failed{invoice.reason()};
    // Amounts are rounded as typed since some invoices were issued: a copy must show what the
    // customer was billed, or nothing.
    const Cents billed = credit ? -stored.totalCents : stored.totalCents;
    if (invoice->totalCents != billed)
        return Failed{Failure(
            said("%1 was issued for %2, but its configuration now comes to %3; no copy was made "
                 "that would differ from it.",
                 {numbered(stored.series, stored.number), formatMoney(stored.totalCents, 0),
                  formatMoney(credit ? -invoice->totalCents : invoice->totalCents, 0)}),
            FailureKind::Damaged)};
    if (!credit)
        return invoice;
    return creditNoteOf(std::move(*invoice), stored.number, stored.date, stored.reason);
}

Result<Issued, IssueFailure>
InvoiceService::credit(std::int64_t number, const std::string& date, const std::string& reason,
                       const std::function<fs::path(std::int64_t)>& fileFor,
                       const std::function<bool(const fs::path&)>& mayReplace,
                       const std::function<Result<std::string>(const Invoice&)>& render) {
    const auto notIssued = [](Failure why) {
        return Failed{IssueFailure{IssueFailure::Kind::NotIssued, std::move(why), {}}};
    };
    // Checked first, so that the refusals for a missing or credited invoice, an empty reason or an
    // early date come before any document is rebuilt.
    auto entry = creditEntry(number, date, reason);
    if (!entry.ok())
        return notIssued(entry.reason());
    DocumentRequest request;
    request.entry = std::move(*entry);
    // Fetched again because creditEntry() returns a row already turned into a credit note, while
    // documentOf() needs the invoice as it was stored.
    const auto credited = store_->find(Series::Invoice, number);
    if (!credited.ok() || !credited->has_value())
        return notIssued(credited.ok()
                             ? Failure(said("There is no invoice %1.", {invoiceNumberText(number)}),
                                       FailureKind::NotFound)
                             : credited.reason());
    const auto original = documentOf(*store_, **credited);
    if (!original.ok())
        return notIssued(original.reason());
    request.fileFor = fileFor;
    request.mayReplace = mayReplace;
    // May run more than once with different numbers when other programs take them, so it works
    // from the unchanged original. The captured references stay valid because issue() finishes
    // before this method returns.
    request.render = [&](std::int64_t cn) {
        return render(creditNoteOf(*original, cn, date, reason));
    };
    return issue(request);
}

// Runs once the document is issued, so its failures come back as text for the warning and do not
// undo anything. An empty result means there is nothing to report.
std::string InvoiceService::afterIssue(const RegisterIdentity& identity) {
    std::string warning;
    const auto nextInvoice = store_->nextNumber(Series::Invoice);
    const auto nextCredit = store_->nextNumber(Series::CreditNote);
    if (nextInvoice.ok() && nextCredit.ok()) {
        // Loaded afresh here instead of being kept from open(), so the update starts from the
        // memory as it now stands.
        auto memory = RegisterMemory::load(options_.memory);
        Done remembered =
            memory.ok() ? memory->remember({identity.id, path_, *nextInvoice - 1, *nextCredit - 1})
                        : Done(Failed{memory.reason()});
        if (!remembered.ok())
            warning = remembered.reason().text;
    }
    // A database server's register is backed up on the server.
    if (options_.backups && !isDatabaseServer(path_)) {
        if (Done saved = keepBackup(); !saved.ok())
            warning += (warning.empty() ? "" : " ") + saved.reason().text;
        else
            reached(IssueStep::BackedUp);
    }
    return warning;
}

Done InvoiceService::keepBackup() {
    // Copying the whole register on each issue grows with the register; the day's copy is
    // brought up to date instead, and the day's first issue starts a new one.
    if (const auto today = latestBackupOf(backupFolder(path_), localDate()))
        if (store_->extendBackup(*today))
            return {};
    return backup();
}

// Makes a full copy under a temporary name, renames it into place and then prunes.
Done InvoiceService::backup() {
    const auto nextInvoice = store_->nextNumber(Series::Invoice);
    if (!nextInvoice.ok())
        return Failed{nextInvoice.reason()};
    const auto nextCredit = store_->nextNumber(Series::CreditNote);
    if (!nextCredit.ok())
        return Failed{nextCredit.reason()};
    const fs::path folder = backupFolder(path_);
    std::error_code error;
    fs::create_directories(folder, error);
    if (error)
        return Failed{Failure(said("No backup of the invoice register was made: %1 (%2).",
                                   {pathText(folder), systemText(error.message())}),
                              kindOfError(error.value()))};
    // The highest numbers given are the next ones less one: with 124 and 5 next, the name ends in
    // INV000123-CN000004.
    const std::string name = "invoices-" + localDate() + "-INV" +
                             invoiceNumberText(*nextInvoice - 1) + "-CN" +
                             invoiceNumberText(*nextCredit - 1) + ".sqlite";
    // In the same folder so that the rename stays within one file system. The name does not pass
    // isBackupName(), so a half-made copy is not taken for a backup.
    const fs::path temporary =
        folder / (".zarv-save-" + std::to_string(std::random_device{}()) + ".tmp");
    Done copied = store_->backupTo(temporary);
    if (copied.ok() && ::rename(temporary.c_str(), (folder / name).c_str()) != 0)
        copied = Failed{Failure(said("No backup of the invoice register was made: %1 (%2).",
                                     {pathText(folder / name), errorText(errno)}),
                                kindOfError(errno))};
    if (!copied.ok()) {
        // Covers a failed copy as well as a failed rename, so neither leaves the temporary file
        // behind on purpose; an error in removing it is not reported.
        fs::remove(temporary, error);
        return copied;
    }
    // Comes after the new backup has its name, so older ones are not removed on the strength of a
    // copy that failed.
    pruneBackups(folder);
    return {};
}

} // namespace zarv
