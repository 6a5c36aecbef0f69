#pragma once

#include "platform/com/IUnknown.h"

namespace platform::com {

class IConnectionPoint;

class IConnectionPointContainer : public IUnknown {
public:
    using Base = IUnknown;
    static constexpr IID iid { 0xB196B284, 0xBAB4, 0x101A,
        { 0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07 } };

    // Enumeration of the points is not offered (E_NOTIMPL).
    virtual HRESULT EnumConnectionPoints(IUnknown** enumerator) noexcept = 0;
    // CONNECT_E_NOCONNECTION when the object has no point for that interface.
    virtual HRESULT FindConnectionPoint(REFIID riid, IConnectionPoint** point) noexcept = 0;

protected:
    ~IConnectionPointContainer() = default;
};

} // namespace platform::com
