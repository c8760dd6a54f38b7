#pragma once

#include "model/Result.h"
#include "persist/ReadMessage.h"

#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace CLI {
class App;
}

namespace zarv {
class Computer;
}

namespace zarv::tools {

/// How a run of zarv-cfg ends.
enum ExitCode : int {
    kExitOk = 0,
    /// A configuration file is damaged (its messages went to standard error), a part list or
    /// catalogue file was refused and nothing written, or a check found the register or its
    /// documents not whole.
    kExitDamaged = 1,
    /// Wrong arguments, a file that cannot be opened or written, a price that is not an
    /// amount, or memory that runs out.
    kExitTrouble = 2,
};

/// Where a command reads "-", writes its output and its complaints.
struct Streams {
    std::ostream& out;
    std::ostream& err;
    std::istream& in = std::cin;
    /// Whether `out` is a terminal, which must not get control characters or binary data.
    bool terminal = false;
    /// Set by a command that has said on `err` what `out` could not take: its work is done,
    /// and a run that did it is no failure.
    bool outputLost = false;
};

/// The FILE or OUT argument that stands for standard input or output.
inline constexpr std::string_view kStandardStream = "-";
/// What zarv-cfg says when memory runs out, whatever it was doing.
inline constexpr const char* kOutOfMemory =
    "zarv-cfg: there is not enough memory to finish; no file was written or replaced\n";
/// How the commands describe their FILE.CFG argument.
inline constexpr const char* kConfigHelp = "configuration file to read, - for standard input";

/// Reads `path` for a command, standard input for "-": the configuration, or the exit code of
/// why there is none. A file that cannot be read or is damaged is reported on `streams.err` in
/// one line, which for a damaged file points to `zarv-cfg check` for its messages.
[[nodiscard]] Result<std::unique_ptr<Computer>, int>
loadForCommand(const std::filesystem::path& path, Streams& streams);

/// The quotation of `record`, read from `config`, or the exit code of why there is none: a price
/// that is not an amount, reported on `streams.err` with the part and its value.
[[nodiscard]] Result<std::vector<std::string>, int>
quotationOf(const Computer& record, const std::filesystem::path& config, Streams& streams);

/// Says why a command failed on `streams.err` ("zarv-cfg: " and the failure's words) and
/// answers kExitTrouble.
int trouble(Streams& streams, const Failure& why);
/// The same for the tool's own words (UTF-8).
int trouble(Streams& streams, std::string_view why);

/// Writes every message, one a line, through a buffer: a damaged file can give millions.
void printMessages(const ReadMessages& messages, std::ostream& out);

/// The zarv-cfg program: its subcommands and how a run ends.
class Tool final {
public:
    /// What a subcommand does once its arguments are parsed; answers the exit code.
    using Action = std::function<int(Streams&)>;

    Tool();
    ~Tool();
    Tool(const Tool&) = delete;
    Tool& operator=(const Tool&) = delete;

    /// Adds a subcommand; the caller adds its arguments to the answer.
    CLI::App& addCommand(const std::string& name, const std::string& description, Action action);
    /// Adds a subcommand whose arguments are parsed into a `Given` of its own, on which `action`
    /// runs; answers the command and its `Given`, for the caller to add the arguments to.
    template <class Given>
    std::pair<CLI::App&, Given&> addCommandOn(const std::string& name,
                                              const std::string& description,
                                              std::function<int(const Given&, Streams&)> action) {
        auto given = std::make_shared<Given>();
        CLI::App& command = addCommand(name, description, [given, action](Streams& streams) {
            return action(*given, streams);
        });
        return {command, *given};
    }
    /// Adds a subcommand that only groups subcommands of its own (one of which must be given).
    CLI::App& addGroup(const std::string& name, const std::string& description);
    /// Adds a subcommand to a group.
    CLI::App& addCommand(CLI::App& group, const std::string& name, const std::string& description,
                         Action action);
    /// Whether `word` names one of the commands or groups added at the top.
    [[nodiscard]] bool hasCommand(std::string_view word) const;

    /// Parses the arguments and runs the chosen subcommand; memory that runs out ends it with
    /// `kOutOfMemory` and kExitTrouble.
    [[nodiscard]] int run(int argc, const char* const* argv, Streams streams);
    /// Runs a command's `action` as `run` does once the arguments are parsed; memory that runs
    /// out and output that never arrived end it with kExitTrouble, said on `streams.err`.
    [[nodiscard]] static int finish(const Action& action, Streams& streams);
    /// The same, reading "-" from the process's standard input, and no terminal.
    [[nodiscard]] int run(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
        return run(argc, argv, Streams{out, err});
    }

private:
    int parseAndRun(int argc, const char* const* argv, Streams& streams);

    // Only the files that add or parse options read CLI11's header: each that does builds its
    // own copy of CLI11's validators when the program starts.
    std::unique_ptr<CLI::App> app_;
    std::vector<std::pair<CLI::App*, Action>> commands_;
};

} // namespace zarv::tools
