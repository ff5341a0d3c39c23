#pragma once

#include <cassert>
#include <cstddef>
#include <new>

#include "engine/base/BlockPool.h"

namespace engine {

// Intrusive reference count. An object starts with one reference owned by its creator;
// `autorelease` hands that reference to the frame's pool, which drops it after the frame.
//
// The memory of every counted object comes from the block pool (BlockPool.h): objects of
// the same size made and dropped turn after turn reuse each other's blocks.
class Ref {
public:
    static void* operator new(std::size_t size) { return blockpool::allocate(size); }
    static void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
        return blockpool::allocateOrNull(size);
    }
    // Sized: the destructor is virtual, so this is the size of the object's own class.
    static void operator delete(void* block, std::size_t size) noexcept {
        blockpool::deallocate(block, size);
    }
    // Called only when a constructor of a nothrow new throws.
    static void operator delete(void* block, const std::nothrow_t&) noexcept {
        blockpool::deallocate(block, 0);
    }

    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain() {
        assert(mReferenceCount > 0 && "retain of a dead object");
        ++mReferenceCount;
    }
    void release() {
        assert(mReferenceCount > 0 && "release of a dead object");
        if (--mReferenceCount == 0) {
            delete this;
        }
    }
    Ref* autorelease();
    unsigned getReferenceCount() const { return mReferenceCount; }

protected:
    Ref() = default;

private:
    unsigned mReferenceCount = 1;
};

// Owning pointer for Ref objects held by plain C++ code (tests, tools, captured callbacks).
template <typename T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* p) : mPtr(p) {  // NOLINT: implicit on purpose, like a raw pointer
        if (mPtr) {
            mPtr->retain();
        }
    }
    RefPtr(const RefPtr& o) : RefPtr(o.mPtr) {}
    RefPtr(RefPtr&& o) noexcept : mPtr(o.mPtr) { o.mPtr = nullptr; }
    ~RefPtr() { reset(); }
    RefPtr& operator=(RefPtr o) noexcept {
        T* old = mPtr;
        mPtr = o.mPtr;
        o.mPtr = old;
        return *this;
    }
    void reset() {
        if (mPtr) {
            T* p = mPtr;
            mPtr = nullptr;
            p->release();
        }
    }
    T* get() const { return mPtr; }
    T* operator->() const { return mPtr; }
    T& operator*() const { return *mPtr; }
    explicit operator bool() const { return mPtr != nullptr; }

private:
    T* mPtr = nullptr;
};

}  // namespace engine
