#include "persist/ArchiveTextIndex.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace zarv {

void ArchiveTextIndex::reserve(std::size_t texts) {
    // Only the texts that get an index are entered, and the table is kept at most half full.
    const std::size_t entered = std::min(texts, kMostTexts);
    const std::size_t slots = std::bit_ceil(std::max<std::size_t>(2 * entered, 64));
    if (slots > slots_.size())
        rehash(slots);
    texts_.reserve(entered);
}

namespace {

std::uint64_t load(const char* from, std::size_t n) {
    std::uint64_t w = 0;
    std::memcpy(&w, from, n);
    return w;
}

// The last `left` characters of `text` (1 to 7) as a word filled up with ones, which are no NUL.
// They are read in whole loads, not a character at a time: a word stored byte by byte and then
// read whole waits for the stores, which cost the save a fifth.
std::uint64_t lastWord(std::string_view text, std::size_t left) {
    const char* end = text.data() + text.size();
    const std::uint64_t fill = ~std::uint64_t{0} << (8 * left);
    if constexpr (std::endian::native != std::endian::little)
        return load(end - left, left) | fill;
    if (text.size() >= 8)
        return load(end - 8, 8) >> (8 * (8 - left)) | fill;
    if (left >= 4)
        return (load(end - left, 4) | load(end - 4, 4) << (8 * (left - 4))) | fill;
    const char* from = end - left;
    const auto byte = [](char c) { return std::uint64_t{static_cast<unsigned char>(c)}; };
    return byte(from[0]) | byte(from[left / 2]) << (8 * (left / 2)) |
           byte(from[left - 1]) << (8 * (left - 1)) | fill;
}

// Whether the `n` characters at `a` and `b` are equal. Up to sixteen are compared in two
// overlapping loads, not by a call: most texts that repeat are a maker's short name.
bool sameChars(const char* a, const char* b, std::size_t n) {
    if (n > 16)
        return std::memcmp(a, b, n) == 0;
    if (n >= 8)
        return load(a, 8) == load(b, 8) && load(a + n - 8, 8) == load(b + n - 8, 8);
    if (n >= 4)
        return load(a, 4) == load(b, 4) && load(a + n - 4, 4) == load(b + n - 4, 4);
    return n == 0 || (a[0] == b[0] && a[n / 2] == b[n / 2] && a[n - 1] == b[n - 1]);
}

} // namespace

// Sixteen characters at a time, in two independent multiply-and-xor lanes so that the
// multiplications overlap, finished as MurmurHash3 finishes; beside it the classic test for a
// zero byte in a word.
TextScan scanText(std::string_view text) {
    constexpr std::uint64_t kOnes = 0x0101010101010101;
    constexpr std::uint64_t kHighs = 0x8080808080808080;
    constexpr std::uint64_t kMixA = 0x9E3779B97F4A7C15;
    constexpr std::uint64_t kMixB = 0xC2B2AE3D27D4EB4F;
    std::uint64_t a = text.size() * kMixA;
    std::uint64_t b = kMixB;
    std::uint64_t zero = 0;
    const char* at = text.data();
    std::size_t left = text.size();
    const auto word = [&zero](std::uint64_t w) {
        zero |= (w - kOnes) & ~w & kHighs;
        return w;
    };
    for (; left >= 16; at += 16, left -= 16) {
        a = (a ^ word(load(at, 8))) * kMixA;
        b = (b ^ word(load(at + 8, 8))) * kMixB;
    }
    if (left >= 8) {
        a = (a ^ word(load(at, 8))) * kMixA;
        at += 8;
        left -= 8;
    }
    if (left > 0)
        b = (b ^ word(lastWord(text, left))) * kMixB;
    std::uint64_t h = a ^ std::rotl(b, 32);
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCD;
    h ^= h >> 33;
    h *= 0xC4CEB9FE1A85EC53;
    h ^= h >> 33;
    return {static_cast<std::uint32_t>(h), zero != 0};
}

int ArchiveTextIndex::findOrAdd(std::string_view text, std::uint32_t hash, int index) {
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
        if (earlier.hash == hash && earlier.size == text.size() &&
            sameChars(earlier.data, text.data(), text.size()))
            return earlier.index;
    }
}

void ArchiveTextIndex::rehash(std::size_t slots) {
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

} // namespace zarv
