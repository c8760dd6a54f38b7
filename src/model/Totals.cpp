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

LineRun totalsInQuotation(const Computer& record) {
    LineRun totals = totalsBlock(record.reportBody());
    if (totals.count > 0)
        totals.first += record.reportHeader().size();
    return totals;
}

} // namespace zarv
