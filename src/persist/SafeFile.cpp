#include "persist/SafeFile.h"

#include "model/Said.h"

#include <cerrno>
#include <chrono>
#include <climits>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <random>
#include <string_view>
#include <system_error>
#include <unistd.h>

namespace zarv {

int FileSystem::open(const char* path, int flags, unsigned mode) {
    return ::open(path, flags, static_cast<mode_t>(mode));
}
long FileSystem::write(int fd, const void* data, std::size_t n) {
    return ::write(fd, data, n);
}
int FileSystem::fsync(int fd) {
    return ::fsync(fd);
}
int FileSystem::fchmod(int fd, unsigned mode) {
    return ::fchmod(fd, static_cast<mode_t>(mode));
}
int FileSystem::link(int fd, const char* path) {
    // Linking by descriptor itself (AT_EMPTY_PATH) needs a privilege; the descriptor's entry
    // under /proc does not.
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path, AT_SYMLINK_FOLLOW);
}
int FileSystem::close(int fd) {
    return ::close(fd);
}
int FileSystem::rename(const char* from, const char* to) {
    return ::rename(from, to);
}
int FileSystem::unlink(const char* path) {
    return ::unlink(path);
}
int FileSystem::lstat(const char* path, struct stat& out) {
    return ::lstat(path, &out);
}
long FileSystem::readlink(const char* path, char* text, std::size_t size) {
    return ::readlink(path, text, size);
}

FileSystem& FileSystem::system() {
    static FileSystem real;
    return real;
}

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kTemporaryPrefix = ".zarv-save-";
constexpr std::string_view kTemporarySuffix = ".tmp";
constexpr std::size_t kTemporaryDigits = 16;
// A save in progress elsewhere is never this slow; a temporary this old was left by a kill.
constexpr auto kStaleAge = std::chrono::minutes(10);
// As the kernel's own limit on links followed in one lookup.
constexpr int kMaxLinks = 40;

Failure failure(const std::string& what, const std::string& shown, int error) {
    return systemFailure(filled(what, {shown}), error);
}

fs::path folderOf(const fs::path& path) {
    return path.has_parent_path() ? path.parent_path() : fs::path(".");
}

/// The file a save replaces, once the links to it are followed.
struct Target {
    fs::path path;
    /// How the user's path is named in messages (UTF-8): with the file it links to, if it is a
    /// link.
    std::string shown;
    bool exists = false;
    mode_t mode = 0;
    gid_t group = 0;
};

Result<Target> findTarget(FileSystem& fs, const fs::path& given) {
    Target target{given, pathText(given)};
    for (int links = 0;; ++links) {
        struct stat st {};
        if (fs.lstat(target.path.c_str(), st) != 0) {
            if (errno == ENOENT)
                return target;
            return Failed{failure(said("Cannot save %1"), target.shown, errno)};
        }
        if (S_ISLNK(st.st_mode)) {
            if (links == kMaxLinks)
                return Failed{failure(said("Cannot save %1"), pathText(given), ELOOP)};
            std::string text(PATH_MAX, '\0');
            const long length = fs.readlink(target.path.c_str(), text.data(), text.size());
            if (length < 0)
                return Failed{failure(said("Cannot follow the link %1"), pathText(given), errno)};
            text.resize(static_cast<std::size_t>(length));
            const fs::path next(text);
            target.path = next.is_absolute() || !target.path.has_parent_path()
                              ? next
                              : target.path.parent_path() / next;
            target.shown = said("%1 (a link to %2)", {pathText(given), pathText(target.path)});
            continue;
        }
        if (S_ISDIR(st.st_mode))
            return Failed{failure(said("Cannot save %1"), target.shown, EISDIR)};
        if (!S_ISREG(st.st_mode)) {
            const char* kind = fileKindName(st.st_mode);
            return Failed{Failure(
                kind ? said("Cannot save %1: it is %2, not a regular file", {target.shown, kind})
                     : said("Cannot save %1: it is not a regular file", {target.shown}),
                FailureKind::InvalidInput)};
        }
        // Replacing another user's file would make it ours; refused as an editor refuses it.
        if (st.st_uid != ::geteuid())
            return Failed{
                Failure(said("Cannot save %1: it belongs to another user", {target.shown}),
                        FailureKind::Permission)};
        if ((st.st_mode & S_IWUSR) == 0)
            return Failed{Failure(said("Cannot save %1: it is write-protected", {target.shown}),
                                  FailureKind::Permission)};
        target.exists = true;
        target.mode = st.st_mode & 07777;
        target.group = st.st_gid;
        return target;
    }
}

std::string randomDigits(std::mt19937_64& random) {
    static constexpr char hex[] = "0123456789abcdef";
    std::string digits(kTemporaryDigits, '0');
    std::uint64_t bits = random();
    for (char& d : digits) {
        d = hex[bits & 0xF];
        bits >>= 4;
    }
    return digits;
}

fs::path temporaryName(const fs::path& folder, std::mt19937_64& random) {
    return folder /
           (std::string(kTemporaryPrefix) + randomDigits(random) + std::string(kTemporarySuffix));
}

// Only what a kill left: named as ours, a plain file of ours with no other name, and old.
void removeStaleTemporaries(FileSystem& fs, const fs::path& folder) {
    const auto oldest = std::chrono::system_clock::now() - kStaleAge;
    // Not std::filesystem's directory_iterator: it allocates where it may not throw, so memory
    // that ran out would abort the save instead of refusing it.
    const std::unique_ptr<DIR, int (*)(DIR*)> listing(::opendir(folder.c_str()), ::closedir);
    if (!listing)
        return;
    while (const dirent* entry = ::readdir(listing.get())) {
        if (!isTemporaryName(entry->d_name))
            continue;
        const fs::path path = folder / entry->d_name;
        struct stat st {};
        if (fs.lstat(path.c_str(), st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() ||
            st.st_nlink != 1)
            continue;
        if (std::chrono::system_clock::from_time_t(st.st_mtime) < oldest)
            (void)fs.unlink(path.c_str());
    }
}

bool writeAll(FileSystem& fs, int fd, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const long written = fs.write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            if (written == 0)
                errno = EIO;
            return false;
        }
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return true;
}

// Makes the rename itself survive a crash; the file is already in place, so
// a failure here is not worth undoing the save for.
void syncFolder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    (void)::fsync(fd);
    ::close(fd);
}

/// One attempt at a save, with or without a file that has no name.
class Save final {
public:
    Save(FileSystem& fs, const Target& target, bool unnamed)
        : fs_(fs), target_(target), folder_(folderOf(target.path)), unnamed_(unnamed),
          random_(std::random_device{}()) {}
    ~Save() {
        if (fd_ >= 0)
            (void)fs_.close(fd_);
    }
    Save(const Save&) = delete;
    Save& operator=(const Save&) = delete;

    /// Whether the folder's file system cannot make a file with no name.
    bool unnamedUnsupported() const { return unnamedUnsupported_; }

    Done run(std::span<const std::uint8_t> bytes) {
        if (Done created = create(); !created.ok())
            return created;
        if (!writeAll(fs_, fd_, bytes) || fs_.fsync(fd_) != 0)
            return discard(said("Cannot write %1"), errno);
        if (unnamed_ && !giveName())
            return discard(said("Cannot write %1"), errno);
        const int fd = std::exchange(fd_, -1);
        if (fs_.close(fd) != 0)
            return discard(said("Cannot write %1"), errno);
        if (fs_.rename(name_.c_str(), target_.path.c_str()) != 0)
            return discard(said("Cannot replace %1"), errno);
        name_.clear();
        syncFolder(folder_);
        return {};
    }

private:
    Done create() {
        // A private file stays private while it is written; a new one gets the usual mode.
        const unsigned mode = target_.exists ? 0600 : 0666;
        if (unnamed_) {
            fd_ = fs_.open(folder_.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
            if (fd_ < 0) {
                const int error = errno;
                unnamedUnsupported_ =
                    error == EOPNOTSUPP || error == EISDIR || error == EINVAL || error == ENOSYS;
                return Failed{
                    failure(said("Cannot create a file beside %1"), target_.shown, error)};
            }
        } else {
            for (int attempt = 0; fd_ < 0; ++attempt) {
                name_ = temporaryName(folder_, random_);
                fd_ = fs_.open(name_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                               mode);
                if (fd_ < 0 && (errno != EEXIST || attempt == 100)) {
                    name_.clear();
                    return Failed{
                        failure(said("Cannot create a file beside %1"), target_.shown, errno)};
                }
            }
        }
        if (target_.exists) {
            if (::fchown(fd_, static_cast<uid_t>(-1), target_.group) != 0) {
                // Keeping the group is a courtesy that only a member of it may have.
            }
            if (fs_.fchmod(fd_, target_.mode) != 0)
                return discard(said("Cannot give the permissions of %1"), errno);
        }
        return {};
    }

    // The file is complete and flushed; from here until the rename a kill leaves it named,
    // for a later save to clear away.
    bool giveName() {
        for (int attempt = 0; attempt <= 100; ++attempt) {
            name_ = temporaryName(folder_, random_);
            if (fs_.link(fd_, name_.c_str()) == 0)
                return true;
            if (errno == ENOENT)
                unnamedUnsupported_ = true; // no /proc to link through
            if (errno != EEXIST)
                break;
        }
        name_.clear();
        return false;
    }

    Done discard(const char* what, int error) {
        Failure reason = failure(what, target_.shown, error);
        if (fd_ >= 0)
            (void)fs_.close(std::exchange(fd_, -1));
        if (!name_.empty() && fs_.unlink(name_.c_str()) != 0)
            reason.text += said("; the temporary file %1 is left behind and can be deleted",
                                {pathText(name_)});
        name_.clear();
        return Failed{reason};
    }

    FileSystem& fs_;
    const Target& target_;
    fs::path folder_;
    bool unnamed_;
    bool unnamedUnsupported_ = false;
    std::mt19937_64 random_;
    int fd_ = -1;
    fs::path name_;
};

} // namespace

const char* fileKindName(mode_t mode) {
    if (S_ISDIR(mode))
        return said("a directory");
    if (S_ISFIFO(mode))
        return said("a FIFO (named pipe)");
    if (S_ISCHR(mode))
        return said("a character device");
    if (S_ISBLK(mode))
        return said("a block device");
    if (S_ISSOCK(mode))
        return said("a socket");
    return nullptr;
}

bool isTemporaryName(std::string_view name) {
    if (name.size() != kTemporaryPrefix.size() + kTemporaryDigits + kTemporarySuffix.size() ||
        !name.starts_with(kTemporaryPrefix) || !name.ends_with(kTemporarySuffix))
        return false;
    const std::string_view digits = name.substr(kTemporaryPrefix.size(), kTemporaryDigits);
    return digits.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

Done writeFileSafely(const fs::path& target, std::span<const std::uint8_t> bytes, FileSystem& fs) {
    if (target.empty() || !target.has_filename())
        return Failed{Failure(said("Cannot save to %1: no file name given", {pathText(target)}),
                              FailureKind::InvalidInput)};
    const Result<Target> found = findTarget(fs, target);
    if (!found.ok())
        return Failed{found.reason()};
    removeStaleTemporaries(fs, folderOf(found->path));
    {
        Save unnamed(fs, *found, true);
        Done saved = unnamed.run(bytes);
        if (saved.ok() || !unnamed.unnamedUnsupported())
            return saved;
    }
    Save named(fs, *found, false);
    return named.run(bytes);
}

} // namespace zarv
