#pragma once

// Literal file bytes for tests, spelled out field by field so that no
// expected file is ever produced by the writer under test.

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace zarv::test {

using Bytes = std::vector<std::uint8_t>;

class ByteBuilder {
public:
    ByteBuilder& raw(std::initializer_list<int> values) {
        for (int v : values)
            bytes.push_back(static_cast<std::uint8_t>(v));
        return *this;
    }
    ByteBuilder& append(const Bytes& more) {
        bytes.insert(bytes.end(), more.begin(), more.end());
        return *this;
    }
    ByteBuilder& chars(std::string_view text) {
        bytes.insert(bytes.end(), text.begin(), text.end());
        return *this;
    }
    /// An integer field: 00 00 lo hi.
    ByteBuilder& integer(int value) {
        const auto bits = static_cast<std::uint16_t>(value);
        return raw({0, 0, bits & 0xFF, bits >> 8});
    }
    /// A double field from its eight bytes as a number (low byte first in the file).
    ByteBuilder& doubleBits(std::uint64_t bits) {
        for (int i = 0; i < 8; ++i, bits >>= 8)
            bytes.push_back(static_cast<std::uint8_t>(bits & 0xFF));
        return *this;
    }
    ByteBuilder& zeroDouble() { return doubleBits(0); }
    ByteBuilder& none() { return raw({0x30}); }
    ByteBuilder& shared(int index) { return raw({0x4F}).integer(index); }
    /// "c", the class name, NUL, "o".
    ByteBuilder& newClass(std::string_view name) { return raw({0x63}).chars(name).raw({0, 0x6F}); }
    /// "C", the class index, "o".
    ByteBuilder& knownClass(int index) { return raw({0x43}).integer(index).raw({0x6F}); }
    /// A String's record: count, size 1, the text and NUL.
    ByteBuilder& stringRecord(std::string_view text) {
        return integer(static_cast<int>(text.size() + 1)).integer(1).chars(text).raw({0});
    }
    /// A String introduced by "C" with class index 0.
    ByteBuilder& string(std::string_view text) { return knownClass(0).stringRecord(text); }

    [[nodiscard]] std::size_t size() const { return bytes.size(); }

    Bytes bytes;
};

/// A configuration record's bytes: the four texts, the numbers, and the nine
/// object references of the components in file order (none unless given).
/// The texts are none, which reads as empty.
struct RecordBytes {
    Bytes motherBoard{0x30}, monitor{0x30}, drives{0x30}, otherUpgrades{0x30}, keyBoard{0x30},
        systemUnitCase{0x30}, mouse{0x30}, printerDevice{0x30}, modem{0x30};
    Bytes texts{0x30, 0x30, 0x30, 0x30};
    int modified = 0;
    int active = 1;

    [[nodiscard]] Bytes build() const {
        ByteBuilder b;
        b.append(texts).zeroDouble().integer(modified).integer(active);
        for (const Bytes* field : {&motherBoard, &monitor, &drives, &otherUpgrades, &keyBoard,
                                   &systemUnitCase, &mouse, &printerDevice, &modem})
            b.append(*field);
        return b.bytes;
    }
};

/// A record whose drives hold `levels` collections, each the first element of the one before,
/// each claiming 32767 elements, cut short after the innermost count: 669 bytes for 64 levels,
/// and millions of references that the end cuts off.
inline Bytes nestedCollectionsCutShort(int levels = 64) {
    ByteBuilder b;
    b.raw({0x30, 0x30, 0x30, 0x30}).zeroDouble().integer(0).integer(1).none().none();
    b.newClass("OrdCollect").integer(32767);
    for (int i = 1; i < levels; ++i)
        b.knownClass(0).integer(32767);
    return b.bytes;
}

/// How many references nestedCollectionsCutShort(levels) cuts off inside its collections: all
/// of the innermost one's and all but the first of every other. Each gives four messages; then
/// the drives refuse their collection element, and the six fields after them are cut off.
inline std::uint64_t nestedCollectionsCutOff(int levels = 64) {
    return 32767 + std::uint64_t(levels - 1) * 32766;
}

} // namespace zarv::test
