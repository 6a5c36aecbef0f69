/*
 * Implements a byte stream over a vector, with one position shared by reads, writes and seeks.
 * Reads stop at the end of the bytes, while writes extend them. A seek's target is computed and
 * checked first, so a refused seek leaves the position alone.
 */
#include "platform/com/MemoryStream.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace platform::com {

bool seekTarget(LONGLONG move, DWORD origin, ULONGLONG current, ULONGLONG size, ULONGLONG& target)
{
    ULONGLONG base = 0;
    switch (origin) {
    case STREAM_SEEK_SET:
        base = 0;
        break;
    case STREAM_SEEK_CUR:
        base = current;
        break;
    case STREAM_SEEK_END:
        base = size;
        break;
    default:
        return false;
    }
    constexpr auto kMax = static_cast<ULONGLONG>(std::numeric_limits<LONGLONG>::max());
    if (move < 0) {
        // Negating the lowest LONGLONG directly would overflow, so 1 is added first: -5 gives
        // -(-4) + 1 = 5.
        const auto back = static_cast<ULONGLONG>(-(move + 1)) + 1;
        if (back > base)
            return false;
        target = base - back;
        return true;
    }
    // Compares by subtraction so the sum cannot wrap; capping `base` keeps the subtraction from
    // wrapping too.
    if (static_cast<ULONGLONG>(move) > kMax - std::min(base, kMax))
        return false;
    target = base + static_cast<ULONGLONG>(move);
    return true;
}

HRESULT MemoryStream::Read(void* buffer, ULONG size, ULONG* read) noexcept
{
    if (read)
        *read = 0;
    if (!buffer && size)
        return STG_E_INVALIDPOINTER;
    // The position may lie past the end after a seek or a shrinking SetSize, where a plain
    // difference would wrap.
    const std::size_t left = position_ < bytes_.size() ? bytes_.size() - position_ : 0;
    const std::size_t n = std::min<std::size_t>(size, left);
    if (n)
        std::memcpy(buffer, bytes_.data() + position_, n);
    position_ += n;
    if (read)
        *read = static_cast<ULONG>(n);
    return S_OK;
}

HRESULT MemoryStream::Write(const void* buffer, ULONG size, ULONG* written) noexcept
{
    if (written)
        *written = 0;
    if (!buffer && size)
        return STG_E_INVALIDPOINTER;
    try {
        // Resizing zero-fills any gap: 4 bytes written at position 10 of a 6-byte stream give 14
        // bytes, with bytes 6 to 9 zero.
        if (bytes_.size() < position_ + size)
            bytes_.resize(position_ + size);
    } catch (...) {
        return STG_E_MEDIUMFULL;
    }
    if (size)
        std::memcpy(bytes_.data() + position_, buffer, size);
    position_ += size;
    if (written)
        *written = size;
    return S_OK;
}

HRESULT MemoryStream::Seek(LONGLONG move, DWORD origin, ULONGLONG* position) noexcept
{
    ULONGLONG target = 0;
    if (!seekTarget(move, origin, position_, bytes_.size(), target))
        return STG_E_INVALIDFUNCTION;
    // Checked before the cast, so a narrower size_t cannot cut the target short.
    if (target > std::numeric_limits<std::size_t>::max() / 2)
        return STG_E_INVALIDFUNCTION;
    position_ = static_cast<std::size_t>(target);
    if (position)
        *position = target;
    return S_OK;
}

HRESULT MemoryStream::SetSize(ULONGLONG size) noexcept
{
    try {
        // The position stays as it was, even when it now lies past the end.
        bytes_.resize(static_cast<std::size_t>(size));
    } catch (...) {
        return STG_E_MEDIUMFULL;
    }
    return S_OK;
}

HRESULT MemoryStream::GetSize(ULONGLONG* size) noexcept
{
    if (!size)
        return STG_E_INVALIDPOINTER;
    *size = bytes_.size();
    return S_OK;
}

} // namespace platform::com
