#pragma once

#include "model/Result.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <sys/stat.h>

namespace zarv {

/// The system calls of a safe save whose failure it must answer; a test replaces one of them
/// to make a step fail. Each answers as its POSIX namesake, setting errno. (Keeping the group,
/// syncing the folder and listing old temporaries go straight to the system: their failure
/// changes nothing.)
class FileSystem {
public:
    virtual ~FileSystem() = default;
    /// Opens or creates a file; a descriptor or -1.
    virtual int open(const char* path, int flags, unsigned mode);
    /// Writes up to `n` bytes; how many, or -1.
    virtual long write(int fd, const void* data, std::size_t n);
    /// Flushes the file to the disk; 0 or -1.
    virtual int fsync(int fd);
    /// Sets the permission bits of an open file, umask or not; 0 or -1.
    virtual int fchmod(int fd, unsigned mode);
    /// Gives the open file `fd`, made without a name, the name `path`; 0 or -1.
    virtual int link(int fd, const char* path);
    /// Closes the file, reporting late write errors; 0 or -1.
    virtual int close(int fd);
    /// Renames `from` over `to`; 0 or -1.
    virtual int rename(const char* from, const char* to);
    /// Removes a file; 0 or -1.
    virtual int unlink(const char* path);
    /// What is at `path`, a symbolic link itself rather than what it points to; 0 or -1.
    virtual int lstat(const char* path, struct stat& out);
    /// The text of the symbolic link at `path`, at most `size` bytes; its length or -1.
    virtual long readlink(const char* path, char* text, std::size_t size);

    /// The real file system.
    static FileSystem& system();
};

/// Replaces the file at `target` with `bytes`, or creates it.
///
/// Through a symbolic link the file it points to is replaced and the link
/// stays. A target that is not a regular file, belongs to another user or
/// is write-protected is refused. The new file gets the old one's exact
/// permissions. The bytes go into a file with no name (or, where the file
/// system cannot make one, a hidden temporary in the same folder), flushed
/// to disk before it takes the target's place; so on any failure, or a
/// kill, the old file stays as it was. Hidden temporaries that an earlier
/// save left behind in the folder are removed once they are old.
[[nodiscard]] Done writeFileSafely(const std::filesystem::path& target,
                                   std::span<const std::uint8_t> bytes,
                                   FileSystem& fs = FileSystem::system());

/// How messages name what stands at a path of `mode` when it is no regular file ("a directory",
/// "a FIFO (named pipe)", ...): null for a regular file, and for a kind without a name here.
[[nodiscard]] const char* fileKindName(mode_t mode);

/// Whether `name` is one this program gives its hidden temporary files.
[[nodiscard]] bool isTemporaryName(std::string_view name);

} // namespace zarv
