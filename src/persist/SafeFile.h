#pragma once

#include "model/Result.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace zarv {

/// The system calls a safe save goes through; a test replaces one of them
/// to make a step fail. Each answers as its POSIX namesake, setting errno.
class FileSystem {
public:
    virtual ~FileSystem() = default;
    /// Opens or creates a file; a descriptor or -1.
    virtual int open(const char* path, int flags, unsigned mode);
    /// Writes up to `n` bytes; how many, or -1.
    virtual long write(int fd, const void* data, std::size_t n);
    /// Flushes the file to the disk; 0 or -1.
    virtual int fsync(int fd);
    /// Closes the file, reporting late write errors; 0 or -1.
    virtual int close(int fd);
    /// Renames `from` over `to`; 0 or -1.
    virtual int rename(const char* from, const char* to);
    /// Removes a file; 0 or -1.
    virtual int unlink(const char* path);

    /// The real file system.
    static FileSystem& system();
};

/// Replaces `target` with `bytes` through a temporary file in its folder,
/// flushed to disk before it is renamed over the target. On any failure the
/// old file stays as it was and no temporary file is left behind.
Done writeFileSafely(const std::filesystem::path& target, std::span<const std::uint8_t> bytes,
                     FileSystem& fs = FileSystem::system());

} // namespace zarv
