#include "tools/PdfCommand.h"

#include "model/CodePage.h"
#include "model/Computer.h"
#include "model/Totals.h"
#include "persist/ReportFile.h"
#include "tools/Companion.h"
#include "tools/Io.h"
#include "tools/RenderRequest.h"

#include <nlohmann/json.hpp>

#include <ostream>

namespace zarv::tools {

int pdfCommand(const std::filesystem::path& config, const std::filesystem::path& pdf,
               Streams& streams, const std::filesystem::path& renderer) {
    auto loaded = loadForCommand(config, streams);
    if (!loaded)
        return loaded.reason();
    const std::string shown = pdf == kStandardStream ? "standard output" : pdf.string();

    // Laying text out needs Qt, which zarv-cfg leaves to its helper so that the other commands
    // start without it.
    const Result<std::filesystem::path> program =
        renderer.empty() ? findCompanion(render::kProgram, runningFolder())
                         : Result<std::filesystem::path>(renderer);
    if (!program.ok()) {
        streams.err << "zarv-cfg: cannot write " << shown << ": " << program.reason() << '\n';
        return kExitTrouble;
    }
    const DocumentInfo info = quotationInfo(**loaded);
    nlohmann::json request{{render::kTitle, codepage::toUtf8(info.title)},
                           {render::kAuthor, codepage::toUtf8(info.author)},
                           {render::kLines, nlohmann::json::array()}};
    for (const std::string& line : (*loaded)->quotation())
        request[render::kLines].push_back(codepage::toUtf8(line));
    const LineRun totals = totalsInQuotation(**loaded);
    request[render::kKeep] = {totals.first, totals.count};

    const Result<std::string> document =
        runProgram(*program, {std::string(render::kQuotationPdf)}, request.dump(),
                   renderLimit((*loaded)->quotation().size()));
    const Done whole = document.ok() ? wholePdf(*document, "quotation") : Done();
    if (!document.ok() || !whole.ok()) {
        streams.err << "zarv-cfg: cannot write " << shown << ": "
                    << (document.ok() ? whole.reason() : document.reason()) << '\n';
        return kExitTrouble;
    }
    return writeOutput(pdf.string(), *document, streams, "a PDF");
}

void addPdfCommand(Tool& tool, std::filesystem::path renderer) {
    auto config = std::make_shared<std::string>();
    auto pdf = std::make_shared<std::string>();
    CLI::App& c = tool.addCommand(
        "pdf",
        "Write the quotation as the printer gets it (five lines per inch, lines too wide for the "
        "page continued on the next, a new page when the next line would pass the page) into a "
        "PDF file titled \"Quotation for CUSTOMER\" by the company.",
        [config, pdf, renderer](Streams& s) { return pdfCommand(*config, *pdf, s, renderer); });
    c.add_option("FILE.CFG", *config, kConfigHelp)->required();
    c.add_option("OUT.PDF", *pdf,
                 "PDF file to write (replaced if it exists), - for standard output")
        ->required();
}

} // namespace zarv::tools
