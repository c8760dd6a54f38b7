/*
 * Implements the commands that read a configuration file and print, report, dump, check or copy
 * it, and registers them with the tool. Each command function loads the file through onQuotation,
 * onLoaded or readInput, writes to the given streams and returns an exit code. The add functions
 * bind these to the argument parser, three of them through addReader or addWriter. Parsing fills
 * strings shared with the registered callback, which reads them when the command runs.
 */
#include "tools/ConfigCommands.h"

#include "model/CodePage.h"
#include "model/Computer.h"
#include "persist/ConfigFile.h"
#include "persist/ReportFile.h"
#include "persist/SafeFile.h"
#include "tools/Dump.h"
#include "tools/Io.h"
#include "tools/Messages.h"
#include "tools/TerminalText.h"

#include <CLI/CLI.hpp>

#include <ostream>

namespace zarv::tools {

namespace {

// Runs `command` on the configuration read from `config`; a failed read answers its own exit
// status, having said why.
template <class Command>
int onLoaded(const std::filesystem::path& config, Streams& streams, Command command) {
    auto loaded = loadForCommand(config, streams);
    // The first dereference opens the result, the second reaches the record it holds. The command
    // gets it as non-const, which copyCommand needs.
    return loaded ? command(**loaded) : loaded.reason();
}

} // namespace

int quoteCommand(const std::filesystem::path& config, Streams& streams, const TaxChoice& taxes) {
    return onQuotation(config, streams, taxes, [&](const Computer&, const auto& lines) -> int {
        // Made whole before any of it goes out, so that running out of memory leaves no half.
        std::string text;
        // The lines are in the program's code page. caretNotation works on those bytes, before the
        // conversion to UTF-8, and is applied for a terminal alone; a file or pipe gets the
        // control characters themselves.
        for (const std::string& line : lines)
            // A company name may hold an escape sequence; a terminal would obey it.
            text += codepage::toUtf8(streams.terminal ? caretNotation(line) : line) + '\n';
        streams.out << text;
        return kExitOk;
    });
}

int reportCommand(const std::filesystem::path& config, const std::filesystem::path& report,
                  Streams& streams, const TaxChoice& taxes) {
    return onQuotation(config, streams, taxes, [&](const Computer&, const auto& lines) {
        // What writeOutput returns becomes the command's exit code.
        return writeOutput(report.string(), reportFileBytes(lines), streams);
    });
}

int dumpCommand(const std::filesystem::path& config, Streams& streams) {
    return onLoaded(config, streams, [&](const Computer& record) {
        writeJson(record, streams.out);
        // writeJson stops right after the closing brace, so the last line is ended here.
        streams.out << '\n';
        return kExitOk;
    });
}

// Calls readInput itself, since it has two failures to tell apart: a file that cannot be read
// gives kExitTrouble and one brief line, a file that was read but is damaged gives kExitDamaged
// and the reader's messages.
int checkCommand(const std::filesystem::path& config, Streams& streams) {
    const auto read = readInput(config, streams.in);
    if (read)
        return kExitOk;
    const LoadFailure& failure = read.reason();
    if (classify(failure) == LoadProblem::Unreadable) {
        streams.err << "zarv-cfg: " << briefly(failure) << '\n';
        return kExitTrouble;
    }
    printMessages(failure.messages, streams.err);
    return kExitDamaged;
}

int copyCommand(const std::filesystem::path& from, const std::filesystem::path& to,
                Streams& streams) {
    // The source is loaded before the target is touched, so one that fails to load leaves the file
    // at `to` as it was.
    return onLoaded(from, streams, [&](Computer& record) {
        return writeConfiguration(record, to.string(), streams);
    });
}

namespace {

using Path = std::filesystem::path;

// A command that reads one configuration file.
void addReader(Tool& tool, const char* name, const char* description,
               int (*command)(const Path&, Streams&)) {
    // The parser keeps a reference to this string and fills it after addReader has returned. The
    // callback's copy of the pointer keeps it alive until the command has read it.
    auto config = std::make_shared<std::string>();
    CLI::App& c = tool.addCommand(name, description,
                                  [config, command](Streams& s) { return command(*config, s); });
    c.add_option("FILE.CFG", *config, kConfigHelp)->required();
}

// A command that reads a configuration file, named `in`, and writes the file named `out`.
void addWriter(Tool& tool, const char* name, const char* description, const char* in,
               const char* out, const char* outHelp,
               int (*command)(const Path&, const Path&, Streams&)) {
    auto from = std::make_shared<std::string>();
    auto to = std::make_shared<std::string>();
    CLI::App& c = tool.addCommand(
        name, description, [from, to, command](Streams& s) { return command(*from, *to, s); });
    // Positional arguments are filled in the order they are added, so the input must be added
    // before the output.
    c.add_option(in, *from, kConfigHelp)->required();
    c.add_option(out, *to, outHelp)->required();
}

} // namespace

void addQuoteCommand(Tool& tool) {
    // The two null pointers stand where addReportCommand names its output file and describes it:
    // quote has none and prints to standard output.
    addQuotationCommand(
        tool, "quote",
        "Print the whole quotation: header lines, then body lines, uncut, in UTF-8. On a "
        "terminal, control characters are shown in caret notation (^[). The taxes are the "
        "shop's, in force on the quotation's date (today while it is no date).",
        nullptr, nullptr,
        [](const QuotationArgs& a, Streams& s) { return quoteCommand(a.config, s, a.taxes); });
}

void addReportCommand(Tool& tool) {
    addQuotationCommand(
        tool, "report",
        "Write the report file as the program does: every quotation line whole, ended by "
        "CR LF, in Windows-1252.",
        "OUT.REP", "report file to write (replaced if it exists), - for standard output",
        [](const QuotationArgs& a, Streams& s) {
            return reportCommand(a.config, a.out, s, a.taxes);
        });
}

void addDumpCommand(Tool& tool) {
    addReader(tool, "dump",
              "Print every field as JSON: components with their \"class\", collections as "
              "arrays, none as null, non-finite numbers as \"NaN\", \"Infinity\", \"-Infinity\".",
              dumpCommand);
}

void addCheckCommand(Tool& tool) {
    addReader(
        tool, "check",
        "Exit 0 when the file reads cleanly, 1 with the reader's messages when it is damaged.",
        checkCommand);
}

void addCopyCommand(Tool& tool) {
    addWriter(tool, "copy", "Load a configuration file and save it again under another name.",
              "IN.CFG", "OUT.CFG",
              "configuration file to write (replaced if it exists), - for standard output",
              copyCommand);
}

void addConfigCommands(Tool& tool) {
    addQuoteCommand(tool);
    addReportCommand(tool);
    addDumpCommand(tool);
    addCheckCommand(tool);
    addCopyCommand(tool);
}

} // namespace zarv::tools
