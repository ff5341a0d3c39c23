#pragma once

#include <algorithm>
#include <utility>

// A growable array of pointers that does not own what it points to. The board keeps its
// groups, queues and bookkeeping in these; order of addition is kept and removal shifts
// the later elements down, because the rules read groups in the order they were found.
template <typename T>
class List {
public:
    static constexpr int kDefaultCapacity = 8;
    static constexpr int kGrowth = 8;

    // Room for `capacity` elements; 8 when `capacity` is 0 or less.
    explicit List(int capacity = 0) { allocate(capacity > 0 ? capacity : kDefaultCapacity); }
    List(const List& other) {
        allocate(other.mCapacity);
        std::copy(other.mElements, other.mElements + other.mCount, mElements);
        mCount = other.mCount;
    }
    List(List&& other) noexcept
        : mElements(other.mElements), mCapacity(other.mCapacity), mCount(other.mCount) {
        other.mElements = nullptr;
        other.mCapacity = 0;
        other.mCount = 0;
    }
    List& operator=(List other) noexcept {
        std::swap(mElements, other.mElements);
        std::swap(mCapacity, other.mCapacity);
        std::swap(mCount, other.mCount);
        return *this;
    }
    ~List() { delete[] mElements; }

    int count() const { return mCount; }
    int capacity() const { return mCapacity; }
    bool empty() const { return mCount == 0; }

    // Element `index`, or null when there is none.
    T get(int index) const { return index >= 0 && index < mCount ? mElements[index] : T(); }
    // Unchecked access for loops that already know the bounds.
    T& operator[](int index) { return mElements[index]; }
    const T& operator[](int index) const { return mElements[index]; }
    T first() const { return get(0); }
    T last() const { return get(mCount - 1); }

    void add(T value) {
        if (mCount == mCapacity) {
            grow();
        }
        mElements[mCount++] = value;
    }
    // Puts `value` before element `index`; an index past the end appends.
    void insert(int index, T value) {
        index = std::clamp(index, 0, mCount);
        if (mCount == mCapacity) {
            grow();
        }
        std::move_backward(mElements + index, mElements + mCount, mElements + mCount + 1);
        mElements[index] = value;
        ++mCount;
    }
    // Overwrites element `index`; false when there is no such element.
    bool set(int index, T value) {
        if (index < 0 || index >= mCount) {
            return false;
        }
        mElements[index] = value;
        return true;
    }
    // Removes element `index`; false when there is no such element.
    bool removeAt(int index) {
        if (index < 0 || index >= mCount) {
            return false;
        }
        std::move(mElements + index + 1, mElements + mCount, mElements + index);
        mElements[--mCount] = T();
        return true;
    }
    // Removes the first occurrence of `value`; false when it is not in the list.
    bool remove(T value) { return removeAt(indexOf(value)); }
    int indexOf(T value) const {
        for (int i = 0; i < mCount; ++i) {
            if (mElements[i] == value) {
                return i;
            }
        }
        return -1;
    }
    bool contains(T value) const { return indexOf(value) >= 0; }
    // Forgets every element; the room stays.
    void clear() {
        std::fill(mElements, mElements + mCount, T());
        mCount = 0;
    }

    T* begin() { return mElements; }
    T* end() { return mElements + mCount; }
    const T* begin() const { return mElements; }
    const T* end() const { return mElements + mCount; }

private:
    void allocate(int capacity) {
        mElements = new T[capacity]();
        mCapacity = capacity;
        mCount = 0;
    }
    void grow() {
        int capacity = mCapacity + kGrowth;
        T* elements = new T[capacity]();
        std::copy(mElements, mElements + mCount, elements);
        delete[] mElements;
        mElements = elements;
        mCapacity = capacity;
    }

    T* mElements = nullptr;
    int mCapacity = 0;
    int mCount = 0;
};
