// Feeds arbitrary text to the part list reader. Every line that gives something gives one thing
// only; the configuration made of the parts read must save, and hold exactly their sum.

#include "model/Computer.h"
#include "model/PartList.h"
#include "persist/ConfigFile.h"

#include <cstddef>
#include <cstdint>
#include <set>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const zarv::PartListReading reading = zarv::readPartList(text);
    std::set<std::size_t> lines;
    for (const auto& part : reading.parts)
        if (!lines.insert(part.line).second)
            __builtin_trap();
    for (const auto& line : reading.unread)
        if (!lines.insert(line.line).second)
            __builtin_trap();
    for (const auto& total : reading.totals)
        if (!lines.insert(total.line).second)
            __builtin_trap();
    zarv::Computer record;
    record.initialize();
    zarv::placeParts(reading, record);
    // Every price read is an amount, so the parts come to their sum, or to more than the
    // largest amount, which the subtotal then refuses.
    const zarv::Result<zarv::Cents> subtotal = record.subtotalCents();
    if (subtotal ? *subtotal != reading.sum()
                 : reading.sum() <= zarv::kMaxCents && reading.sum() >= -zarv::kMaxCents)
        __builtin_trap();
    if (!zarv::encodeConfiguration(record).ok())
        __builtin_trap();
    return 0;
}
