#pragma once

// The test program's operator new, counted and made to fail on demand, so that tests can show
// what loading a file costs in memory and that a failed allocation is no abort.

#include <cstddef>

namespace zarv::test {

/// The most bytes held at once, beyond those held when it was made, over its lifetime.
class HeapPeak {
public:
    HeapPeak();
    ~HeapPeak();
    HeapPeak(const HeapPeak&) = delete;
    HeapPeak& operator=(const HeapPeak&) = delete;

    [[nodiscard]] std::size_t bytes() const;
};

/// Over its lifetime, the `n`th allocation from its start (1 for the next) throws
/// std::bad_alloc, once; the others succeed.
class FailingAllocation {
public:
    explicit FailingAllocation(std::size_t n);
    ~FailingAllocation();
    FailingAllocation(const FailingAllocation&) = delete;
    FailingAllocation& operator=(const FailingAllocation&) = delete;

    /// Whether the allocation failed (there were at least `n`).
    [[nodiscard]] bool failed() const;
};

/// Over its lifetime, every allocation of more than `bytes` throws std::bad_alloc, as they do
/// when memory runs short: the small ones a window system makes all the time still succeed.
class FailingLargeAllocations {
public:
    explicit FailingLargeAllocations(std::size_t bytes);
    ~FailingLargeAllocations();
    FailingLargeAllocations(const FailingLargeAllocations&) = delete;
    FailingLargeAllocations& operator=(const FailingLargeAllocations&) = delete;

    /// How many allocations failed.
    [[nodiscard]] std::size_t failures() const;
};

} // namespace zarv::test
