#pragma once

#include "platform/com/IUnknown.h"

namespace platform::com {

// Told of property changes of an object it is connected to (fonts, controls).
class IPropertyNotifySink : public IUnknown {
public:
    using Base = IUnknown;
    static constexpr IID iid { 0x9BFBBC02, 0xEFF1, 0x101A,
        { 0x84, 0xED, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07 } };

    virtual HRESULT OnChanged(DISPID id) noexcept = 0;
    // S_OK lets the property change; S_FALSE refuses it.
    virtual HRESULT OnRequestEdit(DISPID id) noexcept = 0;

protected:
    ~IPropertyNotifySink() = default;
};

} // namespace platform::com
