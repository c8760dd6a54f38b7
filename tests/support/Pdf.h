#pragma once

// What poppler's tools read from a PDF, for tests that check what a printout says.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

namespace zarv::test {

/// What a shell command writes on standard output.
inline std::string commandOutput(const std::string& command) {
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char chunk[4096];
        for (std::size_t got; (got = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;)
            out.append(chunk, got);
        ::pclose(pipe);
    }
    return out;
}

inline std::string quoted(const std::filesystem::path& path) {
    return "'" + path.string() + "'";
}

/// The PDF's text laid out as on the page, each page ended by a form feed.
inline std::string pdfText(const std::filesystem::path& pdf) {
    return commandOutput("pdftotext -layout " + quoted(pdf) + " - 2>&1");
}

/// The PDF's page count.
inline long pdfPages(const std::filesystem::path& pdf) {
    const std::string text = pdfText(pdf);
    return std::count(text.begin(), text.end(), '\f');
}

/// One field of the PDF's document information ("Title", "Author"), as pdfinfo shows it.
inline std::string pdfInfo(const std::filesystem::path& pdf, const std::string& field) {
    const std::string all = commandOutput("pdfinfo " + quoted(pdf) + " 2>&1");
    const std::size_t at = all.find(field + ":");
    if (at == std::string::npos)
        return {};
    const std::size_t value = all.find_first_not_of(' ', at + field.size() + 1);
    return all.substr(value, all.find('\n', value) - value);
}

/// A word of a PDF page where poppler finds it: its left and top edges in points, and its text.
struct PdfWord {
    double left = 0;
    double top = 0;
    std::string text;
};

/// Every word of the PDF, line by line from the top and from left to right on each line (HTML
/// entities as poppler writes them).
inline std::vector<PdfWord> pdfWords(const std::filesystem::path& pdf) {
    const std::string html = commandOutput("pdftotext -bbox " + quoted(pdf) + " - 2>&1");
    std::vector<PdfWord> words;
    const std::regex word(R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)"[^>]*>([^<]*)</word>)re");
    for (auto it = std::sregex_iterator(html.begin(), html.end(), word);
         it != std::sregex_iterator(); ++it)
        words.push_back({std::stod((*it)[1].str()), std::stod((*it)[2].str()), (*it)[3].str()});
    // Poppler reads in its own order; a line's words share their top edge.
    std::stable_sort(words.begin(), words.end(), [](const PdfWord& a, const PdfWord& b) {
        return a.top + 0.5 < b.top || (a.top < b.top + 0.5 && a.left < b.left);
    });
    return words;
}

} // namespace zarv::test
