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

namespace zarv::tools {

int pdfCommand(const std::filesystem::path& config, const std::filesystem::path& pdf,
               Streams& streams, const std::filesystem::path& renderer, const TaxChoice& taxes) {
    auto loaded = loadForCommand(config, streams);
    if (!loaded)
        return loaded.reason();
    if (const auto shop = chargeTaxes(**loaded, taxes, streams); !shop.ok())
        return shop.reason();
    const auto lines = quotationOf(**loaded, config, streams);
    if (!lines)
        return lines.reason();
    const std::string shown = pdf == kStandardStream ? "standard output" : pdf.string();

    // Laying text out needs Qt, which zarv-cfg leaves to its helper so that the other commands
    // start without it.
    const Result<std::filesystem::path> program =
        renderer.empty() ? findCompanion(render::kProgram, runningFolder())
                         : Result<std::filesystem::path>(renderer);
    if (!program.ok()) {
        streams.err << "zarv-cfg: "
                    << said("cannot write %1: %2",
                            {shown, terminalText(program.reason(), streams.terminal)})
                    << '\n';
        return kExitTrouble;
    }
    const DocumentInfo info = quotationInfo(**loaded);
    render::Request request(nlohmann::json{{render::kTitle, codepage::toUtf8(info.title)},
                                           {render::kAuthor, codepage::toUtf8(info.author)},
                                           {render::kCustomer, codepage::toUtf8(info.customer)},
                                           {render::kLines, nlohmann::json::array()}});
    for (const std::string& line : *lines)
        (*request)[render::kLines].push_back(codepage::toUtf8(line));
    (*request)[render::kKeep] = nlohmann::json::array();
    for (const LineRun& run : keptInQuotation(**loaded))
        (*request)[render::kKeep].push_back({run.first, run.count});

    const Result<std::string> document = runProgram(*program, {std::string(render::kQuotationPdf)},
                                                    request->dump(), renderLimit(lines->size()));
    const Done whole = document.ok() ? wholePdf(*document, "quotation") : Done();
    if (!document.ok() || !whole.ok()) {
        streams.err << "zarv-cfg: "
                    << said("cannot write %1: %2",
                            {shown, terminalText(document.ok() ? whole.reason() : document.reason(),
                                                 streams.terminal)})
                    << '\n';
        return kExitTrouble;
    }
    return writeOutput(pdf.string(), *document, streams, "a PDF");
}

void addPdfCommand(Tool& tool, std::filesystem::path renderer) {
    auto config = std::make_shared<std::string>();
    auto pdf = std::make_shared<std::string>();
    auto taxes = std::make_shared<TaxChoice>();
    CLI::App& c = tool.addCommand(
        "pdf",
        "Write the quotation as the printer gets it (five lines per inch, lines too wide for the "
        "page continued on the next, no part's block split across pages, the last part kept with "
        "the totals, the customer and \"Page n of m\" at the foot of every page) into a PDF file "
        "titled \"Quotation for CUSTOMER\" by the company.",
        [config, pdf, renderer, taxes](Streams& s) {
            return pdfCommand(*config, *pdf, s, renderer, *taxes);
        });
    c.add_option("FILE.CFG", *config, kConfigHelp)->required();
    c.add_option("OUT.PDF", *pdf,
                 "PDF file to write (replaced if it exists), - for standard output")
        ->required();
    addTaxOptions(c, *taxes);
}

} // namespace zarv::tools
