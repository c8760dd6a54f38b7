#pragma once

#include "model/Report.h"
#include "model/Result.h"
#include "persist/SafeFile.h"

#include <filesystem>
#include <string>

namespace zarv {

class Computer;

/// The bytes of a report file: every line whole, each ended by CR LF.
[[nodiscard]] std::string reportFileBytes(const ReportLines& lines);

/// Writes the report file `path` whole; an older file is replaced only once every byte is on
/// disk, and kept as it was when writing fails.
[[nodiscard]] Done writeReportFile(const std::filesystem::path& path, const ReportLines& lines,
                                   FileSystem& fs = FileSystem::system());

/// What a quotation is called where it is filed or queued, in Windows-1252.
struct DocumentInfo {
    /// The PDF's title and the print job's name.
    std::string title;
    /// The PDF's author: the dealer.
    std::string author;
    /// The customer every page's footer names; none when empty.
    std::string customer = {};
    /// Whether the texts are UTF-8, as an invoice's customer is, rather than Windows-1252.
    bool utf8 = false;
};

/// "Quotation for CUSTOMER", by the company; a record with no customer yet (a name of blanks
/// and asterisks only, as the default "********") is titled with the company name alone, or
/// "Quotation" when that is empty too.
[[nodiscard]] DocumentInfo quotationInfo(const Computer& record);

} // namespace zarv
