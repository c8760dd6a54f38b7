// Reading a file through a window gives what reading its bytes whole gives: every value, every
// complaint and the place of the first, whatever the window's size and however few bytes each
// read of the file brings; texts that later back-references name survive the window moving on.

#include "Describe.h"
#include "Messages.h"
#include "fixtures/Full.h"
#include "fixtures/Typical.h"
#include "persist/ArchiveInput.h"
#include "persist/ConfigFile.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>

namespace zarv {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Bytes handed out at most `piece` at a time, as a file read may bring fewer than asked for.
class PieceSource final : public ByteSource {
public:
    PieceSource(std::span<const std::uint8_t> bytes, std::size_t piece)
        : bytes_(bytes), piece_(piece) {}
    std::size_t read(std::uint8_t* to, std::size_t room) override {
        const std::size_t n = std::min({room, piece_, bytes_.size() - at_});
        if (n > 0)
            std::memcpy(to, bytes_.data() + at_, n);
        at_ += n;
        return n;
    }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t piece_;
    std::size_t at_ = 0;
};

// All a reader made of the bytes, as text.
std::string outcome(ArchiveReader& reader) {
    Computer record;
    reader.record(record);
    const ReadMessages& messages = reader.messages();
    std::string out = test::describe(record);
    out += "messages " + std::to_string(messages.size());
    for (const ReadMessage& m : messages.first(std::min<std::uint64_t>(messages.size(), 64)))
        out += "\n" + m.text();
    if (!messages.empty())
        out += "\nfirst at " + std::to_string(reader.firstProblemAt());
    return out + (reader.tooMuchText() ? "\ntoo much text" : "");
}

std::string readWhole(std::span<const std::uint8_t> bytes) {
    ArchiveReader reader(bytes);
    return outcome(reader);
}

std::string readWindowed(std::span<const std::uint8_t> bytes, std::size_t window,
                         std::size_t piece) {
    PieceSource source(bytes, piece);
    ArchiveReader reader(source, window);
    return outcome(reader);
}

// A configuration whose texts outgrow a small window: a text longer than it, and texts named
// again by back-references long after the window has left them.
Bytes longTexts() {
    Computer record;
    record.setCompanyName(std::string(300, 'c') + "ompany");
    record.setCustomerName("customer");
    for (int i = 0; i < 40; ++i) {
        auto part = std::make_unique<OtherParts>();
        part->setName(i % 3 == 0 ? "customer" : "part " + std::to_string(i));
        part->setManufacturer(i % 2 == 0 ? std::string(300, 'c') + "ompany" : "maker");
        record.appendOtherUpgrade(std::move(part));
    }
    return encodeConfiguration(record).value();
}

TEST(WindowedReadTest, EveryCutAndDamageReadsAsTheWholeBytes) {
    const Bytes bases[] = {encodeConfiguration(*test::typicalConfiguration()).value(),
                           encodeConfiguration(*test::fullConfiguration()).value(), longTexts()};
    struct Way {
        std::size_t window, piece;
    };
    const Way ways[] = {{8, 1}, {13, 5}, {64, 4096}};
    for (const Bytes& base : bases) {
        std::vector<Bytes> variants;
        for (std::size_t cut = 0; cut <= base.size(); cut += 1 + cut / 64)
            variants.emplace_back(base.begin(), base.begin() + static_cast<std::ptrdiff_t>(cut));
        for (std::size_t at = 0; at < base.size(); at += 1 + at / 128)
            for (const std::uint8_t damage : {0x00, 0x43, 0xFF}) {
                Bytes damaged = base;
                damaged[at] = damage;
                variants.push_back(std::move(damaged));
            }
        for (const Bytes& bytes : variants) {
            const std::string whole = readWhole(bytes);
            for (const Way& way : ways)
                ASSERT_EQ(readWindowed(bytes, way.window, way.piece), whole)
                    << bytes.size() << " bytes, window " << way.window << ", piece " << way.piece;
        }
    }
}

using WindowedFileTest = test::TempFolderTest;

// A real file, read in windows of 64 KiB, loads as its bytes decode; cut, it is refused with
// the complaints and the place its bytes give.
TEST_F(WindowedFileTest, FileReadsAsItsBytesDecode) {
    Computer record;
    record.setCompanyName("Shop");
    for (int i = 0; i < 5000; ++i) {
        auto part = std::make_unique<OtherParts>();
        part->setName("part " + std::to_string(i));
        part->setManufacturer(i % 2 == 0 ? "Shop" : "maker " + std::to_string(i % 100));
        record.appendOtherUpgrade(std::move(part));
    }
    const Bytes bytes = encodeConfiguration(record).value();
    ASSERT_GT(bytes.size(), 3 * ArchiveInput::kWindow);
    for (const std::size_t size : {bytes.size(), bytes.size() - 7, ArchiveInput::kWindow + 3}) {
        const auto path = dir_ / ("PARTS" + std::to_string(size) + ".CFG");
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(size));
        const auto read = readConfigFile(path);
        const auto decoded = decodeConfiguration({bytes.data(), size});
        ASSERT_EQ(read.ok(), decoded.ok()) << size;
        if (decoded) {
            EXPECT_EQ(test::describe(**read), test::describe(**decoded));
            continue;
        }
        EXPECT_EQ(read.reason().path, path);
        EXPECT_EQ(read.reason().size, decoded.reason().size);
        EXPECT_EQ(read.reason().firstProblemAt, decoded.reason().firstProblemAt);
        EXPECT_EQ(test::texts(read.reason().messages), test::texts(decoded.reason().messages));
    }
}

} // namespace
} // namespace zarv
