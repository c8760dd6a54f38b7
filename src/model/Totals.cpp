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
