// The object manager: how many objects load at once and in which order the waiting ones start, the
// spacing between starts, what the container and the settings let load, and the trimming of the
// cache.
#include "control/load/tests/ObjectTesting.h"
#include "platform/base/ResourceRegistry.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

using namespace marvik;
using namespace std::chrono_literals;
using testsupport::HttpStep;

namespace {

class ObjectManager : public test::ObjectTest { };

} // namespace

// With MaxSockets 2, two pictures load at once and the others wait, drawn as "loading". As the
// polls free slots, the current page's earliest request starts first; once the current page has
// none waiting, and has loaded, the manager's most recently used waiting object does.
TEST_F(ObjectManager, WaitingObjectsStartAsSlotsFree)
{
    owner.maxSockets = 2;
    const std::string gif = test::StripedGif(4, 4);
    test::PagePtr page = LoadInline("<p>the current page</p>", At("web.test", "/page.htm"));
    test::PagePtr other = LoadInline("<p>another page</p>", At("web.test", "/other.htm"));
    std::vector<std::string> urls;
    for (int i = 1; i <= 7; ++i) {
        const std::string path = "/p" + std::to_string(i) + ".gif";
        server.setScript(path, { HttpStep::wait(100ms), HttpStep::send(test::Answer("", gif)) });
        urls.push_back(At("web.test", path));
    }
    for (int i = 0; i < 7; ++i) {
        seconds = 100 + i;
        (i < 5 ? page : other)->FindOrAddObject(urls[i]);
    }
    EXPECT_EQ(objects().GetRunning(), 2);
    for (int i = 2; i < 7; ++i) {
        EXPECT_TRUE(objects().FindObject(urls[i])->IsWaiting()) << urls[i];
        EXPECT_EQ(Drawn(urls[i]), "loading");
    }

    // A worker closes its connection before it ends; the server may see the close a moment later.
    // It is let catch up before each poll, which may start a new connection: a third connection
    // open at the server then means three open at the client.
    const auto serverCaughtUp = [&] {
        int live = 0;
        for (const std::string& url : urls) {
            CWorkerThread* job = objects().FindObject(url)->GetJob();
            if (job && job->GetExitCode() == CWorkerThread::StillActive)
                ++live;
        }
        return server.openConnections() <= live;
    };
    // Which waiting objects started, poll by poll; no page is current yet, so none starts.
    std::vector<std::string> started;
    const auto note = [&] {
        for (int i = 2; i < 7; ++i) {
            const std::string name = "p" + std::to_string(i + 1);
            const bool waiting = objects().FindObject(urls[i])->IsWaiting();
            if (!waiting && std::find(started.begin(), started.end(), name) == started.end())
                started.push_back(name);
        }
    };
    ASSERT_TRUE(test::eventually([&] {
        EXPECT_TRUE(test::eventually(serverCaughtUp));
        objects().PollJobs();
        return objects().FindObject(urls[0])->IsLoadOver()
            && objects().FindObject(urls[1])->IsLoadOver();
    }));
    note();
    EXPECT_EQ(started, std::vector<std::string> {});

    owner.currentPage = page.get();
    ASSERT_TRUE(test::eventually([&] {
        EXPECT_TRUE(test::eventually(serverCaughtUp));
        objects().PollJobs();
        note();
        return std::all_of(urls.begin(), urls.end(),
            [&](const std::string& url) { return objects().FindObject(url)->IsLoadOver(); });
    }));
    EXPECT_EQ(started, (std::vector<std::string> { "p3", "p4", "p5", "p7", "p6" }));
    EXPECT_LE(server.peakConnections(), 2);
    EXPECT_EQ(server.requests().size(), 7u);
    for (const std::string& url : urls)
        EXPECT_EQ(Drawn(url), "object");
    // Starts keep their distance: every start after the first waited the whole spacing, since
    // only those waits moved the tick clock.
    ASSERT_EQ(sleeps.size(), 7u);
    for (std::size_t i = 1; i < sleeps.size(); ++i)
        EXPECT_EQ(sleeps[i], CObjectManager::StartSpacing);
}

// A start waits out what is left of the spacing since the one before.
TEST_F(ObjectManager, StartsKeepTheirDistance)
{
    const std::string gif = test::StripedGif(2, 2);
    int next = 0;
    const auto start = [&] {
        objects().FindOrCreateObject(Serve("/s" + std::to_string(++next) + ".gif", "", gif));
    };
    start();
    struct Case {
        std::uint64_t elapsed; // milliseconds since the last start
        std::vector<std::chrono::milliseconds> sleeps;
    };
    const Case cases[] = {
        { 0, { 25ms } },
        { 10, { 15ms } },
        { 24, { 1ms } },
        { 25, {} },
        { 400, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.elapsed);
        sleeps.clear();
        ticks->advance(c.elapsed);
        start();
        EXPECT_EQ(sleeps, c.sleeps);
    }
}

// What the settings and the container let load. A vetoed or unloaded picture fails at once,
// without a request; a replaced URL is requested in place of the page's, and the object stays
// under the page's.
TEST_F(ObjectManager, WhatMayLoad)
{
    const std::string gif = test::StripedGif(2, 2);
    Serve("/asked.gif", "image/gif", gif);
    Serve("/other.gif", "image/gif", gif);
    struct Case {
        const char* name;
        int loadImages;
        std::string answer; // "" lets it load, "veto", or a path to load instead
        bool asked; // whether the container was asked
        std::string requested; // path; none when empty
        bool shown;
    };
    const Case cases[] = {
        { "a picture loads", 1, "", true, "/asked.gif", true },
        { "pictures are not loaded", 0, "", false, "", false },
        { "the container vetoes", 1, "veto", true, "", false },
        { "the container names another", 1, "/other.gif", true, "/other.gif", true },
    };
    int next = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case under a text of its own, which the server serves alike.
        const std::string text = At("web.test", "/asked.gif?case=" + std::to_string(++next));
        server.setScript("/asked.gif?case=" + std::to_string(next),
            { HttpStep::send(test::Answer("image/gif", gif)) });
        owner.loadImages = c.loadImages;
        owner.imagesAsked.clear();
        owner.answerImage = [&](std::string& url) {
            if (c.answer == "veto")
                return false;
            if (!c.answer.empty())
                url = At("web.test", c.answer);
            return true;
        };
        const std::size_t before = server.requests().size();
        CEmbeddedObject* object = Loaded(text);
        EXPECT_EQ(owner.imagesAsked,
            c.asked ? std::vector<std::string> { text } : std::vector<std::string> {});
        const auto requests = server.requests();
        ASSERT_EQ(requests.size() - before, c.requested.empty() ? 0u : 1u);
        if (!c.requested.empty()) {
            const std::string target = requests.back().target;
            EXPECT_EQ(target.substr(0, c.requested.size()), c.requested);
        }
        EXPECT_EQ(objects().FindObject(text), object);
        EXPECT_EQ(object->GetState(), c.shown ? StateDone : StateFailed);
        EXPECT_EQ(Drawn(text), c.shown ? "object" : "failed");
    }
}

// The container, asked about a picture, asks for the same picture itself: one object is stored
// and loaded.
TEST_F(ObjectManager, AContainerThatAsksForThePictureItself)
{
    const std::string url = Serve("/again.gif", "image/gif", test::StripedGif(2, 2));
    bool inside = false;
    EmbeddedObjectPtr innerAnswer;
    owner.answerImage = [&](std::string& asked) {
        if (inside)
            return true;
        inside = true;
        innerAnswer = objects().FindOrCreateObject(asked);
        return true;
    };
    const EmbeddedObjectPtr outer = objects().FindOrCreateObject(url);
    EXPECT_EQ(outer.get(), innerAnswer.get());
    EXPECT_EQ(objects().FindObject(url), outer.get());
    EXPECT_TRUE(PollUntil([&] { return outer->IsLoadOver(); }));
    EXPECT_EQ(server.requests().size(), 1u);
}

namespace {

// Pictures of the control's internal pages, made by the test: a GIF padded with a comment to
// about the size asked for.
class InternalPictures {
public:
    explicit InternalPictures(const std::vector<std::size_t>& sizes)
    {
        for (std::size_t size : sizes) {
            std::string gif = test::StripedGif(2, 2);
            const std::size_t head = 13 + 12; // header and colour table
            std::string comment;
            if (size > gif.size() + 16)
                comment
                    = "\x21\xFE" + test::gif::SubBlocks(std::string(size - gif.size() - 16, 'c'));
            gif.insert(head, comment);
            m_files.emplace_back(gif.begin(), gif.end());
        }
        for (std::size_t i = 0; i < m_files.size(); ++i)
            platform::base::ResourceRegistry::add(
                InternalPageType, FirstId + static_cast<int>(i), m_files[i]);
    }
    ~InternalPictures()
    {
        for (std::size_t i = 0; i < m_files.size(); ++i)
            platform::base::ResourceRegistry::remove(InternalPageType,
                platform::base::ResourceRegistry::idName(FirstId + static_cast<int>(i)));
    }
    InternalPictures(const InternalPictures&) = delete;
    InternalPictures& operator=(const InternalPictures&) = delete;

    // The URL of the picture by its letter: "A" is the first.
    static std::string Url(char name)
    {
        return "Quillon://Internal/" + std::to_string(FirstId + name - 'A');
    }

private:
    static constexpr int FirstId = 9001;
    std::vector<std::vector<std::uint8_t>> m_files;
};

struct CachedObject {
    char name;
    std::size_t bytes; // 0: no such picture, so the object fails
    std::int64_t lastUse; // seconds
    bool held; // a page holds it too
};

struct TrimCase {
    const char* name;
    int limitKB;
    std::vector<CachedObject> objects;
    std::string removed; // the names, in key order
};

} // namespace

// Trimming drops what only the cache holds: failed objects whatever the total, then the least
// recently used while the total is above ImageCacheKB, the first in key order among equals.
TEST_F(ObjectManager, TrimmingTheCache)
{
    const TrimCase cases[] = {
        { "failed objects go even below the limit", 64,
            { { 'A', 1000, 1, false }, { 'B', 0, 2, false } }, "B" },
        { "nothing else goes below the limit", 64,
            { { 'A', 1000, 1, false }, { 'B', 1000, 2, false } }, "" },
        { "the least recently used first, until the total is within", 3,
            { { 'A', 2000, 3, false }, { 'B', 2000, 1, false }, { 'C', 2000, 2, false } }, "BC" },
        { "equals go in key order", 2, { { 'A', 1500, 5, false }, { 'B', 1500, 5, false } }, "A" },
        { "what a page holds stays, failed or not", 1,
            { { 'A', 2000, 1, true }, { 'B', 2000, 2, false }, { 'C', 0, 3, true } }, "B" },
    };
    for (const TrimCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::size_t> sizes;
        for (const CachedObject& o : c.objects)
            sizes.push_back(o.bytes);
        const InternalPictures pictures(sizes);
        owner.imageCacheKB = c.limitKB;
        std::vector<EmbeddedObjectPtr> held;
        for (const CachedObject& o : c.objects) {
            seconds = o.lastUse;
            // A missing picture: an id past the ones made.
            const std::string url = InternalPictures::Url(o.bytes ? o.name : 'Z');
            EmbeddedObjectPtr object = objects().FindOrCreateObject(url);
            ASSERT_EQ(object->HasFailed(), o.bytes == 0);
            if (o.held)
                held.push_back(object);
        }
        objects().TrimCache();
        std::string removed;
        std::uint64_t kept = 0;
        for (const CachedObject& o : c.objects) {
            const CEmbeddedObject* object
                = objects().FindObject(InternalPictures::Url(o.bytes ? o.name : 'Z'));
            if (!object)
                removed += o.name;
            else
                kept += object->GetBytesLoaded();
        }
        EXPECT_EQ(removed, c.removed);
        EXPECT_EQ(objects().GetTotalBytes(), kept);
        held.clear();
        objects().RemoveAll();
    }
}
