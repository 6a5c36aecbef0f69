#pragma once

#include "platform/com/IUnknown.h"

namespace platform::com {

class IOleClientSite;

inline constexpr DWORD DVASPECT_CONTENT = 1;

enum : DWORD {
    OLECLOSE_SAVEIFDIRTY = 0,
    OLECLOSE_NOSAVE = 1,
    OLECLOSE_PROMPTSAVE = 2,
};

enum : DWORD {
    OLEMISC_RECOMPOSEONRESIZE = 0x1,
    OLEMISC_CANTLINKINSIDE = 0x10,
    OLEMISC_INSIDEOUT = 0x80,
    OLEMISC_ACTIVATEWHENVISIBLE = 0x100,
    OLEMISC_SETCLIENTSITEFIRST = 0x20000,
};

// The embedding contract, cut down to what a control and its containers use: the client site,
// the extent in HIMETRIC, closing, and the misc status bits.
class IOleObject : public IUnknown {
public:
    using Base = IUnknown;
    static constexpr IID iid { 0x00000112, 0x0000, 0x0000, { 0xC0, 0, 0, 0, 0, 0, 0, 0x46 } };

    virtual HRESULT SetClientSite(IOleClientSite* site) noexcept = 0;
    virtual HRESULT GetClientSite(IOleClientSite** site) noexcept = 0;
    virtual HRESULT Close(DWORD saveOption) noexcept = 0;
    virtual HRESULT SetExtent(DWORD aspect, SIZEL* size) noexcept = 0;
    virtual HRESULT GetExtent(DWORD aspect, SIZEL* size) noexcept = 0;
    virtual HRESULT GetMiscStatus(DWORD aspect, DWORD* status) noexcept = 0;

protected:
    ~IOleObject() = default;
};

} // namespace platform::com
