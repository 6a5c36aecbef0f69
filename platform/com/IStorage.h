#pragma once

#include "platform/com/Bstr.h"
#include "platform/com/IStream.h"

namespace platform::com {

// Access modes of a storage's streams.
enum : DWORD {
    STGM_READ = 0x0,
    STGM_WRITE = 0x1,
    STGM_READWRITE = 0x2,
    STGM_SHARE_EXCLUSIVE = 0x10,
    // Replaces a stream of the same name instead of failing.
    STGM_CREATE = 0x1000,
};

// A structured store of named streams; only the members that persisting an object into one uses.
class IStorage : public IUnknown {
public:
    using Base = IUnknown;
    static constexpr IID iid { 0x0000000B, 0x0000, 0x0000, { 0xC0, 0, 0, 0, 0, 0, 0, 0x46 } };

    // A new, empty stream of that name (with STGM_CREATE in place of one already there, else
    // STG_E_FILEALREADYEXISTS). The reserved arguments must be 0.
    virtual HRESULT CreateStream(const OLECHAR* name, DWORD mode, DWORD reserved1, DWORD reserved2,
        IStream** stream) noexcept = 0;
    // The stream of that name, positioned at its start; STG_E_FILENOTFOUND when there is none.
    virtual HRESULT OpenStream(const OLECHAR* name, void* reserved1, DWORD mode, DWORD reserved2,
        IStream** stream) noexcept = 0;

protected:
    ~IStorage() = default;
};

} // namespace platform::com
