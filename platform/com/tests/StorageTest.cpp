/*
 * Checks the in-memory storage: streams are created, found again and replaced by name, and bad
 * arguments get specific error codes. Streams written through one pointer are read through another
 * obtained from OpenStream, so the data must live in the storage and not in the pointer.
 */
#include "platform/com/MemoryStorage.h"

#include <gtest/gtest.h>

#include <string>

namespace platform::com {
namespace {

// Reads from the stream's current position, up to 16 bytes, and uses the reported count as the
// length, so an empty stream gives an empty string.
std::string contents(IStream* stream)
{
    char buffer[16] = {};
    ULONG got = 0;
    stream->Read(buffer, sizeof buffer, &got);
    return std::string(buffer, got);
}

TEST(StorageTest, StreamsAreKeptByNameAndReadFromTheirStart)
{
    auto storage = makeObject<MemoryStorage>();
    ComPtr<IStream> written;
    ASSERT_EQ(storage->CreateStream(u"Contents", STGM_CREATE | STGM_READWRITE, 0, 0, written.put()),
        S_OK);
    ASSERT_EQ(written->Write("abc", 3, nullptr), S_OK);

    ComPtr<IStream> opened;
    ASSERT_EQ(storage->OpenStream(u"Contents", nullptr, STGM_READ, 0, opened.put()), S_OK);
    // The writer stands at position 3 after its write, so reading "abc" shows that opening starts
    // at the beginning.
    EXPECT_EQ(contents(opened.get()), "abc");
    // Stream names are case-sensitive, and a failed open clears the pointer that opened held.
    EXPECT_EQ(
        storage->OpenStream(u"contents", nullptr, STGM_READ, 0, opened.put()), STG_E_FILENOTFOUND);
    EXPECT_EQ(opened.get(), nullptr);

    // A stream of the same name is replaced only when asked to be.
    ComPtr<IStream> again;
    EXPECT_EQ(storage->CreateStream(u"Contents", STGM_READWRITE, 0, 0, again.put()),
        STG_E_FILEALREADYEXISTS);
    EXPECT_EQ(again.get(), nullptr);
    ASSERT_EQ(storage->OpenStream(u"Contents", nullptr, STGM_READ, 0, opened.put()), S_OK);
    EXPECT_EQ(contents(opened.get()), "abc");
    ASSERT_EQ(
        storage->CreateStream(u"Contents", STGM_CREATE | STGM_READWRITE, 0, 0, again.put()), S_OK);
    ASSERT_EQ(storage->OpenStream(u"Contents", nullptr, STGM_READ, 0, opened.put()), S_OK);
    // STGM_CREATE replaces the old stream with an empty one.
    EXPECT_EQ(contents(opened.get()), "");
}

TEST(StorageTest, BadArgumentsAreRefused)
{
    auto storage = makeObject<MemoryStorage>();
    ComPtr<IStream> stream;
    EXPECT_EQ(
        storage->CreateStream(nullptr, STGM_CREATE, 0, 0, stream.put()), STG_E_INVALIDPOINTER);
    // The fourth argument to be refused here is the 1 in a reserved position, which must be 0.
    EXPECT_EQ(storage->CreateStream(u"a", STGM_CREATE, 1, 0, stream.put()), STG_E_INVALIDPARAMETER);
    EXPECT_EQ(storage->CreateStream(u"a", STGM_CREATE, 0, 0, nullptr), STG_E_INVALIDPOINTER);
    EXPECT_EQ(storage->OpenStream(u"a", nullptr, STGM_READ, 0, nullptr), STG_E_INVALIDPOINTER);
    // None of the refused calls may leave a stream behind under this name.
    EXPECT_EQ(storage->stream(u"a"), nullptr);
}

} // namespace
} // namespace platform::com
