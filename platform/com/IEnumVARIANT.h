#pragma once

#include "platform/com/IUnknown.h"
#include "platform/com/Variant.h"

namespace platform::com {

// Walks a list of variants; collections hand one out for iteration over all items.
class IEnumVARIANT : public IUnknown {
public:
    using Base = IUnknown;
    static constexpr IID iid { 0x00020404, 0x0000, 0x0000, { 0xC0, 0, 0, 0, 0, 0, 0, 0x46 } };

    // Copies up to `count` items into `items`; S_FALSE when fewer were left.
    virtual HRESULT Next(ULONG count, VARIANT* items, ULONG* fetched) noexcept = 0;
    virtual HRESULT Skip(ULONG count) noexcept = 0;
    virtual HRESULT Reset() noexcept = 0;
    virtual HRESULT Clone(IEnumVARIANT** enumerator) noexcept = 0;

protected:
    ~IEnumVARIANT() = default;
};

} // namespace platform::com
