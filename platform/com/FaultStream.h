#pragma once

#include "platform/com/ComObject.h"
#include "platform/com/IStream.h"

namespace platform::com {

// For tests of persistence code: a stream over another one that fails once a number of bytes has
// gone through it: reads with STG_E_READFAULT, writes with STG_E_MEDIUMFULL (a full disk).
// The bytes before the limit pass; the call that crosses it moves the bytes up to it and fails.
class FaultStream : public ComObject<IStream> {
public:
    FaultStream(IStream* inner, ULONGLONG readLimit, ULONGLONG writeLimit)
        : inner_(inner)
        , readLeft_(readLimit)
        , writeLeft_(writeLimit)
    {
    }

    HRESULT Read(void* buffer, ULONG size, ULONG* read) noexcept override;
    HRESULT Write(const void* buffer, ULONG size, ULONG* written) noexcept override;
    HRESULT Seek(LONGLONG move, DWORD origin, ULONGLONG* position) noexcept override;
    HRESULT SetSize(ULONGLONG size) noexcept override;
    HRESULT GetSize(ULONGLONG* size) noexcept override;

private:
    ComPtr<IStream> inner_;
    ULONGLONG readLeft_;
    ULONGLONG writeLeft_;
};

} // namespace platform::com
