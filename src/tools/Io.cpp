#include "tools/Io.h"

#include "model/Computer.h"
#include "persist/SafeFile.h"

#include <cstdint>
#include <span>
#include <vector>

namespace zarv::tools {

ReadResult readStandardInput(std::istream& in) {
    ReadResult result;
    std::vector<std::uint8_t> bytes;
    char chunk[64 * 1024];
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        if (bytes.size() + static_cast<std::size_t>(in.gcount()) > kMaxInputBytes) {
            result.outcome.error = "standard input holds more than " +
                                   std::to_string(kMaxInputBytes / (1024 * 1024)) +
                                   " MB, more than any configuration";
            return result;
        }
        bytes.insert(bytes.end(), chunk, chunk + in.gcount());
    }
    if (in.bad()) {
        result.outcome.error = "cannot read standard input";
        return result;
    }
    Decoded decoded = decodeConfiguration(bytes);
    if (!decoded.messages.empty()) {
        result.outcome.messages = std::move(decoded.messages);
        return result;
    }
    decoded.record->setModified(0);
    decoded.record->setActive(1);
    result.record = std::move(decoded.record);
    return result;
}

int writeOutput(const std::string& out, std::string_view bytes, Streams& streams,
                const char* binary) {
    if (out != kStandardStream) {
        const Done saved = writeFileSafely(
            out, std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
        if (saved.ok())
            return kExitOk;
        streams.err << "zarv-cfg: " << saved.reason() << '\n';
        return kExitTrouble;
    }
    if (binary != nullptr && streams.terminal) {
        streams.err << "zarv-cfg: not writing " << binary
                    << " to a terminal; redirect standard output to a file or a pipe\n";
        return kExitTrouble;
    }
    streams.out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return kExitOk;
}

} // namespace zarv::tools
