#pragma once

#include "platform/com/IUnknown.h"

namespace platform::com {

// A counted array of class ids; the callee allocates pElems with CoTaskMemAlloc, the caller frees
// it.
struct CAUUID {
    ULONG cElems = 0;
    GUID* pElems = nullptr;
};

// Lists the property pages that edit an object.
class ISpecifyPropertyPages : public IUnknown {
public:
    using Base = IUnknown;
    static constexpr IID iid { 0xB196B28B, 0xBAB4, 0x101A,
        { 0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07 } };

    virtual HRESULT GetPages(CAUUID* pages) noexcept = 0;

protected:
    ~ISpecifyPropertyPages() = default;
};

} // namespace platform::com
