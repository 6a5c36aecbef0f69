/*
 * Splits each value into bytes, low byte first, and passes them to writeBytes, where a short write
 * becomes an error. The larger writers are built from the smaller ones and stop at the first
 * failure. What was written before that failure stays in the stream.
 */
#include "platform/com/StreamWriter.h"

#include <vector>

namespace platform::com {

HRESULT StreamWriter::writeBytes(const void* buffer, ULONG size)
{
    if (!stream_)
        return E_POINTER;
    ULONG put = 0;
    if (HRESULT hr = stream_->Write(buffer, size, &put); FAILED(hr))
        return hr;
    return put == size ? S_OK : STG_E_WRITEFAULT;
}

HRESULT StreamWriter::writeU16(std::uint16_t value)
{
    const std::uint8_t b[2]
        = { static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8) };
    return writeBytes(b, 2);
}

HRESULT StreamWriter::writeU32(std::uint32_t value)
{
    const std::uint8_t b[4]
        = { static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
              static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24) };
    return writeBytes(b, 4);
}

HRESULT StreamWriter::writeI64(std::int64_t value)
{
    // Unsigned, so that the split into halves works on the plain bit pattern of a negative value.
    const auto u = static_cast<std::uint64_t>(value);
    if (HRESULT hr = writeU32(static_cast<std::uint32_t>(u)); FAILED(hr))
        return hr;
    return writeU32(static_cast<std::uint32_t>(u >> 32));
}

HRESULT StreamWriter::writeGuid(const GUID& value)
{
    if (HRESULT hr = writeU32(value.Data1); FAILED(hr))
        return hr;
    if (HRESULT hr = writeU16(value.Data2); FAILED(hr))
        return hr;
    if (HRESULT hr = writeU16(value.Data3); FAILED(hr))
        return hr;
    // The last eight bytes are a plain array and have no byte order to convert.
    return writeBytes(value.Data4, 8);
}

HRESULT StreamWriter::writeCountedUtf16(std::u16string_view text)
{
    std::vector<std::uint8_t> bytes;
    try {
        // One extra character makes room for the closing NUL.
        bytes.reserve((text.size() + 1) * 2);
        for (char16_t c : text) {
            bytes.push_back(static_cast<std::uint8_t>(c));
            bytes.push_back(static_cast<std::uint8_t>(c >> 8));
        }
        bytes.push_back(0);
        bytes.push_back(0);
    } catch (...) {
        return E_OUTOFMEMORY;
    }
    // The buffer is complete before the count goes out, so running out of memory writes nothing.
    // The text "ab" gives a count of 6, then 61 00 62 00 00 00; empty text gives a count of 2 and
    // the NUL alone.
    if (HRESULT hr = writeU32(static_cast<std::uint32_t>(bytes.size())); FAILED(hr))
        return hr;
    return writeBytes(bytes.data(), static_cast<ULONG>(bytes.size()));
}

} // namespace platform::com
