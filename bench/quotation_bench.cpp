// The quotation beside the same lines laid out by hand with snprintf, money printed from its
// integer cents as the quotation does. scripts/bench prints the ratio.

#include "Graphs.h"
#include "model/Computer.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

using zarv::Computer;

// Collects the finished text in one string, each line ended by a newline.
class SnprintfQuotation {
public:
    std::string text;

    // Reserves about 60 bytes a line up front, so that the string seldom has to grow while lines
    // are added.
    explicit SnprintfQuotation(std::size_t lines) { text.reserve(lines * 60); }

    template <class... A> void line(const char* format, A... args) {
        char buffer[512];
        // snprintf returns the full length even if it had to cut the text, so a line must stay
        // under 512 characters for n to count what the buffer holds. Precisions such as .60 keep
        // the part texts within that.
        const int n = std::snprintf(buffer, sizeof buffer, format, args...);
        text.append(buffer, static_cast<std::size_t>(n));
        text += '\n';
    }
    // For text that is not a format string; a percent sign in it is kept as it is.
    void plain(const std::string& line) {
        text += line;
        text += '\n';
    }
};

// Dollars and cents of an amount in cents, "-" in front of a negative one.
struct Money {
    // Callers pass this array straight from a temporary Money, which lives until the end of the
    // full expression and so through the whole line call.
    char text[32];
    explicit Money(zarv::Cents cents) {
        const bool negative = cents < 0;
        // Negates in unsigned arithmetic, where even the lowest value has a defined magnitude.
        // -1234 gives 1234 and prints as -12.34; 5 prints as 0.05.
        const auto magnitude = negative ? 0 - static_cast<unsigned long long>(cents)
                                        : static_cast<unsigned long long>(cents);
        std::snprintf(text, sizeof text, "%s%llu.%02llu", negative ? "-" : "", magnitude / 100,
                      magnitude % 100);
    }
};

// Must match the program's quotation character for character, as quotationCentsSnprintf compares
// the two. A change to the quotation's layout has to be made here too.
std::string snprintfQuotation(const Computer& record) {
    const std::string stars(80, '*');
    // Each part takes five lines, its blank one included; 20 more are allowed for the heading and
    // the totals.
    SnprintfQuotation q(record.otherUpgrades().size() * 5 + 20);
    q.plain(stars);
    // Pads and cuts the value to 58 characters. With 20 in front and 2 behind, the line is as wide
    // as the 80 stars.
    q.line("*     Company Name: %-58.58s *", record.companyName().c_str());
    q.line("*  Telephone & Fax: %-58.58s *", record.telephoneFax().c_str());
    q.line("*             Date: %-58.58s *", record.date().c_str());
    q.plain(stars);
    q.plain("");
    for (const auto& part : record.otherUpgrades()) {
        // Unchecked, and valid because configuration adds nothing but modems.
        const auto& modem = static_cast<const zarv::Modem&>(*part);
        // The width pads to 47 but the precision cuts only at 60, so a distinct name of 64
        // characters shows 60 and pushes the price 13 columns to the right.
        q.line(" Component Name: %-47.60s Price: $%7s", modem.name().c_str(),
               Money(modem.amount().value()).text);
        q.line("   Manufacturer: %-46.45s", modem.manufacturer().c_str());
        q.line("       Quantity: %-4d", modem.quantity());
        q.line("          Speed: %-29.45s Internal: %-5s", modem.speed().c_str(),
               modem.internal() != 0 ? "TRUE" : "FALSE");
        q.plain("");
    }
    q.plain(std::string(19, ' ') + std::string(61, '-'));
    // The label ends in column 71; a space and 8 columns of amount make 80.
    q.line("%71s %8s", "Sub Total: $", Money(record.subtotalCents().value()).text);
    const std::vector<zarv::TaxLine> taxes = record.taxLines().value();
    for (const zarv::TaxLine& tax : taxes)
        q.line("%71s %8s", (tax.tax.name + ": $").c_str(), Money(tax.cents).text);
    q.line("%71s %8s", "Total: $", Money(record.totalCents().value()).text);
    q.plain("");
    q.plain("Display format can be tailored to dealer specification.");
    // A member of a local object is not moved implicitly on return, so without the move the whole
    // text would be copied.
    return std::move(q.text);
}

// Times the heading and the body, which together form the quotation, as lists of lines.
void quotation(benchmark::State& state, zarv::bench::Texts texts) {
    const auto record = zarv::bench::configuration(state.range(0), texts);
    for (auto _ : state) {
        zarv::ReportLines header = record->reportHeader();
        zarv::ReportLines body = record->reportBody().value();
        benchmark::DoNotOptimize(header.data());
        benchmark::DoNotOptimize(body.data());
    }
    state.SetComplexityN(state.range(0));
}

void quotationCentsSnprintf(benchmark::State& state, zarv::bench::Texts texts) {
    const auto record = zarv::bench::configuration(state.range(0), texts);
    std::string expected;
    const zarv::ReportLines lines = record->quotation().value();
    for (const std::string& line : lines)
        expected += line + '\n';
    // Checked once before the timing, so that the ratio compares two ways of making the same text.
    // Any difference ends the case without a result.
    if (snprintfQuotation(*record) != expected) {
        state.SkipWithError("the snprintf lines differ from the quotation");
        return;
    }
    for (auto _ : state) {
        std::string text = snprintfQuotation(*record);
        benchmark::DoNotOptimize(text.data());
    }
    state.SetComplexityN(state.range(0));
}

// BENCHMARK takes a function of the state alone, so each kind of texts gets its own wrapper.
void BM_Quotation(benchmark::State& state) {
    quotation(state, zarv::bench::Texts::Repeated);
}
void BM_QuotationDistinct(benchmark::State& state) {
    quotation(state, zarv::bench::Texts::Distinct);
}
void BM_QuotationCentsSnprintf(benchmark::State& state) {
    quotationCentsSnprintf(state, zarv::bench::Texts::Repeated);
}
void BM_QuotationCentsSnprintfDistinct(benchmark::State& state) {
    quotationCentsSnprintf(state, zarv::bench::Texts::Distinct);
}

void sizes(benchmark::internal::Benchmark* b) {
    b->Arg(10)->Arg(1000)->Arg(30000)->Complexity(benchmark::oN);
}

} // namespace

BENCHMARK(BM_Quotation)->Apply(sizes);
BENCHMARK(BM_QuotationDistinct)->Apply(sizes);
BENCHMARK(BM_QuotationCentsSnprintf)->Apply(sizes);
BENCHMARK(BM_QuotationCentsSnprintfDistinct)->Apply(sizes);
