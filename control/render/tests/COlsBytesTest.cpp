/*
 * Checks that a byte stream gives the same numbers and states whether it reads a file or an
 * attached source. The tests follow it through its states: closed until an open succeeds, data
 * available while reads are met in full, at the end once a read comes up short, and closed again
 * by Close. A short read gives 0 rather than part of a value, and bytes left over from it are not
 * handed out later. Files are written into the temporary folder of the test's base class.
 */
#include "control/render/COlsBytes.h"
#include "platform/base/IByteReader.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

using namespace marvik;

namespace {

// A source over bytes in memory that gives as many as are asked while it has them, as sources
// opened without early return do.
class MemoryReader : public platform::base::IByteReader {
public:
    explicit MemoryReader(std::string bytes)
        : m_bytes(std::move(bytes))
    {
    }
    std::size_t Read(void* buffer, std::size_t count) override
    {
        // n is capped at what is left, so m_at stops at the size and the subtraction cannot wrap.
        // At the end n is 0, which the stream sees as a short read.
        const std::size_t n = std::min(count, m_bytes.size() - m_at);
        std::memcpy(buffer, m_bytes.data() + m_at, n);
        m_at += n;
        return n;
    }

private:
    std::string m_bytes;
    std::size_t m_at = 0;
};

// Nine bytes: one, two and four are read as numbers, and the two left are too few for another
// double word. None is zero, since a string built from a literal stops at the first zero byte.
const std::string Bytes = "\x01\x02\x03\x04\x05\x06\x07\x08\x09";

class COlsBytesTest : public testsupport::TempDirTest { };

TEST_F(COlsBytesTest, ReadsLittleEndianNumbersFromAFileOrASource)
{
    MemoryReader reader(Bytes);
    struct Medium {
        const char* name;
        std::function<int(COlsBytes&)> open;
        std::uint64_t length;
    };
    const std::string path = writeFile("numbers.bin", Bytes).string();
    // The length is known for a file only: 9 there, 0 for a source even while it has data.
    const Medium media[] = {
        { "a file", [&](COlsBytes& stream) { return stream.OpenFile(path); }, Bytes.size() },
        { "a source", [&](COlsBytes& stream) { return stream.AttachSource(&reader); }, 0 },
    };
    for (const Medium& medium : media) {
        SCOPED_TRACE(medium.name);
        COlsBytes stream;
        ASSERT_EQ(medium.open(stream), 1);
        EXPECT_EQ(stream.GetState(), COlsBytes::DataAvailable);
        EXPECT_EQ(stream.GetLength(), medium.length);
        EXPECT_EQ(stream.GetByte(), 0x01);
        EXPECT_EQ(stream.GetWord(), 0x0302);
        // The bytes 04 05 06 07 with the lowest first give 0x07060504.
        EXPECT_EQ(stream.GetDword(), 0x07060504u);
        EXPECT_EQ(stream.GetState(), COlsBytes::DataAvailable);
        // Two bytes left: a double word is short.
        EXPECT_EQ(stream.GetDword(), 0u);
        EXPECT_EQ(stream.GetState(), COlsBytes::EndOfData);
        EXPECT_EQ(stream.GetLength(), 0u) << "no length once the data has ended";
        char buffer[4] = {};
        EXPECT_EQ(stream.Read(buffer, 4), 0u) << "nothing more after the end";
        stream.Close();
        EXPECT_EQ(stream.GetState(), COlsBytes::Closed);
        EXPECT_EQ(stream.GetKind(), COlsBytes::NoKind);
    }
}

TEST_F(COlsBytesTest, AShortReadEndsTheData)
{
    // The bytes are 0xFF so that a partial value would show: a word made from one of them would be
    // 0x00FF, not 0.
    struct Case {
        const char* name;
        std::string bytes;
        std::function<std::uint32_t(COlsBytes&)> read;
    };
    const Case cases[] = {
        { "a byte of none", "", [](COlsBytes& s) { return std::uint32_t { s.GetByte() }; } },
        { "a word of one byte", "\xFF",
            [](COlsBytes& s) { return std::uint32_t { s.GetWord() }; } },
        { "a double word of three bytes", "\xFF\xFF\xFF",
            [](COlsBytes& s) { return s.GetDword(); } },
    };
    for (const Case& c : cases) {
        // Declared before the stream, which keeps using it, so that it is destroyed after it.
        MemoryReader reader(c.bytes);
        COlsBytes stream;
        ASSERT_EQ(stream.AttachSource(&reader), 1);
        EXPECT_EQ(c.read(stream), 0u) << c.name;
        EXPECT_EQ(stream.GetState(), COlsBytes::EndOfData) << c.name;
    }

    // Exactly what is there leaves the data available; the next read ends it.
    MemoryReader reader("ab");
    COlsBytes stream;
    ASSERT_EQ(stream.AttachSource(&reader), 1);
    char buffer[8] = {};
    EXPECT_EQ(stream.Read(buffer, 2), 2u);
    EXPECT_EQ(stream.GetState(), COlsBytes::DataAvailable);
    EXPECT_EQ(stream.Read(buffer, 8), 0u);
    EXPECT_EQ(stream.GetState(), COlsBytes::EndOfData) << "the source has finished";
}

TEST_F(COlsBytesTest, WhatCannotBeOpenedOrReadEndsEarly)
{
    // One stream goes through all the attempts, so a failed open must leave it fit for the next,
    // and the last open comes without a Close after the data ended.
    COlsBytes stream;
    EXPECT_EQ(stream.OpenFile((dir() / "missing.gif").string()), 0);
    EXPECT_EQ(stream.GetState(), COlsBytes::Closed);
    EXPECT_EQ(stream.GetKind(), COlsBytes::NoKind);
    EXPECT_EQ(stream.AttachSource(nullptr), 0);
    EXPECT_EQ(stream.GetState(), COlsBytes::Closed);

    // A folder opens for reading, but reading it fails: the data ends as after a short read.
    ASSERT_EQ(stream.OpenFile(dir().string()), 1);
    EXPECT_EQ(stream.GetWord(), 0);
    EXPECT_EQ(stream.GetState(), COlsBytes::EndOfData);

    // Opening again starts afresh.
    const std::string path = writeFile("again.bin", "\x2A").string();
    ASSERT_EQ(stream.OpenFile(path), 1);
    EXPECT_EQ(stream.GetKind(), COlsBytes::FileKind);
    EXPECT_EQ(stream.GetByte(), 0x2A);
}

} // namespace
