#pragma once

#include "platform/com/IPersist.h"

namespace platform::com {

class IStream;

// As IPersistStream, with InitNew for an object that starts without a saved state.
class IPersistStreamInit : public IPersist {
public:
    using Base = IPersist;
    static constexpr IID iid { 0x7FD52380, 0x4E07, 0x101B,
        { 0xAE, 0x2D, 0x08, 0x00, 0x2B, 0x2E, 0xC7, 0x13 } };

    virtual HRESULT IsDirty() noexcept = 0;
    virtual HRESULT Load(IStream* stream) noexcept = 0;
    virtual HRESULT Save(IStream* stream, BOOL clearDirty) noexcept = 0;
    virtual HRESULT GetSizeMax(ULONGLONG* size) noexcept = 0;
    virtual HRESULT InitNew() noexcept = 0;

protected:
    ~IPersistStreamInit() = default;
};

} // namespace platform::com
