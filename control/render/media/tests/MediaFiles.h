#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace marvik::testing {

using Bytes = std::vector<std::uint8_t>;

inline void PutLe32(Bytes& b, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

inline void PutLe16(Bytes& b, std::uint16_t v)
{
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}

inline void PutId(Bytes& b, const char* id)
{
    b.insert(b.end(), id, id + 4);
}

// A chunk: id, size, body and the pad byte of an odd size.
inline Bytes Chunk(const char* id, const Bytes& body)
{
    Bytes b;
    PutId(b, id);
    PutLe32(b, static_cast<std::uint32_t>(body.size()));
    b.insert(b.end(), body.begin(), body.end());
    if (body.size() & 1)
        b.push_back(0);
    return b;
}

inline Bytes List(const char* type, const Bytes& body)
{
    Bytes b;
    PutId(b, type);
    b.insert(b.end(), body.begin(), body.end());
    return Chunk("LIST", b);
}

inline Bytes Riff(const char* form, const Bytes& body)
{
    Bytes b;
    PutId(b, form);
    b.insert(b.end(), body.begin(), body.end());
    return Chunk("RIFF", b);
}

inline Bytes Join(std::initializer_list<Bytes> parts)
{
    Bytes b;
    for (const Bytes& part : parts)
        b.insert(b.end(), part.begin(), part.end());
    return b;
}

// 16-byte PCM format chunk body: mono, 8 bits, at the given rate.
inline Bytes PcmFormat(std::uint32_t rate = 8000)
{
    Bytes f;
    PutLe16(f, 1);
    PutLe16(f, 1);
    PutLe32(f, rate);
    PutLe32(f, rate);
    PutLe16(f, 1);
    PutLe16(f, 8);
    return f;
}

// A WAV of the given milliseconds of 8-bit PCM silence at 8 kHz.
inline Bytes SilentWave(int milliseconds)
{
    const Bytes samples(static_cast<std::size_t>(8 * milliseconds), 0x80);
    return Riff("WAVE", Join({ Chunk("fmt ", PcmFormat()), Chunk("data", samples) }));
}

// The 56-byte AVI main header of frames of width × height at 10 frames a second.
inline Bytes MainHeader(std::uint32_t width, std::uint32_t height, std::uint32_t frames)
{
    const std::uint32_t frameBytes = width * height * 3;
    Bytes h;
    PutLe32(h, 100000); // microseconds a frame
    PutLe32(h, frameBytes * 10);
    PutLe32(h, 0);
    PutLe32(h, 0x10); // has an index
    PutLe32(h, frames);
    PutLe32(h, 0);
    PutLe32(h, 1); // streams
    PutLe32(h, frameBytes);
    PutLe32(h, width);
    PutLe32(h, height);
    for (int i = 0; i < 4; ++i)
        PutLe32(h, 0);
    return h;
}

// An uncompressed AVI: frames of width × height in 24-bit colour, each a shade of grey.
inline Bytes UncompressedAvi(std::uint32_t width, std::uint32_t height, std::uint32_t frames)
{
    const std::uint32_t frameBytes = width * height * 3; // rows of whole words for even widths
    Bytes stream;
    PutId(stream, "vids");
    PutId(stream, "DIB ");
    PutLe32(stream, 0);
    PutLe16(stream, 0);
    PutLe16(stream, 0);
    PutLe32(stream, 0);
    PutLe32(stream, 1); // scale
    PutLe32(stream, 10); // rate
    PutLe32(stream, 0);
    PutLe32(stream, frames);
    PutLe32(stream, frameBytes);
    PutLe32(stream, 0xFFFFFFFF);
    PutLe32(stream, 0);
    for (std::uint16_t v : { 0, 0, static_cast<int>(width), static_cast<int>(height) })
        PutLe16(stream, v);
    Bytes format;
    PutLe32(format, 40);
    PutLe32(format, width);
    PutLe32(format, height);
    PutLe16(format, 1);
    PutLe16(format, 24);
    PutLe32(format, 0);
    PutLe32(format, frameBytes);
    for (int i = 0; i < 4; ++i)
        PutLe32(format, 0);
    Bytes movie;
    Bytes index;
    std::uint32_t offset = 4;
    for (std::uint32_t i = 0; i < frames; ++i) {
        movie
            = Join({ movie, Chunk("00db", Bytes(frameBytes, static_cast<std::uint8_t>(i * 20))) });
        PutId(index, "00db");
        PutLe32(index, 0x10); // key frame
        PutLe32(index, offset);
        PutLe32(index, frameBytes);
        offset += 8 + frameBytes;
    }
    const Bytes header = List("hdrl",
        Join({ Chunk("avih", MainHeader(width, height, frames)),
            List("strl", Join({ Chunk("strh", stream), Chunk("strf", format) })) }));
    return Riff("AVI ", Join({ header, List("movi", movie), Chunk("idx1", index) }));
}

inline std::string WriteFile(const std::string& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(
        reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
}

} // namespace marvik::testing
