// The content buffer in memory and in its spill file, and a source whose content cannot be written.
#include "control/load/net/CContentBuffer.h"
#include "control/load/net/CFileSource.h"
#include "control/load/tests/FileSizeLimit.h"
#include "control/load/tests/SourceTesting.h"
#include "platform/base/TempFolder.h"
#include "testsupport/TempDir.h"

#include <sys/resource.h>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <numeric>
#include <span>
#include <string>
#include <vector>

using namespace marvik;
using test::FileSizeLimit;
using test::Pattern;

namespace {

namespace fs = std::filesystem;

// Feeds a content buffer piece by piece and reads everything back, to pin down when it moves from
// memory to its spill file and that no byte is lost or doubled on the way. The same sizes go in by
// two routes: copied in with Append, or written into a span from Room and then taken in with
// Commit. Expected bytes come from Pattern, cut into the pieces of each table row. The last test
// reads a file through a source under a file size limit, so that spilling fails at the start or
// midway.
std::size_t OpenDescriptors()
{
    std::size_t count = 0;
    // The iterator's own descriptor is counted too. It is there in both counts that get compared,
    // so the difference stays right, but the absolute number is one too high.
    for ([[maybe_unused]] const fs::directory_entry& entry :
        fs::directory_iterator("/proc/self/fd"))
        ++count;
    return count;
}

// Names in the temporary folder that a spill file would have.
std::vector<std::string> SpillFiles()
{
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(platform::base::tempFolder())) {
        const std::string name = entry.path().filename().string();
        // The temporary folder may be shared, so a file of this prefix left there by another
        // program would fail the check as well.
        if (name.starts_with("WT"))
            names.push_back(name);
    }
    return names;
}

// Leaves the read position at the end of the content, so a test that cares about the position must
// check it before this call or seek again after it.
std::string ReadBack(CContentBuffer& buffer)
{
    std::string bytes;
    char block[1000];
    buffer.Seek(0);
    while (const std::size_t n = buffer.Read(block, sizeof block))
        bytes.append(block, n);
    return bytes;
}

void Append(CContentBuffer& buffer, const std::string& bytes)
{
    buffer.Reserve(bytes.size());
    // A failed ASSERT returns from this helper only; the calling test carries on and fails again
    // at its own checks.
    ASSERT_TRUE(buffer.Append(bytes.data(), bytes.size()));
}

TEST(ContentBuffer, MovesToTheSpillFileBeyondTheMemoryLimit)
{
    constexpr std::size_t Limit = CContentBuffer::MemoryLimit;
    // The rows of FailingContent depend on this figure too: their limits of 100000 and 150000 lie
    // on either side of it.
    static_assert(Limit == 131072);
    struct Case {
        std::vector<std::size_t> pieces;
        bool spilled;
    };
    // Only the total counts, not how it was cut: 100 + (Limit - 99) is 131073 and spills, while
    // (Limit - 1) + 1 is 131072 and stays in memory. The last row spills at its third piece, so
    // its 3 final bytes go to a buffer that has already spilled.
    const Case cases[] = {
        { { Limit }, false },
        { { Limit + 1 }, true },
        { { Limit - 1, 1 }, false },
        { { Limit, 1 }, true },
        { { 100, Limit - 99 }, true },
        { { 5000, 5000, Limit, 3 }, true },
    };
    const std::size_t descriptors = OpenDescriptors();
    for (const Case& c : cases) {
        const std::size_t total
            = std::accumulate(c.pieces.begin(), c.pieces.end(), std::size_t { 0 });
        const std::string bytes = Pattern(total);
        {
            // The inner block destroys the buffer before the descriptors are counted again; a
            // spill file still open then would show up as one more.
            CContentBuffer buffer;
            std::size_t at = 0;
            for (std::size_t piece : c.pieces) {
                Append(buffer, bytes.substr(at, piece));
                at += piece;
            }
            EXPECT_EQ(buffer.IsSpilled(), c.spilled) << total;
            EXPECT_EQ(buffer.GetLength(), total);
            EXPECT_EQ(ReadBack(buffer), bytes) << total;
            // Checked while the buffer is alive: even a spilled one has no visible name in the
            // folder.
            EXPECT_EQ(SpillFiles(), std::vector<std::string>()) << total;
        }
        EXPECT_EQ(OpenDescriptors(), descriptors) << total;
    }
}

TEST(ContentBuffer, BytesReceivedInPlaceJoinAsAppendedOnesDo)
{
    constexpr std::size_t Limit = CContentBuffer::MemoryLimit;
    struct Case {
        std::vector<std::size_t> pieces;
        bool spilled;
    };
    const Case cases[] = {
        { { Limit }, false },
        { { Limit + 1 }, true },
        { { 1000, Limit - 1000 }, false },
        { { Limit, 1 }, true },
        { { 5000, Limit, 3, 70000 }, true },
    };
    for (const Case& c : cases) {
        const std::size_t total
            = std::accumulate(c.pieces.begin(), c.pieces.end(), std::size_t { 0 });
        const std::string bytes = Pattern(total);
        CContentBuffer buffer;
        std::size_t at = 0;
        for (std::size_t piece : c.pieces) {
            // Room left over from the piece before holds no content.
            const std::span<char> room = buffer.Room(piece);
            ASSERT_GE(room.size(), piece);
            // The span may be larger than asked for. Filling all of it with a marker makes stray
            // bytes show: if Commit took in more than the piece, the length and the bytes read
            // back would both differ.
            std::memset(room.data(), '#', room.size());
            bytes.copy(room.data(), piece, at);
            ASSERT_TRUE(buffer.Commit(piece));
            at += piece;
            EXPECT_EQ(buffer.GetLength(), at);
        }
        EXPECT_EQ(buffer.IsSpilled(), c.spilled) << total;
        EXPECT_EQ(ReadBack(buffer), bytes) << total;

        // A read at an offset leaves the read position where it was.
        buffer.Seek(10);
        char block[100];
        // Asks for 100 bytes where 50 are left, so the count is cut short; an offset equal to the
        // length gives 0.
        ASSERT_EQ(buffer.ReadAt(total - 50, block, sizeof block), 50u) << total;
        EXPECT_EQ(std::string(block, 50), bytes.substr(total - 50)) << total;
        EXPECT_EQ(buffer.ReadAt(total, block, sizeof block), 0u) << total;
        EXPECT_EQ(buffer.GetPosition(), 10u) << total;

        // Room given back loses no content, and room made again takes more.
        buffer.ReleaseRoom();
        EXPECT_EQ(ReadBack(buffer), bytes) << total;
        // Where the content is exactly 131072 bytes in memory, as in the first row, these 3 bytes
        // also carry it past the limit, just after its spare room was given up.
        const std::span<char> room = buffer.Room(3);
        ASSERT_GE(room.size(), 3u);
        std::memcpy(room.data(), "end", 3);
        ASSERT_TRUE(buffer.Commit(3));
        EXPECT_EQ(ReadBack(buffer), bytes + "end") << total;
    }
}

TEST(ContentBuffer, ReadsFromItsOwnPositionWhileAppending)
{
    CContentBuffer buffer;
    const std::string bytes = Pattern(CContentBuffer::MemoryLimit * 2);
    const std::string first = bytes.substr(0, 1000);
    Append(buffer, first);
    char block[600];
    ASSERT_EQ(buffer.Read(block, sizeof block), sizeof block);
    // The 261144 bytes added here force the spill while the read position stands at 600. The next
    // read covers bytes 600 to 1199, so it joins 400 bytes that were in memory before the spill
    // with 200 that came after.
    Append(buffer, bytes.substr(1000));
    ASSERT_TRUE(buffer.IsSpilled());
    EXPECT_EQ(buffer.GetPosition(), sizeof block);
    ASSERT_EQ(buffer.Read(block, sizeof block), sizeof block);
    EXPECT_EQ(std::string(block, sizeof block), bytes.substr(600, 600));

    // A seek beyond the end stops at the end: 262194 becomes 262144.
    buffer.Seek(bytes.size() + 50);
    EXPECT_EQ(buffer.GetPosition(), bytes.size());
    EXPECT_EQ(buffer.Read(block, sizeof block), 0u);

    // Cut to nothing, the spill file takes new bytes from its start.
    ASSERT_TRUE(buffer.Truncate());
    // Spilling is not undone: the buffer stays with its file although the 1000 bytes that follow
    // would fit in memory.
    EXPECT_TRUE(buffer.IsSpilled());
    EXPECT_EQ(buffer.GetLength(), 0u);
    Append(buffer, first);
    EXPECT_EQ(buffer.GetLength(), first.size());
    EXPECT_EQ(ReadBack(buffer), first);
}

class FailingContent : public testsupport::TempDirTest { };

TEST_F(FailingContent, ALostWriteBreaksTheSource)
{
    const std::string bytes = Pattern(200000);
    const std::string url = "file://" + writeFile("big.htm", bytes).string();
    struct Case {
        rlim_t limit;
        bool spilled, broken;
    };
    const Case cases[] = {
        // The spill file cannot take what memory holds: the content stays in memory, whole.
        { 100000, false, false },
        // The spill file takes the first part, then a write fails: the source has lost data.
        { 150000, true, true },
    };
    test::FixedPageHost host;
    for (const Case& c : cases) {
        UrlSourcePtr source(new CFileSource(CUrl(url), &host));
        ASSERT_TRUE(source->Open(false));
        std::string delivered;
        {
            // The block confines the limit to the reading. The page itself has 200000 bytes, more
            // than either limit allows, so it is written before the loop.
            const FileSizeLimit limit(c.limit);
            ASSERT_TRUE(limit.IsSet());
            delivered = test::ReadAll(*source, 8192);
        }
        EXPECT_EQ(source->IsBroken(), c.broken) << c.limit;
        // IsOk is false in both rows, even when every byte was delivered, so it is IsBroken that
        // tells lost data from a spill that could not begin.
        EXPECT_FALSE(source->IsOk());
        const CUrlSource::ContentLock content = source->LockContent();
        ASSERT_TRUE(content);
        EXPECT_EQ(content->IsSpilled(), c.spilled) << c.limit;
        if (c.broken) {
            EXPECT_LT(delivered.size(), bytes.size());
            EXPECT_LE(content->GetLength(), c.limit);
        } else {
            EXPECT_EQ(delivered, bytes);
            EXPECT_EQ(content->GetLength(), bytes.size());
        }
    }
}

} // namespace
