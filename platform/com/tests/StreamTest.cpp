/*
 * Checks the stream classes by driving them through the IStream interface and through StreamReader
 * and StreamWriter. Byte lists made by bytesOf stand in for files with short, oversized or empty
 * content. The file test writes with one stream and reads back with another, and the fault test
 * wraps a memory stream to make reads and writes fail at set points.
 */
#include "platform/com/FaultStream.h"
#include "platform/com/FileStream.h"
#include "platform/com/MemoryStream.h"
#include "platform/com/StreamReader.h"
#include "platform/com/StreamWriter.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

namespace platform::com {
namespace {

// Takes ints so that numbers and character literals can stand in one list; each value must fit a
// byte, since the cast drops higher bits.
std::vector<std::uint8_t> bytesOf(std::initializer_list<int> values)
{
    std::vector<std::uint8_t> b;
    for (int v : values)
        b.push_back(static_cast<std::uint8_t>(v));
    return b;
}

TEST(StreamTest, MemoryStreamReadsWritesAndSeeks)
{
    auto stream = makeObject<MemoryStream>();
    ULONG n = 0;
    ASSERT_EQ(stream->Write("abcdef", 6, &n), S_OK);
    EXPECT_EQ(n, 6u);
    ULONGLONG pos = 0;
    // Two back from the end of six bytes is position 4, so the read of eight below finds only
    // "ef".
    ASSERT_EQ(stream->Seek(-2, STREAM_SEEK_END, &pos), S_OK);
    EXPECT_EQ(pos, 4u);
    char buffer[8] = {};
    ASSERT_EQ(stream->Read(buffer, 8, &n), S_OK) << "a short read at the end is no error";
    EXPECT_EQ(n, 2u);
    EXPECT_EQ(std::string(buffer, 2), "ef");
    // The read left the position at 6, so seven back would be -1, before the start.
    EXPECT_EQ(stream->Seek(-7, STREAM_SEEK_CUR, &pos), STG_E_INVALIDFUNCTION);
    // 9 is none of the three seek origins.
    EXPECT_EQ(stream->Seek(0, 9, &pos), STG_E_INVALIDFUNCTION);
    // Seeking past the end is allowed and leaves the size at 6; the one-byte write at position 8
    // then makes it 9.
    ASSERT_EQ(stream->Seek(8, STREAM_SEEK_SET, nullptr), S_OK);
    ASSERT_EQ(stream->Write("z", 1, nullptr), S_OK);
    EXPECT_EQ(stream->bytes().size(), 9u) << "writing past the end fills the gap";
    ASSERT_EQ(stream->SetSize(3), S_OK);
    ASSERT_EQ(stream->GetSize(&pos), S_OK);
    EXPECT_EQ(pos, 3u);
}

class FileStreamTest : public testsupport::TempDirTest { };

TEST_F(FileStreamTest, WritesAFileAndReadsItBack)
{
    ComPtr<IStream> out;
    ASSERT_EQ(FileStream::create(dir() / "data.bin", out), S_OK);
    StreamWriter writer(out.get());
    ASSERT_EQ(writer.writeU32(0x01020304), S_OK);
    ASSERT_EQ(writer.writeCountedUtf16(u"Arial"), S_OK);
    // The test lets go of its stream before it opens the same file for reading.
    out.reset();

    ComPtr<IStream> in;
    ASSERT_EQ(FileStream::openRead(dir() / "data.bin", in), S_OK);
    ULONGLONG size = 0;
    ASSERT_EQ(in->GetSize(&size), S_OK);
    // The number takes 4 bytes, the length 4, and the text 12: five characters and a terminator at
    // two bytes each.
    EXPECT_EQ(size, 4u + 4u + 12u);
    StreamReader reader(in.get());
    std::uint32_t v = 0;
    std::u16string text;
    ASSERT_EQ(reader.readU32(v), S_OK);
    EXPECT_EQ(v, 0x01020304u);
    ASSERT_EQ(reader.readCountedUtf16(1024, text), S_OK);
    EXPECT_EQ(text, u"Arial");
    // The two reads have used all 20 bytes, so one byte more is a read fault.
    EXPECT_EQ(reader.readU8(*reinterpret_cast<std::uint8_t*>(&v)), STG_E_READFAULT);

    EXPECT_EQ(FileStream::openRead(dir() / "missing.bin", in), STG_E_FILENOTFOUND);
    // A failed open clears the pointer, although it held the first stream until then.
    EXPECT_FALSE(in);
}

TEST(StreamReaderTest, TruncatedAndOversizedInputIsRefused)
{
    // A dword with only two bytes behind it.
    auto truncated = makeObject<MemoryStream>(bytesOf({ 1, 2 }));
    std::uint32_t v = 0;
    EXPECT_EQ(StreamReader(truncated.get()).readU32(v), STG_E_READFAULT);

    // A length far above the limit is refused before anything is allocated or read.
    auto oversized = makeObject<MemoryStream>(bytesOf({ 0xF0, 0xFF, 0xFF, 0xFF, 'a', 0 }));
    StreamReader reader(oversized.get());
    std::u16string text;
    EXPECT_EQ(reader.readCountedUtf16(1024, text), STG_E_READFAULT);
    ULONGLONG pos = 0;
    oversized->Seek(0, STREAM_SEEK_CUR, &pos);
    EXPECT_EQ(pos, 4u) << "only the length was read";

    std::vector<std::uint8_t> block;
    auto shortBlock = makeObject<MemoryStream>(bytesOf({ 1, 2, 3 }));
    // Four bytes are wanted and three are there; the partial data must not reach the block.
    EXPECT_EQ(StreamReader(shortBlock.get()).readBlock(4, 16, block), STG_E_READFAULT);
    EXPECT_TRUE(block.empty());

    // Length 3 is followed by exactly three bytes, which can't be split into whole two-byte
    // characters.
    auto odd = makeObject<MemoryStream>(bytesOf({ 3, 0, 0, 0, 'a', 0, 0 }));
    EXPECT_EQ(StreamReader(odd.get()).readCountedUtf16(1024, text), STG_E_READFAULT);

    auto empty = makeObject<MemoryStream>(bytesOf({ 0, 0, 0, 0 }));
    ASSERT_EQ(StreamReader(empty.get()).readCountedUtf16(1024, text), S_OK);
    EXPECT_TRUE(text.empty());
}

TEST(FaultStreamTest, FailsOnceTheLimitIsCrossed)
{
    auto inner = makeObject<MemoryStream>(bytesOf({ 1, 0, 0, 0, 2, 0, 0, 0 }));
    // The limits count bytes: 6 for reading, 3 for writing. The first dword ends at 4 and passes,
    // the second would end at 8; the first 16-bit write ends at 2, the second would end at 4.
    auto faulty = makeObject<FaultStream>(inner.get(), 6, 3);
    StreamReader reader(faulty.get());
    std::uint32_t v = 0;
    ASSERT_EQ(reader.readU32(v), S_OK);
    EXPECT_EQ(reader.readU32(v), STG_E_READFAULT);

    StreamWriter writer(faulty.get());
    EXPECT_EQ(writer.writeU16(7), S_OK);
    EXPECT_EQ(writer.writeU16(7), STG_E_MEDIUMFULL);
}

} // namespace
} // namespace platform::com
