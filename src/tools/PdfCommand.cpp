/*
 * Makes the quotation of a configuration into a PDF with the help of zarv-render. `pdfCommand`
 * sets up the helper and has `onQuotation` supply the record and its lines; `writePdf` packs these
 * into one JSON request, gets the whole document back and passes it to `writeOutput`.
 * `addPdfCommand` ties this to the command line.
 */
#include "tools/PdfCommand.h"

#include "model/CodePage.h"
#include "model/Computer.h"
#include "model/Totals.h"
#include "persist/ReportFile.h"
#include "tools/Companion.h"
#include "tools/Io.h"
#include "tools/Messages.h"
#include "tools/RenderRequest.h"
#include "tools/TerminalText.h"

#include <nlohmann/json.hpp>

#include <ostream>
#include <string>
#include <vector>

namespace zarv::tools {

namespace {

// The PDF of `record`'s quotation `lines`, laid out by `helper`.
int writePdf(const Computer& record, const std::vector<std::string>& lines,
             const std::filesystem::path& pdf, Streams& streams, DocumentHelper& helper) {
    const DocumentInfo info = quotationInfo(record);
    // The record's texts are in the program's code page, while JSON must be UTF-8, so each one is
    // converted on its way in; `dump()` throws on bytes that are not valid UTF-8.
    render::Request request(nlohmann::json{{render::kTitle, codepage::toUtf8(info.title)},
                                           {render::kAuthor, codepage::toUtf8(info.author)},
                                           {render::kCustomer, codepage::toUtf8(info.customer)},
                                           {render::kLines, nlohmann::json::array()}});
    for (const std::string& line : lines)
        (*request)[render::kLines].push_back(codepage::toUtf8(line));
    (*request)[render::kKeep] = nlohmann::json::array();
    // Each run becomes a pair of first line and count: a run with first 4 and count 3 is sent as
    // [4, 3]. The order is kept, since the helper tries runs that start at the same line in turn.
    for (const LineRun& run : keptInQuotation(record))
        (*request)[render::kKeep].push_back({run.first, run.count});

    // The document comes back whole before OUT is touched, so a failed layout leaves a file
    // already there as it was.
    const Result<std::string> document = helper.render(request->dump(), lines.size(), "quotation");
    if (!document.ok()) {
        const std::string shown =
            pdf == kStandardStream ? std::string(said("standard output")) : pdf.string();
        streams.err << "zarv-cfg: "
                    << said("cannot write %1: %2",
                            {shown, terminalText(document.reason(), streams.terminal)})
                    << '\n';
        return kExitTrouble;
    }
    return writeOutput(pdf.string(), *document, streams, "a PDF");
}

} // namespace

int pdfCommand(const std::filesystem::path& config, const std::filesystem::path& pdf,
               Streams& streams, const std::filesystem::path& renderer, const TaxChoice& taxes) {
    // Laying text out needs Qt, which zarv-cfg leaves to its helper so that the other commands
    // start without it. The helper's start, the longest part of its work, runs while the
    // configuration is read and its quotation made.
    DocumentHelper helper(renderer, render::kQuotationPdf);
    // The callback borrows `helper` and `pdf` by reference, so it must run before this function
    // returns, as its exit code being returned here requires.
    return onQuotation(config, streams, taxes, [&](const Computer& record, const auto& lines) {
        return writePdf(record, lines, pdf, streams, helper);
    });
}

void addPdfCommand(Tool& tool, std::filesystem::path renderer) {
    // `renderer` is captured by value because the command runs after this function has ended.
    addQuotationCommand(
        tool, "pdf",
        "Write the quotation as the printer gets it (five lines per inch, lines too wide for the "
        "page continued on the next, no part's block split across pages, the last part kept with "
        "the totals, the customer and \"Page n of m\" at the foot of every page) into a PDF file "
        "titled \"Quotation for CUSTOMER\" by the company.",
        "OUT.PDF", "PDF file to write (replaced if it exists), - for standard output",
        [renderer](const QuotationArgs& a, Streams& s) {
            return pdfCommand(a.config, a.out, s, renderer, a.taxes);
        });
}

} // namespace zarv::tools
