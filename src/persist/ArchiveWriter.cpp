#include "persist/ArchiveWriter.h"

#include "model/Object.h"
#include "model/Said.h"
#include "persist/ClassRegistry.h"
#include "persist/StoredObjects.h"

#include <algorithm>
#include <bit>
#include <type_traits>

namespace zarv {

using namespace archive;

std::uint8_t* ArchiveWriter::claimGrowing(std::size_t n) {
    if (full_)
        return nullptr;
    if (n > kMaxFileSize - size_) {
        // A file the reader would refuse is never written.
        fail(said("The configuration does not fit in a configuration file (at most %1 bytes)",
                  {std::to_string(kMaxFileSize)}));
        full_ = true;
        // No room is left, so that every later write comes here and is dropped.
        buffer_.resize(size_);
        return nullptr;
    }
    // Within the room reserved the bytes are laid out a block at a time, so that no page is
    // touched long before it is written; past it the buffer doubles.
    constexpr std::size_t kBlock = 64 * 1024;
    const std::size_t wanted = size_ + n;
    const std::size_t grown = wanted <= buffer_.capacity()
                                  ? std::min(buffer_.capacity(), std::max(wanted, size_ + kBlock))
                                  : std::max({wanted, 2 * buffer_.size(), std::size_t{4096}});
    buffer_.resize(std::min(grown, kMaxFileSize));
    std::uint8_t* to = buffer_.data() + size_;
    size_ += n;
    return to;
}

std::vector<std::uint8_t> ArchiveWriter::take() && {
    buffer_.resize(size_);
    size_ = 0;
    return std::move(buffer_);
}

void ArchiveWriter::putCString(std::string_view text) {
    putData(text.data(), text.size());
    putChar(0);
}

void ArchiveWriter::putCount(std::size_t count) {
    if (count > static_cast<std::size_t>(kMaxCount)) {
        fail(said("A collection of %1 elements does not fit in a configuration file (at most %2)",
                  {std::to_string(count), std::to_string(kMaxCount)}));
        count = 0;
    }
    putInt(static_cast<std::int16_t>(count));
}

void ArchiveWriter::putDouble(double value) {
    auto bits = std::bit_cast<std::uint64_t>(value);
    std::uint8_t field[8];
    for (auto& byte : field) {
        byte = static_cast<std::uint8_t>(bits & 0xFF);
        bits >>= 8;
    }
    putData(field, sizeof field);
}

void ArchiveWriter::beginObject(std::size_t place) {
    ++nextObject_;
    int& index = classIndex_[place];
    if (index >= 0) {
        if (std::uint8_t* to = claim(6)) {
            to[0] = kTagKnownClass;
            integerAt(to + 1, static_cast<std::int16_t>(index));
            to[5] = kTagRecord;
        }
        return;
    }
    index = classesNamed_++;
    putChar(kTagNewClass);
    putCString(classRegistry()[place].name);
    putChar(kTagRecord);
}

void ArchiveWriter::TextIndex::reserve(std::size_t texts) {
    // Only the texts that get an index are entered, and the table is kept at most half full.
    const std::size_t entered = std::min(texts, kMostTexts);
    const std::size_t slots = std::bit_ceil(std::max<std::size_t>(2 * entered, 64));
    if (slots > slots_.size())
        rehash(slots);
    texts_.reserve(entered);
}

// Sixteen characters at a time, in two independent multiply-and-xor lanes so that the
// multiplications overlap, finished as MurmurHash3 finishes; beside it the classic test for a
// zero byte in a word.
ArchiveWriter::Scan ArchiveWriter::scan(std::string_view text) {
    constexpr std::uint64_t kOnes = 0x0101010101010101;
    constexpr std::uint64_t kHighs = 0x8080808080808080;
    constexpr std::uint64_t kMixA = 0x9E3779B97F4A7C15;
    constexpr std::uint64_t kMixB = 0xC2B2AE3D27D4EB4F;
    std::uint64_t a = text.size() * kMixA;
    std::uint64_t b = kMixB;
    std::uint64_t zero = 0;
    const char* at = text.data();
    std::size_t left = text.size();
    const auto word = [&zero](const char* from, std::size_t n) {
        // Short words are filled up with ones, which are no NUL.
        std::uint64_t w = ~std::uint64_t{0};
        std::memcpy(&w, from, n);
        zero |= (w - kOnes) & ~w & kHighs;
        return w;
    };
    for (; left >= 16; at += 16, left -= 16) {
        a = (a ^ word(at, 8)) * kMixA;
        b = (b ^ word(at + 8, 8)) * kMixB;
    }
    if (left >= 8) {
        a = (a ^ word(at, 8)) * kMixA;
        at += 8;
        left -= 8;
    }
    if (left > 0)
        b = (b ^ word(at, left)) * kMixB;
    std::uint64_t h = a ^ std::rotl(b, 32);
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCD;
    h ^= h >> 33;
    h *= 0xC4CEB9FE1A85EC53;
    h ^= h >> 33;
    return {static_cast<std::uint32_t>(h), zero != 0};
}

int ArchiveWriter::TextIndex::findOrAdd(std::string_view text, std::uint32_t hash, int index) {
    if (2 * (texts_.size() + 1) > slots_.size())
        rehash(std::max<std::size_t>(64, 2 * slots_.size()));
    const std::uint32_t tag = hash & 0xFFFF0000;
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
        Slot& slot = slots_[i];
        if (slot == 0) {
            if (index >= 0 && texts_.size() < kMostTexts) {
                texts_.push_back(Text{text.data(), text.size(), hash, index});
                slot = tag | static_cast<std::uint32_t>(texts_.size());
            }
            return -1;
        }
        if ((slot & 0xFFFF0000) != tag)
            continue;
        const Text& earlier = texts_[(slot & 0xFFFF) - 1];
        if (earlier.size == text.size() && std::memcmp(earlier.data, text.data(), text.size()) == 0)
            return earlier.index;
    }
}

void ArchiveWriter::TextIndex::rehash(std::size_t slots) {
    slots_.assign(slots, 0);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t place = 0; place < texts_.size(); ++place) {
        const std::uint32_t hash = texts_[place].hash;
        std::size_t i = hash & mask;
        while (slots_[i] != 0)
            i = (i + 1) & mask;
        slots_[i] = (hash & 0xFFFF0000) | static_cast<std::uint32_t>(place + 1);
    }
}

void ArchiveWriter::putText(std::string_view text) {
    textBytes_ += text.size();
    if (textBytes_ > kMaxTextBytes)
        fail(said("The configuration's texts come to more than a configuration file can hold (%1 "
                  "bytes, each repeat counted)",
                  {std::to_string(kMaxTextBytes)}));
    // A back-reference holds a 16-bit index, so only texts that got an index it can name are
    // offered to later equal texts.
    const Scan seen = scan(text);
    const int earlier = textIndex_.findOrAdd(
        text, seen.hash, nextObject_ <= kMaxCount ? static_cast<int>(nextObject_) : -1);
    if (earlier >= 0) {
        if (std::uint8_t* to = claim(5)) {
            to[0] = kTagShared;
            integerAt(to + 1, static_cast<std::int16_t>(earlier));
        }
        return;
    }
    beginObject(kStoredPlace<StringObject>);
    putStringRecord(text, seen.holdsNul);
}

void ArchiveWriter::putStringRecord(std::string_view text, bool holdsNul) {
    if (holdsNul) {
        // The reader keeps a text up to its first NUL, so the rest would be lost.
        fail(said("A text holding a NUL character cannot be kept in a configuration file"));
        text = {};
    }
    if (text.size() >= kMaxFileSize) {
        fail(said("A text of %1 characters does not fit in a configuration file (at most %2 bytes)",
                  {std::to_string(text.size()), std::to_string(kMaxFileSize)}));
        full_ = true;
        buffer_.resize(size_);
        return;
    }
    // Past 65535 bytes the element count no longer fits, so the elements grow instead; the
    // reader takes the text up to its first NUL whatever the element size.
    constexpr std::size_t kMostElements = 65535;
    if (text.size() < kMostElements) {
        std::uint8_t* to = claim(8 + text.size() + 1);
        if (!to)
            return;
        integerAt(to, static_cast<std::int16_t>(static_cast<std::uint16_t>(text.size() + 1)));
        integerAt(to + 4, 1);
        if (!text.empty())
            std::memcpy(to + 8, text.data(), text.size());
        to[8 + text.size()] = 0;
        return;
    }
    const std::size_t storage = text.size() + 1;
    const std::size_t size = (storage + kMostElements - 1) / kMostElements;
    const std::size_t count = (storage + size - 1) / size;
    std::uint8_t* to = claim(8 + count * size);
    if (!to)
        return;
    integerAt(to, static_cast<std::int16_t>(static_cast<std::uint16_t>(count)));
    integerAt(to + 4, static_cast<std::int16_t>(static_cast<std::uint16_t>(size)));
    if (!text.empty())
        std::memcpy(to + 8, text.data(), text.size());
    std::memset(to + 8 + text.size(), 0, count * size - text.size());
}

void ArchiveWriter::putObject(const Object* object) {
    if (!object) {
        putChar(kTagNone);
        return;
    }
    const std::size_t place = places_.of(*object);
    if (place == kStoredClassCount) {
        fail(said("Class %1 is not archivable", {object->className()}));
        putChar(kTagNone);
        return;
    }
    visitStored(*object, place, *this);
}

static_assert(FieldVisitor<ArchiveWriter> && StoredVisitor<ArchiveWriter, const Object>);

void ArchiveWriter::fail(std::string why) {
    if (error_.empty())
        error_ = std::move(why);
}

} // namespace zarv
