#pragma once

#include "platform/com/IUnknown.h"

namespace platform::com {

class ITypeInfo;

class IProvideClassInfo : public IUnknown {
public:
    using Base = IUnknown;
    static constexpr IID iid { 0xB196B283, 0xBAB4, 0x101A,
        { 0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07 } };

    // Type information travels as member tables here; objects answer E_NOTIMPL.
    virtual HRESULT GetClassInfo(ITypeInfo** info) noexcept = 0;

protected:
    ~IProvideClassInfo() = default;
};

} // namespace platform::com
