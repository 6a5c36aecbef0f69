#pragma once

#include "platform/com/ComObject.h"
#include "platform/com/IStream.h"

#include <cstdint>
#include <vector>

namespace platform::com {

// A stream over bytes in memory, growing as it is written.
class MemoryStream : public ComObject<IStream> {
public:
    MemoryStream() = default;
    explicit MemoryStream(std::vector<std::uint8_t> bytes)
        : bytes_(std::move(bytes))
    {
    }

    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

    HRESULT Read(void* buffer, ULONG size, ULONG* read) noexcept override;
    HRESULT Write(const void* buffer, ULONG size, ULONG* written) noexcept override;
    HRESULT Seek(LONGLONG move, DWORD origin, ULONGLONG* position) noexcept override;
    HRESULT SetSize(ULONGLONG size) noexcept override;
    HRESULT GetSize(ULONGLONG* size) noexcept override;

private:
    std::vector<std::uint8_t> bytes_;
    std::size_t position_ = 0;
};

// The position a seek asks for, or nothing when it falls before the start or past 2^63.
bool seekTarget(LONGLONG move, DWORD origin, ULONGLONG current, ULONGLONG size, ULONGLONG& target);

} // namespace platform::com
