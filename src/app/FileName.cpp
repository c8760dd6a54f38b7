/*
 * Turns typed text into a short upper-case file name. firstWordUpper() takes the first word,
 * fileStemFor() cuts it to the stem length, and fileNameFor() checks the stem and adds the
 * extension. The checks see only the cut stem, so a character beyond the cut cannot cause a
 * refusal.
 */
#include "app/FileName.h"

#include "model/CodePage.h"
#include "platform/Text.h"

#include <QCoreApplication>

#include <algorithm>

namespace zarv {
namespace {

constexpr std::size_t maxTypedChars = 100;

bool isControl(char c) {
    // Where char is signed, an accented letter such as 0xE9 is negative and would pass for a
    // control character without this cast.
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7f;
}

// A name holding a folder separator, or naming a folder itself, would write outside the current
// folder or over something that is not a report.
bool leavesFolder(std::string_view stem) {
    return stem == "." || stem == ".." || stem.find_first_of("/\\") != std::string_view::npos;
}

} // namespace

std::string firstWordUpper(std::string_view typed) {
    // Cut before the blanks are skipped, so a word that starts after 100 spaces is not found and
    // the result is empty.
    typed = typed.substr(0, maxTypedChars);
    const auto start = typed.find_first_not_of(' ');
    if (start == std::string_view::npos)
        return {};
    typed.remove_prefix(start);
    // Without a further space, find() gives npos and the rest is taken. A tab does not end the
    // word; fileNameFor() refuses it later.
    std::string word(typed.substr(0, typed.find(' ')));
    for (char& c : word)
        c = codepage::toUpper(c);
    return word;
}

std::string fileStemFor(std::string_view typed) {
    // "Christopher Lee" becomes "CHRISTOPHER" and then "CHRISTOP".
    return firstWordUpper(typed).substr(0, kFileStemChars);
}

Result<std::string> fileNameFor(std::string_view typed, std::string_view extension) {
    const std::string stem = fileStemFor(typed);
    if (stem.empty())
        return Failed{fromQt(QCoreApplication::translate(
            "zarv::FileName", "Please type a file name: the name was empty."))};
    if (std::any_of(stem.begin(), stem.end(), isControl))
        return Failed{fromQt(QCoreApplication::translate(
            "zarv::FileName", "A file name cannot hold control characters such as a tab."))};
    if (leavesFolder(stem))
        return Failed{fromQt(QCoreApplication::translate(
            "zarv::FileName", "A file name cannot hold \"/\" or \"\\\", nor be \".\" or "
                              "\"..\": the file must stay in the "
                              "current folder."))};
    return stem + std::string(extension);
}

} // namespace zarv
