#pragma once

#include "platform/com/IUnknown.h"

namespace platform::com {

class IConnectionPointContainer;

// One outgoing interface of an object: sinks connect with Advise and get a cookie back.
class IConnectionPoint : public IUnknown {
public:
    using Base = IUnknown;
    static constexpr IID iid { 0xB196B286, 0xBAB4, 0x101A,
        { 0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07 } };

    virtual HRESULT GetConnectionInterface(IID* iid) noexcept = 0;
    virtual HRESULT GetConnectionPointContainer(IConnectionPointContainer** container) noexcept = 0;
    virtual HRESULT Advise(IUnknown* sink, DWORD* cookie) noexcept = 0;
    virtual HRESULT Unadvise(DWORD cookie) noexcept = 0;
    // Enumeration of the connections is not offered (E_NOTIMPL).
    virtual HRESULT EnumConnections(IUnknown** enumerator) noexcept = 0;

protected:
    ~IConnectionPoint() = default;
};

} // namespace platform::com
