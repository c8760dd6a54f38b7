#pragma once

#include <cstddef>

// The heap the benchmark binary's operator new uses, counted while a HeapPeak is alive.
namespace zarv::bench {

/// Measures the highest net growth of the heap over its lifetime; one at a time.
class HeapPeak {
public:
    HeapPeak();
    ~HeapPeak();
    HeapPeak(const HeapPeak&) = delete;
    HeapPeak& operator=(const HeapPeak&) = delete;

    /// The most bytes held at once beyond those held when it was made.
    [[nodiscard]] std::size_t bytes() const;
};

} // namespace zarv::bench
