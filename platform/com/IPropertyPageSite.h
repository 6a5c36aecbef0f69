/*
 * Declares the calls a property page makes on its hosting frame, and the status bits they carry.
 */
#pragma once

#include "platform/com/IUnknown.h"

namespace platform::com {

// Separate bits, so one flags argument can combine them: DIRTY with VALIDATE is 0x3.
enum : DWORD {
    PROPPAGESTATUS_DIRTY = 0x1,
    PROPPAGESTATUS_VALIDATE = 0x2,
    PROPPAGESTATUS_CLEAN = 0x4,
};

// The frame a property page lives in.
class IPropertyPageSite : public IUnknown {
public:
    using Base = IUnknown;
    static constexpr IID iid { 0xB196B28C, 0xBAB4, 0x101A,
        { 0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07 } };

    virtual HRESULT OnStatusChange(DWORD flags) noexcept = 0;
    virtual HRESULT GetLocaleID(LCID* lcid) noexcept = 0;
    virtual HRESULT GetPageContainer(IUnknown** container) noexcept = 0;

protected:
    ~IPropertyPageSite() = default;
};

} // namespace platform::com
