#pragma once

#include <cassert>
#include <cstddef>
#include <new>
#include <type_traits>

#include "engine/base/BlockPool.h"

namespace engine {

// A class's link in the line of classes it comes from, so that code can ask whether a node or
// an action is of some class (refCast) without the compiler's run-time type information. The
// web build leaves that out: it would carry the name and the description of every class with
// a virtual function, every callback lambda held in a std::function among them.
struct RefKind {
    const RefKind* base;
};

// Declares the class's own kind; first in the body of a class that refCast is asked for
// (it opens a public section). Base is its direct base on the way to Ref. A class that does
// not declare one answers with the kind of its nearest ancestor that does.
#define JM_REF_KIND(Class, Base)                                  \
public:                                                           \
    static constexpr ::engine::RefKind kRefKind{&Base::kRefKind}; \
    const ::engine::RefKind& refKind() const override {           \
        return kRefKind;                                          \
    }                                                             \
    using RefKindOwner = Class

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

    static constexpr RefKind kRefKind{nullptr};
    virtual const RefKind& refKind() const { return kRefKind; }
    using RefKindOwner = Ref;
    // Whether this object is of the class whose kind is given, or of a class derived from it.
    bool isKindOf(const RefKind& kind) const;

protected:
    Ref() = default;

private:
    unsigned mReferenceCount = 1;
};

// The object as a T when it is one (or of a class derived from T), else null; like a
// dynamic_cast down the line of Ref classes. T declares JM_REF_KIND.
template <typename T, typename From>
T* refCast(From* object) {
    using Plain = std::remove_const_t<T>;
    static_assert(std::is_same_v<typename Plain::RefKindOwner, Plain>,
                  "refCast to a class that declares no JM_REF_KIND of its own");
    return object != nullptr && object->isKindOf(Plain::kRefKind) ? static_cast<T*>(object)
                                                                  : nullptr;
}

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
