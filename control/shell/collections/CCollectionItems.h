#pragma once

#include "platform/com/HResult.h"
#include "platform/com/Variant.h"

#include <limits>
#include <mutex>
#include <new>
#include <utility>
#include <vector>

namespace marvik {

// The items of an automation collection behind the collection's lock, which the control's threads
// and the host may take at once. Indexes are 1-based. Each operation, its index check included,
// runs under one hold of the lock: an index that passed the check is the index used, even while
// another thread edits (a stale index would read or remove past the end). Operations that allocate
// answer E_OUTOFMEMORY instead of throwing.
template <class T> class CCollectionItems {
public:
    using HRESULT = platform::com::HRESULT;
    using LONG = platform::com::LONG;

    LONG count() const
    {
        std::lock_guard guard(lock_);
        return size();
    }

    HRESULT add(T item, LONG& count) noexcept
    {
        std::lock_guard guard(lock_);
        if (size() == std::numeric_limits<LONG>::max())
            return platform::com::E_OUTOFMEMORY;
        try {
            items_.push_back(std::move(item));
        } catch (const std::bad_alloc&) {
            return platform::com::E_OUTOFMEMORY;
        }
        count = size();
        return platform::com::S_OK;
    }

    // The index of the first item that `matches` accepts, or -1.
    template <class Match> LONG find(const Match& matches) const
    {
        std::lock_guard guard(lock_);
        return findLocked(matches);
    }

    HRESULT get(LONG index, T& item) const noexcept
    {
        std::lock_guard guard(lock_);
        if (!holds(index))
            return platform::com::E_INVALIDARG;
        try {
            item = items_[index - 1];
        } catch (const std::bad_alloc&) {
            return platform::com::E_OUTOFMEMORY;
        }
        return platform::com::S_OK;
    }

    HRESULT put(LONG index, T item) noexcept
    {
        std::lock_guard guard(lock_);
        if (!holds(index))
            return platform::com::E_INVALIDARG;
        items_[index - 1] = std::move(item);
        return platform::com::S_OK;
    }

    HRESULT removeAt(LONG index, LONG& count) noexcept
    {
        std::lock_guard guard(lock_);
        return removeLocked(index, count);
    }

    // Removes the first item that `matches` accepts; E_INVALIDARG when none does.
    template <class Match> HRESULT removeFirst(const Match& matches, LONG& count) noexcept
    {
        std::lock_guard guard(lock_);
        return removeLocked(findLocked(matches), count);
    }

    void removeAll() noexcept
    {
        std::lock_guard guard(lock_);
        items_.clear();
    }

    // A copy of every item, taken under one hold of the lock.
    std::vector<T> copy() const
    {
        std::lock_guard guard(lock_);
        return items_;
    }

    // Every item turned into a variant by `toVariant(item, variant)`, all under one hold of the
    // lock. When one fails, the variants made so far are cleared and its error is returned.
    template <class ToVariant>
    HRESULT snapshot(
        const ToVariant& toVariant, std::vector<platform::com::Variant>& out) const noexcept
    {
        std::lock_guard guard(lock_);
        try {
            std::vector<platform::com::Variant> copies(items_.size());
            for (std::size_t i = 0; i < items_.size(); ++i) {
                if (HRESULT hr = toVariant(items_[i], copies[i]); platform::com::FAILED(hr))
                    return hr;
            }
            out = std::move(copies);
        } catch (const std::bad_alloc&) {
            return platform::com::E_OUTOFMEMORY;
        }
        return platform::com::S_OK;
    }

private:
    LONG size() const { return static_cast<LONG>(items_.size()); }
    bool holds(LONG index) const { return index >= 1 && index <= size(); }

    template <class Match> LONG findLocked(const Match& matches) const
    {
        for (std::size_t i = 0; i < items_.size(); ++i) {
            if (matches(items_[i]))
                return static_cast<LONG>(i + 1);
        }
        return -1;
    }

    HRESULT removeLocked(LONG index, LONG& count) noexcept
    {
        if (!holds(index))
            return platform::com::E_INVALIDARG;
        items_.erase(items_.begin() + (index - 1));
        count = size();
        return platform::com::S_OK;
    }

    mutable std::mutex lock_;
    std::vector<T> items_;
};

} // namespace marvik
