#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zarv {

/// Quotation lines in output order, Windows-1252 bytes, no line terminators.
using ReportLines = std::vector<std::string>;

/// printf-style formatting into a string of any length.
[[nodiscard]] std::string formatLine(const char* format, ...) __attribute__((format(printf, 1, 2)));

/// The first characters of a text, NUL-terminated for a "%s" conversion. A text no longer than
/// the count is used as it is; only a longer one is copied, cut, and for the counts the
/// quotation uses, into the object itself rather than onto the heap.
class FirstChars {
public:
    FirstChars(const std::string& text, std::size_t count) : whole_(text) {
        if (text.size() <= count)
            return;
        if (count < sizeof small_) {
            text.copy(small_, count);
            small_[count] = '\0';
            cut_ = small_;
            cutSize_ = count;
        } else {
            large_.assign(text, 0, count);
            cut_ = large_.c_str();
            cutSize_ = count;
        }
    }
    // It may point into itself, so it stays where it was made.
    FirstChars(const FirstChars&) = delete;
    FirstChars& operator=(const FirstChars&) = delete;

    [[nodiscard]] const char* c_str() const { return cut_ ? cut_ : whole_.c_str(); }
    operator std::string() const { return cut_ ? std::string(cut_, cutSize_) : whole_; }

private:
    const std::string& whole_;
    const char* cut_ = nullptr;
    std::size_t cutSize_ = 0;
    char small_[80];
    std::string large_;
};

/// The first `count` characters of `text`, for a "%s" conversion.
[[nodiscard]] inline FirstChars firstChars(const std::string& text, std::size_t count) {
    return FirstChars(text, count);
}

/// A text cut for one "%s" of a quotation line: its first `count` characters, all by default.
struct Cut {
    const std::string& text;
    std::size_t count = std::string::npos;
};

/// `format`, whose conversions are one or two "%s", filled with the texts as cut: how most
/// quotation lines are written.
[[nodiscard]] std::string textLine(const char* format, Cut first)
    __attribute__((format(printf, 1, 0)));
[[nodiscard]] std::string textLine(const char* format, Cut first, Cut second)
    __attribute__((format(printf, 1, 0)));

// Inline, so that a quotation line costs no more than the formatLine call it makes.
inline std::string textLine(const char* format, Cut first) {
    return formatLine(format, firstChars(first.text, first.count).c_str());
}

inline std::string textLine(const char* format, Cut first, Cut second) {
    return formatLine(format, firstChars(first.text, first.count).c_str(),
                      firstChars(second.text, second.count).c_str());
}

} // namespace zarv
