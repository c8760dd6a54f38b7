// Feeds arbitrary bytes to the configuration file reader. Whatever the bytes, reading must stay
// inside its storage and free all it made, and the quotation of what was read must be safe to
// make; a file that reads cleanly must save again, to bytes that read back to the same bytes.

#include "model/Computer.h"
#include "persist/ArchiveReader.h"
#include "persist/ConfigFile.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

// The bytes a few at a time, as a file's reads may bring them.
class ShortReads final : public zarv::ByteSource {
public:
    ShortReads(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::size_t read(std::uint8_t* to, std::size_t room) override {
        const std::size_t n = std::min({room, size_ - at_, std::size_t{1} + at_ % 7});
        std::memcpy(to, data_ + at_, n);
        at_ += n;
        return n;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

bool sameMessages(const zarv::ArchiveReader& a, const zarv::ArchiveReader& b) {
    const zarv::ReadMessages& x = a.messages();
    const zarv::ReadMessages& y = b.messages();
    if (x.size() != y.size() || a.tooMuchText() != b.tooMuchText())
        return false;
    if (x.empty())
        return true;
    const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(x.size(), 16));
    const auto first = x.first(n);
    const auto second = y.first(n);
    for (std::size_t i = 0; i < n; ++i)
        if (first[i].text() != second[i].text())
            return false;
    return a.firstProblemAt() == b.firstProblemAt();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // What the reader makes of damaged bytes is thrown away by a load, but must be sound.
    zarv::ArchiveReader reader({data, size});
    zarv::Computer damaged;
    reader.record(damaged);
    (void)damaged.reportHeader();
    (void)damaged.reportBody();
    // Read through a small window, the bytes give the same complaints and, read cleanly, the
    // same record.
    ShortReads source(data, size);
    zarv::ArchiveReader windowed(source, 16);
    zarv::Computer throughWindow;
    windowed.record(throughWindow);
    if (!sameMessages(reader, windowed))
        __builtin_trap();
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
    throughWindow.setActive(1);
    const auto windowWritten = zarv::encodeConfiguration(throughWindow);
    if (!windowWritten || *windowWritten != *written)
        __builtin_trap();
    const auto again = zarv::decodeConfiguration(*written);
    if (!again)
        __builtin_trap();
    const auto rewritten = zarv::encodeConfiguration(**again);
    if (!rewritten || *rewritten != *written)
        __builtin_trap();
    return 0;
}
