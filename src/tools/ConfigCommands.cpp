#include "tools/ConfigCommands.h"

#include "model/CodePage.h"
#include "model/Computer.h"
#include "persist/ConfigFile.h"
#include "persist/ReportFile.h"
#include "persist/SafeFile.h"
#include "tools/Dump.h"
#include "tools/Io.h"
#include "tools/TerminalText.h"

#include <ostream>

namespace zarv::tools {

namespace {

int reportSave(const Done& saved, Streams& streams) {
    if (saved)
        return kExitOk;
    streams.err << "zarv-cfg: " << saved.reason() << '\n';
    return kExitTrouble;
}

} // namespace

int quoteCommand(const std::filesystem::path& config, Streams& streams) {
    auto loaded = loadForCommand(config, streams);
    if (!loaded)
        return loaded.reason();
    // A company name may hold an escape sequence; a terminal would obey it.
    for (const std::string& line : (*loaded)->quotation())
        streams.out << codepage::toUtf8(streams.terminal ? caretNotation(line) : line) << '\n';
    return kExitOk;
}

int reportCommand(const std::filesystem::path& config, const std::filesystem::path& report,
                  Streams& streams) {
    auto loaded = loadForCommand(config, streams);
    if (!loaded)
        return loaded.reason();
    return writeOutput(report.string(), reportFileBytes((*loaded)->quotation()), streams);
}

int dumpCommand(const std::filesystem::path& config, Streams& streams) {
    auto loaded = loadForCommand(config, streams);
    if (!loaded)
        return loaded.reason();
    writeJson(**loaded, streams.out);
    streams.out << '\n';
    return kExitOk;
}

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
    auto loaded = loadForCommand(from, streams);
    if (!loaded)
        return loaded.reason();
    if (to != kStandardStream)
        return reportSave(saveToFile(**loaded, to), streams);
    const auto encoded = encodeConfiguration(**loaded);
    if (!encoded) {
        streams.err << "zarv-cfg: cannot save: " << encoded.reason() << '\n';
        return kExitTrouble;
    }
    return writeOutput(
        "-", std::string_view(reinterpret_cast<const char*>(encoded->data()), encoded->size()),
        streams, "a configuration file");
}

void addConfigCommands(Tool& tool) {
    {
        auto config = std::make_shared<std::string>();
        CLI::App& c = tool.addCommand(
            "quote",
            "Print the whole quotation: header lines, then body lines, uncut, in UTF-8. On a "
            "terminal, control characters are shown in caret notation (^[).",
            [config](Streams& s) { return quoteCommand(*config, s); });
        c.add_option("FILE.CFG", *config, kConfigHelp)->required();
    }
    {
        auto config = std::make_shared<std::string>();
        auto report = std::make_shared<std::string>();
        CLI::App& c = tool.addCommand(
            "report",
            "Write the report file as the program does: every quotation line whole, ended by "
            "CR LF, in Windows-1252.",
            [config, report](Streams& s) { return reportCommand(*config, *report, s); });
        c.add_option("FILE.CFG", *config, kConfigHelp)->required();
        c.add_option("OUT.REP", *report,
                     "report file to write (replaced if it exists), - for standard output")
            ->required();
    }
    {
        auto config = std::make_shared<std::string>();
        CLI::App& c = tool.addCommand(
            "dump",
            "Print every field as JSON: components with their \"class\", collections as "
            "arrays, none as null, non-finite numbers as \"NaN\", \"Infinity\", \"-Infinity\".",
            [config](Streams& s) { return dumpCommand(*config, s); });
        c.add_option("FILE.CFG", *config, kConfigHelp)->required();
    }
    {
        auto config = std::make_shared<std::string>();
        CLI::App& c = tool.addCommand(
            "check",
            "Exit 0 when the file reads cleanly, 1 with the reader's messages when it is damaged.",
            [config](Streams& s) { return checkCommand(*config, s); });
        c.add_option("FILE.CFG", *config, kConfigHelp)->required();
    }
    {
        auto from = std::make_shared<std::string>();
        auto to = std::make_shared<std::string>();
        CLI::App& c = tool.addCommand(
            "copy", "Load a configuration file and save it again under another name.",
            [from, to](Streams& s) { return copyCommand(*from, *to, s); });
        c.add_option("IN.CFG", *from, kConfigHelp)->required();
        c.add_option("OUT.CFG", *to,
                     "configuration file to write (replaced if it exists), - for standard output")
            ->required();
    }
}

} // namespace zarv::tools
