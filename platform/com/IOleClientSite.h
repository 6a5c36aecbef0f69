#pragma once

#include "platform/com/IUnknown.h"

namespace platform::com {

// Ambient properties: the site object also offers IDispatch, which answers these ids.
inline constexpr DISPID DISPID_AMBIENT_BACKCOLOR = -701;
inline constexpr DISPID DISPID_AMBIENT_FONT = -703;
inline constexpr DISPID DISPID_AMBIENT_FORECOLOR = -704;
inline constexpr DISPID DISPID_AMBIENT_USERMODE = -709;

// The container's seat for one embedded object.
class IOleClientSite : public IUnknown {
public:
    using Base = IUnknown;
    static constexpr IID iid { 0x00000118, 0x0000, 0x0000, { 0xC0, 0, 0, 0, 0, 0, 0, 0x46 } };

    // The object asks to be saved with the container's document.
    virtual HRESULT SaveObject() noexcept = 0;
    // The object asks to be made visible.
    virtual HRESULT ShowObject() noexcept = 0;

protected:
    ~IOleClientSite() = default;
};

} // namespace platform::com
