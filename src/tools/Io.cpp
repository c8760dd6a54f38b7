#include "tools/Io.h"

#include "model/Computer.h"
#include "persist/ArchiveFormat.h"
#include "persist/SafeFile.h"

#include <cstdint>
#include <new>
#include <span>
#include <vector>

namespace zarv::tools {

Result<std::unique_ptr<Computer>, LoadFailure> readStandardInput(std::istream& in) {
    const auto unreadable = [](std::string why) {
        LoadFailure failure;
        failure.path = "standard input";
        failure.unreadable = std::move(why);
        return Failed{std::move(failure)};
    };
    std::vector<std::uint8_t> bytes;
    char chunk[64 * 1024];
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        if (bytes.size() + static_cast<std::size_t>(in.gcount()) > archive::kMaxFileSize)
            return unreadable("it holds more than a configuration file can be (" +
                              std::to_string(archive::kMaxFileSize) + " bytes)");
        try {
            bytes.insert(bytes.end(), chunk, chunk + in.gcount());
        } catch (const std::bad_alloc&) {
            auto failure = unreadable("not enough memory");
            failure.reason.outOfMemory = true;
            return failure;
        }
    }
    if (in.bad())
        return unreadable("it cannot be read");
    auto decoded = decodeConfiguration(bytes);
    if (!decoded)
        decoded.reason().path = "standard input";
    return decoded;
}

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
