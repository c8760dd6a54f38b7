#include "persist/RegisterMemory.h"

#include "Identity.h"
#include "model/Said.h"

#include "persist/SafeFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

namespace zarv {

namespace fs = std::filesystem;

namespace {

/// An absolute folder named by the environment variable `name`, or `fallback` under HOME.
Result<fs::path> baseFolder(const char* name, const char* fallback) {
    const char* given = std::getenv(name);
    if (given != nullptr && fs::path(given).is_absolute())
        return fs::path(given);
    const char* home = std::getenv("HOME");
    if (home == nullptr || !fs::path(home).is_absolute())
        return Failed{Failure(said("There is no home folder (HOME is not set), so there is no "
                                   "place for the invoice register; set HOME or %1.",
                                   {name}),
                              FailureKind::NotFound)};
    return fs::path(home) / fallback;
}

Failed<Failure> unreadable(const fs::path& file, int error) {
    return Failed{
        Failure(said("The list of invoice registers %1 cannot be read.", {pathText(file)}),
                kindOfError(error))};
}

} // namespace

Result<fs::path> defaultRegisterPath() {
    // Where QStandardPaths::AppDataLocation puts the program's data on Linux.
    auto folder = baseFolder("XDG_DATA_HOME", ".local/share");
    if (!folder.ok())
        return Failed{folder.reason()};
    return *folder / kProgramFolder / "invoices.sqlite";
}

Result<fs::path> defaultMemoryPath() {
    auto folder = baseFolder("XDG_CONFIG_HOME", ".config");
    if (!folder.ok())
        return Failed{folder.reason()};
    return *folder / kProgramFolder / "registers";
}

fs::path backupFolder(const fs::path& registerPath) {
    return registerPath.parent_path() / "backups";
}

Result<RegisterMemory> RegisterMemory::load(const fs::path& file) {
    RegisterMemory memory;
    memory.file_ = file;
    std::ifstream in(file);
    if (!in) {
        std::error_code error;
        if (!fs::exists(file, error))
            return memory;
        // Another program may have written it between the two looks: it is read now.
        in.clear();
        in.open(file);
        if (!in)
            return unreadable(file, errno);
    }
    // One register a line: id, highest invoice, highest credit note, path, apart by tabs.
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        RememberedRegister known;
        std::string path;
        if (std::getline(fields, known.id, '\t') && fields >> known.highestInvoice &&
            fields.get() == '\t' && fields >> known.highestCreditNote && fields.get() == '\t' &&
            std::getline(fields, path) && !known.id.empty() && !path.empty()) {
            known.path = path;
            memory.registers_.push_back(std::move(known));
        }
    }
    // A read that failed part way is no end of the list: what is missing would be forgotten.
    if (in.bad())
        return unreadable(file, errno);
    return memory;
}

std::optional<RememberedRegister> RegisterMemory::byId(const std::string& id) const {
    for (const auto& known : registers_)
        if (known.id == id)
            return known;
    return std::nullopt;
}

std::optional<RememberedRegister> RegisterMemory::byPath(const fs::path& path) const {
    for (const auto& known : registers_)
        if (known.path == path)
            return known;
    return std::nullopt;
}

Done RegisterMemory::remember(const RememberedRegister& known, bool allowLower) {
    if (known.path.string().find('\n') != std::string::npos)
        return Failed{Failure(said("The path of the invoice register cannot be remembered: it "
                                   "holds a line break."),
                              FailureKind::InvalidInput)};
    // Written over from what this program loaded earlier, the file would lose what another
    // program remembered since: better to remember nothing now and say so.
    auto now = load(file_);
    if (!now.ok())
        return Failed{now.reason()};
    registers_ = std::move(now->registers_);
    RememberedRegister merged = known;
    if (!allowLower)
        if (const auto before = byId(known.id)) {
            merged.highestInvoice = std::max(merged.highestInvoice, before->highestInvoice);
            merged.highestCreditNote =
                std::max(merged.highestCreditNote, before->highestCreditNote);
        }
    std::erase_if(registers_, [&](const RememberedRegister& r) {
        return r.id == known.id || r.path == known.path;
    });
    registers_.push_back(merged);
    std::string text;
    for (const auto& r : registers_)
        text += r.id + '\t' + std::to_string(r.highestInvoice) + '\t' +
                std::to_string(r.highestCreditNote) + '\t' + r.path.string() + '\n';
    std::error_code error;
    fs::create_directories(file_.parent_path(), error);
    return writeFileSafely(
        file_, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

} // namespace zarv
