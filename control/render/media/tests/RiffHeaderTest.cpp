/*
 * Checks ReadRiffHeader against AVI and WAV files built in memory, whole, damaged or cut short.
 * The builders nest chunks into a RIFF file, Patched overwrites one word of it at a place Find
 * gives, and Dump turns the result into a string to compare. The reader is given the bytes at hand
 * and the size of the whole file separately, so the second test can tell a truncated file from a
 * short read.
 */
#include "control/render/media/RiffHeader.h"
#include "control/render/media/tests/MediaFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace marvik::testing {
namespace {

// A rejected file dumps as plain "none", so the other fields of its result do not matter to the
// comparison.
std::string Dump(const RiffHeader& h)
{
    switch (h.kind) {
    case RiffHeader::Avi:
        return "avi " + std::to_string(h.width) + "x" + std::to_string(h.height);
    case RiffHeader::Wave:
        return "wave " + std::to_string(h.formatTag) + " " + std::to_string(h.channels) + " "
            + std::to_string(h.samplesPerSecond) + " " + std::to_string(h.bitsPerSample);
    default:
        return "none";
    }
}

// The bytes in before go ahead of the header list, so the reader has to step over them, or fail on
// them, first.
Bytes Avi(const Bytes& mainHeader, const Bytes& before = {})
{
    return Riff("AVI ", Join({ before, List("hdrl", Chunk("avih", mainHeader)) }));
}

Bytes Cut(Bytes b, std::size_t size)
{
    b.resize(size);
    return b;
}

// The bytes with the 32-bit word at offset set to value.
Bytes Patched(Bytes b, std::size_t offset, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        b[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
    return b;
}

std::size_t Find(const Bytes& b, const char* id)
{
    // Four characters are compared, without the terminator. An absent id gives b.size(), an offset
    // Patched must not be given.
    return static_cast<std::size_t>(std::search(b.begin(), b.end(), id, id + 4) - b.begin());
}

TEST(RiffHeader, ReadsTheHeaderOnlyWhenEverySizeFits)
{
    const Bytes avi = UncompressedAvi(32, 24, 2);
    const Bytes wave = SilentWave(10);
    const Bytes junk = Chunk("JUNK", Bytes(3, 0)); // odd: a pad byte follows
    struct Case {
        const char* what;
        Bytes bytes;
        std::string expected;
    };
    // A chunk's size follows its id, but a list's type follows its size, hence Find + 4 for avih
    // and Find - 4 for hdrl. The RIFF size does not count the first 8 bytes, so the file's full
    // size written there claims 8 bytes too many.
    const Case cases[] = {
        // The files the players are given.
        { "uncompressed AVI", avi, "avi 32x24" },
        { "PCM WAV", wave, "wave 1 1 8000 8" },
        { "odd chunk before the header list", Avi(MainHeader(7, 5, 1), junk), "avi 7x5" },
        { "a main header of 40 bytes", Avi(Cut(MainHeader(9, 4, 1), 40)), "avi 9x4" },
        { "largest side", Avi(MainHeader(kMaxVideoSide, 1, 1)), "avi 32767x1" },
        // Sizes past their container or the file.
        { "RIFF size past the file", Patched(avi, 4, static_cast<std::uint32_t>(avi.size())),
            "none" },
        { "chunk before the list past the file",
            Avi(MainHeader(7, 5, 1), Patched(junk, 4, 0xFFFFFFF0)), "none" },
        { "main header past its list", Patched(avi, Find(avi, "avih") + 4, 0x10000), "none" },
        { "list size past the file", Patched(avi, Find(avi, "hdrl") - 4, 0xFFFFFFFF), "none" },
        { "format chunk past the file", Patched(wave, Find(wave, "fmt ") + 4, 0x7FFFFFFF), "none" },
        // Headers missing or too short.
        { "zero-length main header", Avi({}), "none" },
        { "main header of 39 bytes", Avi(Bytes(39, 1)), "none" },
        { "no main header", Riff("AVI ", List("hdrl", List("strl", Bytes(8, 0)))), "none" },
        { "no header list", Riff("AVI ", List("movi", Bytes(8, 0))), "none" },
        { "WAV without a format chunk", Riff("WAVE", Chunk("data", Bytes(8, 0x80))), "none" },
        { "format chunk of 14 bytes", Riff("WAVE", Chunk("fmt ", Bytes(14, 1))), "none" },
        // Not a media file of ours.
        { "empty", {}, "none" },
        { "other RIFF form", Riff("CDXA", Chunk("fmt ", PcmFormat())), "none" },
        { "big-endian RIFF", Patched(wave, 0, 0x58464952), "none" }, // "RIFX"
        { "side past the largest", Avi(MainHeader(kMaxVideoSide + 1, 1, 1)), "none" },
        { "height of four billion", Avi(MainHeader(1, 0xFFFFFFFF, 1)), "none" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(Dump(ReadRiffHeader(c.bytes, c.bytes.size())), c.expected) << c.what;
}

TEST(RiffHeader, AFileCutAnywhereOrReadTooShortFails)
{
    struct Case {
        Bytes file;
        const char* headerId;
        std::size_t headerSize;
        RiffHeader::Kind kind;
    };
    const Case cases[] = {
        { UncompressedAvi(32, 24, 2), "avih", 40, RiffHeader::Avi },
        { SilentWave(10), "fmt ", 16, RiffHeader::Wave },
    };
    for (const Case& c : cases) {
        // The id and the size take 8 bytes ahead of the data. With "fmt " at 12 the header ends at
        // 12 + 8 + 16 = 36: 35 bytes give None, 36 give Wave.
        const std::size_t headerEnd = Find(c.file, c.headerId) + 8 + c.headerSize;
        // Stops short of the full size, where the file is no longer cut and the first expectation
        // would not hold.
        for (std::size_t n = 0; n < c.file.size(); ++n) {
            const std::span<const std::uint8_t> start(c.file.data(), n);
            // Cut at n: the RIFF chunk no longer fits the file.
            EXPECT_EQ(ReadRiffHeader(start, n).kind, RiffHeader::None) << n;
            // The first n bytes of the whole file: readable once they hold the header.
            EXPECT_EQ(ReadRiffHeader(start, c.file.size()).kind,
                n >= headerEnd ? c.kind : RiffHeader::None)
                << n;
        }
    }
}

} // namespace
} // namespace marvik::testing
