// Saving, loading and quoting grow linearly with the number of other upgrades.

#include "model/Computer.h"
#include "persist/ConfigFile.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

namespace {

using zarv::Computer;

// A configuration with every single component and `parts` other upgrades;
// each part has its own name and one of a few makers, so both new texts and
// back-references are written.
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

void BM_Save(benchmark::State& state) {
    const auto record = configuration(state.range(0));
    for (auto _ : state) {
        auto encoded = zarv::encodeConfiguration(*record);
        if (!encoded) {
            state.SkipWithError("encoding failed");
            break;
        }
        benchmark::DoNotOptimize(encoded->data());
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
    const auto encoded = zarv::encodeConfiguration(*configuration(state.range(0)));
    if (!encoded) {
        state.SkipWithError("encoding failed");
        return;
    }
    for (auto _ : state) {
        auto decoded = zarv::decodeConfiguration(*encoded);
        if (!decoded) {
            state.SkipWithError("decoding failed");
            break;
        }
        benchmark::DoNotOptimize(decoded->get());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * encoded->size()));
    state.SetComplexityN(state.range(0));
}

void BM_Quotation(benchmark::State& state) {
    const auto record = configuration(state.range(0));
    for (auto _ : state) {
        zarv::ReportLines header = record->reportHeader();
        zarv::ReportLines body = record->reportBody();
        benchmark::DoNotOptimize(body.data());
    }
    state.SetComplexityN(state.range(0));
}

} // namespace

BENCHMARK(BM_Save)->Arg(10)->Arg(1000)->Arg(30000)->Complexity(benchmark::oN);
BENCHMARK(BM_SaveToFile)->Arg(10)->Arg(1000)->Arg(30000)->Complexity(benchmark::oN);
BENCHMARK(BM_Load)->Arg(10)->Arg(1000)->Arg(30000)->Complexity(benchmark::oN);
BENCHMARK(BM_Quotation)->Arg(10)->Arg(1000)->Arg(30000)->Complexity(benchmark::oN);
