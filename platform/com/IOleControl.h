#pragma once

#include "platform/com/IUnknown.h"

namespace platform::com {

// What a container tells a control: an ambient property changed; hold events back for a while.
class IOleControl : public IUnknown {
public:
    using Base = IUnknown;
    static constexpr IID iid { 0xB196B288, 0xBAB4, 0x101A,
        { 0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07 } };

    virtual HRESULT OnAmbientPropertyChange(DISPID id) noexcept = 0;
    virtual HRESULT FreezeEvents(BOOL freeze) noexcept = 0;

protected:
    ~IOleControl() = default;
};

} // namespace platform::com
