#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

// GIF files put together block by block, for cases that need exact bytes: damaged fields, odd
// code sequences, data left after the end code.
namespace marvik::test::gif {

struct Color {
    std::uint8_t red, green, blue;
};

inline std::string Byte(int value)
{
    return std::string(1, static_cast<char>(value & 0xFF));
}

inline std::string Word(int value)
{
    return Byte(value) + Byte(value >> 8);
}

// The header with its logical screen; tableBits 1 to 8 announces a global table of 2 ^ tableBits
// entries (which Table writes), 0 none.
inline std::string Header(
    const char* version, int width, int height, int tableBits, int background = 0)
{
    const int packed = tableBits > 0 ? 0x80 | (tableBits - 1) : 0;
    return std::string("GIF") + version + Word(width) + Word(height) + Byte(packed)
        + Byte(background) + Byte(0);
}

// 2 ^ bits entries: the colours given, then black.
inline std::string Table(int bits, const std::vector<Color>& colors)
{
    std::string bytes;
    for (int i = 0; i < 1 << bits; ++i) {
        const Color color = i < static_cast<int>(colors.size()) ? colors[i] : Color { 0, 0, 0 };
        bytes += Byte(color.red) + Byte(color.green) + Byte(color.blue);
    }
    return bytes;
}

// A graphic control extension: delay in hundredths, transparent index or -1; its size byte as
// given.
inline std::string Control(int delay, int disposal, int transparent, int size = 4)
{
    const int packed = disposal << 2 | (transparent >= 0 ? 1 : 0);
    return "\x21\xF9" + Byte(size) + Byte(packed) + Word(delay) + Byte(transparent) + Byte(0);
}

// An application extension: the identifier block, then one data sub-block.
inline std::string Application(const std::string& identifier, const std::string& data)
{
    return "\x21\xFF" + Byte(static_cast<int>(identifier.size())) + identifier
        + Byte(static_cast<int>(data.size())) + data + Byte(0);
}

inline std::string Looping(int count)
{
    return Application("NETSCAPE2.0", Byte(1) + Word(count));
}

constexpr int LocalTable = 0x80;
constexpr int Interlaced = 0x40;

// An image descriptor; flags hold LocalTable | Interlaced | (local table bits - 1).
inline std::string Descriptor(int left, int top, int width, int height, int flags = 0)
{
    return "," + Word(left) + Word(top) + Word(width) + Word(height) + Byte(flags);
}

// Bytes as data sub-blocks of at most 255 bytes, ended by the zero-length terminator.
inline std::string SubBlocks(const std::string& payload)
{
    std::string bytes;
    for (std::size_t at = 0; at < payload.size(); at += 255) {
        const std::string piece = payload.substr(at, 255);
        bytes += Byte(static_cast<int>(piece.size())) + piece;
    }
    return bytes + Byte(0);
}

inline int ClearCode(int codeSize)
{
    return 1 << codeSize;
}

inline int EndCode(int codeSize)
{
    return (1 << codeSize) + 1;
}

// Codes packed least significant bit first, each as wide as a decoder reads it: the width starts
// at codeSize + 1 and grows as the table reaches its limit (every code after the first following
// a clear adds an entry).
inline std::string PackCodes(int codeSize, const std::vector<int>& codes)
{
    const int clear = ClearCode(codeSize);
    int width = codeSize + 1;
    int next = clear + 2;
    bool first = true;
    std::string bytes;
    std::uint32_t bits = 0;
    int count = 0;
    for (const int code : codes) {
        bits |= static_cast<std::uint32_t>(code) << count;
        count += width;
        for (; count >= 8; count -= 8, bits >>= 8)
            bytes += Byte(static_cast<int>(bits));
        if (code == clear) {
            width = codeSize + 1;
            next = clear + 2;
            first = true;
            continue;
        }
        if (code == clear + 1)
            continue;
        if (first) {
            first = false;
            continue;
        }
        if (next < 4096 && ++next >= 1 << width && width < 12)
            ++width;
    }
    if (count > 0)
        bytes += Byte(static_cast<int>(bits));
    return bytes;
}

// Pixels as root codes, a clear before the width would grow (after 2 ^ codeSize - 2 entries),
// then the end code.
inline std::vector<int> Roots(int codeSize, const std::vector<int>& pixels)
{
    const std::size_t group = std::max<std::size_t>(1, (std::size_t { 1 } << codeSize) - 2);
    std::vector<int> codes;
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        if (i % group == 0)
            codes.push_back(ClearCode(codeSize));
        codes.push_back(pixels[i]);
    }
    codes.push_back(EndCode(codeSize));
    return codes;
}

// Image data: the minimum code size, then the codes in sub-blocks.
inline std::string Data(int codeSize, const std::vector<int>& codes)
{
    return Byte(codeSize) + SubBlocks(PackCodes(codeSize, codes));
}

inline std::string Pixels(int codeSize, const std::vector<int>& pixels)
{
    return Data(codeSize, Roots(codeSize, pixels));
}

} // namespace marvik::test::gif
