#pragma once

// Machines with other fonts than this one, for tests of what a document does with them:
// a fontconfig configuration that knows only the fonts a test names.

#include "support/Environment.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace zarv::test {

/// Font files of the packages the program runs with (fonts-dejavu-core).
inline const std::filesystem::path kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline const std::filesystem::path kDejaVuSansMono =
    "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";

/// Writes into `folder` a fontconfig configuration whose only fonts are `fonts`, with
/// "monospace" (and "sans-serif") naming `preferred` first when it is given; answers the
/// configuration file, for FONTCONFIG_FILE.
inline std::filesystem::path writeFontConfig(const std::filesystem::path& folder,
                                             const std::vector<std::filesystem::path>& fonts,
                                             const std::string& preferred = {}) {
    const std::filesystem::path dir = folder / "fonts";
    std::filesystem::create_directories(dir);
    for (const std::filesystem::path& font : fonts)
        std::filesystem::create_symlink(font, dir / font.filename());
    const std::filesystem::path file = folder / "fonts.conf";
    std::ofstream conf(file);
    conf << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n"
         << "<dir>" << dir.string() << "</dir>\n<cachedir>" << (folder / "cache").string()
         << "</cachedir>\n";
    if (!preferred.empty())
        for (const char* generic : {"monospace", "sans-serif"})
            conf << "<alias binding=\"strong\"><family>" << generic << "</family><prefer><family>"
                 << preferred << "</family></prefer></alias>\n";
    conf << "</fontconfig>\n";
    return file;
}

} // namespace zarv::test
