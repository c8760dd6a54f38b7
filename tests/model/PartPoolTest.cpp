#include "model/PartPool.h"
#include "model/PartsWithExtras.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace zarv {
namespace {

using Parts = std::vector<std::unique_ptr<Modem>>;

// Enough parts for many slabs, each with texts of its own, so that two parts given the same
// room would show as a changed text.
Parts makeParts(int count, int from) {
    Parts parts;
    for (int i = 0; i < count; ++i) {
        auto part = std::make_unique<Modem>();
        part->initialize();
        part->setName("Modem number " + std::to_string(from + i) + " of the pool's test");
        part->setSpeed(std::to_string(from + i));
        parts.push_back(std::move(part));
    }
    return parts;
}

void expectIntact(const Parts& parts, int from) {
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const int n = from + static_cast<int>(i);
        ASSERT_EQ(parts[i]->name(), "Modem number " + std::to_string(n) + " of the pool's test");
        ASSERT_EQ(parts[i]->speed(), std::to_string(n));
        ASSERT_EQ(reinterpret_cast<std::uintptr_t>(parts[i].get()) % alignof(Modem), 0U);
    }
}

TEST(PartPool, PartsKeepTheirRoomWhicheverThreadMakesOrFreesThem) {
    constexpr int kParts = 3000;
    Parts kept = makeParts(kParts, 0);
    // Every other part freed here, as an edited record frees some of its parts.
    Parts odd;
    for (int i = 1; i < kParts; i += 2)
        odd.push_back(std::move(kept[static_cast<std::size_t>(i)]));
    std::erase(kept, nullptr);
    odd.clear();
    // Parts made on a thread that ends before they are freed, and freed on another while this
    // one makes and frees its own.
    Parts fromThread;
    std::thread([&] { fromThread = makeParts(kParts, kParts); }).join();
    expectIntact(fromThread, kParts);
    std::thread freeing([&] { fromThread.clear(); });
    for (int round = 0; round < 5; ++round) {
        const Parts more = makeParts(kParts, 2 * kParts);
        expectIntact(more, 2 * kParts);
    }
    freeing.join();
    for (std::size_t i = 0; i < kept.size(); ++i)
        ASSERT_EQ(kept[i]->speed(), std::to_string(2 * i));
}

TEST(PartPool, BlocksOfAnySizeAreAlignedForWhatTheyCanHold) {
    for (const std::size_t size : {1U, 8U, 24U, 136U, 4000U, 4097U, 40000U}) {
        std::vector<void*> blocks;
        for (int i = 0; i < 40; ++i) {
            void* block = PartPool::allocate(size);
            const std::size_t align = std::min<std::size_t>(16, size & (~size + 1));
            ASSERT_EQ(reinterpret_cast<std::uintptr_t>(block) % align, 0U) << size;
            std::memset(block, i, size);
            blocks.push_back(block);
        }
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            const auto* bytes = static_cast<const unsigned char*>(blocks[i]);
            ASSERT_TRUE(std::all_of(bytes, bytes + size, [&](unsigned char b) { return b == i; }))
                << size;
            PartPool::release(blocks[i]);
        }
    }
    PartPool::release(nullptr);
}

} // namespace
} // namespace zarv
