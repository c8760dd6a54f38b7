// zarv-cfg as a process: what it links, where it finds its helper, and what a kill or a failing
// system call during a save leaves behind.

#ifdef ZARV_CFG_PROGRAM

#include "fixtures/SaveFolderTest.h"
#include "fixtures/Typical.h"
#include "model/Computer.h"
#include "persist/ConfigFile.h"
#include "persist/SafeFile.h"
#include "support/Pdf.h"
#include "support/ZarvCfg.h"
#include "tools/Tool.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <random>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// posix_spawn below is handed the environment explicitly, and POSIX leaves it to the program to
// declare this variable.
extern char** environ;

namespace zarv::tools {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

const fs::path kProgram = ZARV_CFG_PROGRAM;

// GCC names the sanitizer by a macro, clang by a feature.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// The feature test has an #if of its own because a compiler without __has_feature could not parse
// the call on the #elif line.
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

using test::Ran;

bool have(const char* tool) {
    // The name goes into the shell line unquoted, so it has to be a plain word. The answer is the
    // exit status alone, and what the shell prints is thrown away.
    return std::system(("command -v " + std::string(tool) + " >/dev/null 2>&1").c_str()) == 0;
}

class ProgramTest : public test::SaveFolderTest {
protected:
    /// Runs a shell command line; standard error is kept, standard output goes nowhere.
    Ran shell(const std::string& line) {
        const fs::path err = dir_ / "stderr.txt";
        const int status =
            std::system(("(" + line + ") >/dev/null 2>" + test::quoted(err)).c_str());
        const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        std::string text = readText(err);
        fs::remove(err);
        // The code is the exit status, or 128 + the signal that ended it.
        return {code, {}, text};
    }
    /// What `zarv-cfg copy` of `from` writes when nothing stops it.
    std::string copied(const fs::path& from) {
        const fs::path to = dir_ / "COPIED.CFG";
        EXPECT_EQ(
            shell(test::quoted(kProgram) + " copy " + test::quoted(from) + " " + test::quoted(to))
                .code,
            0);
        std::string bytes = readText(to);
        fs::remove(to);
        return bytes;
    }
    /// A configuration of `parts` other parts: a save of it takes a while.
    fs::path large(int parts) {
        Computer record;
        record.initialize();
        for (int i = 0; i < parts; ++i) {
            auto part = std::make_unique<OtherParts>();
            part->initialize();
            part->setName("Part number " + std::to_string(i));
            part->setQuantity(1);
            part->setUnitPrice(i);
            record.appendOtherUpgrade(std::move(part));
        }
        const fs::path path = dir_ / "LARGE.CFG";
        EXPECT_TRUE(saveToFile(record, path).ok());
        return path;
    }
};

TEST_F(ProgramTest, HelpNamesEveryCommandTheInvoicesIncluded) {
    const std::string help = test::commandOutput(test::quoted(kProgram) + " --help");
    for (const char* command :
         {"quote", "report", "dump", "check", "copy", "pdf", "invoices", "invoice ", "reprint"})
        EXPECT_THAT(help, HasSubstr(std::string("\n  ") + command)) << command;
    EXPECT_THAT(help.substr(0, help.find('\n')), HasSubstr("invoices"));
}

TEST_F(ProgramTest, LinksNoQtLibrary) {
    const std::string libraries = test::commandOutput("ldd " + test::quoted(kProgram));
    // An ldd that failed and printed nothing would pass the check for Qt, so a library that has to
    // be there is looked for first.
    ASSERT_THAT(libraries, HasSubstr("libc.so"));
    EXPECT_THAT(libraries, ::testing::Not(HasSubstr("Qt")));
}

// Each kill lands at one step of the save; the old file stays, and only a kill between naming
// the complete file and putting it in place leaves a temporary, which is whole.
TEST_F(ProgramTest, AKillAtAnyStepOfASaveLeavesTheOldFile) {
    if (!have("strace"))
        GTEST_SKIP() << "strace is not installed";
    const fs::path from = large(30000);
    const std::string whole = copied(from);
    ASSERT_GT(whole.size(), 1'000'000u);
    const fs::path target = writeFile("OLD.CFG", test::typicalFile());
    const std::string old = readText(target);
    // The calls are listed in the order a save makes them. Until linkat gives the new file a name,
    // it vanishes with the process, so the first three kills leave nothing. At rename the name
    // exists already, hence one file is left.
    struct Case {
        const char* call;
        std::size_t left;
    };
    for (const Case c :
         {Case{"write", 0}, Case{"fsync", 0}, Case{"linkat", 0}, Case{"rename", 1}}) {
        SCOPED_TRACE(c.call);
        // Only the one call is traced, and SIGKILL is sent when the program makes it. The trace
        // goes to /dev/null because strace would otherwise write it to standard error, which
        // shell() keeps for the failure message.
        const Ran r = shell("strace -o /dev/null -e trace=" + std::string(c.call) +
                            " -e inject=" + c.call + ":signal=SIGKILL " + test::quoted(kProgram) +
                            " copy " + test::quoted(from) + " " + test::quoted(target));
        // strace ends itself with the signal that ended the program it ran, so the kill shows up
        // in the exit code.
        EXPECT_EQ(r.code, 128 + SIGKILL) << r.err;
        EXPECT_EQ(readText(target), old);
        const std::vector<std::string> left = temporaries();
        ASSERT_EQ(left.size(), c.left);
        for (const std::string& name : left)
            EXPECT_TRUE(readText(dir_ / name) == whole) << "a temporary is named only when whole";
    }
    // The next save removes it once it is old.
    for (const std::string& name : temporaries())
        fs::last_write_time(dir_ / name, fs::last_write_time(dir_ / name) - std::chrono::hours(1));
    // This copy runs undisturbed. It has to replace the target and also clear away the file left
    // by the kill at rename, which has just been made an hour older.
    ASSERT_EQ(
        shell(test::quoted(kProgram) + " copy " + test::quoted(from) + " " + test::quoted(target))
            .code,
        0);
    // Compared inside EXPECT_TRUE, since EXPECT_EQ would print more than a megabyte of bytes on
    // failure.
    EXPECT_TRUE(readText(target) == whole);
    EXPECT_THAT(temporaries(), IsEmpty());
}

TEST_F(ProgramTest, KillsAtRandomMomentsLeaveTheOldOrTheNewFile) {
    const fs::path from = large(30000);
    const auto started = std::chrono::steady_clock::now();
    const std::string whole = copied(from);
    const auto took = std::chrono::steady_clock::now() - started;
    const fs::path target = writeFile("OLD.CFG", test::typicalFile());
    const std::string old = readText(target);
    const std::string program = kProgram.string();
    std::vector<std::string> words{program, "copy", from.string(), target.string()};
    std::vector<char*> argv;
    for (std::string& w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);

    std::mt19937 random(20260101);
    // A save as quick as the machine's start makes many runs end before their kill: run until
    // enough kills have landed, however many runs that takes.
    int killed = 0, replaced = 0;
    for (int i = 0; i < 400 && killed < 20; ++i) {
        writeBytes(target, test::typicalFile());
        pid_t child = -1;
        ASSERT_EQ(::posix_spawn(&child, program.c_str(), nullptr, nullptr, argv.data(), environ),
                  0);
        std::this_thread::sleep_for(took * (random() % 1000) / 1000);
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        killed += WIFSIGNALED(status) ? 1 : 0;
        const std::string now = readText(target);
        EXPECT_TRUE(now == old || now == whole) << "kill " << i << ": " << now.size() << " bytes";
        replaced += now == whole ? 1 : 0;
        for (const std::string& name : temporaries()) {
            EXPECT_TRUE(readText(dir_ / name) == whole) << "kill " << i;
            fs::remove(dir_ / name);
        }
    }
    EXPECT_GE(killed, 20) << "the kills must land during the saves";
    RecordProperty("kills", killed);
    RecordProperty("replaced", replaced);
}

// However little memory is left, every command ends with its own message: a refused load, or
// memory that ran out later, and never an abort; and what it was to write is whole or absent.
TEST_F(ProgramTest, ShortOfMemoryEveryCommandEndsWithAMessageAndNoHalfFile) {
    if (kAddressSanitizer)
        GTEST_SKIP() << "AddressSanitizer reserves more address space than any limit here";
    // As many parts as a collection holds, with long names: 3.6 MB.
    Computer record;
    record.initialize();
    for (int i = 0; i < 32767; ++i) {
        auto part = std::make_unique<OtherParts>();
        part->initialize();
        part->setName("Part number " + std::to_string(i) + std::string(90, '.'));
        part->setQuantity(2);
        part->setUnitPrice(i + 0.005);
        record.appendOtherUpgrade(std::move(part));
    }
    const fs::path from = dir_ / "LARGE.CFG";
    ASSERT_TRUE(saveToFile(record, from).ok());
    ASSERT_GT(fs::file_size(from), 3'500'000u);
    const fs::path out = dir_ / "OUT";
    struct Command {
        const char* name;
        bool writes;
    };
    int refused = 0, finished = 0;
    for (const Command command :
         {Command{"quote", false}, Command{"report", true}, Command{"dump", false},
          Command{"check", false}, Command{"copy", true}, Command{"pdf", true}}) {
        for (int megabytes = 8; megabytes <= 256; megabytes += 8) {
            SCOPED_TRACE(std::string(command.name) + " in " + std::to_string(megabytes) + " MB");
            const std::string limit = "ulimit -v " + std::to_string(megabytes * 1024) + "; ";
            // Below what the dynamic loader needs, nothing of the program runs at all.
            if (shell(limit + test::quoted(kProgram) + " --version").code != 0)
                continue;
            const Ran r = shell(limit + "exec " + test::quoted(kProgram) + " " + command.name +
                                " " + test::quoted(from) +
                                (command.writes ? " " + test::quoted(out) : std::string()));
            ASSERT_LT(r.code, 128) << "ended by a signal: " << r.err;
            if (r.code == 0) {
                ++finished;
                if (command.writes) {
                    EXPECT_GT(fs::file_size(out), 0u);
                }
                fs::remove(out);
                // More memory only finishes it again.
                break;
            }
            ++refused;
            EXPECT_EQ(r.code, 2) << r.err;
            EXPECT_THAT(r.err, ::testing::AnyOf(HasSubstr("not enough memory to load"),
                                                HasSubstr(kOutOfMemory), HasSubstr("cannot write")))
                << r.err;
            EXPECT_FALSE(fs::exists(out)) << r.err;
            EXPECT_THAT(temporaries(), IsEmpty());
        }
    }
    EXPECT_GT(refused, 0) << "the limits must be low enough to refuse";
    EXPECT_GT(finished, 0) << "and high enough to finish";
}

#ifdef ZARV_RENDER_PROGRAM

const fs::path kRenderer = ZARV_RENDER_PROGRAM;

TEST_F(ProgramTest, PdfFindsItsHelperBesideItOrInstalledAndSaysWhenItIsMissing) {
    const fs::path config = writeFile("TYPICAL.CFG", test::typicalFile());
    const fs::path bin = dir_ / "bin", libexec = dir_ / "libexec" / "quorvane";
    fs::create_directories(bin);
    fs::create_directories(libexec);
    // The copied program looks for its helper around its own folder, so this private tree decides
    // what it finds, not the build tree.
    fs::copy_file(kProgram, bin / "zarv-cfg");
    const auto pdf = [&](const std::string& name) {
        return shell(test::quoted(bin / "zarv-cfg") + " pdf " + test::quoted(config) + " " +
                     test::quoted(dir_ / name));
    };
    const Ran missing = pdf("A.PDF");
    EXPECT_EQ(missing.code, 2);
    EXPECT_EQ(missing.err, "zarv-cfg: cannot write " + (dir_ / "A.PDF").string() +
                               ": zarv-render is not installed: it belongs at " +
                               (bin / "zarv-render").string() + " or " +
                               (libexec / "zarv-render").string() + "\n");
    EXPECT_FALSE(fs::exists(dir_ / "A.PDF"));

    fs::copy_file(kRenderer, libexec / "zarv-render");
    // The second call stands in the failure message, and gtest evaluates that only when the check
    // fails.
    ASSERT_EQ(pdf("B.PDF").code, 0) << pdf("B.PDF").err;
    EXPECT_THAT(test::pdfText(dir_ / "B.PDF"), HasSubstr("Company Name: Shop"));

    // The build tree's layout: the helper beside the tool wins.
    fs::remove(libexec / "zarv-render");
    // A symbolic link serves as well as a copy of the helper.
    fs::create_symlink(kRenderer, bin / "zarv-render");
    ASSERT_EQ(pdf("C.PDF").code, 0) << pdf("C.PDF").err;
    EXPECT_EQ(test::pdfPages(dir_ / "C.PDF"), 1);
}

TEST_F(ProgramTest, PdfWhoseWritesAllFailExitsTwoAndKeepsTheOldFile) {
    if (!have("strace"))
        GTEST_SKIP() << "strace is not installed";
    if (kAddressSanitizer)
        GTEST_SKIP() << "AddressSanitizer's own writes would fail first";
    const fs::path config = writeFile("TYPICAL.CFG", test::typicalFile());
    const fs::path pdf = dir_ / "OLD.PDF";
    const std::string cfg = test::quoted(kProgram) + " pdf " + test::quoted(config) + " ";
    // An undisturbed run makes the PDF that the failing runs must leave alone.
    ASSERT_EQ(shell(cfg + test::quoted(pdf)).code, 0);
    const std::string old = readText(pdf);
    // Failing the writes of zarv-cfg alone, and of the helper too.
    for (const char* follow : {"", "-f "}) {
        SCOPED_TRACE(follow);
        // when=1+ makes each write from the first one on fail with "no space left on device".
        const Ran r = shell(std::string("strace ") + follow +
                            "-o /dev/null -e trace=write -e inject=write:error=ENOSPC:when=1+ " +
                            cfg + test::quoted(pdf));
        // The program's message is a write as well and fails with the rest, so only the exit code
        // can tell of the trouble.
        EXPECT_EQ(r.code, 2);
        EXPECT_EQ(readText(pdf), old);
        EXPECT_THAT(temporaries(), IsEmpty());
    }
}

TEST_F(ProgramTest, PdfOnAFullDiskExitsTwoAndKeepsTheOldFile) {
    // A trial run, since some systems do not let ordinary users create these namespaces.
    if (shell("unshare -rm true").code != 0)
        GTEST_SKIP() << "no mount namespace for a small tmpfs here";
    const fs::path config = writeFile("TYPICAL.CFG", test::typicalFile());
    fs::create_directory(dir_ / "disk");
    const std::string disk = test::quoted(dir_ / "disk");
    const std::string pdf = test::quoted(dir_ / "disk" / "OLD.PDF");
    // The line below makes a PDF, keeps a copy of it outside the small disk, fills the disk and
    // runs the command again. \\$? reaches the inner shell as $?; without the backslash the outer
    // shell would expand it inside the double quotes. The exit status of the second run is saved
    // in a file, because cmp and ls come after it.
    const std::string cfg = test::quoted(kProgram) + " pdf " + test::quoted(config) + " ";
    // Inside the namespace: a 64 KB disk holding an old PDF, filled to the last block.
    const Ran r =
        shell("unshare -rm sh -c \"mount -t tmpfs -o size=64k tmpfs " + disk + " && " + cfg + pdf +
              " && cp " + pdf + " " + test::quoted(dir_ / "before.pdf") + " && (cat /dev/zero > " +
              test::quoted(dir_ / "disk" / "fill") + " 2>/dev/null; true) && " + cfg + pdf +
              "; echo \\$? > " + test::quoted(dir_ / "code") + "; cmp " + pdf + " " +
              test::quoted(dir_ / "before.pdf") + " && ls -a " + disk + " > " +
              test::quoted(dir_ / "listing") + "\"");
    // This is the status of cmp and ls: 0 means that the old PDF is still equal to its copy.
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(readText(dir_ / "code"), "2\n");
    EXPECT_THAT(r.err, HasSubstr(std::strerror(ENOSPC)));
    // ls -a shows hidden names too, so a leftover temporary of any name would appear here.
    EXPECT_EQ(readText(dir_ / "listing"), ".\n..\nOLD.PDF\nfill\n");
}

#endif

} // namespace
} // namespace zarv::tools

#endif
