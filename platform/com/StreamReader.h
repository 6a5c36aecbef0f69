#pragma once

#include "platform/com/Guid.h"
#include "platform/com/IStream.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform::com {

// Reads little-endian fields from a stream that may be hostile: every read is exact (a short read
// is STG_E_READFAULT, a stream's own error passes through), and a length taken from the stream is
// checked against the caller's limit before anything is allocated (above it: STG_E_READFAULT).
class StreamReader {
public:
    explicit StreamReader(IStream* stream)
        : stream_(stream)
    {
    }

    HRESULT readBytes(void* buffer, ULONG size);
    HRESULT readU8(std::uint8_t& value);
    HRESULT readU16(std::uint16_t& value);
    HRESULT readI16(std::int16_t& value);
    HRESULT readU32(std::uint32_t& value);
    HRESULT readI32(std::int32_t& value);
    HRESULT readI64(std::int64_t& value);
    HRESULT readGuid(GUID& value);
    // `length` bytes, refused when above `limit`.
    HRESULT readBlock(ULONG length, ULONG limit, std::vector<std::uint8_t>& out);
    // A dword byte count, then that many bytes of UTF-16LE text ending in a NUL (count 0: no text).
    // An odd count or one above `limitBytes` is refused; the text ends at its first NUL.
    HRESULT readCountedUtf16(ULONG limitBytes, std::u16string& out);

private:
    IStream* stream_;
};

} // namespace platform::com
