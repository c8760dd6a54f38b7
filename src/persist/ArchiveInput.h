#pragma once

#include "persist/ArchiveFormat.h"
#include "persist/ReadMessage.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace zarv {

/// The next bytes of a configuration that is not held in memory whole: a file being read.
class ByteSource {
public:
    /// Up to `room` bytes into `to`, at least one unless the bytes have ended; 0 at the end,
    /// also when reading failed (which the source keeps for its owner to see).
    virtual std::size_t read(std::uint8_t* to, std::size_t room) = 0;
    /// How many bytes there are likely to be, to make room ahead; 0 when not known.
    [[nodiscard]] virtual std::size_t sizeHint() const { return 0; }

protected:
    ~ByteSource() = default;
};

/// The reader's cursor: the values of an object archive read one at a time, and the complaints
/// they give. The bytes are either held whole by the caller or come from a ByteSource through a
/// window of fixed size, refilled as it is read; either way every value and every complaint is
/// the same, and only the first kMaxFileSize bytes are read.
class ArchiveInput {
public:
    /// The window of a reader of a source.
    static constexpr std::size_t kWindow = 64 * 1024;

    /// A reader over `bytes`, which must outlive it.
    explicit ArchiveInput(std::span<const std::uint8_t> bytes);
    /// A reader of `source`, which must outlive it, through a window of `window` bytes (at
    /// least 8, so that any value but a text fits in it).
    explicit ArchiveInput(ByteSource& source, std::size_t window = kWindow);
    ArchiveInput(const ArchiveInput&) = delete;
    ArchiveInput& operator=(const ArchiveInput&) = delete;

    /// One byte, as a signed 8-bit value widened; -1 at the end.
    int getChar() {
        if (!stopped_ && pos_ < bytes_.size())
            return static_cast<signed char>(bytes_[pos_++]);
        return getCharAtEnd();
    }
    /// Up to `n` bytes into `buffer`; the number read.
    std::size_t getData(void* buffer, std::size_t n);
    /// An integer field; bytes missing at the end count as zero.
    std::int16_t getInt() {
        if (!stopped_ && holds(4)) {
            const std::uint8_t* field = bytes_.data() + pos_;
            pos_ += 4;
            return static_cast<std::int16_t>(field[2] | (field[3] << 8));
        }
        return getIntAtEnd();
    }
    /// A double field; bytes missing at the end count as zero.
    double getDouble() {
        if (std::endian::native == std::endian::little && !stopped_ && holds(8)) {
            double value;
            std::memcpy(&value, bytes_.data() + pos_, sizeof value);
            pos_ += sizeof value;
            return value;
        }
        return getDoubleSlowly();
    }
    /// A text up to its NUL, keeping at most `limit` characters.
    std::string getCString(std::size_t limit);
    /// A container's storage of `n` bytes, answered as the text before its first NUL.
    std::string getCntrData(std::size_t n) { return std::string(cntrData(n)); }

    /// Every complaint so far, in order.
    [[nodiscard]] const ReadMessages& messages() const { return messages_; }
    /// The offset at which the first complaint arose; only when there is one.
    [[nodiscard]] std::size_t firstProblemAt() const { return firstProblemAt_; }
    /// Whether reading was given up.
    [[nodiscard]] bool stopped() const { return stopped_; }
    /// Bytes not read yet of those at hand: all that are left of bytes held whole, what the
    /// window holds of a source.
    [[nodiscard]] std::size_t remaining() const { return bytes_.size() - pos_; }

protected:
    // Whether the next `n` bytes are at hand, refilling the window when they are not.
    bool holds(std::size_t n) { return remaining() >= n || refill(n); }
    // Whether the bytes have ended here.
    bool atEnd() { return !holds(1); }
    // The text of a container's storage: a view of the bytes at hand, or of a copy when the
    // storage is longer than the window; valid until the next read.
    std::string_view cntrData(std::size_t n);
    // The next bytes at hand, and a step past `n` of them.
    [[nodiscard]] const std::uint8_t* next() const { return bytes_.data() + pos_; }
    void skip(std::size_t n) { pos_ += n; }
    // How many bytes there are likely to be, at most kMaxFileSize.
    [[nodiscard]] std::size_t expectedSize() const {
        return source_ ? std::min(source_->sizeHint(), archive::kMaxFileSize) : bytes_.size();
    }
    // The offset in the bytes of the next byte read.
    [[nodiscard]] std::size_t offset() const { return base_ + pos_; }
    // Whether the bytes come from a source, so that a view of them lasts only until the next read.
    [[nodiscard]] bool windowed() const { return source_ != nullptr; }
    // The bytes held whole; only when not windowed.
    [[nodiscard]] const std::uint8_t* wholeBytes() const { return bytes_.data(); }
    void complain(ReadMessage::Kind kind, int value = 0);
    void complainOf(std::span<const ReadMessage> group, std::uint64_t times);
    void stop() { stopped_ = true; }

private:
    int getCharAtEnd();
    double getDoubleSlowly();
    std::int16_t getIntAtEnd();
    bool refill(std::size_t n);
    std::string_view longCntrData(std::size_t n);

    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
    // The offset of the window's first byte.
    std::size_t base_ = 0;
    bool stopped_ = false;
    ByteSource* source_ = nullptr;
    bool sourceEnded_ = false;
    std::size_t windowSize_ = 0;
    std::unique_ptr<std::uint8_t[]> window_;
    std::string longText_;
    ReadMessages messages_;
    std::size_t firstProblemAt_ = 0;
};

} // namespace zarv
