/*
 * Walks a list of variants for a COM caller, with one position that Next and Skip advance and
 * Reset returns to 0.
 */
#include "testsupport/fakecontrol/FakeEnumVariant.h"

#include <algorithm>

namespace testsupport::fake {

HRESULT FakeEnumVariant::Next(ULONG count, VARIANT* items, ULONG* fetched) noexcept
{
    if (fetched)
        *fetched = 0;
    if (!items && count)
        return E_POINTER;
    // With 5 items, position 3 and a count of 4, n is 2 and the result S_FALSE.
    const ULONG n = std::min<ULONG>(count, static_cast<ULONG>(items_.size()) - position_);
    for (ULONG i = 0; i < n; ++i) {
        // VariantCopy clears its target first, so the caller's raw memory must be a valid variant
        // by then.
        VariantInit(&items[i]);
        VariantCopy(&items[i], &items_[position_ + i]);
    }
    position_ += n;
    if (fetched)
        *fetched = n;
    return n < count ? S_FALSE : S_OK;
}

HRESULT FakeEnumVariant::Skip(ULONG count) noexcept
{
    const ULONG n = std::min<ULONG>(count, static_cast<ULONG>(items_.size()) - position_);
    position_ += n;
    return n < count ? S_FALSE : S_OK;
}

HRESULT FakeEnumVariant::Reset() noexcept
{
    position_ = 0;
    return S_OK;
}

HRESULT FakeEnumVariant::Clone(IEnumVARIANT** enumerator) noexcept
{
    if (!enumerator)
        return E_POINTER;
    // The clone starts at the current position, then moves independently.
    ComPtr<FakeEnumVariant> clone = makeObject<FakeEnumVariant>(items_, position_);
    if (!clone)
        return E_OUTOFMEMORY;
    *enumerator = clone.detach();
    return S_OK;
}

} // namespace testsupport::fake
