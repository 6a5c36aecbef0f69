// A source read by a load thread while the window thread looks at its content and aborts it. Built
// also under ThreadSanitizer.
#include "control/load/net/CFileSource.h"
#include "control/load/tests/SourceTesting.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

using namespace marvik;

namespace {

class CUrlSourceThreads : public testsupport::TempDirTest {
protected:
    test::FixedPageHost host;
};

TEST_F(CUrlSourceThreads, TheWindowThreadSeesConsistentContentWhileTheWorkerReads)
{
    const std::string bytes = test::Pattern(CContentBuffer::MemoryLimit * 3 + 777);
    const CUrl url("file://" + writeFile("big.htm", bytes).string());
    UrlSourcePtr source(new CFileSource(url, &host));
    ASSERT_TRUE(source->Open(true));

    std::atomic<bool> finished { false };
    std::atomic<int> wrong { 0 };
    std::atomic<int> looks { 0 };
    std::thread window([&] {
        std::string seen;
        for (;; ++looks) {
            // What was read less what was put back: it may go down after a look-ahead.
            if (source->GetBytesReceived() > bytes.size())
                ++wrong;
            const CUrlSource::ContentLock content = source->LockContent();
            if (!content) {
                // Gone only once the worker has read everything and detached it.
                if (!finished.load())
                    ++wrong;
                return;
            }
            const std::uint64_t position = content->GetPosition();
            seen.resize(content->GetLength());
            content->Seek(0);
            seen.resize(content->Read(seen.data(), seen.size()));
            if (seen.size() != content->GetLength() || bytes.compare(0, seen.size(), seen) != 0)
                ++wrong;
            content->Seek(position);
        }
    });

    // The worker reads in pieces, looking ahead now and then, past the spill point.
    std::string delivered;
    char block[3000];
    for (int i = 0;; ++i) {
        // Now and then the worker waits for the window thread to look once more, so that their
        // work overlaps however the threads are scheduled.
        if (i % 16 == 0) {
            const int seen = looks.load();
            while (looks.load() == seen)
                std::this_thread::yield();
        }
        if (i % 7 == 0)
            source->PeekMatch("<", 40);
        const std::size_t n = source->Read(block, sizeof block);
        if (n == 0)
            break;
        delivered.append(block, n);
    }
    finished = true;
    std::unique_ptr<CContentBuffer> content = source->Detach();
    window.join();

    EXPECT_EQ(wrong.load(), 0);
    EXPECT_GT(looks.load(), 0);
    EXPECT_EQ(delivered, bytes);
    ASSERT_TRUE(content);
    EXPECT_TRUE(content->IsSpilled());
    EXPECT_EQ(content->GetPosition(), 0u);
    std::string stored(bytes.size(), '\0');
    stored.resize(content->Read(stored.data(), stored.size()));
    EXPECT_EQ(stored, bytes);
}

TEST_F(CUrlSourceThreads, AnAbortFromTheWindowThreadEndsTheReads)
{
    const std::string bytes = test::Pattern(1 << 20);
    const CUrl url("file://" + writeFile("big.htm", bytes).string());
    UrlSourcePtr source(new CFileSource(url, &host));
    ASSERT_TRUE(source->Open(true));
    source->AddRef();

    std::atomic<bool> started { false };
    std::thread window([&] {
        while (!started.load())
            std::this_thread::yield();
        source->Abort();
        source->Release();
    });
    std::string delivered;
    char block[512];
    while (const std::size_t n = source->Read(block, sizeof block)) {
        delivered.append(block, n);
        started = true;
    }
    window.join();

    EXPECT_TRUE(source->IsAborted());
    EXPECT_FALSE(source->IsOk());
    EXPECT_EQ(bytes.compare(0, delivered.size(), delivered), 0);
    EXPECT_EQ(source->GetBytesReceived(), delivered.size());
    EXPECT_EQ(source->Read(block, sizeof block), 0u);
}

} // namespace
