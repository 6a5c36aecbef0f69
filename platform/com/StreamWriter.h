#pragma once

#include "platform/com/Guid.h"
#include "platform/com/IStream.h"

#include <cstdint>
#include <string_view>

namespace platform::com {

// Writes little-endian fields; a short write is STG_E_WRITEFAULT, a stream's own error passes
// through.
class StreamWriter {
public:
    explicit StreamWriter(IStream* stream)
        : stream_(stream)
    {
    }

    HRESULT writeBytes(const void* buffer, ULONG size);
    HRESULT writeU8(std::uint8_t value) { return writeBytes(&value, 1); }
    HRESULT writeU16(std::uint16_t value);
    HRESULT writeU32(std::uint32_t value);
    HRESULT writeI64(std::int64_t value);
    HRESULT writeGuid(const GUID& value);
    // The form StreamReader::readCountedUtf16 reads: byte count with the NUL, then the text and
    // NUL.
    HRESULT writeCountedUtf16(std::u16string_view text);

private:
    IStream* stream_;
};

} // namespace platform::com
