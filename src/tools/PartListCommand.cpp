/*
 * Turns a part list in text form into a configuration file. The text is read under a size limit
 * and parsed into parts, notes and unread lines; the last two are reported first, and an unread
 * line stops the run unless `partial` is set. Then the parts are placed in a fresh `Computer`, the
 * place of each is told with the subtotal, and the record is handed to `writeConfiguration`, whose
 * exit code is the answer.
 */
#include "tools/PartListCommand.h"

#include "model/CodePage.h"
#include "model/Computer.h"
#include "model/PartList.h"
#include "persist/ConfigFile.h"
#include "tools/Io.h"
#include "tools/Messages.h"
#include "tools/TerminalText.h"
#include "tools/TextInput.h"

#include <CLI/CLI.hpp>

#include <memory>
#include <ostream>

namespace zarv::tools {
namespace {

// A part list is a page of text; anything far larger is not one.
constexpr std::size_t kLargestList = 4 * 1024 * 1024;

/// The UTF-8 line with its control characters in caret notation, fit for any terminal.
std::string shownLine(const std::string& utf8) {
    // Flipping bit 0x40 gives the letter of the caret form: escape, 0x1B, becomes "^[" and delete,
    // 0x7F, becomes "^?". Bytes from 0x80 up pass unchanged, which keeps UTF-8 sequences whole,
    // and tabs stay as they are.
    std::string shown;
    for (char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && c != '\t') || byte == 0x7F) {
            shown += '^';
            shown += static_cast<char>(byte ^ 0x40);
        } else {
            shown += c;
        }
    }
    return shown;
}

} // namespace

int importListCommand(const std::filesystem::path& list, const std::filesystem::path& out,
                      bool partial, Streams& streams) {
    const auto text = readTextInput(list, streams.in, kLargestList);
    if (!text.ok()) {
        streams.err << "zarv-cfg: " << terminalText(text.reason(), streams.terminal) << '\n';
        return kExitTrouble;
    }
    const std::string name = list == kStandardStream ? said("standard input") : list.string();
    const PartListReading reading = readPartList(*text);
    for (const UnreadLine& line : reading.unread)
        streams.err << "zarv-cfg: " << name << ':' << line.line
                    << said(": not read (%1): %2", {line.reason, shownLine(line.text)}) << '\n';
    for (const std::string& note : reading.notes)
        streams.err << "zarv-cfg: " << name << ": " << note << '\n';
    // Tested before `partial` is looked at, so that --partial cannot write a configuration without
    // parts.
    if (reading.parts.empty()) {
        streams.err << "zarv-cfg: "
                    << said("%1 names no part with a price; nothing was written", {name}) << '\n';
        return kExitDamaged;
    }
    if (!reading.unread.empty() && !partial) {
        // Number and noun are chosen separately for the two halves of the message. With 2 lines
        // unread and 1 part read it says "2 lines could not be read; nothing was written
        // (--partial writes the 1 part read)".
        const std::size_t unread = reading.unread.size(), read = reading.parts.size();
        streams.err << "zarv-cfg: "
                    << said(unread == 1 ? "%1 line could not be read"
                                        : "%1 lines could not be read",
                            {std::to_string(unread)})
                    << said(read == 1
                                ? "; nothing was written (--partial writes the %1 part read)"
                                : "; nothing was written (--partial writes the %1 parts read)",
                            {std::to_string(read)})
                    << '\n';
        return kExitDamaged;
    }

    auto record = std::make_unique<Computer>();
    record->initialize();
    placeParts(reading, *record);
    // The loop below pairs `places[i]` with `reading.parts[i]`, so both must keep the same order
    // and length.
    const auto places = placesOf(reading);
    // Where each line went goes to standard error too when the configuration is the output.
    std::ostream& told = out == kStandardStream ? streams.err : streams.out;
    for (std::size_t i = 0; i < reading.parts.size(); ++i) {
        const ListedPart& part = reading.parts[i];
        // Type and item are in the program's code page and become UTF-8 before `shownLine`
        // replaces their control characters.
        told << name << ':' << part.line << ": " << places[i] << ": "
             << shownLine(codepage::toUtf8(part.type + ": " + part.item)) << "  "
             << formatMoney(part.price, 0) << '\n';
    }
    // A subtotal that cannot be worked out is told as "no amount" and does not stop the writing.
    const Result<Cents> subtotal = record->subtotalCents();
    told << said("Subtotal %1", {subtotal ? formatMoney(*subtotal, 0) : said("no amount")}) << '\n';
    // With --partial the unread lines have been listed but do not change the exit code, which
    // depends on the writing alone.
    return writeConfiguration(*record, out.string(), streams);
}

void addPartListCommand(Tool& tool) {
    // The parser fills these texts after this function has returned, and the command reads them
    // later still. The lambda's copies of the shared pointers keep them alive until then.
    auto list = std::make_shared<std::string>();
    auto out = std::make_shared<std::string>();
    auto partial = std::make_shared<bool>(false);
    CLI::App& c = tool.addCommand(
        "import-list",
        "Make a configuration from a part list as part-picking sites give it: \"Type: Item "
        "(Price)\" lines or a Type, Item and Price table, with a Total line. Each price is kept "
        "to the cent. Lines that cannot be read are listed on standard error, and then nothing "
        "is written (exit 1) unless --partial is given.",
        [=](Streams& s) { return importListCommand(*list, *out, *partial, s); });
    c.add_option("FILE.TXT", *list,
                 "part list to read (UTF-8 or Windows-1252), - for standard input")
        ->required();
    c.add_option("OUT.CFG", *out,
                 "configuration file to write (replaced if it exists), - for standard output")
        ->required();
    c.add_flag("--partial", *partial,
               "write the configuration of the lines that were read even when others were not");
}

} // namespace zarv::tools
