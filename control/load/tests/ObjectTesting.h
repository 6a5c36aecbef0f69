#pragma once

#include "control/load/net/InternalPages.h"
#include "control/load/page/CObjectManager.h"
#include "control/load/tests/PageTesting.h"
#include "control/render/CHtmlImage.h"
#include "control/render/tests/ImageFiles.h"
#include "platform/win/testing/ManualClock.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace marvik::test {

// A GIF of the test colours, width x height, its rows coded one pixel a code so that the rows that
// arrive are the rows decoded.
inline std::string StripedGif(int width, int height)
{
    GifFrame frame { 0, 0, width, height };
    for (int i = 0; i < width * height; ++i)
        frame.pixels.push_back(i / width % 4);
    return AnimatedGif(width, height, { frame });
}

// A response of the scripted server: status 200, the Content-Type when there is one, the body.
inline std::string Answer(const std::string& type, const std::string& body)
{
    std::string head = "HTTP/1.0 200 OK\r\n";
    if (!type.empty())
        head += "Content-Type: " + type + "\r\n";
    return head + "\r\n" + body;
}

// Embedded objects of the recording owner's manager, loaded from the scripted server, polled by
// hand as the control's timer polls them, with a clock of last uses in whole seconds that the test
// moves, a tick clock that only the sleeper moves, and every sleep the manager asks for recorded.
class ObjectTest : public PageTest {
protected:
    std::int64_t seconds = 1000000;
    std::vector<std::chrono::milliseconds> sleeps;
    std::optional<platform::win::ManualClock> ticks;

    void SetUp() override
    {
        PageTest::SetUp();
        registerInternalPages();
        ticks.emplace(platform::win::tickCount());
        objects().SetClock([this] { return seconds; });
        objects().SetSleeper([this](std::chrono::milliseconds wait) {
            sleeps.push_back(wait);
            ticks->advance(static_cast<std::uint64_t>(wait.count()));
        });
    }

    void TearDown() override
    {
        // Every worker is stopped and seen to end before the server and the owner go.
        objects().CancelAll();
        EXPECT_TRUE(PollUntil([this] { return objects().CountRunning() == 0; }));
        objects().RemoveAll();
        PageTest::TearDown();
    }

    CObjectManager& objects() { return owner.objects; }

    // Serves the bytes at the path and gives the URL for it.
    std::string Serve(const std::string& path, const std::string& type, const std::string& body)
    {
        server.setScript(path, { testsupport::HttpStep::send(Answer(type, body)) });
        return At("web.test", path);
    }

    // Polls the manager until the condition holds; false when it does not within the limit.
    template <typename Condition> bool PollUntil(Condition condition)
    {
        return eventually([&] {
            objects().PollJobs();
            return condition();
        });
    }
    // The object stored under the URL, polled until its load is over and its job let go of.
    CEmbeddedObject* Loaded(const std::string& url)
    {
        objects().FindOrCreateObject(url);
        CEmbeddedObject* object = objects().FindObject(url);
        EXPECT_TRUE(PollUntil([object] { return object->IsLoadOver() && !object->GetJob(); }))
            << url;
        return object;
    }
    // "object", "loading" or "failed": what GetObject answers for the URL.
    std::string Drawn(const std::string& url)
    {
        const EmbeddedObjectPtr drawn = objects().GetObject(url);
        if (drawn.get() == &objects().GetLoadingPlaceholder())
            return "loading";
        if (drawn.get() == &objects().GetFailedPlaceholder())
            return "failed";
        return drawn.get() == objects().FindObject(url) ? "object" : "other";
    }
};

} // namespace marvik::test
