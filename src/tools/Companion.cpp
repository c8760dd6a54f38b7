/*
 * Runs helper programs as child processes and turns what they write, or how they end, into a
 * result. StartedProgram spawns the child with three pipes in its constructor; finish then feeds
 * it, drains both outputs in one poll loop, waits for it and judges its ending. runProgram takes
 * both steps at once, while DocumentHelper separates them so that the child starts up during the
 * caller's own work, and puts a time limit and wholePdf on the answer. The descriptors and child_
 * go back to -1 once closed or waited for, which tells the destructor what is left to clean up.
 */
#include "tools/Companion.h"

#include "tools/Messages.h"
#include "tools/RenderRequest.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// POSIX leaves this declaration to the program; posix_spawn is given it so that the helper
// inherits this process's environment.
extern char** environ;

namespace zarv::tools {

namespace fs = std::filesystem;

namespace {

// Enough of the helper's complaints to find its last line.
constexpr std::size_t kMaxErrorBytes = 64 * 1024;

// The regular-file test is needed because access with X_OK also succeeds on a folder that may be
// searched. stat follows links, so a link to an executable counts.
bool isProgram(const fs::path& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
           ::access(path.c_str(), X_OK) == 0;
}

/// The ends of a pipe, closed when they go out of use.
class Pipe final {
public:
    Pipe() {
        // O_CLOEXEC keeps the parent's ends out of the helper: with the write end of its own
        // standard input still open in it, it would see no end of file. The copies made by dup2 in
        // the child do not carry the flag, so its standard streams survive the exec.
        if (::pipe2(fds_, O_CLOEXEC) != 0)
            fds_[0] = fds_[1] = -1;
    }
    ~Pipe() {
        closeEnd(0);
        closeEnd(1);
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;

    bool ok() const { return fds_[0] >= 0; }
    int end(int i) const { return fds_[i]; }
    /// Hands end `i` over to the caller, who closes it.
    int release(int i) {
        const int fd = fds_[i];
        // Stops the destructor from closing a descriptor that now belongs to the caller.
        fds_[i] = -1;
        return fd;
    }
    void closeEnd(int i) {
        if (fds_[i] >= 0)
            ::close(fds_[i]);
        fds_[i] = -1;
    }

private:
    int fds_[2] = {-1, -1};
};

/// A broken pipe to a helper that stopped reading is an error to report, not a reason to die.
class IgnoredBrokenPipe final {
public:
    // A signal's disposition belongs to the whole process, so while this object lives SIGPIPE is
    // ignored in other threads too.
    IgnoredBrokenPipe() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        ::sigaction(SIGPIPE, &ignore, &previous_);
    }
    ~IgnoredBrokenPipe() { ::sigaction(SIGPIPE, &previous_, nullptr); }
    IgnoredBrokenPipe(const IgnoredBrokenPipe&) = delete;
    IgnoredBrokenPipe& operator=(const IgnoredBrokenPipe&) = delete;

private:
    struct sigaction previous_ {};
};

// With the prefix "tool: ", the text "a\ntool: no font\n" gives "no font". A text of nothing but
// line ends gives an empty string, which endedWith takes to mean that the helper said nothing.
std::string lastLine(std::string text, const std::string& prefix) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    const std::size_t start = text.rfind('\n');
    std::string line = start == std::string::npos ? text : text.substr(start + 1);
    if (line.starts_with(prefix))
        line.erase(0, prefix.size());
    return line;
}

} // namespace

fs::path runningFolder() {
    std::error_code error;
    // Linux's link to the running executable, so the answer depends neither on the working
    // directory nor on how argv[0] was spelled.
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path() : self.parent_path();
}

Result<fs::path> findCompanion(std::string_view name, const fs::path& folder) {
    const fs::path beside = folder / name;
    // The normal form drops the .. by text alone: the folder /usr/bin gives /usr/libexec/quorvane/
    // and the name, which also reads better in the message below.
    const fs::path installed = (folder / ".." / "libexec" / "quorvane" / name).lexically_normal();
    // With an empty folder both candidates are relative and would be looked up in the working
    // directory, so they serve the message alone.
    if (!folder.empty()) {
        for (const fs::path& candidate : {beside, installed})
            if (isProgram(candidate))
                return candidate;
    }
    return Failed{Failure(said("%1 is not installed: it belongs at %2 or %3",
                               {name, pathText(beside), pathText(installed)}),
                          FailureKind::NotFound)};
}

Done wholePdf(std::string_view bytes, std::string_view name) {
    // Line ends after %%EOF are allowed, so they are trimmed for the end mark; the size in the
    // message is that of the untrimmed bytes.
    std::string_view end = bytes;
    while (!end.empty() && (end.back() == '\n' || end.back() == '\r'))
        end.remove_suffix(1);
    // Tests the untrimmed bytes: output of line ends alone is reported as cut short, not as empty.
    if (bytes.empty())
        return Failed{Failure(said("the %1 came back empty", {said(std::string(name))}),
                              FailureKind::Unavailable)};
    // The page test is a plain text search, so the helper must write "/Type /Page" uncompressed
    // and with exactly one space, or its whole documents could be refused.
    if (!bytes.starts_with("%PDF-") || !end.ends_with("%%EOF") ||
        bytes.find("/Type /Page") == std::string_view::npos)
        return Failed{Failure(said("the %1 came back cut short (%2 bytes, not a whole PDF)",
                                   {said(std::string(name)), std::to_string(bytes.size())}),
                              FailureKind::Unavailable)};
    return {};
}

// For 50 rows this gives 30 s + 50 * 200 ms = 40 s. Even 0 rows give 30 s, so the result is not
// mistaken for kNoLimit, which is 0.
std::chrono::milliseconds renderLimit(std::size_t rows) {
    // Starting the helper and its fonts takes the most; each page of rows adds a little.
    return std::chrono::seconds(30) + std::chrono::milliseconds(200) * rows;
}

// Leaves one of two states: child_ set and the parent's three ends open, or child_ at -1 with
// unstarted_ and unstartedError_ saying why, which finish turns into its failure.
StartedProgram::StartedProgram(const fs::path& program, const std::vector<std::string>& arguments)
    : program_(program) {
    // As locals these close whatever is still theirs on each return. On success that is the
    // child's three ends: were they left open here, reading the outputs would not come to an end
    // of file.
    Pipe in, out, err;
    if (!in.ok() || !out.ok() || !err.ok()) {
        unstarted_ = said("cannot run %1", {pathText(program.filename())});
        unstartedError_ = errno;
        return;
    }

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in.end(0), STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out.end(1), STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err.end(1), STDERR_FILENO);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    // An ignored signal stays ignored across exec, so the helper is given back the default action
    // in case this process ignores SIGPIPE.
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);

    // argv will point into these strings, so the list must be complete before the pointers are
    // taken and stay unchanged until posix_spawn returns. The program itself comes first, as
    // argv[0].
    std::vector<std::string> words{program.string()};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    pid_t child = -1;
    const int spawned =
        posix_spawn(&child, program.c_str(), &actions, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    // posix_spawn returns its error number instead of setting errno.
    if (spawned != 0) {
        unstarted_ = said("cannot run %1", {pathText(program)});
        unstartedError_ = spawned;
        return;
    }
    // Set only after a successful spawn, since -1 means no process to finish and to the
    // destructor. The write end is then made non-blocking: a blocking write of a large input could
    // stall while the helper is itself stuck on a full output pipe, and neither would go on.
    child_ = child;
    ::fcntl(in.end(1), F_SETFL, O_NONBLOCK);
    in_ = in.release(1);
    out_ = out.release(0);
    err_ = err.release(0);
}

// After finish there is nothing left to do here. Otherwise the child is killed and also waited
// for, as it would stay behind as a zombie.
StartedProgram::~StartedProgram() {
    for (int fd : {in_, out_, err_})
        if (fd >= 0)
            ::close(fd);
    // Must come before the kill: a process id of -1 would address every process this one may
    // signal.
    if (child_ < 0)
        return;
    // Its work was never sent: nothing it could still do is wanted.
    ::kill(child_, SIGKILL);
    while (::waitpid(child_, nullptr, 0) < 0 && errno == EINTR) {
    }
}

namespace {

void closeFd(int& fd) {
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

/// Sends what `fd` takes of `input`; closes it once all is sent or the helper stopped reading.
void sendSome(int& fd, std::string_view& input, int& sendError) {
    // An error that poll reports on this pipe also leads here, so that the write fails and the
    // descriptor gets closed.
    const long sent = ::write(fd, input.data(), input.size());
    if (sent > 0)
        input.remove_prefix(static_cast<std::size_t>(sent));
    else if (errno != EAGAIN && errno != EINTR) {
        // A helper that stopped reading says why itself.
        if (errno != EPIPE)
            sendError = errno;
        // Dropping the rest makes the test below close the descriptor, and with that the loop in
        // finish stops polling it.
        input = {};
    }
    if (input.empty())
        closeFd(fd);
}

/// Appends what `fd` has to `into`; closes it at its end or on an error, which it returns.
int readSome(int& fd, std::string& into) {
    char chunk[64 * 1024];
    // One read for each call: poll has said that this one will not block, but a second might, as
    // the output pipes are left blocking.
    const long got = ::read(fd, chunk, sizeof chunk);
    if (got > 0) {
        into.append(chunk, static_cast<std::size_t>(got));
    } else if (got == 0) {
        closeFd(fd);
    } else if (errno != EAGAIN && errno != EINTR) {
        // Saved first, since closing may change errno.
        const int error = errno;
        closeFd(fd);
        return error;
    }
    return 0;
}

/// How `child` ended, once it has; nothing (errno says why) when that cannot be told.
std::optional<int> statusOf(pid_t child) {
    int status = 0;
    pid_t waited = -1;
    do
        waited = ::waitpid(child, &status, 0);
    while (waited < 0 && errno == EINTR);
    if (waited < 0)
        return std::nullopt;
    return status;
}

/// The document of the helper `name` that ended with `status`, or what it said went wrong.
Result<std::string> endedWith(const std::string& name, int status, std::string output,
                              const std::string& errors) {
    // Exit status 0 decides by itself, so warnings on standard error do not spoil a document.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
        return output;
    const std::string told = lastLine(errors, name + ": ");
    // The helper's own words go before the signal or the exit status, as they say more about the
    // cause.
    if (!told.empty())
        return Failed{Failure(systemText(told), FailureKind::Unavailable)};
    if (WIFSIGNALED(status))
        return Failed{Failure(
            said("%1 was ended by signal %2 (%3)",
                 {name, std::to_string(WTERMSIG(status)), systemText(strsignal(WTERMSIG(status)))}),
            FailureKind::Unavailable)};
    return Failed{
        Failure(said("%1 failed with exit status %2", {name, std::to_string(WEXITSTATUS(status))}),
                FailureKind::Unavailable)};
}

} // namespace

Result<std::string> StartedProgram::finish(std::string_view input,
                                           std::chrono::milliseconds limit) {
    const std::string name = pathText(program_.filename());
    if (child_ < 0)
        return Failed{systemFailure(unstarted_, unstartedError_)};
    const IgnoredBrokenPipe ignored;
    std::string output, errors;
    int sendError = 0, readError = 0;
    bool stopped = false;
    // The steady clock is not moved when the system time is set. With kNoLimit this is simply now,
    // and unused.
    const auto deadline = std::chrono::steady_clock::now() + limit;
    // A helper without input still needs its end of file.
    if (input.empty())
        closeFd(in_);
    // All three pipes are served together, because a helper that fills one that is not being read
    // would block for good. A closed one is -1, which poll skips with revents 0.
    while (in_ >= 0 || out_ >= 0 || err_ >= 0) {
        pollfd fds[3] = {{in_, POLLOUT, 0}, {out_, POLLIN, 0}, {err_, POLLIN, 0}};
        int wait = -1;
        if (limit != kNoLimit) {
            // Reckoned anew in each round, so that the limit covers the whole run and not each
            // wait. Less than a millisecond left is cut to 0 and counts as over.
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) {
                // A hung helper must not hold up the caller, nor the register it holds.
                ::kill(child_, SIGKILL);
                stopped = true;
                break;
            }
            wait = static_cast<int>(left.count());
        }
        if (::poll(fds, 3, wait) < 0) {
            if (errno == EINTR)
                continue;
            sendError = errno;
            break;
        }
        if (fds[0].revents != 0)
            sendSome(in_, input, sendError);
        // What was read so far is not the whole document.
        if (fds[1].revents != 0)
            if (const int error = readSome(out_, output); error != 0)
                readError = error;
        if (fds[2].revents != 0) {
            // A read error here is passed over, as this text serves only to explain another
            // failure.
            readSome(err_, errors);
            if (errors.size() > kMaxErrorBytes)
                errors.erase(0, errors.size() - kMaxErrorBytes);
        }
    }
    // Closed before the wait: after a break the helper may still be writing, and would block on a
    // pipe that is no longer read.
    for (int* fd : {&in_, &out_, &err_})
        closeFd(*fd);
    const std::optional<int> status = statusOf(child_);
    // The number may now be given to another process, so the destructor must not signal it.
    child_ = -1;
    if (!status)
        return Failed{systemFailure(said("cannot tell how %1 ended", {name}), errno)};
    // Causes are told before their symptoms: a helper stopped here would otherwise appear as ended
    // by a signal, and a document read in part could pass for whole on exit status 0.
    if (stopped)
        return Failed{Failure(
            said("%1 took longer than %2 seconds and was stopped",
                 {name,
                  std::to_string(std::chrono::duration_cast<std::chrono::seconds>(limit).count())}),
            FailureKind::Unavailable)};
    if (sendError != 0)
        return Failed{systemFailure(said("cannot send the work to %1", {name}), sendError)};
    if (readError != 0)
        return Failed{systemFailure(said("cannot read the document from %1", {name}), readError)};
    return endedWith(name, *status, std::move(output), errors);
}

Result<std::string> runProgram(const fs::path& program, const std::vector<std::string>& arguments,
                               std::string_view input, std::chrono::milliseconds limit) {
    StartedProgram started(program, arguments);
    return started.finish(input, limit);
}

// A failed search is not reported here but kept in program_, from where render answers it.
DocumentHelper::DocumentHelper(const fs::path& program, std::string_view command)
    : program_(program.empty() ? findCompanion(render::kProgram, runningFolder())
                               : Result<fs::path>(program)),
      command_(command) {
    if (program_.ok())
        started_.emplace(*program_, std::vector<std::string>{command_});
}

Result<std::string> DocumentHelper::render(std::string_view request, std::size_t rows,
                                           std::string_view name) {
    if (!program_.ok())
        return Failed{program_.reason()};
    // Empty after an earlier render, as a StartedProgram can be finished only once.
    if (!started_)
        started_.emplace(*program_, std::vector<std::string>{command_});
    Result<std::string> document = started_->finish(request, renderLimit(rows));
    started_.reset();
    if (!document.ok())
        return document;
    if (Done whole = wholePdf(*document, name); !whole.ok())
        return Failed{whole.reason()};
    return document;
}

} // namespace zarv::tools
