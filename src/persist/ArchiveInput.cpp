#include "persist/ArchiveInput.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace zarv {

ArchiveInput::ArchiveInput(std::span<const std::uint8_t> bytes)
    : bytes_(bytes.first(std::min(bytes.size(), archive::kMaxFileSize))) {}

ArchiveInput::ArchiveInput(ByteSource& source, std::size_t window)
    : bytes_(), source_(&source), windowSize_(std::max<std::size_t>(window, 8)),
      window_(std::make_unique_for_overwrite<std::uint8_t[]>(windowSize_)) {
    bytes_ = {window_.get(), std::size_t{0}};
}

// Moves what is left of the window to its start and fills the rest from the source, which is
// asked again only until it first ends.
bool ArchiveInput::refill(std::size_t n) {
    if (!source_ || sourceEnded_)
        return false;
    const std::size_t left = remaining();
    std::memmove(window_.get(), window_.get() + pos_, left);
    base_ += pos_;
    pos_ = 0;
    std::size_t size = left;
    // Past kMaxFileSize nothing is read, as nothing is of bytes held whole.
    const std::size_t room = std::min(windowSize_, archive::kMaxFileSize - base_);
    while (size < room) {
        const std::size_t got = source_->read(window_.get() + size, room - size);
        if (got == 0) {
            sourceEnded_ = true;
            break;
        }
        size += got;
    }
    if (size == room && base_ + size == archive::kMaxFileSize)
        sourceEnded_ = true;
    bytes_ = {window_.get(), size};
    return size >= n;
}

int ArchiveInput::getCharAtEnd() {
    if (!stopped_ && refill(1))
        return static_cast<signed char>(bytes_[pos_++]);
    if (!stopped_)
        complain(ReadMessage::Kind::EofGetChar);
    return -1;
}

std::size_t ArchiveInput::getData(void* buffer, std::size_t n) {
    if (stopped_)
        return 0;
    auto* to = static_cast<std::uint8_t*>(buffer);
    std::size_t got = 0;
    while (got < n && !atEnd()) {
        const std::size_t part = std::min(n - got, remaining());
        std::memcpy(to + got, bytes_.data() + pos_, part);
        pos_ += part;
        got += part;
    }
    if (got < n)
        complain(ReadMessage::Kind::EofGetData);
    return got;
}

std::int16_t ArchiveInput::getIntAtEnd() {
    unsigned char ignored[2] = {};
    unsigned char value[2] = {};
    getData(ignored, 2);
    getData(value, 2);
    return static_cast<std::int16_t>(value[0] | (value[1] << 8));
}

// A double the end cuts off (its missing bytes zero), or any on a big-endian machine.
double ArchiveInput::getDoubleSlowly() {
    unsigned char raw[8] = {};
    getData(raw, 8);
    std::uint64_t bits = 0;
    for (int i = 7; i >= 0; --i)
        bits = (bits << 8) | raw[i];
    return std::bit_cast<double>(bits);
}

std::string ArchiveInput::getCString(std::size_t limit) {
    std::string kept;
    int c = getChar();
    while (kept.size() < limit && c != 0 && c != -1) {
        kept.push_back(static_cast<char>(c));
        c = getChar();
    }
    while (c != 0 && c != -1)
        c = getChar();
    if (c == -1 && !stopped_)
        complain(ReadMessage::Kind::EofGetCString);
    return kept;
}

std::string_view ArchiveInput::cntrData(std::size_t n) {
    if (stopped_ || n == 0)
        return {};
    if (n > windowSize_ && windowed())
        return longCntrData(n);
    holds(n);
    // Only the bytes the file still holds are ever taken; the rest of the
    // storage would be zero, so it adds nothing to the text.
    const std::size_t got = std::min(n, remaining());
    const auto* first = reinterpret_cast<const char*>(bytes_.data() + pos_);
    const auto* nul = got > 0 ? static_cast<const char*>(std::memchr(first, 0, got)) : nullptr;
    const std::string_view text(first, nul ? static_cast<std::size_t>(nul - first) : got);
    pos_ += got;
    if (got < n)
        complain(ReadMessage::Kind::EofGetCntrData);
    return text;
}

// cntrData of storage longer than the window: the text is gathered a window at a time.
std::string_view ArchiveInput::longCntrData(std::size_t n) {
    longText_.clear();
    bool ended = false;
    std::size_t got = 0;
    while (got < n && !atEnd()) {
        const std::size_t part = std::min(n - got, remaining());
        const auto* first = reinterpret_cast<const char*>(bytes_.data() + pos_);
        if (!ended) {
            const auto* nul = static_cast<const char*>(std::memchr(first, 0, part));
            longText_.append(first, nul ? static_cast<std::size_t>(nul - first) : part);
            ended = nul != nullptr;
        }
        pos_ += part;
        got += part;
    }
    if (got < n)
        complain(ReadMessage::Kind::EofGetCntrData);
    return longText_;
}

void ArchiveInput::complain(ReadMessage::Kind kind, int value) {
    if (messages_.empty())
        firstProblemAt_ = offset();
    messages_.add({kind, value});
}

void ArchiveInput::complainOf(std::span<const ReadMessage> group, std::uint64_t times) {
    if (messages_.empty())
        firstProblemAt_ = offset();
    messages_.add(group, times);
}

} // namespace zarv
