#include "engine/base/BlockPool.h"

#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define JM_BLOCK_POOL_OFF 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define JM_BLOCK_POOL_OFF 1
#endif
#endif

namespace engine {
namespace blockpool {

namespace {

constexpr std::size_t kClasses = kLargest / kGranule;

struct FreeBlock {
    FreeBlock* next;
};

// Plain data, so that reaching it costs no per-access set-up of the thread's copy.
struct Lists {
    FreeBlock* head[kClasses];
    unsigned count[kClasses];
};
thread_local Lists tLists;
// Set once the thread's lists have been emptied at its end: objects freed after that (by
// the destructors of statics) go straight to the heap.
thread_local bool tClosed;

void drain() {
    for (std::size_t c = 0; c < kClasses; ++c) {
        while (FreeBlock* b = tLists.head[c]) {
            tLists.head[c] = b->next;
            ::operator delete(b);
        }
        tLists.count[c] = 0;
    }
}

struct Closer {
    ~Closer() {
        drain();
        tClosed = true;
    }
};

// Makes sure the thread's lists are emptied when it ends; asked when a block is taken from
// the heap and when a list of the thread gets its first block, not on every call.
[[maybe_unused]] void closeAtThreadEnd() {
    thread_local Closer closer;
    (void)closer;
}

std::size_t classOf(std::size_t size) {
    return (size - 1) / kGranule;
}

}  // namespace

namespace {

// A kept block of `size`'s class, or null when the lists hold none (or must not be used).
void* takeKept(std::size_t size) {
#ifdef JM_BLOCK_POOL_OFF
    (void)size;
    return nullptr;
#else
    if (size == 0 || size > kLargest) {
        return nullptr;
    }
    const std::size_t c = classOf(size);
    if (FreeBlock* b = tLists.head[c]) {
        tLists.head[c] = b->next;
        --tLists.count[c];
        return b;
    }
    if (!tClosed) {
        closeAtThreadEnd();
    }
    return nullptr;
#endif
}

// What the heap is asked for: always the whole class, since the block may serve any size
// of its class later.
std::size_t heapSize(std::size_t size) {
#ifdef JM_BLOCK_POOL_OFF
    return size;
#else
    return size == 0 || size > kLargest ? size : (classOf(size) + 1) * kGranule;
#endif
}

}  // namespace

void* allocate(std::size_t size) {
    if (void* b = takeKept(size)) {
        return b;
    }
    return ::operator new(heapSize(size));
}

void* allocateOrNull(std::size_t size) noexcept {
    if (void* b = takeKept(size)) {
        return b;
    }
    return ::operator new(heapSize(size), std::nothrow);
}

void deallocate(void* block, std::size_t size) noexcept {
#ifdef JM_BLOCK_POOL_OFF
    (void)size;
    ::operator delete(block);
#else
    if (block == nullptr) {
        return;
    }
    if (size == 0 || size > kLargest || tClosed) {
        ::operator delete(block);
        return;
    }
    const std::size_t c = classOf(size);
    if (tLists.count[c] >= kKeptPerClass) {
        ::operator delete(block);
        return;
    }
    if (tLists.head[c] == nullptr) {
        // A thread may free blocks it never took from the heap (made on another thread).
        closeAtThreadEnd();
    }
    auto* b = static_cast<FreeBlock*>(block);
    b->next = tLists.head[c];
    tLists.head[c] = b;
    ++tLists.count[c];
#endif
}

unsigned spareCount(std::size_t size) {
    if (size == 0 || size > kLargest) {
        return 0;
    }
    return tLists.count[classOf(size)];
}

void release() {
    drain();
}

}  // namespace blockpool
}  // namespace engine
