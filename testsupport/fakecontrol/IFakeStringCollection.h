#pragma once

#include "platform/com/IDispatch.h"

namespace testsupport::fake {

using namespace platform::com;

// The read side of the control's string collection: Count (1), Item (6, from 1) and _NewEnum (-4).
class IFakeStringCollection : public IDispatch {
public:
    using Base = IDispatch;
    static constexpr IID iid { 0x43042801, 0x6B0F, 0x4D62,
        { 0x85, 0xC9, 0xC8, 0x61, 0x25, 0x2C, 0x22, 0x8F } };

    virtual HRESULT get_Count(LONG* count) noexcept = 0;
    // E_INVALIDARG outside 1 .. Count.
    virtual HRESULT get_Item(LONG index, BSTR* item) noexcept = 0;
    virtual HRESULT get__NewEnum(IUnknown** enumerator) noexcept = 0;

protected:
    ~IFakeStringCollection() = default;
};

} // namespace testsupport::fake
