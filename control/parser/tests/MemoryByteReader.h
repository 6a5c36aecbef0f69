#pragma once

#include "platform/base/IByteReader.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace marvik::testing {

// Bytes held in memory (not copied), handed out at most chunk bytes per read, as a source whose
// data arrives in pieces would.
class MemoryByteReader : public platform::base::IByteReader {
public:
    explicit MemoryByteReader(std::string_view bytes, std::size_t chunk = SIZE_MAX)
        : bytes(bytes)
        , chunk(chunk)
    {
    }

    std::size_t Read(void* buffer, std::size_t count) override
    {
        const std::size_t n = std::min({ count, chunk, bytes.size() - position });
        std::memcpy(buffer, bytes.data() + position, n);
        position += n;
        return n;
    }

private:
    std::string_view bytes;
    std::size_t chunk;
    std::size_t position = 0;
};

} // namespace marvik::testing
