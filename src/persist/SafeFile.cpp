#include "persist/SafeFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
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
int FileSystem::close(int fd) {
    return ::close(fd);
}
int FileSystem::rename(const char* from, const char* to) {
    return ::rename(from, to);
}
int FileSystem::unlink(const char* path) {
    return ::unlink(path);
}

FileSystem& FileSystem::system() {
    static FileSystem real;
    return real;
}

namespace {

std::string failure(const std::string& what, const std::filesystem::path& path, int error) {
    return what + " " + path.string() + ": " + std::strerror(error);
}

std::filesystem::path temporaryName(const std::filesystem::path& target, std::mt19937& random) {
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    return folder /
           ("." + target.filename().string() + "." + std::to_string(random() % 1000000) + ".tmp");
}

// Creates a fresh temporary file beside the target; -1 with errno set on failure.
int createTemporary(FileSystem& fs, const std::filesystem::path& target,
                    std::filesystem::path& name) {
    // A file that is replaced keeps its permissions; a customer's private
    // file must not become readable by all through a save.
    unsigned mode = 0666;
    struct stat existing {};
    if (::stat(target.c_str(), &existing) == 0 && S_ISREG(existing.st_mode))
        mode = existing.st_mode & 07777;
    std::mt19937 random(std::random_device{}());
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = temporaryName(target, random);
        const int fd = fs.open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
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
void syncFolder(const std::filesystem::path& target) {
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    (void)::fsync(fd);
    ::close(fd);
}

} // namespace

Done writeFileSafely(const std::filesystem::path& target, std::span<const std::uint8_t> bytes,
                     FileSystem& fs) {
    if (target.empty() || !target.has_filename())
        return Failed{"Cannot save to " + target.string() + ": no file name given"};
    std::filesystem::path temporary;
    const int fd = createTemporary(fs, target, temporary);
    if (fd < 0)
        return Failed{failure("Cannot create a file beside", target, errno)};

    const auto discard = [&](const char* what, int error) {
        (void)fs.unlink(temporary.c_str());
        return Done{Failed{failure(what, target, error)}};
    };
    if (!writeAll(fs, fd, bytes) || fs.fsync(fd) != 0) {
        const int error = errno;
        (void)fs.close(fd);
        return discard("Cannot write", error);
    }
    if (fs.close(fd) != 0)
        return discard("Cannot write", errno);
    if (fs.rename(temporary.c_str(), target.c_str()) != 0)
        return discard("Cannot replace", errno);
    syncFolder(target);
    return {};
}

} // namespace zarv
