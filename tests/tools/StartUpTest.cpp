// zarv-cfg's start-up: a run loads the register's database libraries only when it reads a
// register, and answers as the whole program does either way.

#ifdef ZARV_CFG_PROGRAM

#include "fixtures/Typical.h"
#include "support/Environment.h"
#include "support/Pdf.h"
#include "support/TempFolder.h"
#include "support/ZarvCfg.h"
#include "tools/CatalogueCommands.h"
#include "tools/Commands.h"
#include "tools/InvoiceCommands.h"
#include "tools/Tool.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <sstream>
#include <sys/wait.h>

namespace zarv::tools {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// The path comes from the build; without that macro the enclosing #ifdef leaves these tests out,
// since they need a built program to start as a process.
const fs::path kProgram = ZARV_CFG_PROGRAM;

// Sets the built program, run through the shell, beside the same commands linked into this
// process. The XDG variables are set in this process and inherited by its children, so both sides
// look in the same temporary folders.
class StartUpTest : public test::TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        data_.emplace("XDG_DATA_HOME", (dir_ / "data").string());
        config_.emplace("XDG_CONFIG_HOME", (dir_ / "config").string());
        typical_ = writeFile("TYPICAL.CFG", test::typicalFile());
        const auto bytes = test::typicalFile();
        // The same file cut to its first 1019 bytes, so it ends in the middle of its data.
        damaged_ = writeFile("DAMAGED.CFG", std::vector(bytes.begin(), bytes.begin() + 1019));
        // Just a path for now: no file is there until a test calls makeRegister().
        register_ = dir_ / "shop.sqlite";
    }
    // Undoes SetUp() in reverse, so the environment stops pointing into the temporary folder
    // before the base class tears that folder down.
    void TearDown() override {
        config_.reset();
        data_.reset();
        TempFolderTest::TearDown();
    }

    /// The program run as a process, with no input, its streams apart; `environment` is put
    /// before it on the shell's line.
    test::Ran program(const std::vector<std::string>& args, const std::string& environment = "") {
        // The environment goes in unquoted because the shell has to read it as an assignment for
        // this one command. The arguments are quoted one by one, so a value with blanks, such as
        // "Shop of Tests", stays one argument.
        std::string line = environment + " " + test::quoted(kProgram);
        for (const std::string& a : args)
            line += " " + test::quoted(a);
        const fs::path out = dir_ / "out.txt", err = dir_ / "err.txt";
        const int status = std::system(
            (line + " </dev/null >" + test::quoted(out) + " 2>" + test::quoted(err)).c_str());
        // A run ended by a signal gives 128 plus the signal's number, as a shell reports it:
        // signal 11 gives 139. The result is the same whether the shell itself or the program in
        // its place was ended.
        test::Ran outcome{WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status),
                          readText(out), readText(err)};
        // Both files have been read into outcome by now.
        fs::remove(out);
        fs::remove(err);
        return outcome;
    }
    /// Every command in one program, run in-process.
    static test::Ran whole(std::vector<std::string> args) {
        // Handing over these two functions directly puts the register's commands into the tool
        // without the module. The table is declared before the tool, so it outlives it.
        constexpr RegisterCommands kLinked{addInvoiceCommands, addCatalogueCommands};
        Tool tool;
        addCommands(tool, &kLinked);
        args.insert(args.begin(), "zarv-cfg");
        // The pointers lead into the strings of args, so args must not change from here until the
        // run is over.
        std::vector<const char*> argv;
        for (const std::string& a : args)
            argv.push_back(a.c_str());
        std::ostringstream out, err;
        const int code = tool.run(static_cast<int>(argv.size()), argv.data(), out, err);
        return {code, out.str(), err.str()};
    }
    /// Whether a run of the program with `args` loaded the register module.
    bool loadsTheModule(const std::vector<std::string>& args) {
        // LD_DEBUG=files makes the dynamic loader report on standard error the files it handles,
        // so the module's name turns up there when it is loaded. The messages are mixed with the
        // loader's text, so this run is good for a search and not for comparing.
        return program(args, "LD_DEBUG=files").err.find("zarv-cfg-register.so") !=
               std::string::npos;
    }
    // An ASSERT that fails here ends this helper, not the test that called it. The register has to
    // be made before the shop's details can be set in it.
    void makeRegister() {
        ASSERT_EQ(program({"register", "init", "--register", register_.string()}).code, 0);
        const test::Ran set = program({"shop", "set", "--register", register_.string(), "--name",
                                       "Shop of Tests", "--province", "QC"});
        ASSERT_EQ(set.code, 0) << set.err;
    }

    // Optional, so that they can be set once dir_ is known and reset at a chosen moment in
    // TearDown().
    std::optional<test::ScopedEnvironment> data_, config_;
    fs::path typical_, damaged_, register_;
};

TEST_F(StartUpTest, LinksNoneOfTheRegistersDatabaseLibraries) {
    const std::string libraries = test::commandOutput("ldd " + test::quoted(kProgram));
    // Shows that ldd really listed something; with empty output the checks below would pass
    // without proving anything.
    ASSERT_THAT(libraries, HasSubstr("libc.so"));
    for (const char* library : {"libsqlite3", "libpq", "libnettle", "libssl", "libgnutls"})
        EXPECT_THAT(libraries, ::testing::Not(HasSubstr(library))) << library;
}

TEST_F(StartUpTest, OnlyARunThatReadsARegisterLoadsItsModule) {
    const std::string absent = (dir_ / "none.sqlite").string();
    const std::string out = (dir_ / "OUT.REP").string();
    struct Case {
        std::vector<std::string> args;
        bool loads;
    };
    // Naming a register file that does not exist is not enough to load the module for shop show or
    // quote, yet invoices loads it even then. The PostgreSQL address loads it too. Just the
    // loading is compared here, not the exit code.
    const std::vector<Case> before{
        {{"check", typical_.string()}, false},
        {{"quote", typical_.string()}, false},
        {{"report", typical_.string(), out}, false},
        {{"dump", typical_.string()}, false},
        {{"copy", typical_.string(), (dir_ / "COPY.CFG").string()}, false},
        {{"check", damaged_.string()}, false},
        {{"--version"}, false},
        {{"taxes"}, false},
        {{"shop", "show", "--register", absent}, false},
        {{"quote", typical_.string(), "--register", absent}, false},
        {{"quote", typical_.string(), "--register", "postgresql://nobody@127.0.0.1:1/none"}, true},
        {{"invoices", "--register", absent}, true},
        {{"--help"}, true},
        {{"nonsense"}, true},
    };
    for (const Case& c : before)
        EXPECT_EQ(loadsTheModule(c.args), c.loads) << ::testing::PrintToString(c.args);

    makeRegister();
    // A register on disk changes nothing for runs that do not name it, while quote with
    // --register, which did not load the module for an absent file, now does.
    const std::vector<Case> after{
        {{"check", typical_.string()}, false},
        {{"quote", typical_.string()}, false},
        {{"quote", typical_.string(), "--register", register_.string()}, true},
        {{"taxes", "--register", register_.string()}, true},
        {{"customers", "--register", register_.string()}, true},
    };
    for (const Case& c : after)
        EXPECT_EQ(loadsTheModule(c.args), c.loads) << ::testing::PrintToString(c.args);
}

// Whether or not it loads the module, and however few commands a run sets up, the program
// answers what every command linked into one program answers: the same streams, the same exit.
TEST_F(StartUpTest, EveryRunAnswersAsTheWholeProgram) {
    const std::string absent = (dir_ / "none.sqlite").string();
    const std::string typical = typical_.string(), reg = register_.string();
    // Each line is run twice over the same files, first by whole() and then by program(), so a
    // command added here must not change what its second run would answer.
    const std::vector<std::vector<std::string>> runs{
        {},
        {"--help"},
        {"--version"},
        {"--version", "check"},
        {"nonsense", typical},
        {"check"},
        {"check", "--help"},
        {"check", typical},
        {"check", damaged_.string()},
        {"check", typical, "quote", typical},
        {"check", typical, "--register", reg},
        {"quote", "--help"},
        {"quote", typical},
        {"quote", typical, "--province", "ON"},
        {"quote", typical, "--province", "XX"},
        {"quote", typical, "--register", absent},
        {"quote", damaged_.string()},
        {"report", typical, "-"},
        {"dump", typical},
        {"copy", typical},
        {"pdf", "--help"},
        {"import-list", "--help"},
        {"taxes", "--date", "2024-01-01", "--province", "BC"},
        {"shop"},
        {"shop", "show", "--register", absent},
        {"shop", "set", "--register", absent, "--name", "Nobody"},
        {"invoices", "--register", absent},
        {"invoice", "--help"},
        {"credit", "abc", "CN.PDF"},
        {"register", "init", "--register", absent, "--first", "0"},
        {"catalogue", "list", "--register", absent},
        {"quote", typical, "--register", reg},
        {"taxes", "--register", reg, "--date", "2024-01-01"},
        {"shop", "show", "--register", reg, "--json"},
        {"customers", "--register", reg},
        {"catalogue", "list", "--register", reg},
        {"invoices", "--register", reg},
    };
    makeRegister();
    for (const auto& args : runs) {
        SCOPED_TRACE(::testing::PrintToString(args));
        const test::Ran expected = whole(args);
        const test::Ran got = program(args);
        EXPECT_EQ(got.code, expected.code);
        EXPECT_EQ(got.out, expected.out);
        EXPECT_EQ(got.err, expected.err);
    }
}

TEST_F(StartUpTest, AMissingModuleIsNamedWithWhereItBelongsAndTheQuickCommandsStillRun) {
    const fs::path bin = dir_ / "bin";
    fs::create_directories(bin);
    // Just the program is copied, so the module is missing from the places it is looked for, which
    // are worked out from the program's own folder.
    fs::copy_file(kProgram, bin / "zarv-cfg");
    const std::string alone = test::quoted(bin / "zarv-cfg");
    // Normalising is done on the text alone, so a module folder such as ../lib gives the plain
    // path that the message is expected to print.
    const fs::path installed =
        (bin / ZARV_REGISTER_MODULE_DIR / "zarv-cfg-register.so").lexically_normal();
    for (const char* args : {" invoices", " --help"}) {
        const fs::path err = dir_ / "err.txt";
        const int status =
            std::system((alone + args + " >/dev/null 2>" + test::quoted(err)).c_str());
        EXPECT_EQ(WEXITSTATUS(status), 2) << args;
        EXPECT_EQ(readText(err), "zarv-cfg: zarv-cfg-register.so is not installed: it belongs at " +
                                     (bin / "zarv-cfg-register.so").string() + " or " +
                                     installed.string() + "\n")
            << args;
    }
    // std::system gives the raw wait status, which is 0 just when the command exited normally with
    // 0.
    EXPECT_EQ(std::system((alone + " check " + test::quoted(typical_)).c_str()), 0);
    EXPECT_THAT(test::commandOutput(alone + " quote " + test::quoted(typical_)),
                HasSubstr("Company Name: Shop"));
}

} // namespace
} // namespace zarv::tools

#endif
