/*
 * Turns report lines into the bytes of a file and saves them through `writeFileSafely`, and
 * derives a quotation's title, author and footer customer from its record.
 */
#include "persist/ReportFile.h"

#include "model/Computer.h"

#include <cstdint>
#include <span>

namespace zarv {

std::string reportFileBytes(const ReportLines& lines) {
    std::string bytes;
    // The last line gets its CR LF too; no lines give an empty file.
    for (const auto& line : lines) {
        bytes += line;
        bytes += "\r\n";
    }
    return bytes;
}

Done writeReportFile(const std::filesystem::path& path, const ReportLines& lines, FileSystem& fs) {
    const std::string bytes = reportFileBytes(lines);
    // The span only borrows from `bytes`, which therefore has to outlive the call.
    return writeFileSafely(
        path, std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), fs);
}

DocumentInfo quotationInfo(const Computer& record) {
    const std::string& customer = record.customerName();
    // Blanks and asterisks are what a record holds before the dealer names the customer.
    const bool named = customer.find_first_not_of(" *") != std::string::npos;
    const std::string& company = record.companyName();
    if (named)
        return {"Quotation for " + customer, company, customer};
    // The customer stays empty here, so no footer shows the placeholder name.
    return {company.empty() ? std::string("Quotation") : company, company};
}

} // namespace zarv
