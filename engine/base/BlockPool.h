#pragma once

#include <cstddef>

namespace engine {

// The memory of the engine's counted objects (every Ref: nodes, sprites, actions). A turn of
// the game makes and drops them by the hundred: a fall's actions, an explosion's effect
// nodes, the pieces themselves. The heap treats each as new; here a freed block is kept on a
// list for its size and handed to the next object of that size.
//
// Ownership: each thread owns its own lists and the spare blocks on them; a block in use
// belongs to the object built in it, and it goes on the lists of the thread that frees it
// (the object's owner decides when, through its reference count as before). Blocks are
// kept by size class of kGranule bytes up to kLargest; larger objects, and blocks beyond
// kKeptPerClass in one class, go to the heap as before. A thread's spare blocks return to
// the heap when the thread ends. Builds with the address sanitizer pass everything to the
// heap, so that a use after free is still caught.
namespace blockpool {

constexpr std::size_t kGranule = 16;
constexpr std::size_t kLargest = 1024;
constexpr unsigned kKeptPerClass = 4096;

void* allocate(std::size_t size);
// The same, null instead of an exception when the heap has nothing left.
void* allocateOrNull(std::size_t size) noexcept;
// `size` is the one given to allocate.
void deallocate(void* block, std::size_t size) noexcept;

// Spare blocks this thread keeps for objects of `size` bytes (for tests).
unsigned spareCount(std::size_t size);
// Returns this thread's spare blocks to the heap.
void release();

}  // namespace blockpool

// A standard allocator over the block pool, for the short lists the counted objects keep
// (a sequence's children): those are made and dropped with their object.
template <typename T>
struct BlockAllocator {
    using value_type = T;
    BlockAllocator() = default;
    template <typename U>
    BlockAllocator(const BlockAllocator<U>&) noexcept {}  // NOLINT: as std::allocator
    T* allocate(std::size_t n) { return static_cast<T*>(blockpool::allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { blockpool::deallocate(p, n * sizeof(T)); }
};
template <typename T, typename U>
bool operator==(const BlockAllocator<T>&, const BlockAllocator<U>&) {
    return true;
}
template <typename T, typename U>
bool operator!=(const BlockAllocator<T>&, const BlockAllocator<U>&) {
    return false;
}

}  // namespace engine
