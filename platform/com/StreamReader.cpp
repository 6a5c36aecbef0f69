/*
 * Every field read ends in readBytes, which turns a short read into an error. Wider integers are
 * assembled from single bytes, so the result does not depend on the host's byte order, and the
 * signed readers reuse the unsigned ones. The variable-length readers add a size check before they
 * allocate. After a failure the stream may stand in the middle of a field, since nothing seeks
 * back.
 */
#include "platform/com/StreamReader.h"

namespace platform::com {

HRESULT StreamReader::readBytes(void* buffer, ULONG size)
{
    if (!stream_)
        return E_POINTER;
    ULONG got = 0;
    if (HRESULT hr = stream_->Read(buffer, size, &got); FAILED(hr))
        return hr;
    // A stream may report success with fewer bytes than asked, for example at its end, so the
    // count decides.
    return got == size ? S_OK : STG_E_READFAULT;
}

HRESULT StreamReader::readU8(std::uint8_t& value)
{
    return readBytes(&value, 1);
}

HRESULT StreamReader::readU16(std::uint16_t& value)
{
    std::uint8_t b[2];
    if (HRESULT hr = readBytes(b, 2); FAILED(hr))
        return hr;
    // The low byte comes first: bytes 34 12 give 0x1234.
    value = static_cast<std::uint16_t>(b[0] | b[1] << 8);
    return S_OK;
}

HRESULT StreamReader::readI16(std::int16_t& value)
{
    std::uint16_t u = 0;
    // On failure u is still 0, so value becomes 0, whereas readU16 leaves its argument untouched.
    HRESULT hr = readU16(u);
    value = static_cast<std::int16_t>(u);
    return hr;
}

HRESULT StreamReader::readU32(std::uint32_t& value)
{
    std::uint8_t b[4];
    if (HRESULT hr = readBytes(b, 4); FAILED(hr))
        return hr;
    // Each byte is widened to unsigned before the shift, as a byte of 0x80 or more shifted by 24
    // would not fit a signed int.
    value = std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 | std::uint32_t(b[2]) << 16
        | std::uint32_t(b[3]) << 24;
    return S_OK;
}

HRESULT StreamReader::readI32(std::int32_t& value)
{
    std::uint32_t u = 0;
    HRESULT hr = readU32(u);
    value = static_cast<std::int32_t>(u);
    return hr;
}

HRESULT StreamReader::readI64(std::int64_t& value)
{
    std::uint32_t low = 0, high = 0;
    if (HRESULT hr = readU32(low); FAILED(hr))
        return hr;
    if (HRESULT hr = readU32(high); FAILED(hr))
        return hr;
    value = static_cast<std::int64_t>(std::uint64_t(high) << 32 | low);
    return S_OK;
}

HRESULT StreamReader::readGuid(GUID& value)
{
    if (HRESULT hr = readU32(value.Data1); FAILED(hr))
        return hr;
    if (HRESULT hr = readU16(value.Data2); FAILED(hr))
        return hr;
    if (HRESULT hr = readU16(value.Data3); FAILED(hr))
        return hr;
    return readBytes(value.Data4, 8);
}

HRESULT StreamReader::readBlock(ULONG length, ULONG limit, std::vector<std::uint8_t>& out)
{
    // Cleared first, so the caller finds an empty vector after any failure.
    out.clear();
    if (length > limit)
        return STG_E_READFAULT;
    try {
        out.resize(length);
    } catch (...) {
        return E_OUTOFMEMORY;
    }
    HRESULT hr = readBytes(out.data(), length);
    if (FAILED(hr))
        out.clear();
    return hr;
}

HRESULT StreamReader::readCountedUtf16(ULONG limitBytes, std::u16string& out)
{
    out.clear();
    std::uint32_t count = 0;
    if (HRESULT hr = readU32(count); FAILED(hr))
        return hr;
    // Checked before the block is read, as two bytes make one character.
    if (count % 2 != 0)
        return STG_E_READFAULT;
    std::vector<std::uint8_t> bytes;
    if (HRESULT hr = readBlock(count, limitBytes, bytes); FAILED(hr))
        return hr;
    // The whole block is already consumed, so an early NUL shortens the text but leaves the stream
    // just after the field.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto c = static_cast<char16_t>(bytes[i] | bytes[i + 1] << 8);
        if (c == 0)
            break;
        out.push_back(c);
    }
    return S_OK;
}

} // namespace platform::com
