#include "tools/Tool.h"

#include "model/Computer.h"
#include "persist/ConfigFile.h"
#include "tools/Io.h"
#include "tools/TerminalText.h"

#include "Identity.h"

#include <algorithm>
#include <new>
#include <ostream>

namespace zarv::tools {

Result<std::unique_ptr<Computer>, int> loadForCommand(const std::filesystem::path& path,
                                                      Streams& streams) {
    auto read = readInput(path, streams.in);
    if (read)
        return std::move(*read);
    const LoadFailure& failure = read.reason();
    streams.err << "zarv-cfg: ";
    if (classify(failure) == LoadProblem::Unreadable) {
        streams.err << briefly(failure) << '\n';
        return Failed{int{kExitTrouble}};
    }
    const std::uint64_t count = failure.messages.size();
    streams.err << path.string() << ": " << briefly(failure) << "; zarv-cfg check lists the "
                << (count == 1 ? std::string("problem") : std::to_string(count) + " problems")
                << '\n';
    return Failed{int{kExitDamaged}};
}

Result<std::vector<std::string>, int>
quotationOf(const Computer& record, const std::filesystem::path& config, Streams& streams) {
    auto lines = record.quotation();
    if (lines)
        return std::move(*lines);
    streams.err << "zarv-cfg: " << config.string() << ": "
                << terminalText(lines.reason(), streams.terminal) << " No quotation was made.\n";
    return Failed{int{kExitTrouble}};
}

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
    block.reserve(kBlock + 256);
    messages.forEachRun([&](std::span<const ReadMessage> group, std::uint64_t times) {
        std::string lines;
        for (const ReadMessage& message : group)
            lines += message.text() + '\n';
        for (std::uint64_t i = 0; i < times; ++i) {
            block += lines;
            if (block.size() >= kBlock) {
                out.write(block.data(), static_cast<std::streamsize>(block.size()));
                block.clear();
            }
        }
    });
    out.write(block.data(), static_cast<std::streamsize>(block.size()));
}

Tool::Tool()
    : app_("Reads, checks, quotes, copies and prints Quorvane configuration files (.CFG), and "
           "makes, lists and reprints numbered invoices (invoice, invoices, reprint).",
           "zarv-cfg") {
    app_.require_subcommand(1);
    app_.set_version_flag("--version", "zarv-cfg " + std::string(kVersion));
    app_.footer("Exit status: 0 on success; 1 when a configuration file is damaged (its\n"
                "messages go to standard error, one per line, and nothing to standard\n"
                "output), or a part list or catalogue file was refused and nothing written;\n"
                "2 on wrong arguments, a file that cannot be opened or written, a price that\n"
                "is not an amount, or memory that runs out (a file it was to write is then\n"
                "left as it was).\n"
                "Run 'zarv-cfg COMMAND --help' for the arguments of one command.");
}

CLI::App& Tool::addCommand(const std::string& name, const std::string& description, Action action) {
    CLI::App* command = app_.add_subcommand(name, description);
    commands_.emplace_back(command, std::move(action));
    return *command;
}

CLI::App& Tool::addGroup(const std::string& name, const std::string& description) {
    CLI::App* group = app_.add_subcommand(name, description);
    group->require_subcommand(1);
    commands_.emplace_back(group, Action());
    return *group;
}

CLI::App& Tool::addCommand(CLI::App& group, const std::string& name, const std::string& description,
                           Action action) {
    CLI::App* command = group.add_subcommand(name, description);
    commands_.emplace_back(command, std::move(action));
    return *command;
}

int Tool::run(int argc, const char* const* argv, Streams streams) {
    try {
        return parseAndRun(argc, argv, streams);
    } catch (const std::bad_alloc&) {
        // Unwinding gave back what the command held; the safe writes left every file as it was.
        streams.err << kOutOfMemory;
        return kExitTrouble;
    }
}

int Tool::parseAndRun(int argc, const char* const* argv, Streams& streams) {
    std::ostream& out = streams.out;
    std::ostream& err = streams.err;
    // The first word that is not an option names the command; CLI11 would only say that one
    // is required.
    const auto* const word = std::find_if(argv + std::min(argc, 1), argv + argc, [](const char* a) {
        return a[0] != '-' || a[1] == '\0';
    });
    if (word != argv + argc && std::none_of(commands_.begin(), commands_.end(), [&](const auto& c) {
            return c.first->check_name(*word);
        })) {
        err << "zarv-cfg: unknown command " << *word << " (see zarv-cfg --help)\n";
        return kExitTrouble;
    }
    try {
        app_.parse(argc, argv);
    } catch (const CLI::CallForHelp& help) {
        return app_.exit(help, out, err);
    } catch (const CLI::CallForAllHelp& help) {
        return app_.exit(help, out, err);
    } catch (const CLI::CallForVersion& version) {
        return app_.exit(version, out, err);
    } catch (const CLI::ParseError& error) {
        err << "zarv-cfg: " << error.what() << " (see zarv-cfg --help)\n";
        return kExitTrouble;
    }
    for (auto& [command, action] : commands_) {
        if (!command->parsed() || !action)
            continue;
        const int code = action(streams);
        // Output that never arrived (a full disk, a closed pipe) is no success.
        if (!out.flush() && !streams.outputLost) {
            err << "zarv-cfg: cannot write the output\n";
            return kExitTrouble;
        }
        return code;
    }
    return kExitTrouble;
}

} // namespace zarv::tools
