#pragma once

#include "control/parser/SSErrorSlot.h"
#include "control/parser/SSMemory.h"

#include <cstddef>
#include <type_traits>

namespace marvik {

// A stack of plain values (list pointers, entry pointers) that grows by a fixed step; with a step
// of 0 it is bounded and a push onto a full stack raises "SSLifo0001e". Holders of reference-
// counted items add and release the references themselves.
template <typename T> class SSLifo {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    SSLifo(std::size_t size, std::size_t growStep)
        : size_(size)
        , growStep_(growStep)
    {
        items_ = static_cast<T*>(ssAllocate(size_ * sizeof(T)));
    }
    SSLifo(const SSLifo&) = delete;
    SSLifo& operator=(const SSLifo&) = delete;
    ~SSLifo() { ssFree(items_); }

    void push(T item)
    {
        if (count_ == size_)
            grow();
        items_[count_++] = item;
    }
    T pop()
    {
        if (count_ == 0)
            errors_.raise(ssmsg::popEmpty);
        return items_[--count_];
    }
    // Takes the count items on top off at once and returns the first of them (the deepest); they
    // stay readable until the next push. Raises "SSLifo0004e" and takes nothing when fewer are
    // held.
    const T* popMany(std::size_t count)
    {
        if (count > count_)
            errors_.raise(ssmsg::popEmpty);
        count_ -= count;
        return items_ + count_;
    }
    T top() const
    {
        if (count_ == 0)
            errors_.raise(ssmsg::noTop);
        return items_[count_ - 1];
    }
    // The item at depth below the top (0 = the top).
    T fromTop(std::size_t depth) const
    {
        if (depth >= count_)
            errors_.raise(ssmsg::invalidIndex);
        return items_[count_ - 1 - depth];
    }
    std::size_t count() const { return count_; }
    bool empty() const { return count_ == 0; }
    const SSErrorSlot& errors() const { return errors_; }

private:
    void grow()
    {
        if (growStep_ == 0)
            errors_.raise(ssmsg::stackFull);
        items_ = static_cast<T*>(ssReallocate(items_, (size_ + growStep_) * sizeof(T)));
        size_ += growStep_;
    }

    mutable SSErrorSlot errors_;
    T* items_;
    std::size_t size_;
    std::size_t growStep_;
    std::size_t count_ = 0;
};

} // namespace marvik
