// Saving and loading, each beside a peer that shows what it should cost: cereal's portable
// binary archive of the same object graph, a memcpy of the same bytes, the allocations of the
// same objects and texts with no parsing, and a bare write-fsync-rename of the same file. Each
// runs on two graphs: texts that repeat, as the format stores in five bytes, and texts that are
// all distinct. scripts/bench prints the ratios.

#include "CerealPeer.h"
#include "CountingHeap.h"
#include "Graphs.h"
#include "model/Computer.h"
#include "persist/ClassRegistry.h"
#include "persist/ConfigFile.h"
#include "persist/FieldVisitor.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <string_view>
#include <unistd.h>

namespace {

using zarv::Computer;
using zarv::bench::Texts;

// The record is built once before the loop, so only the encoding and the release of its bytes are
// timed.
void save(benchmark::State& state, Texts texts) {
    const auto record = zarv::bench::configuration(state.range(0), texts);
    for (auto _ : state) {
        auto bytes = zarv::encodeConfiguration(*record);
        if (!bytes) {
            state.SkipWithError("encoding failed");
            break;
        }
        benchmark::DoNotOptimize(bytes->data());
    }
    // Gives the number of parts as N for the linear fit that sizes asks for.
    state.SetComplexityN(state.range(0));
}

// The conversion to cereal's structures is done before the loop and is not part of the measured
// time.
void cerealSave(benchmark::State& state, Texts texts) {
    const auto record = zarv::bench::cerealCopy(*zarv::bench::configuration(state.range(0), texts));
    for (auto _ : state) {
        std::string bytes = zarv::bench::cerealSave(record);
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetComplexityN(state.range(0));
}

// The most heap one call of `work` holds at once, outside the timing.
template <class Work> std::size_t peakHeap(Work work) {
    const zarv::test::HeapPeak heap;
    work();
    return heap.bytes();
}

// Decodes the same bytes in each iteration; the decoded record is freed inside the iteration, so
// its destruction is timed too.
void load(benchmark::State& state, Texts texts) {
    const auto bytes = zarv::bench::encoded(state.range(0), texts);
    for (auto _ : state) {
        auto decoded = zarv::decodeConfiguration(bytes);
        if (!decoded) {
            state.SkipWithError("decoding failed");
            break;
        }
        benchmark::DoNotOptimize(decoded->get());
    }
    // A separate decode after the loop, so that counting the heap does not slow the timed runs.
    // The peak is what matters: the record is already freed when the lambda returns.
    const std::size_t peak = peakHeap([&] {
        auto decoded = zarv::decodeConfiguration(bytes);
        benchmark::DoNotOptimize(decoded.ok());
    });
    state.counters["file_bytes"] = static_cast<double>(bytes.size());
    state.counters["peak_heap"] = static_cast<double>(peak);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
    state.SetComplexityN(state.range(0));
}

// The archive is made once, and each iteration builds and frees a whole record from it.
void cerealLoad(benchmark::State& state, Texts texts) {
    const std::string bytes = zarv::bench::cerealSave(
        zarv::bench::cerealCopy(*zarv::bench::configuration(state.range(0), texts)));
    for (auto _ : state) {
        auto record = zarv::bench::cerealLoad(bytes);
        benchmark::DoNotOptimize(record.otherUpgrades.data());
    }
    state.SetComplexityN(state.range(0));
}

void copyBytes(benchmark::State& state, Texts texts) {
    const auto bytes = zarv::bench::encoded(state.range(0), texts);
    for (auto _ : state) {
        // Leaves the array uninitialized. Zeroing it first would add a second pass over the memory
        // to what should cost one allocation and one copy.
        auto copy = std::make_unique_for_overwrite<std::uint8_t[]>(bytes.size());
        std::memcpy(copy.get(), bytes.data(), bytes.size());
        benchmark::DoNotOptimize(copy.get());
        // Makes the compiler treat the copied bytes as observed, so it cannot drop the memcpy.
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
    state.SetComplexityN(state.range(0));
}

// The values of a loaded configuration in the order its field list visits them, so that the
// same objects and texts can be made again with nothing to parse.
struct Script {
    // Stands in places for a null pointer. Filler must test for it before it uses a place as an
    // index into the class registry.
    static constexpr std::size_t kNone = zarv::kStoredClassCount;
    // These are views into the strings of the loaded record, not copies, so that record must
    // outlive the script and keep its texts unchanged.
    std::vector<std::string_view> texts;
    std::vector<double> reals;
    std::vector<std::int16_t> integers;
    // One list per kind of value, with nothing to tell which field an entry belongs to. Only the
    // visiting order links them, so Recorder and Filler must append to and read from the same list
    // for each kind of field.
    std::vector<std::size_t> places;
    std::vector<std::size_t> counts;
};

// Walks a loaded record depth first and appends each value to the script. Field names are ignored.
// Whatever is recorded here must be consumed by the method of the same name in Filler, or all
// later values of that kind shift.
class Recorder {
public:
    explicit Recorder(Script& script) : s_(script) {}
    void text(const char*, const std::string& value) { s_.texts.push_back(value); }
    void real(const char*, double value) { s_.reals.push_back(value); }
    void count(const char*, std::int16_t value) { s_.integers.push_back(value); }
    void flag(const char*, std::int16_t value) { s_.integers.push_back(value); }
    void modifiedFlag(const char*, std::int16_t value) { s_.integers.push_back(value); }
    // Derived values are skipped here and in Filler, so the two stay in step.
    void derived(const char*, double) {}
    template <class T> void object(const char*, const std::unique_ptr<T>& value) {
        any(value.get());
    }
    void textObject(const char*, const std::unique_ptr<zarv::Object>& value) { any(value.get()); }
    template <class T>
    void collection(const char*, const std::vector<std::unique_ptr<T>>& elements) {
        // The size goes in before the elements, because Filler needs it before it can make the
        // first one, and an element may hold collections whose sizes follow in the same list.
        s_.counts.push_back(elements.size());
        for (const auto& element : elements)
            any(element.get());
    }

private:
    // Records which class an object has, then its contents. A null pointer leaves only kNone, with
    // no values after it.
    void any(const zarv::Object* object) {
        if (!object) {
            s_.places.push_back(Script::kNone);
            return;
        }
        const std::size_t place = zarv::storedPlace(*object);
        s_.places.push_back(place);
        // Calls back into one of the stored methods below, which may lead to further objects and
        // so back to this function.
        zarv::visitStored(*object, place, *this);
    }

public:
    void storedText(const std::string& text) { s_.texts.push_back(text); }
    // Goes through collection so that the number of elements is recorded as for any other list.
    void storedElements(const std::vector<std::unique_ptr<zarv::Object>>& elements) {
        collection("elements", elements);
    }
    template <class T> void storedRecord(const T& component) {
        zarv::visitFields(component, *this);
    }

private:
    Script& s_;
};

// Makes each object through the class registry, as the reader does, and fills its fields from
// the script.
class Filler {
public:
    // Reads the script from its beginning. A Filler serves one record: its positions only move
    // forward and are not checked against the ends of the lists, so a second record needs a new
    // one.
    explicit Filler(const Script& script) : s_(script) {}
    // Copies the characters into the field's own string, so that the allocation a long text needs
    // is part of the floor.
    void text(const char*, std::string& value) { value.assign(s_.texts[text_++]); }
    void real(const char*, double& value) { value = s_.reals[real_++]; }
    void count(const char*, std::int16_t& value) { value = s_.integers[integer_++]; }
    void flag(const char*, std::int16_t& value) { value = s_.integers[integer_++]; }
    void modifiedFlag(const char*, std::int16_t& value) { value = s_.integers[integer_++]; }
    void derived(const char*, double) {}
    template <class T> void object(const char*, std::unique_ptr<T>& value) {
        // The cast is unchecked. It holds because the place was recorded from this same field of
        // the loaded record, so the object made has a class that fits. A null result passes
        // through as a null pointer.
        value.reset(static_cast<T*>(any().release()));
    }
    void textObject(const char*, std::unique_ptr<zarv::Object>& value) { value = any(); }
    template <class T> void collection(const char*, std::vector<std::unique_ptr<T>>& elements) {
        // Taken before any element is made, since nested collections advance the same position.
        const std::size_t n = s_.counts[count_++];
        elements.reserve(n);
        for (std::size_t i = 0; i < n; ++i)
            elements.emplace_back(static_cast<T*>(any().release()));
    }

private:
    // The counterpart of Recorder's any: takes the next place, makes an empty object of that
    // class, and fills it before returning it. Nested objects take the places that follow, in the
    // order in which they were recorded.
    std::unique_ptr<zarv::Object> any() {
        const std::size_t place = s_.places[place_++];
        if (place == Script::kNone)
            return nullptr;
        const zarv::ClassInfo& info = zarv::classRegistry()[place];
        auto made = info.make();
        zarv::visitStored(*made, place, *this);
        return made;
    }

public:
    void storedText(std::string& text) { text.assign(s_.texts[text_++]); }
    void storedElements(std::vector<std::unique_ptr<zarv::Object>>& elements) {
        collection("elements", elements);
    }
    template <class T> void storedRecord(T& component) { component.fields(*this); }

private:
    const Script& s_;
    // The next unread entry of each list in the script.
    std::size_t text_ = 0, real_ = 0, integer_ = 0, place_ = 0, count_ = 0;
};

// The load's floor: the same objects and texts made and freed, with no bytes parsed.
void allocFloor(benchmark::State& state, Texts texts) {
    const auto bytes = zarv::bench::encoded(state.range(0), texts);
    // Must stay alive until the end of the function, as the script's texts point into it.
    const auto loaded = zarv::decodeConfiguration(bytes);
    if (!loaded) {
        state.SkipWithError("decoding failed");
        return;
    }
    Script script;
    Recorder recorder(script);
    // The walk is done once, outside the timing; the loop only replays it.
    zarv::visitFields(**loaded, recorder);
    for (auto _ : state) {
        auto record = std::make_unique<Computer>();
        // A new Filler in each iteration starts again at the first value. The record is freed at
        // the end of the iteration, so the floor includes the destruction.
        Filler filler(script);
        record->fields(filler);
        benchmark::DoNotOptimize(record.get());
    }
    // The same counter as in load, so that the decoder's peak can be set against what the objects
    // alone need.
    state.counters["peak_heap"] = static_cast<double>(peakHeap([&] {
        auto record = std::make_unique<Computer>();
        Filler filler(script);
        record->fields(filler);
        benchmark::DoNotOptimize(record.get());
    }));
    state.SetComplexityN(state.range(0));
}

// The process id keeps concurrent runs apart, and the word keeps the cases of one run apart.
std::filesystem::path scratchFile(const char* what) {
    return std::filesystem::temp_directory_path() /
           ("zarv-bench-" + std::to_string(::getpid()) + "-" + what + ".CFG");
}

// Each iteration saves to the same path, so from the second one on an existing file is replaced.
void BM_SaveToFile(benchmark::State& state) {
    auto record = zarv::bench::configuration(state.range(0));
    const auto path = scratchFile("save");
    for (auto _ : state) {
        if (!zarv::saveToFile(*record, path).ok())
            state.SkipWithError("save failed");
    }
    std::filesystem::remove(path);
    state.SetComplexityN(state.range(0));
}

// What a save cannot do without: the same bytes written to a temporary, flushed, and renamed
// over the file. The save encodes them as well, and makes the rename itself durable.
void BM_BareWriteFsyncRename(benchmark::State& state) {
    const auto bytes = zarv::bench::encoded(state.range(0));
    const auto path = scratchFile("bare");
    // In the same directory as the target, because rename works only within one file system.
    const std::string temporary = path.string() + ".tmp";
    for (auto _ : state) {
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        // Stops at the first failure: no write without a descriptor and no fsync after an
        // incomplete write. A short write counts as a failure.
        const bool written =
            fd >= 0 &&
            ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) &&
            ::fsync(fd) == 0;
        // close runs for each opened descriptor, even when writing failed, so none leaks. The
        // rename comes last and only after a complete, flushed and closed file.
        if (fd < 0 || ::close(fd) != 0 || !written ||
            ::rename(temporary.c_str(), path.c_str()) != 0)
            state.SkipWithError("write failed");
    }
    std::filesystem::remove(path);
    state.SetComplexityN(state.range(0));
}

// The load the program does: the file read through the reader's window as it is decoded; with
// the most heap it holds.
void readFile(benchmark::State& state, Texts texts) {
    // Needed only for its size, which the counters use as the file's size.
    const auto bytes = zarv::bench::encoded(state.range(0), texts);
    const auto path = scratchFile("read");
    if (!zarv::saveToFile(*zarv::bench::configuration(state.range(0), texts), path).ok()) {
        state.SkipWithError("save failed");
        return;
    }
    for (auto _ : state) {
        auto read = zarv::readConfigFile(path);
        if (!read) {
            state.SkipWithError("reading failed");
            break;
        }
        benchmark::DoNotOptimize(read->get());
    }
    const std::size_t peak = peakHeap([&] {
        auto read = zarv::readConfigFile(path);
        benchmark::DoNotOptimize(read.ok());
    });
    // Comes after the heap measurement, which reads the file once more.
    std::filesystem::remove(path);
    state.counters["file_bytes"] = static_cast<double>(bytes.size());
    state.counters["peak_heap"] = static_cast<double>(peak);
    // A peak of 50,000 bytes for a file of 200,000 gives 0.25; a value below 1 means that less
    // than the file's size was held at once.
    state.counters["peak_per_file_byte"] =
        static_cast<double>(peak) / static_cast<double>(bytes.size());
    state.SetComplexityN(state.range(0));
}

// ON_BOTH_GRAPHS(Save, save) defines BM_Save for repeated texts and BM_SaveDistinct for distinct
// ones. Each name registered below with the Distinct suffix comes from here.
#define ON_BOTH_GRAPHS(Case, run)                                                                  \
    void BM_##Case(benchmark::State& state) {                                                      \
        run(state, Texts::Repeated);                                                               \
    }                                                                                              \
    void BM_##Case##Distinct(benchmark::State& state) {                                            \
        run(state, Texts::Distinct);                                                               \
    }

ON_BOTH_GRAPHS(Save, save)
ON_BOTH_GRAPHS(CerealSave, cerealSave)
ON_BOTH_GRAPHS(Load, load)
ON_BOTH_GRAPHS(CerealLoad, cerealLoad)
ON_BOTH_GRAPHS(AllocFloor, allocFloor)
ON_BOTH_GRAPHS(CopyBytes, copyBytes)
ON_BOTH_GRAPHS(ReadConfigFile, readFile)

// Every case at the three sizes the goals are stated for.
void sizes(benchmark::internal::Benchmark* b) {
    // The linear fit uses the N that each case reports with SetComplexityN.
    b->Arg(10)->Arg(1000)->Arg(30000)->Complexity(benchmark::oN);
}

// Files only at the sizes whose ratios are read.
void fileSizes(benchmark::internal::Benchmark* b) {
    b->Arg(1000)->Arg(30000);
}

} // namespace

BENCHMARK(BM_Save)->Apply(sizes);
BENCHMARK(BM_SaveDistinct)->Apply(sizes);
BENCHMARK(BM_CerealSave)->Apply(sizes);
BENCHMARK(BM_CerealSaveDistinct)->Apply(sizes);
BENCHMARK(BM_Load)->Apply(sizes);
BENCHMARK(BM_LoadDistinct)->Apply(sizes);
BENCHMARK(BM_CerealLoad)->Apply(sizes);
BENCHMARK(BM_CerealLoadDistinct)->Apply(sizes);
BENCHMARK(BM_AllocFloor)->Apply(sizes);
BENCHMARK(BM_AllocFloorDistinct)->Apply(sizes);
BENCHMARK(BM_CopyBytes)->Apply(sizes);
BENCHMARK(BM_CopyBytesDistinct)->Apply(sizes);
BENCHMARK(BM_SaveToFile)->Apply(fileSizes);
BENCHMARK(BM_BareWriteFsyncRename)->Apply(fileSizes);
BENCHMARK(BM_ReadConfigFile)->Apply(fileSizes);
BENCHMARK(BM_ReadConfigFileDistinct)->Apply(fileSizes);
