// Saving, loading and quoting, each beside a peer that shows what it should cost: cereal's
// portable binary archive of the same object graph, a memcpy of the same bytes, bare snprintf
// of the same lines. scripts/bench prints the ratios.

#include "CerealPeer.h"
#include "CountingHeap.h"
#include "model/Computer.h"
#include "persist/ConfigFile.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <unistd.h>

namespace {

using zarv::Computer;

// A configuration with the heading texts and `parts` other upgrades; each part has its own name
// and one of a few makers, so both new texts and back-references are written.
std::unique_ptr<Computer> configuration(std::int64_t parts) {
    auto record = std::make_unique<Computer>();
    record->initialize();
    for (std::int64_t i = 0; i < parts; ++i) {
        auto part = std::make_unique<zarv::Modem>();
        part->initialize();
        part->setName("Upgrade part number " + std::to_string(i));
        part->setManufacturer("Maker " + std::to_string(i % 7));
        part->setQuantity(static_cast<std::int16_t>(1 + i % 5));
        part->setUnitPrice(9.95 + static_cast<double>(i % 100));
        record->appendOtherUpgrade(std::move(part));
    }
    return record;
}

std::vector<std::uint8_t> encoded(std::int64_t parts) {
    auto bytes = zarv::encodeConfiguration(*configuration(parts));
    if (!bytes)
        throw std::runtime_error(bytes.reason());
    return std::move(*bytes);
}

void BM_Save(benchmark::State& state) {
    const auto record = configuration(state.range(0));
    for (auto _ : state) {
        auto bytes = zarv::encodeConfiguration(*record);
        if (!bytes) {
            state.SkipWithError("encoding failed");
            break;
        }
        benchmark::DoNotOptimize(bytes->data());
    }
    state.SetComplexityN(state.range(0));
}

void BM_CerealSave(benchmark::State& state) {
    const auto record = zarv::bench::cerealCopy(*configuration(state.range(0)));
    for (auto _ : state) {
        std::string bytes = zarv::bench::cerealSave(record);
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetComplexityN(state.range(0));
}

void BM_SaveToFile(benchmark::State& state) {
    auto record = configuration(state.range(0));
    const auto path = std::filesystem::temp_directory_path() /
                      ("zarv-bench-" + std::to_string(::getpid()) + ".CFG");
    for (auto _ : state) {
        if (!zarv::saveToFile(*record, path).ok())
            state.SkipWithError("save failed");
    }
    std::filesystem::remove(path);
    state.SetComplexityN(state.range(0));
}

void BM_Load(benchmark::State& state) {
    const auto bytes = encoded(state.range(0));
    for (auto _ : state) {
        auto decoded = zarv::decodeConfiguration(bytes);
        if (!decoded) {
            state.SkipWithError("decoding failed");
            break;
        }
        benchmark::DoNotOptimize(decoded->get());
    }
    // Once more, outside the timing, for the most heap the load holds at once.
    std::size_t peak = 0;
    {
        const zarv::test::HeapPeak heap;
        auto decoded = zarv::decodeConfiguration(bytes);
        benchmark::DoNotOptimize(decoded.ok());
        peak = heap.bytes();
    }
    state.counters["file_bytes"] = static_cast<double>(bytes.size());
    state.counters["peak_heap"] = static_cast<double>(peak);
    state.counters["peak_per_file_byte"] =
        static_cast<double>(peak) / static_cast<double>(bytes.size());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
    state.SetComplexityN(state.range(0));
}

void BM_CerealLoad(benchmark::State& state) {
    const std::string bytes =
        zarv::bench::cerealSave(zarv::bench::cerealCopy(*configuration(state.range(0))));
    for (auto _ : state) {
        auto record = zarv::bench::cerealLoad(bytes);
        benchmark::DoNotOptimize(record.otherUpgrades.data());
    }
    state.SetComplexityN(state.range(0));
}

void BM_CopyBytes(benchmark::State& state) {
    const auto bytes = encoded(state.range(0));
    for (auto _ : state) {
        auto copy = std::make_unique_for_overwrite<std::uint8_t[]>(bytes.size());
        std::memcpy(copy.get(), bytes.data(), bytes.size());
        benchmark::DoNotOptimize(copy.get());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
    state.SetComplexityN(state.range(0));
}

void BM_Quotation(benchmark::State& state) {
    const auto record = configuration(state.range(0));
    for (auto _ : state) {
        zarv::ReportLines header = record->reportHeader();
        zarv::ReportLines body = record->reportBody().value();
        benchmark::DoNotOptimize(header.data());
        benchmark::DoNotOptimize(body.data());
    }
    state.SetComplexityN(state.range(0));
}

// The bench's quotation laid out by hand with snprintf, line by line, into one string.
class SnprintfQuotation {
public:
    std::string text;

    explicit SnprintfQuotation(std::size_t lines) { text.reserve(lines * 60); }

    template <class... A> void line(const char* format, A... args) {
        char buffer[512];
        const int n = std::snprintf(buffer, sizeof buffer, format, args...);
        text.append(buffer, static_cast<std::size_t>(n));
        text += '\n';
    }
    void plain(const std::string& line) {
        text += line;
        text += '\n';
    }
};

std::string snprintfQuotation(const Computer& record) {
    const std::string stars(80, '*');
    SnprintfQuotation q(record.otherUpgrades().size() * 5 + 20);
    q.plain(stars);
    q.line("*     Company Name: %-58.58s *", record.companyName().c_str());
    q.line("*  Telephone & Fax: %-58.58s *", record.telephoneFax().c_str());
    q.line("*             Date: %-58.58s *", record.date().c_str());
    q.plain(stars);
    q.plain("");
    zarv::Cents sub = 0;
    for (const auto& part : record.otherUpgrades()) {
        const auto& modem = static_cast<const zarv::Modem&>(*part);
        const zarv::Cents amount = modem.amount().value();
        sub += amount;
        q.line(" Component Name: %-47.60s Price: $%7.2f", modem.name().c_str(),
               static_cast<double>(amount) / 100.0);
        q.line("   Manufacturer: %-46.45s", modem.manufacturer().c_str());
        q.line("       Quantity: %-4d", modem.quantity());
        q.line("          Speed: %-29.45s Internal: %-5s", modem.speed().c_str(),
               modem.internal() != 0 ? "TRUE" : "FALSE");
        q.plain("");
    }
    const zarv::Cents gst = zarv::percentOf(sub, 7);
    const zarv::Cents pst = zarv::percentOf(sub, 8);
    q.plain(std::string(19, ' ') + std::string(61, '-'));
    q.line("%71s %8.2f", "Sub Total: $", static_cast<double>(sub) / 100.0);
    q.line("%71s %8.2f", "G.S.T.: $", static_cast<double>(gst) / 100.0);
    q.line("%71s %8.2f", "P.S.T.: $", static_cast<double>(pst) / 100.0);
    q.line("%71s %8.2f", "Total: $", static_cast<double>(sub + gst + pst) / 100.0);
    q.plain("");
    q.plain("Display format can be tailored to dealer specification.");
    return std::move(q.text);
}

void BM_QuotationSnprintf(benchmark::State& state) {
    const auto record = configuration(state.range(0));
    std::string expected;
    const zarv::ReportLines lines = record->quotation().value();
    for (const std::string& line : lines)
        expected += line + '\n';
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

// Every case at the three sizes the goals are stated for.
void sizes(benchmark::internal::Benchmark* b) {
    b->Arg(10)->Arg(1000)->Arg(30000)->Complexity(benchmark::oN);
}

} // namespace

BENCHMARK(BM_Save)->Apply(sizes);
BENCHMARK(BM_CerealSave)->Apply(sizes);
BENCHMARK(BM_SaveToFile)->Apply(sizes);
BENCHMARK(BM_Load)->Apply(sizes);
BENCHMARK(BM_CerealLoad)->Apply(sizes);
BENCHMARK(BM_CopyBytes)->Apply(sizes);
BENCHMARK(BM_Quotation)->Apply(sizes);
BENCHMARK(BM_QuotationSnprintf)->Apply(sizes);
