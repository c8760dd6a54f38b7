/*
 * Checks that a save either puts the complete new bytes under the given name or reports a reason
 * and leaves the old file as it was. Tests call save() on a folder of their own, then look at the
 * contents, the modes and the names left in it. Failures that are hard to provoke for real come
 * from a file system object whose calls can be replaced one by one through hooks. Several tests
 * also follow the temporary file: when it is visible, when it is cleaned up and when it must be
 * left alone.
 */
#include "persist/SafeFile.h"

#include "fixtures/SaveFolderTest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zarv {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The two differ in length and in their first byte, so one comparison tells the whole old file
// from the whole new one and from a part of either.
const std::vector<std::uint8_t> kOld{'o', 'l', 'd'};
const std::vector<std::uint8_t> kNew{'n', 'e', 'w', ' ', 'b', 'y', 't', 'e', 's'};

// The real file system with one call replaced.
class SeamFileSystem final : public FileSystem {
public:
    // An empty hook lets the call through to the real file system. A hook that is set replaces the
    // call entirely, so it has to do the work itself or return -1 with errno set.
    std::function<int(const char*, int, unsigned)> onOpen;
    std::function<long(int, const void*, std::size_t)> onWrite;
    std::function<int(int, unsigned)> onFchmod;
    std::function<int(int, const char*)> onLink;
    std::function<int(const char*, const char*)> onRename;
    std::function<int(const char*)> onUnlink;
    // The word struct is needed because the function stat hides the type of the same name.
    std::function<int(const char*, struct stat&)> onLstat;

    int open(const char* path, int flags, unsigned mode) override {
        // The qualified FileSystem::open calls the base version directly; an unqualified call
        // would come back to this override and recurse.
        return onOpen ? onOpen(path, flags, mode) : FileSystem::open(path, flags, mode);
    }
    long write(int fd, const void* data, std::size_t n) override {
        return onWrite ? onWrite(fd, data, n) : FileSystem::write(fd, data, n);
    }
    int fchmod(int fd, unsigned mode) override {
        return onFchmod ? onFchmod(fd, mode) : FileSystem::fchmod(fd, mode);
    }
    int link(int fd, const char* path) override {
        return onLink ? onLink(fd, path) : FileSystem::link(fd, path);
    }
    int rename(const char* from, const char* to) override {
        return onRename ? onRename(from, to) : FileSystem::rename(from, to);
    }
    int unlink(const char* path) override {
        return onUnlink ? onUnlink(path) : FileSystem::unlink(path);
    }
    int lstat(const char* path, struct stat& out) override {
        return onLstat ? onLstat(path, out) : FileSystem::lstat(path, out);
    }

    /// Makes the file system one without files that have no name.
    void refuseUnnamed(int error = EOPNOTSUPP) {
        // The hook holds a pointer to this object, so it is valid only while the object lives.
        onOpen = [error, this](const char* path, int flags, unsigned mode) {
            // On Linux O_TMPFILE includes the O_DIRECTORY bit, so the whole mask is compared.
            // Testing for any common bit would also refuse an ordinary opening of a folder.
            if ((flags & O_TMPFILE) == O_TMPFILE) {
                errno = error;
                return -1;
            }
            return FileSystem::open(path, flags, mode);
        };
    }
};

// Acts like a failing system call, which lets a hook be a single expression.
int failWith(int error) {
    errno = error;
    return -1;
}

class SafeFileTest : public test::SaveFolderTest {
protected:
    Done save(const fs::path& path, FileSystem& fs = FileSystem::system()) {
        return writeFileSafely(path, kNew, fs);
    }
    static mode_t modeOf(const fs::path& path) {
        // Uses lstat, so a link would give its own mode and not its target's. The mask drops the
        // file type bits and keeps the permissions with the set-id and sticky bits.
        struct stat st {};
        EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
        return st.st_mode & 07777;
    }
    // Shifts the time back from its present value. Two hours is enough for the cleanup to treat a
    // temporary as abandoned, while one just written is spared.
    static void makeOld(const fs::path& path) {
        fs::last_write_time(path, fs::last_write_time(path) - std::chrono::hours(2));
    }
};

TEST_F(SafeFileTest, SavingThroughALinkReplacesWhatItPointsToAndKeepsTheLink) {
    fs::create_directory(dir_ / "real");
    struct Case {
        const char* name;
        std::string linkText;
        fs::path real;
    };
    // The relative texts must be resolved from the folder that holds the link, not from the
    // working directory. The chain goes through two links, chai.LNK to CHAIN2 to real/C.CFG, and
    // both must survive.
    const Case cases[] = {
        {"absolute", (dir_ / "real" / "A.CFG").string(), dir_ / "real" / "A.CFG"},
        {"relative", "real/B.CFG", dir_ / "real" / "B.CFG"},
        {"chain", "CHAIN2", dir_ / "real" / "C.CFG"},
        {"dangling: the file it names is made", "real/NEW.CFG", dir_ / "real" / "NEW.CFG"},
    };
    fs::create_symlink("real/C.CFG", dir_ / "CHAIN2");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The dangling case gets no target beforehand, so the save has to create the file at the
        // place the link names.
        if (!std::string_view(c.name).starts_with("dangling"))
            writeBytes(c.real, kOld);
        // The first four letters of the case name make the link name, such as abso.LNK, so a new
        // case needs a different beginning or create_symlink throws.
        const fs::path link = dir_ / (std::string(c.name).substr(0, 4) + ".LNK");
        fs::create_symlink(c.linkText, link);
        // The streamed message is evaluated only on failure, and then it saves a second time to
        // obtain the reason.
        ASSERT_TRUE(save(link).ok()) << save(link).reason();
        EXPECT_TRUE(fs::is_symlink(link));
        EXPECT_EQ(fs::read_symlink(link), c.linkText);
        EXPECT_EQ(readBytes(c.real), kNew);
    }
    EXPECT_TRUE(fs::is_symlink(dir_ / "CHAIN2"));
    EXPECT_THAT(temporaries(), ElementsAre());

    // A link may name something that does not exist yet, which is what allows the two to point at
    // each other.
    fs::create_symlink("LOOP2", dir_ / "LOOP1");
    fs::create_symlink("LOOP1", dir_ / "LOOP2");
    const Done loop = save(dir_ / "LOOP1");
    EXPECT_THAT(loop.reason().text, HasSubstr(std::strerror(ELOOP)));
}

TEST_F(SafeFileTest, WhatIsNotARegularFileIsRefusedAndLeftAlone) {
    // Opening a FIFO for writing normally waits for a reader, so a save that did not check the
    // type first could hang here.
    ASSERT_EQ(::mkfifo((dir_ / "PIPE.CFG").c_str(), 0644), 0);
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = (dir_ / "SOCK.CFG").string();
    // strcpy below does not check for room. Strictly less leaves space for the terminating zero.
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    std::strcpy(address.sun_path, socketPath.c_str());
    ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    fs::create_symlink("/dev/null", dir_ / "NULL.CFG");
    fs::create_directory(dir_ / "DIR.CFG");
    struct Case {
        fs::path path;
        std::string reason;
        fs::file_type stays;
    };
    // NULL.CFG is a link to a device: the type is judged at its target, yet the message names the
    // path that was asked for. Writing to /dev/full would fail with "no space", so a message about
    // its type shows that the refusal comes before any writing.
    const Case cases[] = {
        {dir_ / "PIPE.CFG", "is a FIFO (named pipe), not a regular file", fs::file_type::fifo},
        {dir_ / "SOCK.CFG", "is a socket, not a regular file", fs::file_type::socket},
        {dir_ / "NULL.CFG", "is a character device, not a regular file", fs::file_type::character},
        {"/dev/full", "is a character device, not a regular file", fs::file_type::character},
        {dir_ / "DIR.CFG", std::strerror(EISDIR), fs::file_type::directory},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const Done refused = save(c.path);
        EXPECT_FALSE(refused.ok());
        EXPECT_THAT(refused.reason().text, HasSubstr(c.path.string()));
        EXPECT_THAT(refused.reason().text, HasSubstr(c.reason));
        // status follows links, hence the character device expected for NULL.CFG.
        EXPECT_EQ(fs::status(c.path).type(), c.stays);
    }
    ::close(sock);
    EXPECT_THAT(temporaries(), ElementsAre());
}

TEST_F(SafeFileTest, WriteProtectedOrForeignFilesAreRefused) {
    const fs::path locked = dir_ / "LOCKED.CFG";
    writeBytes(locked, kOld);
    // The mode has to be checked explicitly. Replacing a file by rename depends on the rights to
    // the folder, not to the file, and root is not held back by mode bits at all.
    fs::permissions(locked, fs::perms(0444));
    EXPECT_THAT(save(locked).reason().text, HasSubstr("LOCKED.CFG: it is write-protected"));
    EXPECT_EQ(readBytes(locked), kOld);
    EXPECT_EQ(modeOf(locked), 0444u);

    // Comes after the write-protection checks so that these run for every user, even though the
    // test is then shown as skipped.
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a test file to another user";
    const fs::path foreign = dir_ / "FOREIGN.CFG";
    writeBytes(foreign, kOld);
    ASSERT_EQ(::chown(foreign.c_str(), 65534, 65534), 0);
    EXPECT_THAT(save(foreign).reason().text, HasSubstr("FOREIGN.CFG: it belongs to another user"));
    EXPECT_EQ(readBytes(foreign), kOld);
    EXPECT_THAT(temporaries(), ElementsAre());
}

TEST_F(SafeFileTest, TheNewFileGetsExactlyTheOldMode) {
    // With this mask a file created with 0666 would end up as 0644, so 0664 and 0666 come out
    // right only if the mode is set explicitly afterwards. The variable hides the function, hence
    // ::umask further down.
    const mode_t umask = ::umask(022);
    for (const mode_t mode : {0600u, 0640u, 0664u, 0666u, 0755u, 0200u}) {
        SCOPED_TRACE(mode);
        const fs::path path = dir_ / "MODE.CFG";
        // Starts each round with a fresh file. In the first round there is nothing to remove,
        // which is not an error.
        fs::remove(path);
        writeBytes(path, kOld);
        ASSERT_EQ(::chmod(path.c_str(), mode), 0);
        ASSERT_TRUE(save(path).ok());
        EXPECT_EQ(modeOf(path), mode);
        // Mode 0200 lets the owner write but not read, so the contents cannot be read back by an
        // ordinary user.
        if ((mode & S_IRUSR) != 0) {
            EXPECT_EQ(readBytes(path), kNew);
        }
    }
    ::umask(027);
    ASSERT_TRUE(save(dir_ / "FRESH.CFG").ok());
    // With no old file to copy from, the umask decides: 0666 without the bits of 027 is 0640.
    EXPECT_EQ(modeOf(dir_ / "FRESH.CFG"), 0640u) << "a new file gets the usual mode";
    ::umask(umask);
}

TEST_F(SafeFileTest, PermissionsThatCannotBeReadOrGivenFailTheSave) {
    const fs::path path = dir_ / "OLD.CFG";
    writeBytes(path, kOld);
    SeamFileSystem unreadable;
    // Only the target's own path fails; lstat on other paths still works. The comparison is by
    // text, since one side is a std::string.
    unreadable.onLstat = [&](const char* p, struct stat& st) {
        return p == path.string() ? failWith(EACCES) : ::lstat(p, &st);
    };
    SeamFileSystem ungiven;
    ungiven.onFchmod = [](int, unsigned) { return failWith(EPERM); };
    // Whether the old mode cannot be read or cannot be applied, the save must give up rather than
    // produce a file with different permissions. The unchanged old file also lets the calls after
    // the loop repeat both failures.
    for (SeamFileSystem* fs : {&unreadable, &ungiven}) {
        const Done saved = save(path, *fs);
        EXPECT_FALSE(saved.ok());
        EXPECT_THAT(saved.reason().text, HasSubstr(path.string()));
        EXPECT_EQ(readBytes(path), kOld);
        EXPECT_THAT(entries(), ElementsAre("OLD.CFG"));
    }
    EXPECT_THAT(save(path, unreadable).reason().text, HasSubstr(std::strerror(EACCES)));
    EXPECT_THAT(save(path, ungiven).reason().text, HasSubstr(std::strerror(EPERM)));
}

TEST_F(SafeFileTest, WhileWritingTheFolderHoldsNoNewNameWhereTheSystemAllows) {
    const fs::path path = dir_ / "OLD.CFG";
    writeBytes(path, kOld);
    struct Case {
        const char* name;
        int unnamedError; // 0: files with no name can be made
        std::size_t temporariesWhileWriting;
    };
    // The three errors are different ways in which a system can turn down an unnamed file, and
    // each must lead to a named temporary instead of a failed save. The first case needs a test
    // folder on a file system that does support unnamed files.
    const Case cases[] = {
        {"file with no name", 0, 0},
        {"file system without them", EOPNOTSUPP, 1},
        {"kernel without them", EISDIR, 1},
        {"flag unknown", EINVAL, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SeamFileSystem fs;
        if (c.unnamedError != 0)
            fs.refuseUnnamed(c.unnamedError);
        std::vector<std::string> seen;
        // Lists the folder at the moment of writing, the only time the difference can be seen.
        // With several writes the last listing counts.
        fs.onWrite = [&](int fd, const void* data, std::size_t n) {
            seen = entries();
            return ::write(fd, data, n);
        };
        ASSERT_TRUE(save(path, fs).ok());
        EXPECT_EQ(readBytes(path), kNew);
        EXPECT_EQ(std::count_if(seen.begin(), seen.end(), isTemporaryName),
                  static_cast<long>(c.temporariesWhileWriting));
        EXPECT_THAT(entries(), ElementsAre("OLD.CFG"));
        // Puts the old bytes back, so that finding the new ones in the next round proves that
        // round's save.
        writeBytes(path, kOld);
    }
    // Without /proc a file with no name cannot be given one; the save takes the other way.
    SeamFileSystem noProc;
    noProc.onLink = [](int, const char*) { return failWith(ENOENT); };
    ASSERT_TRUE(save(path, noProc).ok());
    EXPECT_EQ(readBytes(path), kNew);
    EXPECT_THAT(entries(), ElementsAre("OLD.CFG"));
}

TEST_F(SafeFileTest, ATemporaryLeftByAKillIsRemovedByALaterSaveOnlyWhenOursAndOld) {
    const fs::path path = dir_ / "OLD.CFG";
    writeBytes(path, kOld);
    // A save on a file system without unnamed files, killed halfway through its writing.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child leaves through a signal or _exit and never returns into the test runner, whose
    // remaining tests and exit handlers must not run twice.
    if (child == 0) {
        SeamFileSystem fs;
        fs.refuseUnnamed();
        fs.onWrite = [](int fd, const void* data, std::size_t n) {
            // Half of the nine new bytes is four. SIGKILL cannot be caught, so no cleanup code
            // gets a chance to remove the temporary.
            if (::write(fd, data, n / 2) >= 0)
                ::raise(SIGKILL);
            ::_exit(1);
            // Not reached; it gives the lambda the return type long that the hook requires.
            return -1L;
        };
        (void)writeFileSafely(path, kNew, fs);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // A child that completed its save would have exited normally, so this confirms that it died
    // while writing.
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(readBytes(path), kOld);
    const std::vector<std::string> left = temporaries();
    ASSERT_EQ(left.size(), 1u);

    // Look-alikes that are not ours to remove, all old.
    const std::string other = ".zarv-save-0123456789abcdef.tmp";
    // Each look-alike differs from a real leftover in one respect: this one is a folder, the next
    // has capital letters in its name, and the last is a second hard link to KEEP.CFG.
    fs::create_directory(dir_ / other);
    writeBytes(dir_ / ".zarv-save-0123456789ABCDEF.tmp", kOld);
    writeBytes(dir_ / "KEEP.CFG", kOld);
    fs::create_hard_link(dir_ / "KEEP.CFG", dir_ / ".zarv-save-00000000000000aa.tmp");
    // They are aged so that being recent cannot be the reason they are spared.
    for (const std::string& name : {other, std::string(".zarv-save-0123456789ABCDEF.tmp"),
                                    std::string(".zarv-save-00000000000000aa.tmp")})
        makeOld(dir_ / name);
    const std::vector<std::string> lookAlikes = {".zarv-save-00000000000000aa.tmp", other,
                                                 ".zarv-save-0123456789ABCDEF.tmp", "KEEP.CFG"};

    ASSERT_TRUE(save(path).ok());
    EXPECT_EQ(temporaries().size(), 3u) << "a young one may be a save in progress";
    EXPECT_TRUE(fs::exists(dir_ / left[0]));

    // Only the age changes between the two saves, so the removal is due to it alone.
    makeOld(dir_ / left[0]);
    ASSERT_TRUE(save(path).ok());
    EXPECT_FALSE(fs::exists(dir_ / left[0]));
    std::vector<std::string> expected = lookAlikes;
    expected.push_back("OLD.CFG");
    // Puts the names into plain byte order for the comparison with entries(): the dot comes before
    // K, and capital letters before small ones.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(entries(), expected);

    // Here the name, type, link count and age all fit a leftover, so only the owner can be what
    // keeps the file.
    if (::geteuid() == 0) {
        const fs::path foreign = dir_ / ".zarv-save-00000000000000bb.tmp";
        writeBytes(foreign, kOld);
        ASSERT_EQ(::chown(foreign.c_str(), 65534, 65534), 0);
        makeOld(foreign);
        ASSERT_TRUE(save(path).ok());
        EXPECT_TRUE(fs::exists(foreign)) << "another user's file";
    }
}

TEST_F(SafeFileTest, AnyNameTheFolderCanHoldSaves) {
    // A temporary named after the target with .tmp added would not fit at 255 characters, as it
    // would need 259. The temporary's name must therefore not grow with the target's.
    for (const std::size_t length : {244u, 250u, 255u}) {
        SCOPED_TRACE(length);
        const fs::path path = dir_ / std::string(length, 'N');
        writeBytes(path, kOld);
        ASSERT_TRUE(save(path).ok()) << save(path).reason();
        EXPECT_EQ(readBytes(path), kNew);
        fs::remove(path);
    }
    // One character beyond the longest name that worked above, and the system's own error must
    // reach the message.
    const Done tooLong = save(dir_ / std::string(256, 'N'));
    EXPECT_THAT(tooLong.reason().text, HasSubstr(std::strerror(ENAMETOOLONG)));
    EXPECT_THAT(entries(), ElementsAre());
}

TEST_F(SafeFileTest, ATemporaryThatCannotBeRemovedIsNamed) {
    const fs::path path = dir_ / "OLD.CFG";
    writeBytes(path, kOld);
    SeamFileSystem fs;
    // The rename is the step that puts the new file in place, so failing it leaves a complete
    // temporary, and the failing unlink then keeps it there.
    fs.onRename = [](const char*, const char*) { return failWith(EXDEV); };
    fs.onUnlink = [](const char*) { return failWith(EBUSY); };
    const Done saved = save(path, fs);
    EXPECT_FALSE(saved.ok());
    EXPECT_EQ(readBytes(path), kOld);
    const std::vector<std::string> left = temporaries();
    ASSERT_EQ(left.size(), 1u);
    // The message must carry the first cause, the failed rename, as well as the path of what
    // remains.
    EXPECT_THAT(saved.reason().text, HasSubstr(std::strerror(EXDEV)));
    EXPECT_THAT(saved.reason().text, HasSubstr((dir_ / left[0]).string() + " is left behind"));
    EXPECT_EQ(readBytes(dir_ / left[0]), kNew) << "what is left is whole";

    // When the temporary can go, it goes, and the message does not mention it.
    fs.onUnlink = nullptr;
    // Before :: only namespaces, types and templates are considered, so the local variable fs does
    // not hide the namespace alias. Removing the first leftover makes the final listing show the
    // second save alone.
    fs::remove(dir_ / left[0]);
    const Done again = save(path, fs);
    EXPECT_THAT(again.reason().text, ::testing::Not(HasSubstr("left behind")));
    EXPECT_THAT(entries(), ElementsAre("OLD.CFG"));
}

} // namespace
} // namespace zarv
