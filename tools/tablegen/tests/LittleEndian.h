#pragma once

#include <cstdint>
#include <string>

// The 32-bit little-endian word at a byte offset of a generated table.
inline std::uint32_t wordAt(const std::string& bytes, std::size_t offset)
{
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(bytes.at(offset + i));
    return value;
}
