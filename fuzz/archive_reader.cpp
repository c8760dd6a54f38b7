// Feeds arbitrary bytes to the configuration file reader. Whatever the
// bytes, reading must stay inside its storage and free all it made; a file
// that reads cleanly must write back to bytes that read back the same.

#include "model/Computer.h"
#include "persist/ConfigFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const zarv::Decoded decoded = zarv::decodeConfiguration({data, size});
    (void)decoded.record->reportHeader();
    (void)decoded.record->reportBody();
    if (!decoded.messages.empty())
        return 0;
    const zarv::Encoded encoded = zarv::encodeConfiguration(*decoded.record);
    if (!encoded.error.empty())
        return 0; // e.g. a text too long for the writer; it refuses, as it must
    const zarv::Decoded again = zarv::decodeConfiguration(encoded.bytes);
    if (!again.messages.empty() || zarv::encodeConfiguration(*again.record).bytes != encoded.bytes)
        __builtin_trap();
    return 0;
}
