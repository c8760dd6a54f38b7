#include "model/PartPool.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <new>

// Under AddressSanitizer the pool is only operator new.
#if defined(__SANITIZE_ADDRESS__)
#define ZARV_PLAIN_PARTS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZARV_PLAIN_PARTS 1
#endif
#endif

namespace zarv {

#ifdef ZARV_PLAIN_PARTS

void* PartPool::allocate(std::size_t size) {
    return ::operator new(size);
}

void PartPool::release(void* block) noexcept {
    ::operator delete(block);
}

#else

namespace {

// A slab is aligned to its size, so that a block's slab is its address rounded down.
constexpr std::size_t kSlabBytes = 32 * 1024;
// Larger blocks would leave too much of a slab unused; each has a slab of its own.
constexpr std::size_t kLargestCut = kSlabBytes / 8;

// The start of a slab: how many of its blocks are live. While its thread still cuts from it
// the count starts from kCutting, which frees cannot bring to zero; the thread takes away what
// it did not cut when it moves on.
struct Slab {
    static constexpr std::size_t kCutting = std::size_t{1} << 62;
    // Where the first block starts, as operator new aligns.
    static constexpr std::size_t kFirst = __STDCPP_DEFAULT_NEW_ALIGNMENT__;
    explicit Slab(std::size_t count) : live(count) {}
    std::atomic<std::size_t> live;
};
static_assert(sizeof(Slab) <= Slab::kFirst);

Slab* newSlab(std::size_t bytes, std::size_t count) {
    return ::new (::operator new (bytes, std::align_val_t{kSlabBytes})) Slab(count);
}

// Takes `count` from the live blocks of `slab`, and gives it back if none are left.
void drop(Slab* slab, std::size_t count) noexcept {
    if (slab->live.fetch_sub(count, std::memory_order_acq_rel) == count) {
        slab->~Slab();
        ::operator delete (slab, std::align_val_t{kSlabBytes});
    }
}

// The slab a thread cuts from; constant-initialised and trivially destroyed, so that the
// common path reads it with no guard.
struct Cutting {
    Slab* slab = nullptr;
    // Where the next block may start, from the slab's start.
    std::size_t used = kSlabBytes;
    std::size_t cut = 0;
    bool ended = false;

    void moveOn() noexcept {
        if (slab)
            drop(slab, Slab::kCutting - cut);
        slab = nullptr;
        used = kSlabBytes;
        cut = 0;
    }
};
thread_local Cutting cutting;

// Gives the thread's slab back when the thread ends.
struct ThreadEnd {
    ThreadEnd() = default;
    ThreadEnd(const ThreadEnd&) = delete;
    ThreadEnd& operator=(const ThreadEnd&) = delete;
    ~ThreadEnd() {
        cutting.moveOn();
        cutting.ended = true;
    }
};

// Where a block goes that the thread's slab has no room for.
[[gnu::noinline]] void* allocateElsewhere(std::size_t size) {
    Cutting& c = cutting;
    if (size > kLargestCut || c.ended)
        return reinterpret_cast<char*>(newSlab(Slab::kFirst + size, 1)) + Slab::kFirst;
    // Made as the thread takes its first slab, so that only threads that made parts have one.
    static thread_local const ThreadEnd threadEnd;
    c.moveOn();
    c.slab = newSlab(kSlabBytes, Slab::kCutting);
    c.used = Slab::kFirst + size;
    c.cut = 1;
    return reinterpret_cast<char*>(c.slab) + Slab::kFirst;
}

} // namespace

void* PartPool::allocate(std::size_t size) {
    // Aligned for any object of that size: no more than its lowest set bit asks.
    const std::size_t align = std::min(Slab::kFirst, size & (~size + 1));
    Cutting& c = cutting;
    const std::size_t at = (c.used + align - 1) & ~(align - 1);
    if (size > kLargestCut || at + size > kSlabBytes) [[unlikely]]
        return allocateElsewhere(size);
    c.used = at + size;
    ++c.cut;
    return reinterpret_cast<char*>(c.slab) + at;
}

void PartPool::release(void* block) noexcept {
    if (block)
        drop(reinterpret_cast<Slab*>(reinterpret_cast<std::uintptr_t>(block) & ~(kSlabBytes - 1)),
             1);
}

#endif

} // namespace zarv
