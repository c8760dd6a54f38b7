#pragma once

#include <cstddef>

namespace zarv {

/// Where the parts of a configuration live: blocks cut in turn from slabs of 32 KiB that each
/// thread takes for itself, so that making a record's thousands of parts costs a pointer bump
/// each and freeing them one count each, instead of a heap block apiece with its header.
///
/// A slab goes back to the heap when its last block is freed, on whichever thread, once the
/// thread that cut blocks from it has moved on to another slab or ended. A freed block is not
/// cut again, so a long-lived part keeps its slab (32 KiB) alive. A block too large to share a
/// slab, or asked for by a thread that is ending, has a slab of its own.
///
/// Under AddressSanitizer every block is a heap block of its own, so that a part used after it
/// is freed is still caught.
class PartPool {
public:
    /// A block of `size` bytes, aligned for any part; throws std::bad_alloc as operator new does.
    [[nodiscard]] static void* allocate(std::size_t size);
    /// Gives back a block that `allocate` answered, on any thread; null is ignored.
    static void release(void* block) noexcept;
};

} // namespace zarv
