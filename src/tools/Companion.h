#pragma once

#include "model/Result.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zarv::tools {

/// The folder of the running program, empty when the system cannot tell.
[[nodiscard]] std::filesystem::path runningFolder();

/// The program `name` that is installed with the one in `folder`: beside it (as in the build
/// tree), or in `folder/../libexec/quorvane/` (as installed). The reason names both places.
[[nodiscard]] Result<std::filesystem::path> findCompanion(std::string_view name,
                                                          const std::filesystem::path& folder);

/// How long a helper may take when no limit is given.
inline constexpr std::chrono::milliseconds kNoLimit{0};

/// A helper program started before its work is ready, so that its own start runs while the
/// caller prepares that work. One dropped unfinished is stopped and waited for.
class StartedProgram final {
public:
    /// Starts `program` with `arguments`, its standard input left open; a program that cannot
    /// be started says so from `finish`.
    StartedProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments);
    ~StartedProgram();
    StartedProgram(const StartedProgram&) = delete;
    StartedProgram& operator=(const StartedProgram&) = delete;

    /// Sends `input` on the program's standard input and closes it; answers as `runProgram`.
    /// Only once.
    [[nodiscard]] Result<std::string> finish(std::string_view input,
                                             std::chrono::milliseconds limit = kNoLimit);

private:
    std::filesystem::path program_;
    // Why the program is not running, when it is not.
    std::string unstarted_;
    int unstartedError_ = 0;
    int child_ = -1;
    int in_ = -1, out_ = -1, err_ = -1;
};

/// zarv-render, asked for one kind of document, started as soon as the document is known to be
/// wanted so that its start runs while the caller prepares the request.
class DocumentHelper final {
public:
    /// Starts `program` (when empty, the zarv-render installed with the running program) as
    /// `program command` (see tools/RenderRequest.h).
    DocumentHelper(const std::filesystem::path& program, std::string_view command);

    /// The document laid out for `request`, of about `rows` rows, checked to be a whole PDF
    /// (`name` says what it is: "quotation", "invoice"); or why not, a missing helper's reason
    /// among them. The first call takes the helper started ahead; each later one starts its own.
    [[nodiscard]] Result<std::string> render(std::string_view request, std::size_t rows,
                                             std::string_view name);

private:
    Result<std::filesystem::path> program_;
    std::string command_;
    std::optional<StartedProgram> started_;
};

/// Runs `program` with `arguments` and `input` on its standard input. Answers what it wrote on
/// standard output when it exits with 0, or the reason: its last line on standard error, how
/// it ended, a pipe that could not be read, or that it was stopped after `limit` (when not
/// `kNoLimit`).
[[nodiscard]] Result<std::string> runProgram(const std::filesystem::path& program,
                                             const std::vector<std::string>& arguments,
                                             std::string_view input,
                                             std::chrono::milliseconds limit = kNoLimit);

/// Why `bytes` are not a whole PDF (its header, at least one page, and its end mark), or
/// nothing when they are one. `name` is what the helper was asked for.
[[nodiscard]] Done wholePdf(std::string_view bytes, std::string_view name);

/// How long the helper may take to lay out a document of about `rows` rows.
[[nodiscard]] std::chrono::milliseconds renderLimit(std::size_t rows);

} // namespace zarv::tools
