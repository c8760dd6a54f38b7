/*
 * Carries configurations and finished output in and out of zarv-cfg, with "-" standing for the
 * standard streams. Input from a file is left to `readConfigFile`; standard input is gathered in
 * memory and decoded here, and both ways end in the same kind of `LoadFailure`. Output to a file
 * goes through the safe writers, output to "-" straight to `streams.out`. The two writers report
 * their own failures on `streams.err` and answer an exit code, so a caller has just to return it.
 */
#include "tools/Io.h"
#include "tools/TerminalText.h"

#include "model/Computer.h"
#include "persist/ArchiveFormat.h"
#include "persist/ConfigFile.h"
#include "persist/SafeFile.h"
#include "tools/Messages.h"

#include <cstdint>
#include <new>
#include <span>
#include <vector>

namespace zarv::tools {

namespace {

Result<std::unique_ptr<Computer>, LoadFailure> readStandardInput(std::istream& in) {
    LoadFailure failure;
    failure.path = "standard input";
    std::vector<std::uint8_t> bytes;
    char chunk[64 * 1024];
    // The last read of a stream is mostly a short one: it sets the fail state, yet `gcount()`
    // still tells how many bytes came. Without that second test the tail would be lost: 150000
    // bytes arrive as 65536, 65536 and 18928, the last from a failed read.
    try {
        // One byte past the bound is enough for the decoder to refuse an endless stream.
        while (bytes.size() <= archive::kMaxFileSize &&
               (in.read(chunk, sizeof chunk) || in.gcount() > 0))
            bytes.insert(bytes.end(), chunk, chunk + in.gcount());
    } catch (const std::bad_alloc&) {
        failure.unreadable = "not enough memory";
        failure.outOfMemory = true;
        return Failed{std::move(failure)};
    }
    // The end of input sets the eof and fail bits as well, so `bad()` alone tells a broken stream
    // from a finished one.
    if (in.bad()) {
        failure.unreadable = "it cannot be read";
        return Failed{std::move(failure)};
    }
    // The decoder is given bytes without a name, so a failure it reports gets its path here.
    auto decoded = decodeConfiguration(bytes);
    if (!decoded)
        decoded.reason().path = failure.path;
    return decoded;
}

} // namespace

Result<std::unique_ptr<Computer>, LoadFailure> readInput(const std::filesystem::path& path,
                                                         std::istream& in) {
    return path == kStandardStream ? readStandardInput(in) : readConfigFile(path);
}

int writeOutput(const std::string& out, std::string_view bytes, Streams& streams,
                const char* binary) {
    if (out != kStandardStream) {
        const Done saved = writeFileSafely(
            out, std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
        if (saved.ok())
            return kExitOk;
        streams.err << "zarv-cfg: " << terminalText(saved.reason(), streams.terminal) << '\n';
        return kExitTrouble;
    }
    // Asked for standard output alone, after the file case has returned. A null `binary` marks the
    // bytes as text, which a terminal may show.
    if (binary != nullptr && streams.terminal) {
        streams.err << "zarv-cfg: "
                    << said("not writing %1 to a terminal; redirect standard output to a file "
                            "or a pipe",
                            {said(binary)})
                    << '\n';
        return kExitTrouble;
    }
    streams.out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return kExitOk;
}

int writeConfiguration(Computer& record, const std::string& out, Streams& streams) {
    if (out != kStandardStream) {
        const Done saved = saveToFile(record, out);
        if (saved.ok())
            return kExitOk;
        streams.err << "zarv-cfg: " << terminalText(saved.reason(), streams.terminal) << '\n';
        return kExitTrouble;
    }
    // Encoded whole in memory first, so that a failure here leaves standard output without a
    // half-written configuration.
    const auto encoded = encodeConfiguration(record);
    if (!encoded.ok()) {
        streams.err << "zarv-cfg: "
                    << said("cannot save: %1", {terminalText(encoded.reason(), streams.terminal)})
                    << '\n';
        return kExitTrouble;
    }
    return writeOutput(
        "-", std::string_view(reinterpret_cast<const char*>(encoded->data()), encoded->size()),
        streams, "a configuration file");
}

} // namespace zarv::tools
