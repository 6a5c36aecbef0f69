#pragma once

#include "platform/com/IProvideClassInfo.h"

namespace platform::com {

inline constexpr DWORD GUIDKIND_DEFAULT_SOURCE_DISP_IID = 1;

// Names the default source (event) interface of the object.
class IProvideClassInfo2 : public IProvideClassInfo {
public:
    using Base = IProvideClassInfo;
    static constexpr IID iid { 0xA6BC3AC0, 0xDBAA, 0x11CE,
        { 0x9D, 0xE3, 0x00, 0xAA, 0x00, 0x4B, 0xB8, 0x51 } };

    virtual HRESULT GetGUID(DWORD kind, GUID* guid) noexcept = 0;

protected:
    ~IProvideClassInfo2() = default;
};

} // namespace platform::com
