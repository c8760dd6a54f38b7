#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

namespace zarv {

/// The texts a reader of a window keeps for the back-references that may name them later, once
/// the window has moved on: copied into blocks of 64 KiB, so that keeping them never moves them
/// and wastes at most the end of one block, and each is found by a place of 32 bits.
class ArchiveKeptTexts {
public:
    /// Copies `text` and answers its place. At most 32 MiB of texts are kept (the reader's
    /// bound on texts), which the places can name.
    std::uint32_t keep(std::string_view text) {
        if (text.empty())
            return 0;
        // A text too long to share a block has one of its own, at its start.
        if (text.size() > kBlock / 2)
            return place(addBlock(text.size()), 0, text);
        if (blocks_.empty() || used_ + text.size() > kBlock) {
            current_ = addBlock(kBlock);
            used_ = 0;
        }
        const std::uint32_t kept = place(current_, used_, text);
        used_ += text.size();
        return kept;
    }
    /// The text kept at `place`, `size` characters long.
    [[nodiscard]] std::string_view at(std::uint32_t place, std::uint32_t size) const {
        if (size == 0)
            return {};
        return {blocks_[place >> 16].get() + (place & 0xFFFF), size};
    }

private:
    static constexpr std::size_t kBlock = 64 * 1024;

    std::size_t addBlock(std::size_t size) {
        blocks_.push_back(std::make_unique_for_overwrite<char[]>(size));
        return blocks_.size() - 1;
    }
    std::uint32_t place(std::size_t block, std::size_t at, std::string_view text) {
        std::memcpy(blocks_[block].get() + at, text.data(), text.size());
        return static_cast<std::uint32_t>(block << 16 | at);
    }

    std::vector<std::unique_ptr<char[]>> blocks_;
    std::size_t current_ = 0;
    std::size_t used_ = 0;
};

} // namespace zarv
