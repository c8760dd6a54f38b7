// Feeds arbitrary bytes to the configuration file reader. Whatever the bytes, reading must stay
// inside its storage and free all it made, and the quotation of what was read must be safe to
// make; a file that reads cleanly must save again, to bytes that read back to the same bytes.

#include "model/Computer.h"
#include "persist/ArchiveReader.h"
#include "persist/ConfigFile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // What the reader makes of damaged bytes is thrown away by a load, but must be sound.
    zarv::ArchiveReader reader({data, size});
    zarv::Computer damaged;
    reader.record(damaged);
    (void)damaged.reportHeader();
    (void)damaged.reportBody();
    // A load refuses exactly what the reader complains of or gives up on; a complaint is
    // refused by the load's own first check, so only clean bytes are loaded again here.
    if (!reader.messages().empty())
        return 0;

    const auto read = zarv::decodeConfiguration({data, size});
    if (read.ok() == reader.tooMuchText())
        __builtin_trap();
    if (!read)
        return 0;
    const auto written = zarv::encodeConfiguration(**read);
    if (!written)
        __builtin_trap();
    const auto again = zarv::decodeConfiguration(*written);
    if (!again)
        __builtin_trap();
    const auto rewritten = zarv::encodeConfiguration(**again);
    if (!rewritten || *rewritten != *written)
        __builtin_trap();
    return 0;
}
