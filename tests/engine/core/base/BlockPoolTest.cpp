/*
 * Tests the pool that keeps freed blocks for reuse, sorted by size class. The tests allocate and
 * free through blockpool, or indirectly by creating and dropping nodes, then compare addresses and
 * spareCount(). The lists belong to a thread and outlast a test, so the fixture empties them
 * before and after each one.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <thread>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/BlockPool.h"
#include "engine/scene/Node.h"

using namespace engine;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPoolOn = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// The check sits in an #if of its own because a preprocessor without __has_feature could not parse
// the call, even behind a defined() test on the same line.
constexpr bool kPoolOn = false;
#else
constexpr bool kPoolOn = true;
#endif
#else
constexpr bool kPoolOn = true;
#endif

class BlockPoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!kPoolOn) {
            // GTEST_SKIP returns from SetUp and the test body is not run, since with the pool off
            // no address would be sure to come back.
            GTEST_SKIP() << "the address sanitizer build passes every block to the heap";
        }
        blockpool::release();
    }
    void TearDown() override { blockpool::release(); }
};

TEST_F(BlockPoolTest, AFreedBlockServesTheNextObjectOfItsSizeClass) {
    void* first = blockpool::allocate(40);
    blockpool::deallocate(first, 40);
    EXPECT_EQ(blockpool::spareCount(40), 1u);
    // 33 to 48 bytes share a class: the block is as large as the class.
    void* second = blockpool::allocate(48);
    EXPECT_EQ(second, first);
    EXPECT_EQ(blockpool::spareCount(40), 0u);
    // Writes the last of the 48 bytes, in a block that was first asked for with 40.
    static_cast<uint8_t*>(second)[47] = 1;
    void* other = blockpool::allocate(49);
    EXPECT_NE(other, first);
    blockpool::deallocate(other, 49);
    blockpool::deallocate(second, 48);
}

TEST_F(BlockPoolTest, BlocksComeBackLastFreedFirst) {
    void* a = blockpool::allocate(24);
    void* b = blockpool::allocate(24);
    blockpool::deallocate(a, 24);
    blockpool::deallocate(b, 24);
    EXPECT_EQ(blockpool::allocate(24), b);
    EXPECT_EQ(blockpool::allocate(24), a);
    blockpool::deallocate(a, 24);
    blockpool::deallocate(b, 24);
}

TEST_F(BlockPoolTest, LargeObjectsAndBlocksBeyondTheKeptCountGoToTheHeap) {
    void* large = blockpool::allocate(blockpool::kLargest + 1);
    blockpool::deallocate(large, blockpool::kLargest + 1);
    EXPECT_EQ(blockpool::spareCount(blockpool::kLargest + 1), 0u);

    void* largest = blockpool::allocate(blockpool::kLargest);
    blockpool::deallocate(largest, blockpool::kLargest);
    EXPECT_EQ(blockpool::spareCount(blockpool::kLargest), 1u);

    std::vector<void*> blocks;
    // All blocks are taken before the first is freed, so the frees overfill the list by three, and
    // those three must not be counted.
    for (unsigned i = 0; i < blockpool::kKeptPerClass + 3; ++i) {
        blocks.push_back(blockpool::allocate(64));
    }
    for (void* block : blocks) {
        blockpool::deallocate(block, 64);
    }
    EXPECT_EQ(blockpool::spareCount(64), blockpool::kKeptPerClass);
    blockpool::release();
    EXPECT_EQ(blockpool::spareCount(64), 0u);
}

TEST_F(BlockPoolTest, ANodeIsBuiltInTheBlockOfTheLastNodeFreed) {
    // Kept only to compare the address; the node it points to is gone after the clear.
    const void* block = Node::create();
    AutoreleasePool::getInstance().clear();  // its only reference: the node goes
    Node* second = Node::create();
    EXPECT_EQ(static_cast<const void*>(second), block);
    AutoreleasePool::getInstance().clear();
}

// Frees on a worker what this thread allocated. The 100 blocks must not exceed kKeptPerClass:
// otherwise the last one freed would go to the heap, and the worker could not count on getting it
// back first.
TEST_F(BlockPoolTest, BlocksFreedOnAnotherThreadStayUsable) {
    std::vector<void*> blocks;
    for (int i = 0; i < 100; ++i) {
        blocks.push_back(blockpool::allocate(32));
    }
    // The worker keeps them on its own lists and returns them to the heap when it ends.
    std::thread worker([&blocks] {
        for (void* block : blocks) {
            blockpool::deallocate(block, 32);
        }
        void* again = blockpool::allocate(32);
        EXPECT_EQ(again, blocks.back());
        blockpool::deallocate(again, 32);
    });
    worker.join();
    // The worker's frees must not have landed on this thread's list.
    EXPECT_EQ(blockpool::spareCount(32), 0u);
}

}  // namespace
