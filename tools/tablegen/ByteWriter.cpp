/*
 * Appends and overwrites words byte by byte, lowest byte first, so the output does not depend on
 * the host's byte order.
 */
#include "tools/tablegen/ByteWriter.h"

namespace marvik::tablegen {

void ByteWriter::word(std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes_.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

void ByteWriter::zeros(std::size_t wordCount)
{
    bytes_.append(4 * wordCount, '\0');
}

void ByteWriter::patch(std::size_t offset, std::uint32_t value)
{
    // Overwrites without growing the string, so all four bytes must have been written before.
    for (int i = 0; i < 4; ++i)
        bytes_[offset + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

} // namespace marvik::tablegen
