#include "model/Totals.h"

#include "model/Computer.h"

namespace zarv {
namespace {

// A body that reports anything ends with the totals block, an empty line and the closing note.
constexpr std::size_t totalsLines = 5;
constexpr std::size_t linesAfterTotals = 2;

} // namespace

LineRun totalsBlock(const ReportLines& body) {
    if (body.size() < totalsLines + linesAfterTotals)
        return {};
    return {body.size() - linesAfterTotals - totalsLines, totalsLines};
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
