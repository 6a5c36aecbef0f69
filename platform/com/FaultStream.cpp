/*
 * Forwards stream calls to an inner stream, but lets Read and Write pass only as many bytes as
 * their separate budgets still hold and reports a failure for a request beyond that.
 */
#include "platform/com/FaultStream.h"

#include <algorithm>

namespace platform::com {

HRESULT FaultStream::Read(void* buffer, ULONG size, ULONG* read) noexcept
{
    if (read)
        *read = 0;
    const auto allowed = static_cast<ULONG>(std::min<ULONGLONG>(size, readLeft_));
    ULONG got = 0;
    // A failure of the inner stream leaves the budget uncharged and the caller's count at 0.
    if (HRESULT hr = inner_->Read(buffer, allowed, &got); FAILED(hr))
        return hr;
    readLeft_ -= got;
    if (read)
        *read = got;
    // With 10 bytes left, a Read of 16 delivers up to 10 and still fails; a short read within the
    // budget is S_OK.
    return allowed < size ? STG_E_READFAULT : S_OK;
}

HRESULT FaultStream::Write(const void* buffer, ULONG size, ULONG* written) noexcept
{
    if (written)
        *written = 0;
    const auto allowed = static_cast<ULONG>(std::min<ULONGLONG>(size, writeLeft_));
    ULONG put = 0;
    if (HRESULT hr = inner_->Write(buffer, allowed, &put); FAILED(hr))
        return hr;
    writeLeft_ -= put;
    if (written)
        *written = put;
    return allowed < size ? STG_E_MEDIUMFULL : S_OK;
}

HRESULT FaultStream::Seek(LONGLONG move, DWORD origin, ULONGLONG* position) noexcept
{
    // Seeking back does not refund bytes already counted.
    return inner_->Seek(move, origin, position);
}

HRESULT FaultStream::SetSize(ULONGLONG size) noexcept
{
    return inner_->SetSize(size);
}

HRESULT FaultStream::GetSize(ULONGLONG* size) noexcept
{
    return inner_->GetSize(size);
}

} // namespace platform::com
