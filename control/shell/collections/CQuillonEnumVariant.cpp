/*
 * Walks a fixed array of variants, copying them out from position_ onwards. Next and Skip keep
 * position_ at or below count_, so the unsigned subtraction count_ - position_ cannot wrap.
 */
#include "control/shell/collections/CQuillonEnumVariant.h"

#include <algorithm>
#include <utility>

namespace marvik {

using namespace platform::com;

// items_ points into owned_, so owned_ must stay declared before it and must not be resized
// afterwards.
CQuillonEnumVariant::CQuillonEnumVariant(std::vector<Variant> items) noexcept
    : owned_(std::move(items))
    , items_(owned_.data())
    , count_(static_cast<ULONG>(owned_.size()))
{
}

// Copies the pointer, not the items; source_ keeps the array alive, through a chain of references
// when a clone is cloned.
CQuillonEnumVariant::CQuillonEnumVariant(CQuillonEnumVariant* source) noexcept
    : source_(source)
    , items_(source->items_)
    , count_(source->count_)
    , position_(source->position_)
{
}

HRESULT CQuillonEnumVariant::create(std::vector<Variant> items, IUnknown** enumerator) noexcept
{
    if (!enumerator)
        return E_POINTER;
    *enumerator = nullptr;
    ComPtr<IEnumVARIANT> made = makeObject<CQuillonEnumVariant>(std::move(items));
    if (!made)
        return E_OUTOFMEMORY;
    *enumerator = made.detach();
    return S_OK;
}

HRESULT CQuillonEnumVariant::Next(ULONG count, VARIANT* items, ULONG* fetched) noexcept
{
    if (fetched)
        *fetched = 0;
    if (count && !items)
        return E_POINTER;
    const ULONG n = std::min(count, count_ - position_);
    for (ULONG i = 0; i < n; ++i) {
        // The caller's slots count as uninitialised, so anything they held is not released.
        VariantInit(&items[i]);
        if (FAILED(VariantCopy(&items[i], &items_[position_ + i]))) {
            // A failed copy undoes the earlier ones; position_ stays put and fetched remains 0.
            for (ULONG made = 0; made < i; ++made)
                VariantClear(&items[made]);
            return E_OUTOFMEMORY;
        }
    }
    position_ += n;
    if (fetched)
        *fetched = n;
    // With 5 items at position 3, asking for 4 copies 2 and returns S_FALSE.
    return n < count ? S_FALSE : S_OK;
}

HRESULT CQuillonEnumVariant::Skip(ULONG count) noexcept
{
    const ULONG left = count_ - position_;
    // Comparing with the remainder avoids overflow in position_ + count for a huge count.
    if (count > left) {
        position_ = count_;
        return S_FALSE;
    }
    position_ += count;
    return S_OK;
}

HRESULT CQuillonEnumVariant::Reset() noexcept
{
    position_ = 0;
    return S_OK;
}

HRESULT CQuillonEnumVariant::Clone(IEnumVARIANT** enumerator) noexcept
{
    if (!enumerator)
        return E_POINTER;
    *enumerator = nullptr;
    ComPtr<IEnumVARIANT> clone = makeObject<CQuillonEnumVariant>(this);
    if (!clone)
        return E_OUTOFMEMORY;
    *enumerator = clone.detach();
    return S_OK;
}

} // namespace marvik
