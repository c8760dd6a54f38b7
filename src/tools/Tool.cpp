/*
 * Builds the command line on CLI11, runs the command that was asked for and answers the program's
 * exit code. Commands and groups are registered first, each as a pair of parser and action in one
 * flat list; running then translates the help, parses the arguments and calls the action of the
 * parsed command. The loading and quoting helpers print their own complaint and hand back an exit
 * code as the reason, so a command can return it directly.
 */
#include "tools/Tool.h"

#include "model/Computer.h"
#include "persist/ConfigFile.h"
#include "tools/Io.h"
#include "tools/Messages.h"
#include "tools/TerminalText.h"

#include "Identity.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <array>
#include <memory>
#include <new>
#include <optional>
#include <ostream>
#include <string_view>
#include <vector>

namespace zarv::tools {
namespace {

/// CLI11's help with the titles of its groups of options in the user's language.
class Formatter final : public CLI::Formatter {
public:
    std::string make_group(std::string group, bool positional,
                           std::vector<const CLI::Option*> options) const override {
        return CLI::Formatter::make_group(said(group), positional, std::move(options));
    }
};

/// The descriptions of `app`, its options and its commands, in the user's language.
void translateHelp(CLI::App& app) {
    app.description(said(app.get_description()));
    for (CLI::Option* option : app.get_options({}))
        option->description(said(option->get_description()));
    // With an empty filter this lists every subcommand; the call without an argument would list
    // only those already parsed.
    for (CLI::App* command : app.get_subcommands({}))
        translateHelp(*command);
}

/// CLI11's complaints, each with the words it fills in as markers.
constexpr std::array<const char*, 12> kParseErrors{
    "A subcommand is required",
    "The following argument was not expected: %1",
    "The following arguments were not expected: %1",
    "%1: %2 required %3 missing",
    "%1: Value %2 not in range %3 to %4",
    "Could not convert: %1 = %2",
    "The value %1 is not an allowed value for %2",
    "Expected exactly %1 arguments to %2, got %3",
    "%1: too many inputs for a flag",
    "%1 excludes %2",
    "%1 requires %2",
    "%1 is required",
};

/// The words `text` gives where `form` has its markers %1, %2, ... (in that order), when it
/// has that form.
std::optional<std::vector<std::string>> wordsIn(std::string_view form, std::string_view text) {
    // The fixed pieces around the markers, one more than there are markers: "%1 excludes %2" gives
    // "", " excludes " and "".
    std::vector<std::string> literals{""};
    for (std::size_t i = 0; i < form.size(); ++i) {
        if (form[i] == '%' && i + 1 < form.size()) {
            literals.emplace_back();
            // The digit is skipped unread, so the order of the markers alone decides which word is
            // which.
            ++i;
        } else {
            literals.back() += form[i];
        }
    }
    // A form without markers matches only the identical text, and then gives an empty list, which
    // is not the same as no match.
    if (literals.size() == 1)
        return text == literals.front() ? std::optional(std::vector<std::string>()) : std::nullopt;
    const std::string& last = literals.back();
    // The size test keeps the first and last pieces from sharing characters of a short text.
    if (!text.starts_with(literals.front()) ||
        text.size() < literals.front().size() + last.size() || !text.ends_with(last))
        return std::nullopt;
    std::vector<std::string> words;
    std::size_t at = literals.front().size();
    const std::size_t end = text.size() - last.size();
    for (std::size_t n = 1; n + 1 < literals.size(); ++n) {
        // A word ends at the first place the next piece occurs. For "--a excludes --b" the piece
        // is found at 3, which gives "--a"; the search then stands at 13, and the rest, "--b", is
        // the last word.
        const std::size_t next = text.find(literals[n], at);
        if (next == std::string_view::npos || next > end)
            return std::nullopt;
        words.emplace_back(text.substr(at, next - at));
        at = next + literals[n].size();
    }
    // A middle piece may begin before `end` and still run into the last piece; that is no match.
    if (at > end)
        return std::nullopt;
    words.emplace_back(text.substr(at, end - at));
    return words;
}

/// CLI11's complaint `english` in the user's language; as CLI11 wrote it in English.
std::string parseErrorText(const std::string& english) {
    // The first form that fits wins, so the order of the table counts: "A subcommand is required"
    // would also fit "%1 is required", with "A subcommand" as its word.
    for (const char* form : kParseErrors) {
        const auto words = wordsIn(form, english);
        if (!words)
            continue;
        std::vector<std::string_view> values(words->begin(), words->end());
        // The call below passes a fixed four values, as many as the longest form has markers;
        // unused ones are empty.
        while (values.size() < 4)
            values.emplace_back();
        return said(form, {values[0], values[1], values[2], values[3]});
    }
    return english;
}

} // namespace

Result<std::unique_ptr<Computer>, int> loadForCommand(const std::filesystem::path& path,
                                                      Streams& streams) {
    auto read = readInput(path, streams.in);
    if (read)
        return std::move(*read);
    const LoadFailure& failure = read.reason();
    streams.err << "zarv-cfg: ";
    // An unreadable file answers `kExitTrouble`; other failures name the file, count its messages
    // and answer `kExitDamaged`.
    if (classify(failure) == LoadProblem::Unreadable) {
        streams.err << briefly(failure) << '\n';
        return Failed{int{kExitTrouble}};
    }
    const std::uint64_t count = failure.messages.size();
    streams.err << path.string() << ": " << briefly(failure)
                << (count == 1
                        ? said("; zarv-cfg check lists the problem")
                        : said("; zarv-cfg check lists the %1 problems", {std::to_string(count)}))
                << '\n';
    return Failed{int{kExitDamaged}};
}

// A quotation that cannot be made answers `kExitTrouble`, because the record itself has already
// loaded by then.
Result<std::vector<std::string>, int>
quotationOf(const Computer& record, const std::filesystem::path& config, Streams& streams) {
    auto lines = record.quotation();
    if (lines)
        return std::move(*lines);
    streams.err << "zarv-cfg: " << config.string() << ": "
                << terminalText(lines.reason(), streams.terminal) << said(" No quotation was made.")
                << '\n';
    return Failed{int{kExitTrouble}};
}

// Answers the exit code, so that a caller can report and return in one statement.
int trouble(Streams& streams, const Failure& why) {
    streams.err << "zarv-cfg: " << terminalText(why, streams.terminal) << '\n';
    return kExitTrouble;
}

int trouble(Streams& streams, std::string_view why) {
    return trouble(streams, Failure(std::string(why)));
}

void printMessages(const ReadMessages& messages, std::ostream& out) {
    constexpr std::size_t kBlock = 1 << 16;
    std::string block;
    // The spare room lets a group of up to 256 bytes be added to a nearly full block without
    // reallocating.
    block.reserve(kBlock + 256);
    messages.forEachRun([&](std::span<const ReadMessage> group, std::uint64_t times) {
        // The text of a run is built once and then repeated: messages a and b with `times` 3 come
        // out as a b a b a b.
        std::string lines;
        for (const ReadMessage& message : group)
            lines += message.text() + '\n';
        for (std::uint64_t i = 0; i < times; ++i) {
            block += lines;
            // Writing at 64 KiB keeps memory bounded however often a group repeats.
            if (block.size() >= kBlock) {
                out.write(block.data(), static_cast<std::streamsize>(block.size()));
                block.clear();
            }
        }
    });
    // Writes what is left below a full block; a short list is written only here.
    out.write(block.data(), static_cast<std::streamsize>(block.size()));
}

Tool::Tool()
    : app_(std::make_unique<CLI::App>(
          "Reads, checks, quotes, copies and prints Quorvane configuration files (.CFG), and "
          "makes, lists and reprints numbered invoices (invoice, invoices, reprint).",
          "zarv-cfg")) {
    // In the language main chose; tests, which choose none, read English.
    app_->description(said(app_->get_description()));
    // A subcommand copies its parent's formatter, help flag, group and footer when it is created,
    // so these must be set before commands are added.
    app_->formatter(std::make_shared<Formatter>());
    for (const char* label : {"Usage", "OPTIONS", "SUBCOMMAND", "REQUIRED", "TEXT", "INT"})
        app_->get_formatter()->label(label, said(label));
    app_->group(said("Subcommands"));
    app_->set_help_flag("-h,--help", said("Print this help message and exit"));
    app_->require_subcommand(1);
    app_->set_version_flag("--version", "zarv-cfg " + std::string(kVersion),
                           said("Display program version information and exit"));
    app_->footer(
        said("Exit status: 0 on success; 1 when a configuration file is damaged (its\n"
             "messages go to standard error, one per line, and nothing to standard\n"
             "output), a part list or catalogue file was refused and nothing written, or\n"
             "'register check' or 'invoices --check' found the register or its documents\n"
             "not whole; 2 on wrong arguments, a file that cannot be opened or written, a\n"
             "price that is not an amount, or memory that runs out (a file it was to write\n"
             "is then left as it was).\n"
             "Run 'zarv-cfg COMMAND --help' for the arguments of one command."));
}

// Destroying `app_` needs the complete `CLI::App`, which this file includes.
Tool::~Tool() = default;

CLI::App& Tool::addCommand(const std::string& name, const std::string& description, Action action) {
    CLI::App* command = app_->add_subcommand(name, description);
    // The pointer is not owned here: the parser belongs to its parent and lives as long as `app_`.
    commands_.emplace_back(command, std::move(action));
    return *command;
}

CLI::App& Tool::addGroup(const std::string& name, const std::string& description) {
    CLI::App* group = app_->add_subcommand(name, description);
    group->require_subcommand(1);
    // The empty action marks a group, which `parseAndRun` passes over to reach the command inside
    // it.
    commands_.emplace_back(group, Action());
    return *group;
}

CLI::App& Tool::addCommand(CLI::App& group, const std::string& name, const std::string& description,
                           Action action) {
    CLI::App* command = group.add_subcommand(name, description);
    // Nested commands join the same flat list as top-level ones, so `parseAndRun` needs no
    // recursion to find them.
    commands_.emplace_back(command, std::move(action));
    return *command;
}

bool Tool::hasCommand(std::string_view word) const {
    return std::any_of(commands_.begin(), commands_.end(), [&](const auto& c) {
        // Only direct children of the app count, so a name that exists just inside a group, as
        // "show" does in "shop", is not found.
        return c.first->get_parent() == app_.get() && c.first->check_name(std::string(word));
    });
}

int Tool::run(int argc, const char* const* argv, Streams streams) {
    try {
        // Memory can also run out during translation or parsing, before the handler in `finish`
        // applies.
        return parseAndRun(argc, argv, streams);
    } catch (const std::bad_alloc&) {
        streams.err << said(kOutOfMemory);
        return kExitTrouble;
    }
}

int Tool::finish(const Action& action, Streams& streams) {
    int code = kExitTrouble;
    try {
        code = action(streams);
    } catch (const std::bad_alloc&) {
        // Unwinding gave back what the command held; the safe writes left every file as it was.
        streams.err << said(kOutOfMemory);
        return kExitTrouble;
    }
    // Output that never arrived (a full disk, a closed pipe) is no success.
    if (!streams.out.flush() && !streams.outputLost) {
        streams.err << "zarv-cfg: " << said("cannot write the output") << '\n';
        return kExitTrouble;
    }
    return code;
}

int Tool::parseAndRun(int argc, const char* const* argv, Streams& streams) {
    // Has to wait until now, since commands and their options are added after the constructor has
    // run.
    translateHelp(*app_);
    std::ostream& out = streams.out;
    std::ostream& err = streams.err;
    // The first word that is not an option names the command; CLI11 would only say that one
    // is required.
    const auto* const word = std::find_if(argv + std::min(argc, 1), argv + argc, [](const char* a) {
        // A lone "-" counts as a word, not as an option.
        return a[0] != '-' || a[1] == '\0';
    });
    // Nested names are in the list too, so one given without its group passes here and is left to
    // the parser.
    if (word != argv + argc && std::none_of(commands_.begin(), commands_.end(), [&](const auto& c) {
            return c.first->check_name(*word);
        })) {
        err << "zarv-cfg: " << said("unknown command %1 (see zarv-cfg --help)", {*word}) << '\n';
        return kExitTrouble;
    }
    // CLI11 signals help and version requests with exceptions derived from `ParseError`, so their
    // handlers must come first, or a request for help would be reported as an error.
    try {
        app_->parse(argc, argv);
    } catch (const CLI::CallForHelp& help) {
        return app_->exit(help, out, err);
    } catch (const CLI::CallForAllHelp& help) {
        return app_->exit(help, out, err);
    } catch (const CLI::CallForVersion& version) {
        return app_->exit(version, out, err);
    } catch (const CLI::ParseError& error) {
        err << "zarv-cfg: " << said("%1 (see zarv-cfg --help)", {parseErrorText(error.what())})
            << '\n';
        // CLI11's own error codes are dropped, so that wrong arguments keep to the exit status
        // promised in the footer.
        return kExitTrouble;
    }
    // For "shop show" both parsers count as parsed: "shop" has no action and is skipped, and
    // "show" runs.
    for (auto& [command, action] : commands_)
        if (command->parsed() && action)
            return finish(action, streams);
    return kExitTrouble;
}

} // namespace zarv::tools
