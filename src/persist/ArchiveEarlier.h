#pragma once

#include "persist/ArchiveKeptTexts.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace zarv {

/// The objects a reader has read so far, as a file's back-references name them by index: for a
/// text its characters, for any other object only that it is no text. Only the indexes a
/// back-reference can hold get an entry.
class ArchiveEarlier {
public:
    /// The largest index a back-reference holds: 16 bits, signed.
    static constexpr std::size_t kMaxShared = 32767;

    /// What an index names: nothing yet (or nothing a back-reference can name), an object that
    /// is no text, or a text.
    struct Named {
        enum class Kind { Nothing, NotText, Text } kind = Kind::Nothing;
        std::string_view chars;
    };

    /// The objects of about `size` bytes, held whole at `whole`, or read through a window when
    /// `whole` is null, so that their texts must be kept as copies.
    ArchiveEarlier(std::size_t size, const std::uint8_t* whole) : whole_(whole) {
        // Every object takes at least six bytes. Reserved once rather than grown: moving the
        // entries as they grew cost the load a tenth.
        entries_.reserve(std::min(kMaxShared + 1, size / 6 + 1));
    }

    /// The index of the object about to be read, counted as read.
    std::size_t add() {
        const std::size_t index = made_++;
        if (index <= kMaxShared)
            entries_.emplace_back();
        return index;
    }
    /// Notes that the object at `index` is the text `chars`, which are in the bytes held whole
    /// or, from a window, valid until the next read.
    void setText(std::size_t index, std::string_view chars) {
        if (index >= entries_.size())
            return;
        const std::size_t place =
            !whole_ ? kept_.keep(chars)
            : chars.empty()
                ? 0
                : static_cast<std::size_t>(chars.data() - reinterpret_cast<const char*>(whole_));
        entries_[index] = {static_cast<std::uint32_t>(place),
                           static_cast<std::uint32_t>(chars.size())};
    }
    /// What `index` names; a text's characters are never null, even when it is empty.
    [[nodiscard]] Named named(int index) const {
        if (index < 0 || static_cast<std::size_t>(index) >= entries_.size())
            return {};
        const Entry& entry = entries_[static_cast<std::size_t>(index)];
        if (entry.size == Entry::kNotText)
            return {Named::Kind::NotText, {}};
        if (!whole_)
            return {Named::Kind::Text,
                    entry.size == 0 ? std::string_view("", 0) : kept_.at(entry.place, entry.size)};
        return {Named::Kind::Text,
                {reinterpret_cast<const char*>(whole_) + entry.place, entry.size}};
    }

private:
    // A text as the place of its characters in the bytes held whole (at most kMaxFileSize, so
    // 32 bits hold it) or among the kept texts; or another object.
    struct Entry {
        static constexpr std::uint32_t kNotText = static_cast<std::uint32_t>(-1);
        std::uint32_t place = 0;
        std::uint32_t size = kNotText;
    };

    const std::uint8_t* whole_;
    std::size_t made_ = 0;
    std::vector<Entry> entries_;
    ArchiveKeptTexts kept_;
};

} // namespace zarv
