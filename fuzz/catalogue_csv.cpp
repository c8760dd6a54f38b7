// Feeds arbitrary bytes to the catalogue file reader. A file it takes must write back to a file
// that reads as the same entries, and writes again to the same bytes.

#include "persist/CatalogueCsv.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto read = zarv::readCatalogueCsv({reinterpret_cast<const char*>(data), size});
    if (!read.ok())
        return 0;
    const std::string written = zarv::writeCatalogueCsv(*read);
    const auto again = zarv::readCatalogueCsv(written);
    if (!again.ok() || again->size() != read->size())
        __builtin_trap();
    for (std::size_t i = 0; i < read->size(); ++i)
        if (!(*again)[i].sameAs((*read)[i]) || (*again)[i].changed != (*read)[i].changed)
            __builtin_trap();
    if (zarv::writeCatalogueCsv(*again) != written)
        __builtin_trap();
    return 0;
}
