// The persisted-stream reader alone, over the component layer: hostile and cut streams, and the
// fuzzer's seeds, which are streams that controls saved.

#include "control/shell/PersistedStream.h"
#include "control/shell/tests/PersistedStreamCases.h"
#include "platform/com/MemoryStream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace marvik::testing {
namespace {

using namespace platform::com;

// The outcome of one read, kept together so that a test can check the error code, what was stored
// and how far the stream was consumed.
struct ReadResult {
    HRESULT hr;
    PersistedProperties properties;
    ULONGLONG position = 0;
};

ReadResult read(const Bytes& bytes)
{
    auto stream = makeObject<MemoryStream>(bytes);
    ReadResult result;
    result.hr = PersistedStream::Read(stream.get(), RecordTypes(), result.properties);
    // Seeking by zero from the current position moves nothing; it only reports where Read stopped,
    // after a failure too.
    stream->Seek(0, STREAM_SEEK_CUR, &result.position);
    return result;
}

// The reverse of read, for round trips. A failed write is recorded as a test failure, but the
// bytes are still returned.
Bytes written(const PersistedProperties& properties)
{
    auto stream = makeObject<MemoryStream>();
    EXPECT_EQ(PersistedStream::Write(stream.get(), properties), S_OK);
    return stream->bytes();
}

// What a failed read must leave behind: no exclusions or values, even if some were parsed before
// the error, and the flag unset.
void expectEmpty(const PersistedProperties& properties)
{
    EXPECT_TRUE(properties.exclusions.empty());
    EXPECT_TRUE(properties.values.empty());
    EXPECT_FALSE(properties.hyperlinkOnMouseDown);
}

std::vector<Bytes> seeds()
{
    std::vector<Bytes> list;
    for (const auto& entry : std::filesystem::directory_iterator(PERSISTED_STREAM_CORPUS)) {
        // Binary mode keeps line ends untranslated and the buffer iterators below do not skip
        // whitespace; the round trip compares exact bytes.
        std::ifstream file(entry.path(), std::ios::binary);
        list.emplace_back(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    return list;
}

TEST(PersistedStreamReader, HostileStreamsAreRefusedBeforeAnythingIsKept)
{
    for (const ReaderCase& c : HostileStreams()) {
        SCOPED_TRACE(c.name);
        const ReadResult result = read(c.bytes);
        EXPECT_EQ(result.hr, c.expected);
        if (FAILED(c.expected)) {
            expectEmpty(result.properties);
        } else {
            EXPECT_EQ(result.properties.values.size(), RecordTypes().size());
        }
        if (c.positionAfter) {
            EXPECT_EQ(result.position, *c.positionAfter);
        }
    }
}

TEST(PersistedStreamReader, ValuesTakeTheirRecordsTypes)
{
    const HRESULT ok = S_OK;
    for (const ReaderCase& c : HostileStreams()) {
        if (c.expected != ok)
            continue;
        SCOPED_TRACE(c.name);
        const ReadResult result = read(c.bytes);
        for (std::size_t i = 0; i < result.properties.values.size(); ++i)
            EXPECT_EQ(result.properties.values[i].vt, RecordTypes()[i]) << "record " << i;
    }
    // The case is found by the end of its name, so renaming it makes the assertion below fail.
    // HostileStreams must return the same container on each call, since begin and end come from
    // separate calls.
    const auto numberAsText = std::find_if(HostileStreams().begin(), HostileStreams().end(),
        [](const ReaderCase& c) { return std::string_view(c.name).ends_with("holding \"42\""); });
    ASSERT_NE(numberAsText, HostileStreams().end());
    const ReadResult typed = read(numberAsText->bytes);
    ASSERT_EQ(typed.hr, S_OK);
    // The text "42" in a record typed as a long has to arrive as the number 42, not merely carry
    // the right type.
    EXPECT_EQ(typed.properties.values[FirstLongRecord()].lVal, 42);
}

TEST(PersistedStreamReader, EveryCutOfAValidStreamFailsWhole)
{
    const Bytes valid = ValidStream({ u"one.test", u"two.test" });
    const ReadResult whole = read(valid);
    // The uncut stream has to read first, or the cuts below could fail for some other reason than
    // their length.
    ASSERT_EQ(whole.hr, S_OK);
    EXPECT_EQ(
        whole.properties.exclusions, (std::vector<std::u16string> { u"one.test", u"two.test" }));
    EXPECT_EQ(whole.properties.hyperlinkOnMouseDown, 1);
    // Lengths run from 0 to one byte short of the whole, so cuts inside a field are tried as well
    // as cuts between fields.
    for (std::size_t size = 0; size < valid.size(); ++size) {
        SCOPED_TRACE(size);
        const ReadResult cut = read(Bytes(valid.begin(), valid.begin() + size));
        EXPECT_TRUE(FAILED(cut.hr));
        expectEmpty(cut.properties);
    }
}

TEST(PersistedStreamReader, SeedsReadAndWriteBackByteForByte)
{
    const std::vector<Bytes> all = seeds();
    // Without seeds the loop would check nothing and the test would pass.
    ASSERT_FALSE(all.empty());
    for (const Bytes& seed : all) {
        const ReadResult result = read(seed);
        ASSERT_EQ(result.hr, S_OK);
        EXPECT_EQ(result.position, seed.size());
        EXPECT_EQ(written(result.properties), seed);
        for (std::size_t size = 0; size < seed.size(); ++size)
            EXPECT_TRUE(FAILED(read(Bytes(seed.begin(), seed.begin() + size)).hr)) << size;
    }
}

} // namespace
} // namespace marvik::testing
