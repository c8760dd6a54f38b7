/*
 * Replaces the program's global operator new and delete with versions that go through allocate and
 * release, which sit on malloc and free. The classes from the header steer them through the
 * variables below, set in constructors and switched off in destructors, so only one object of each
 * class may live at a time.
 */
#include "CountingHeap.h"

#include <cstdlib>
#include <malloc.h>
#include <new>

namespace {

// The tests run on one thread.
bool counting = false;
// Goes below zero when blocks from before the count began are released during it.
long long current = 0;
long long peak = 0;
std::size_t untilFailure = 0;
bool didFail = false;

std::size_t largest = 0;
std::size_t largeFailures = 0;

void* allocate(std::size_t n) {
    // Zero means off. From 3 the count goes to 2, 1, then 0 and throws; being at 0, it then stays
    // off.
    if (untilFailure > 0 && --untilFailure == 0) {
        didFail = true;
        throw std::bad_alloc();
    }
    if (largest > 0 && n > largest) {
        ++largeFailures;
        throw std::bad_alloc();
    }
    // malloc(0) may return null, which operator new must not.
    void* p = std::malloc(n == 0 ? 1 : n);
    if (!p)
        throw std::bad_alloc();
    if (counting) {
        // The usable size can exceed n; release subtracts the same measure, so a block cancels
        // out.
        current += static_cast<long long>(malloc_usable_size(p));
        if (current > peak)
            peak = current;
    }
    return p;
}

void release(void* p) noexcept {
    if (!p)
        return;
    if (counting)
        current -= static_cast<long long>(malloc_usable_size(p));
    std::free(p);
}

} // namespace

void* operator new(std::size_t n) {
    return allocate(n);
}
void* operator new[](std::size_t n) {
    return allocate(n);
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    try {
        return allocate(n);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t n, const std::nothrow_t& tag) noexcept {
    return operator new(n, tag);
}
void operator delete(void* p) noexcept {
    release(p);
}
void operator delete[](void* p) noexcept {
    release(p);
}
void operator delete(void* p, std::size_t) noexcept {
    release(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    release(p);
}

namespace zarv::test {

HeapPeak::HeapPeak() {
    current = 0;
    peak = 0;
    counting = true;
}

HeapPeak::~HeapPeak() {
    counting = false;
}

std::size_t HeapPeak::bytes() const {
    return static_cast<std::size_t>(peak);
}

FailingAllocation::FailingAllocation(std::size_t n) {
    untilFailure = n;
    didFail = false;
}

FailingAllocation::~FailingAllocation() {
    untilFailure = 0;
}

bool FailingAllocation::failed() const {
    return didFail;
}

FailingLargeAllocations::FailingLargeAllocations(std::size_t bytes) {
    largest = bytes;
    largeFailures = 0;
}

FailingLargeAllocations::~FailingLargeAllocations() {
    largest = 0;
}

std::size_t FailingLargeAllocations::failures() const {
    return largeFailures;
}

} // namespace zarv::test
