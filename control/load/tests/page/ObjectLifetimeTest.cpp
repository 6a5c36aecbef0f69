// Objects whose workers still run while the window thread cancels them, lets go of them or loses
// their manager, and the status messages their workers post: nothing a worker touches is freed
// under it, a cancelled picture is drawn only once its worker is done with it, and every reference
// a message carries is released. Built into two binaries, one under AddressSanitizer and one under
// ThreadSanitizer; each gives the suite a name of its own.
#include "control/load/tests/ObjectTesting.h"
#include "control/render/tests/BmpWriter.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#ifndef OBJECT_LIFETIME_SUITE
#define OBJECT_LIFETIME_SUITE ObjectLifetime
#endif

using namespace marvik;
using namespace std::chrono_literals;
using testsupport::HttpStep;
using Clock = std::chrono::steady_clock;

namespace {

// A response without a type or a length: the first bytes tell the picture.
const std::string SlowHead = "HTTP/1.0 200 OK\r\n\r\n";

// A BMP of 40 x 40 pixels, which a cut leaves short of its rows: a drip takes 12 s.
std::string Bmp()
{
    test::BmpFile file;
    file.width = 40;
    file.height = 40;
    file.bits = 24;
    file.pixels.assign(120 * 40, 0x33);
    return test::AsText(test::WriteBmp(file));
}

class OBJECT_LIFETIME_SUITE : public test::ObjectTest {
protected:
    void SetUp() override
    {
        ObjectTest::SetUp();
        answer
            = [this](const std::string& name) { return held.Answer(name, htonl(INADDR_LOOPBACK)); };
    }
    void TearDown() override
    {
        held.Release();
        ObjectTest::TearDown();
    }

    // Serves the picture a few bytes at a time: 400 bytes a second.
    std::string Drip(const std::string& path, const std::string& picture)
    {
        server.setScript(path, { HttpStep::send(SlowHead), HttpStep::drip(picture, 8, 20ms) });
        return At("web.test", path);
    }
    // Waits until the object's worker reads its body and some of it has come.
    static bool Reading(CEmbeddedObject& object)
    {
        return test::eventually(
            [&] { return object.GetState() == StateLoading && object.GetBytesLoaded() > 64; });
    }

    test::HeldLookup held;
};

} // namespace

// A cancel stores "done" at once while the worker may still be decoding: the picture is drawn as
// loading until the poll has seen the worker end, and only then as what the load left, a picture
// short of its rows.
TEST_F(OBJECT_LIFETIME_SUITE, CancelDuringADripFedDecode)
{
    const std::string url = Drip("/slow.bmp", Bmp());
    objects().FindOrCreateObject(url);
    CEmbeddedObject* object = objects().FindObject(url);
    ASSERT_TRUE(Reading(*object));
    EXPECT_EQ(Drawn(url), "loading");

    object->Cancel();
    EXPECT_EQ(object->GetLoadStatus(), PageLoadCanceled);
    EXPECT_FALSE(object->IsLoadOver());
    EXPECT_EQ(Drawn(url), "loading");
    // The worker ends, but until a poll has let go of its job the image may be the worker's still.
    CWorkerThread* job = object->GetJob();
    ASSERT_NE(job, nullptr);
    ASSERT_TRUE(
        test::eventually([job] { return job->GetExitCode() != CWorkerThread::StillActive; }));
    EXPECT_EQ(Drawn(url), "loading");

    objects().PollJobs();
    EXPECT_EQ(object->GetJob(), nullptr);
    EXPECT_TRUE(object->IsLoadOver());
    EXPECT_EQ(object->GetLoadStatus(), PageLoadCanceled);
    EXPECT_EQ(Drawn(url), "failed");
}

// RemoveAll lets go of the manager's objects without waiting for their workers, and without taking
// from a worker the object it still uses: a worker reading a slow body, and one blocked in a name
// lookup that nothing interrupts.
TEST_F(OBJECT_LIFETIME_SUITE, RemoveAllUnderRunningWorkers)
{
    const std::string dripped = Drip("/drip.bmp", Bmp());
    const std::string lookedUp = "http://held.test:" + std::to_string(server.port()) + "/x.gif";
    objects().FindOrCreateObject(dripped);
    objects().FindOrCreateObject(lookedUp);
    // The test's own references, to watch the objects after the manager has let go of them.
    const EmbeddedObjectPtr reading(objects().FindObject(dripped));
    const EmbeddedObjectPtr blocked(objects().FindObject(lookedUp));
    ASSERT_TRUE(Reading(*reading));
    ASSERT_TRUE(held.WaitUntilAsked());

    const Clock::time_point start = Clock::now();
    objects().RemoveAll();
    EXPECT_LT(Clock::now() - start, CWorkerThread::DefaultStopWait);
    EXPECT_EQ(objects().FindObject(dripped), nullptr);
    EXPECT_EQ(objects().FindObject(lookedUp), nullptr);
    EXPECT_TRUE(reading->IsCancelled());
    EXPECT_TRUE(blocked->IsCancelled());
    seam.Take();
    // The blocked worker holds its object beside the test.
    EXPECT_EQ(blocked->GetRefCount(), 2);

    held.Release();
    // Each worker lets go of its object as it ends; the test's references are the last.
    EXPECT_TRUE(test::eventually([&] {
        seam.Take();
        return reading->GetRefCount() == 1 && blocked->GetRefCount() == 1;
    }));
}

// Two controls' managers in one process: one goes while its picture loads, the other's pictures
// load on.
TEST_F(OBJECT_LIFETIME_SUITE, TwoManagersOneGoesMidLoad)
{
    const std::string staying = Drip("/staying.gif", test::StripedGif(20, 20));
    const std::string going = Drip("/going.bmp", Bmp());
    auto other = std::make_unique<test::RecordingOwner>();
    other->mailbox = std::make_shared<platform::win::Mailbox>(&window);

    objects().FindOrCreateObject(staying);
    other->objects.FindOrCreateObject(going);
    CEmbeddedObject* kept = objects().FindObject(staying);
    const EmbeddedObjectPtr lost(other->objects.FindObject(going));
    ASSERT_TRUE(Reading(*lost));

    other.reset();
    EXPECT_TRUE(lost->IsCancelled());
    ASSERT_TRUE(PollUntil([&] { return kept->IsLoadOver(); }));
    EXPECT_EQ(Drawn(staying), "object");
    EXPECT_TRUE(test::eventually([&] {
        seam.Take();
        return lost->GetRefCount() == 1;
    }));
}

// An object's worker posts each new load status once, with a reference to the object, which goes
// with the message whether it is handled or dropped; nothing is posted once the control closes.
TEST_F(OBJECT_LIFETIME_SUITE, StatusMessages)
{
    const std::string gif = test::StripedGif(4, 4);
    CEmbeddedObject* object = Loaded(Serve("/posted.gif", "image/gif", gif));
    std::string statuses;
    {
        const auto posted = seam.Take();
        EXPECT_EQ(object->GetRefCount(), 1 + static_cast<int>(posted.size()));
        for (const auto& event : posted) {
            EXPECT_EQ(event->message(), WM_OBJECT_STATUS);
            EXPECT_EQ(event->payload<CEmbeddedObject>(), object);
            statuses += (statuses.empty() ? "" : " ") + std::to_string(event->wParam());
        }
    }
    EXPECT_EQ(statuses, "1 2 3 0");
    EXPECT_EQ(object->GetRefCount(), 1);
    EXPECT_EQ(object->GetKey(), CUrl(At("web.test", "/posted.gif")).GetKey());

    *owner.closing = true;
    object = Loaded(Serve("/closing.gif", "image/gif", gif));
    EXPECT_TRUE(seam.Take().empty());
    EXPECT_EQ(object->GetRefCount(), 1);
    *owner.closing = false;

    // A closed mailbox drops each message at once, and the reference with it.
    owner.mailbox->close();
    object = Loaded(Serve("/closed.gif", "image/gif", gif));
    EXPECT_TRUE(seam.Take().empty());
    EXPECT_EQ(object->GetRefCount(), 1);
    EXPECT_EQ(object->GetLastStatus(), PageIsLoaded);
}
