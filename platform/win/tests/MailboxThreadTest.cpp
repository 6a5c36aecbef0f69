#include "platform/win/Mailbox.h"
#include "platform/win/PostSeam.h"
#include "platform/win/tests/WinTest.h"

#include <gtest/gtest.h>

#include <mutex>
#include <thread>

namespace platform::win::test {
namespace {

// Keeps what mailboxes post in a queue of its own, in place of Qt's, which is not built for
// ThreadSanitizer.
class RecordingSeam final : public PostSeam {
public:
    void post(QObject* receiver, std::unique_ptr<PrivateEvent> event) override
    {
        if (receiverGone.load())
            ++lateArrivals;
        std::lock_guard guard(lock);
        queue.emplace_back(receiver, std::move(event));
    }

    // Takes what arrived so far.
    std::vector<std::pair<QObject*, std::unique_ptr<PrivateEvent>>> take()
    {
        std::lock_guard guard(lock);
        return std::exchange(queue, {});
    }

    std::atomic<bool> receiverGone { false };
    std::atomic<int> lateArrivals { 0 };

private:
    std::mutex lock;
    std::vector<std::pair<QObject*, std::unique_ptr<PrivateEvent>>> queue;
};

TEST(MailboxThreadTest, FourThreadsPostWhileTheWindowIsDestroyed)
{
    RecordingSeam seam;
    PostSeam* const previous = setPostSeam(&seam);
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        seam.receiverGone = false;
        int handled = 0;
        auto* w = new TestWindow(nullptr, "control");
        w->whenMessage = [&](PrivateEvent& event) {
            ++handled;
            EXPECT_TRUE(event.hasPayload());
        };
        Posters posters(w->mailbox(), 4);
        // The window thread handles what arrives while the posters go on, then destroys the window.
        while (handled < 200) {
            for (auto& [receiver, event] : seam.take()) {
                EXPECT_EQ(receiver, w);
                QCoreApplication::sendEvent(receiver, event.get());
            }
            std::this_thread::yield();
        }
        w->destroyWindow();
        seam.receiverGone = true;
        posters.join();
        // What the queue still holds goes with the receiver, as Qt drops it.
        seam.take().clear();

        EXPECT_EQ(seam.lateArrivals, 0) << "a post reached the queue after the window was gone";
        EXPECT_EQ(posters.refused, 4 * Posters::kTurnedAway);
        EXPECT_EQ(posters.released, posters.made);
    }
    setPostSeam(previous);
}

} // namespace
} // namespace platform::win::test
