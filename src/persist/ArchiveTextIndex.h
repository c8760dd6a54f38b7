#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace zarv {

/// A text's hash and whether it holds a NUL, from one pass over its characters.
struct TextScan {
    std::uint32_t hash;
    bool holdsNul;
};

/// Scans `text` for the text index and the writer's NUL check.
[[nodiscard]] TextScan scanText(std::string_view text);

/// The writer's index of the texts written so far, by value, so that an equal later text is
/// written as a back-reference: an open-addressing table whose keys view the configuration's
/// own texts, which outlive the writer.
class ArchiveTextIndex {
public:
    /// Makes room for some of `texts` texts without growing.
    void reserve(std::size_t texts);
    /// The index of an earlier equal text, or -1 after entering `text` under `index`
    /// (only when `index` is at least 0); `hash` is the text's `scanText`.
    int findOrAdd(std::string_view text, std::uint32_t hash, int index);

private:
    struct Text {
        const char* data;
        std::size_t size;
        std::uint32_t hash;
        int index;
    };
    // A slot holds the high half of a text's hash and one more than its place in texts_, or
    // 0 when it is free: four bytes, so that the table of a large configuration stays in
    // the cache. A back-reference's index names at most kMostTexts texts, so the place fits.
    using Slot = std::uint32_t;
    static constexpr std::size_t kMostTexts = 32768;
    void rehash(std::size_t slots);
    std::vector<Slot> slots_;
    std::vector<Text> texts_;
};

} // namespace zarv
