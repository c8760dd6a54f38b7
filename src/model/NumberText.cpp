/*
 * Reads numbers and yes/no words that people type, and bounds values for printing. The readers
 * trim the text, check its form by hand and only then convert it, so a failure can say whether the
 * text is no number, not whole or out of range. Blank text counts as zero or no. numberMeant is
 * for text with currency signs or separators: it rewrites the text and offers the result only if
 * the matching reader accepts it.
 */
#include "model/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace zarv {
namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// The result is a view into the caller's text, not a copy.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Returns how many digits follow, 0 at the end of the text, so callers can add it to their
// position.
std::size_t digitsFrom(std::string_view text, std::size_t i) {
    std::size_t end = i;
    while (end < text.size() && isDigit(text[end]))
        ++end;
    return end - i;
}

// Sign, digits, point, digits, exponent: the whole text, or false.
bool isDecimalForm(std::string_view text) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    std::size_t digits = digitsFrom(text, i);
    i += digits;
    if (i < text.size() && text[i] == '.') {
        const std::size_t fraction = digitsFrom(text, i + 1);
        i += 1 + fraction;
        digits += fraction;
    }
    // Digits on either side of the point will do: "5." and ".5" pass, "." does not.
    if (digits == 0)
        return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        const std::size_t exponent = digitsFrom(text, i);
        // An exponent sign or letter without digits, as in "1e" or "1e+", is refused.
        if (exponent == 0)
            return false;
        i += exponent;
    }
    return i == text.size();
}

bool isWholeForm(std::string_view text) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    const std::size_t digits = digitsFrom(text, i);
    return digits > 0 && i + digits == text.size();
}

// Digits in groups of three after a first group of one to three, separated by commas.
bool thousandsGrouped(std::string_view text) {
    std::size_t comma = text.find(',');
    if (comma == std::string_view::npos)
        return false;
    // A leading sign is not part of the first group, so "-1,234" passes.
    const std::size_t sign = !text.empty() && (text[0] == '+' || text[0] == '-') ? 1 : 0;
    const std::size_t first = digitsFrom(text, sign);
    if (first < 1 || first > 3 || sign + first != comma)
        return false;
    while (comma != std::string_view::npos) {
        const std::size_t next = text.find(',', comma + 1);
        const std::size_t end = next == std::string_view::npos ? text.size() : next;
        // Both tests are needed: the group must be three characters long and all digits.
        // "1,234,56" fails on its last group.
        if (end - comma - 1 != 3 || digitsFrom(text, comma + 1) != 3)
            return false;
        comma = next;
    }
    return true;
}

std::string without(std::string_view text, char dropped) {
    std::string kept;
    for (char c : text)
        if (c != dropped)
            kept += c;
    return kept;
}

} // namespace

Result<double, NumberProblem> readDecimal(std::string_view text) {
    text = trimmed(text);
    if (text.empty())
        return 0.0;
    // from_chars would accept "inf" and "nan" and stop quietly at trailing text. This check rules
    // both out, which is why the end pointer can be ignored.
    if (!isDecimalForm(text))
        return Failed{NumberProblem::NotANumber};
    // from_chars takes no '+'.
    if (text.front() == '+')
        text.remove_prefix(1);
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    (void)end;
    if (error == std::errc::result_out_of_range) {
        // Too small to hold is zero; too large is out of range.
        const auto exponent = text.find_first_of("eE");
        // from_chars gives the same error for both cases, so the exponent's sign decides: "1e-400"
        // reads as 0, "1e400" fails.
        if (exponent != std::string_view::npos && text.substr(exponent + 1).starts_with('-'))
            return 0.0;
        return Failed{NumberProblem::OutOfRange};
    }
    if (std::fabs(value) > kLargestDecimal)
        return Failed{NumberProblem::OutOfRange};
    return value + 0.0; // turns -0.0 into 0.0
}

Result<std::int16_t, NumberProblem> readCount(std::string_view text) {
    text = trimmed(text);
    if (text.empty())
        return std::int16_t{0};
    // Reading it as a decimal only picks the reason: "2.5" is not whole, "abc" is no number.
    if (!isWholeForm(text))
        return Failed{readDecimal(text).ok() ? NumberProblem::NotWhole : NumberProblem::NotANumber};
    if (text.front() == '+')
        text.remove_prefix(1);
    std::int16_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    (void)end;
    // The form is already checked, so what fails here is a value outside 16 bits, such as "40000".
    if (error != std::errc())
        return Failed{NumberProblem::OutOfRange};
    return value;
}

// Returns the text rewritten as the readers take it: "$1,234.50" gives "1234.50". There is no
// result when nothing needed changing or when the rewritten text still does not read.
std::optional<std::string> numberMeant(std::string_view text, bool whole) {
    std::string meant;
    // Blanks and currency signs (the dollar, and the euro at 0x80) are not part of a number.
    for (char c : text)
        if (!isBlank(c) && c != '$' && c != '\x80')
            meant += c;
    const std::size_t point = meant.rfind('.');
    const std::size_t comma = meant.rfind(',');
    if (point != std::string::npos && comma != std::string::npos) {
        // Both: the one that comes last separates the decimals.
        if (point > comma)
            meant = without(meant, ',');
        else {
            // "1.234,50" becomes "1234,50" and then "1234.50". Several commas would become several
            // points, which the reader refuses below.
            meant = without(meant, '.');
            std::replace(meant.begin(), meant.end(), ',', '.');
        }
    } else if (comma != std::string::npos) {
        // "1,234" is taken as thousands and gives "1234", while "12,5" has a single comma outside
        // that pattern and gives "12.5". Text such as "1,23,4" keeps its commas and fails to read.
        if (thousandsGrouped(meant))
            meant = without(meant, ',');
        else if (meant.find(',') == comma)
            meant[comma] = '.';
    }
    if (meant == trimmed(text))
        return std::nullopt;
    const bool reads = whole ? readCount(meant).ok() : readDecimal(meant).ok();
    // The readers take empty text as zero, so a lone "$" would otherwise be offered as a number.
    if (!reads || trimmed(meant).empty())
        return std::nullopt;
    return meant;
}

// Only a to z are upper-cased, whatever the locale. Blank text means no, and an unknown word gives
// no value rather than a guess.
std::optional<std::int16_t> readFlag(std::string_view text) {
    std::string word(trimmed(text));
    for (char& c : word)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    if (word == "YES" || word == "TRUE")
        return 1;
    if (word.empty() || word == "NO" || word == "FALSE")
        return 0;
    return std::nullopt;
}

double boundedForPrinting(double value) {
    // NaN and the infinities pass through unchanged; only finite values are held within the limit.
    if (std::isnan(value) || std::isinf(value))
        return value;
    if (value > kNumberLimit)
        return kNumberLimit;
    if (value < -kNumberLimit)
        return -kNumberLimit;
    // Adding 0.0 turns -0.0 into 0.0, so zero prints without a sign.
    return value + 0.0;
}

} // namespace zarv
