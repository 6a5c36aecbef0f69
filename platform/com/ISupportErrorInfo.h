#pragma once

#include "platform/com/IUnknown.h"

namespace platform::com {

class ISupportErrorInfo : public IUnknown {
public:
    using Base = IUnknown;
    static constexpr IID iid { 0xDF0B3D60, 0x548F, 0x101B,
        { 0x8E, 0x65, 0x08, 0x00, 0x2B, 0x2B, 0xD1, 0x19 } };

    // S_OK when the interface sets error information, else S_FALSE.
    virtual HRESULT InterfaceSupportsErrorInfo(REFIID riid) noexcept = 0;

protected:
    ~ISupportErrorInfo() = default;
};

} // namespace platform::com
