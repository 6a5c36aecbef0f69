#pragma once

#include "platform/com/IUnknown.h"

namespace platform::com {

enum : DWORD {
    STREAM_SEEK_SET = 0,
    STREAM_SEEK_CUR = 1,
    STREAM_SEEK_END = 2,
};

// A byte stream with a position: what objects persist themselves into.
class IStream : public IUnknown {
public:
    using Base = IUnknown;
    static constexpr IID iid { 0x0000000C, 0x0000, 0x0000, { 0xC0, 0, 0, 0, 0, 0, 0, 0x46 } };

    // Reads up to `size` bytes; `read` (when given) says how many came. A short read at the end is
    // S_OK with fewer bytes; a failure of the medium is STG_E_READFAULT.
    virtual HRESULT Read(void* buffer, ULONG size, ULONG* read) noexcept = 0;
    virtual HRESULT Write(const void* buffer, ULONG size, ULONG* written) noexcept = 0;
    virtual HRESULT Seek(LONGLONG move, DWORD origin, ULONGLONG* position) noexcept = 0;
    virtual HRESULT SetSize(ULONGLONG size) noexcept = 0;
    // The stream's length in bytes.
    virtual HRESULT GetSize(ULONGLONG* size) noexcept = 0;

protected:
    ~IStream() = default;
};

} // namespace platform::com
