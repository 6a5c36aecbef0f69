#pragma once

#include "platform/com/IPersist.h"

namespace platform::com {

class IStream;

// An object that saves itself into a stream and loads itself back.
class IPersistStream : public IPersist {
public:
    using Base = IPersist;
    static constexpr IID iid { 0x00000109, 0x0000, 0x0000, { 0xC0, 0, 0, 0, 0, 0, 0, 0x46 } };

    // S_OK when changed since the last save, else S_FALSE.
    virtual HRESULT IsDirty() noexcept = 0;
    virtual HRESULT Load(IStream* stream) noexcept = 0;
    virtual HRESULT Save(IStream* stream, BOOL clearDirty) noexcept = 0;
    virtual HRESULT GetSizeMax(ULONGLONG* size) noexcept = 0;

protected:
    ~IPersistStream() = default;
};

} // namespace platform::com
