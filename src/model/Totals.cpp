#include "model/Totals.h"

#include "model/Computer.h"

namespace zarv {
namespace {

// A body that reports anything ends with the totals block, an empty line and the closing note;
// the block starts with the rule and holds as many lines as the scheme has taxes.
constexpr std::size_t linesAfterTotals = 2;

bool isRule(const std::string& line) {
    return line.size() == 80 && line.find_first_not_of(' ') == 19 &&
           line.find_first_not_of('-', 19) == std::string::npos;
}

} // namespace

LineRun totalsBlock(const ReportLines& body) {
    if (body.size() <= linesAfterTotals)
        return {};
    const std::size_t end = body.size() - linesAfterTotals;
    for (std::size_t at = end; at-- > 0;)
        if (isRule(body[at]))
            return {at, end - at};
    return {};
}

KeptRuns keptInBody(const Computer& record) {
    KeptRuns runs;
    std::size_t next = 0;
    record.forEachPart([&](const Component& part) {
        ReportLines block;
        part.reportOn(block);
        if (block.empty())
            return;
        runs.push_back({next, block.size()});
        next += block.size();
    });
    if (runs.empty())
        return runs;
    // The rule, the subtotal, a line a tax and the total.
    const std::size_t totalsLines = 3 + taxesInForce(record.taxScheme(), record.taxDay()).size();
    // The closing note goes with them too, so that no page holds it alone.
    const LineRun last = runs.back();
    runs.back() = {last.first, last.count + totalsLines + linesAfterTotals};
    runs.push_back(last);
    runs.push_back({next, totalsLines + linesAfterTotals});
    runs.push_back({next, totalsLines});
    return runs;
}

KeptRuns keptInQuotation(const Computer& record) {
    KeptRuns runs = keptInBody(record);
    const std::size_t header = record.reportHeader().size();
    for (LineRun& run : runs)
        run.first += header;
    return runs;
}

LineRun totalsInQuotation(const Computer& record) {
    const Result<ReportLines> body = record.reportBody();
    if (!body)
        return {};
    LineRun totals = totalsBlock(*body);
    if (totals.count > 0)
        totals.first += record.reportHeader().size();
    return totals;
}

} // namespace zarv
