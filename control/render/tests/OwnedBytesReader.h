#pragma once

#include "platform/base/IByteReader.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace marvik::test {

// A picture's bytes, owned and handed out as asked while they last, as a finished load's source
// gives them; says how many are left unread.
class OwnedBytesReader : public platform::base::IByteReader {
public:
    explicit OwnedBytesReader(std::vector<std::uint8_t> bytes)
        : m_bytes(std::move(bytes))
    {
    }
    std::size_t Read(void* buffer, std::size_t count) override
    {
        const std::size_t n = std::min(count, m_bytes.size() - m_at);
        if (n > 0)
            std::memcpy(buffer, m_bytes.data() + m_at, n);
        m_at += n;
        return n;
    }
    std::size_t Left() const { return m_bytes.size() - m_at; }

private:
    std::vector<std::uint8_t> m_bytes;
    std::size_t m_at = 0;
};

// A picture of some format read from bytes that live as long as it does.
template <typename Picture> struct PictureFromBytes {
    explicit PictureFromBytes(std::vector<std::uint8_t> bytes)
        : reader(std::move(bytes))
        , picture(&reader)
    {
    }
    OwnedBytesReader reader;
    Picture picture;
};

} // namespace marvik::test
