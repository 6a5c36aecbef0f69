/*
 * Follows messages from posting to their end: their numbers must arrive unchanged, and a payload
 * must be released once, whether the window handles, takes over, ignores or never gets it. The
 * payloads count their release in an atomic that the test reads afterwards. Most tests post
 * through a window's mailbox, close it or destroy the window at a chosen moment, and then send
 * Qt's posted events, because posting alone runs no handler.
 */
#include "platform/win/Mailbox.h"
#include "platform/win/tests/WinTest.h"

#include <QPointer>

#include <gtest/gtest.h>

namespace platform::win::test {
namespace {

// The two kinds differ in ownership: a record is held by a unique_ptr, while a reference is
// counted and let go of with Release().
enum class Payload { None, Record, Reference };

// Gives the event a counted payload of the kind.
void attach(PrivateEvent& event, Payload kind, std::atomic<int>& released)
{
    // A new reference is passed on without a Release() here, so its first count belongs to the
    // event. None leaves the event empty.
    if (kind == Payload::Record)
        event.setRecord(std::make_unique<CountedRecord>(released));
    else if (kind == Payload::Reference)
        event.setReference(new CountedReference(released));
}

const char* nameOf(Payload kind)
{
    return kind == Payload::Record ? "record" : kind == Payload::Reference ? "reference" : "none";
}

// Both payload kinds go through all five fates, each round with its own window and counter, so a
// count of 1 can come only from that round's payload.
TEST(MailboxTest, APayloadIsLetGoOfExactlyOnce)
{
    enum class Fate {
        Handled,
        TakenOver,
        ReceiverDestroyedFirst,
        MailboxClosed,
        PostedToAGoneWindow
    };
    struct Case {
        const char* what;
        Fate fate;
        bool posted;
        int handled;
    };
    const Case cases[] = {
        { "handled", Fate::Handled, true, 1 },
        { "taken over by the handler", Fate::TakenOver, true, 1 },
        { "receiver destroyed before delivery", Fate::ReceiverDestroyedFirst, true, 0 },
        { "posted after the mailbox closed", Fate::MailboxClosed, false, 0 },
        { "posted after the window went away", Fate::PostedToAGoneWindow, false, 0 },
    };
    for (const Payload kind : { Payload::Record, Payload::Reference }) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.what << ", " << nameOf(kind));
            std::atomic<int> released { 0 };
            // Turns null when the window is deleted, which tells the end of the round whether
            // there is still one to destroy.
            QPointer<TestWindow> w = new TestWindow(nullptr, "receiver");
            // These outlive the event, so a payload taken over in the handler can be checked after
            // the event is gone.
            std::unique_ptr<CountedRecord> keptRecord;
            CountedReference* keptReference = nullptr;
            int handled = 0;
            w->whenMessage = [&](PrivateEvent& event) {
                ++handled;
                if (c.fate != Fate::TakenOver)
                    return;
                if (kind == Payload::Record)
                    keptRecord = event.takeRecord<CountedRecord>();
                else
                    keptReference = event.takeReference<CountedReference>();
                // The event must be empty after a take, or it would release the payload a second
                // time when it is deleted.
                EXPECT_FALSE(event.hasPayload());
            };
            // Holding the shared pointer keeps the mailbox usable after its window has gone, as
            // for a thread that posts late.
            const std::shared_ptr<Mailbox> mailbox = w->mailbox();
            if (c.fate == Fate::MailboxClosed)
                mailbox->close();
            // The place relative to post() makes the fate: a window destroyed here causes a
            // refusal, while one destroyed after posting leaves an accepted event that is never
            // delivered.
            if (c.fate == Fate::PostedToAGoneWindow)
                w->destroyWindow();

            auto event = std::make_unique<PrivateEvent>(WM_USER + 0xDD, 3, 0);
            attach(*event, kind, released);
            // The event is moved in whatever the answer, so the caller has nothing to delete after
            // a refusal.
            EXPECT_EQ(mailbox->post(std::move(event)), c.posted);
            if (!c.posted) {
                EXPECT_EQ(released, 1) << "deleted at once on the posting thread";
            }
            if (c.fate == Fate::ReceiverDestroyedFirst)
                w->destroyWindow();
            QCoreApplication::sendPostedEvents();

            EXPECT_EQ(handled, c.handled);
            // The event is gone by now but its payload is not. Letting go of it here brings the
            // count to the 1 that every fate must end with.
            if (c.fate == Fate::TakenOver) {
                EXPECT_EQ(released, 0) << "the handler holds it now";
                ASSERT_TRUE(keptRecord || keptReference);
                keptRecord.reset();
                if (keptReference)
                    keptReference->Release();
            }
            EXPECT_EQ(released, 1);
            if (w)
                w->destroyWindow();
        }
    }
}

TEST(MailboxTest, APayloadIsTakenOnlyAsWhatItIs)
{
    std::atomic<int> released { 0 };
    PrivateEvent event(WM_USER + 0xE0, 1, 0, std::make_unique<CountedRecord>(released, 42));
    // A request for the wrong type or the wrong kind gives null and leaves the payload where it
    // is, so 42 can still be read afterwards.
    EXPECT_EQ(event.payload<CountedReference>(), nullptr);
    EXPECT_EQ(event.takeReference<CountedRecord>(), nullptr) << "a record is not a reference";
    ASSERT_NE(event.payload<CountedRecord>(), nullptr);
    EXPECT_EQ(event.payload<CountedRecord>()->value, 42);

    event.setRecord(std::make_unique<CountedRecord>(released, 7));
    EXPECT_EQ(released, 1) << "a replaced payload is let go of";
    // The returned pointer is a temporary that dies with this statement, so the second release has
    // happened before the next line.
    EXPECT_EQ(event.takeRecord<CountedRecord>()->value, 7);
    EXPECT_EQ(released, 2);
}

// Every private message the control window receives, as its posters fill it in.
TEST(MailboxTest, EveryMessageArrivesUnchangedAndLetsGoOfItsPayloadWhateverItsFate)
{
    struct Message {
        const char* what;
        unsigned message;
        WPARAM wParam;
        LPARAM lParam;
        Payload payload;
    };
    // Some rows test the limits of the numbers: -1 becomes the largest WPARAM, -12 is a negative
    // LPARAM, and 0x7FFFFFFF is the largest signed 32-bit value.
    const Message messages[] = {
        { "page status: loading text", WM_USER + 0xDD, 3, 0, Payload::Reference },
        { "page activate: context menu", WM_USER + 0xDE, 2, 0, Payload::Record },
        { "page activate after a line scroll", WM_USER + 0xDE, static_cast<WPARAM>(-1), 0,
            Payload::Record },
        { "page activate from the title bar", WM_USER + 0xDE, 1, 0, Payload::None },
        { "link hover", WM_USER + 0xDF, 0, 0, Payload::Record },
        { "view mouse down, middle button", WM_USER + 0xE0, 4, 0, Payload::Record },
        { "view mouse up", WM_USER + 0xE1, 1, 0, Payload::Record },
        { "view mouse move", WM_USER + 0xE2, 0, 0, Payload::Record },
        { "object status: failed", WM_USER + 0xE4, 5, 0, Payload::Reference },
        { "status text of a button at a left edge", WM_USER + 0xE5, 405, -12, Payload::None },
        { "layout progress, length unknown", WM_USER + 0xE6, static_cast<WPARAM>(-1), 7,
            Payload::None },
        { "layout progress, 42 percent", WM_USER + 0xE6, 42, 0x7FFFFFFF, Payload::None },
        { "focus to a field window", WM_USER + 0xE7, 0x1234, 0, Payload::None },
        { "release page", WM_USER + 0xE8, 0, 0, Payload::Reference },
        { "field command: Enter", WM_COMMAND, 1003, makeLParam(static_cast<std::uint16_t>(-3), 0),
            Payload::None },
    };
    // IgnoredWhileClosing leaves the payload untouched in the handler, so the event itself must
    // release it. Dropped destroys the window between posting and delivery.
    enum class Fate { Handled, IgnoredWhileClosing, Dropped };
    for (const Message& m : messages) {
        for (const Fate fate : { Fate::Handled, Fate::IgnoredWhileClosing, Fate::Dropped }) {
            SCOPED_TRACE(testing::Message() << m.what << ", fate " << static_cast<int>(fate));
            std::atomic<int> released { 0 };
            QPointer<TestWindow> w = new TestWindow(nullptr, "control");
            int seen = 0;
            w->whenMessage = [&](PrivateEvent& event) {
                ++seen;
                EXPECT_EQ(event.message(), m.message);
                EXPECT_EQ(event.wParam(), m.wParam);
                EXPECT_EQ(event.lParam(), m.lParam);
                if (fate == Fate::IgnoredWhileClosing)
                    return;
                if (m.payload == Payload::Record) {
                    EXPECT_NE(event.payload<CountedRecord>(), nullptr);
                }
                if (m.payload == Payload::Reference) {
                    EXPECT_NE(event.payload<CountedReference>(), nullptr);
                }
                EXPECT_EQ(event.hasPayload(), m.payload != Payload::None);
            };
            auto event = std::make_unique<PrivateEvent>(m.message, m.wParam, m.lParam);
            attach(*event, m.payload, released);
            // Accepted for all three fates, since the window still exists here.
            ASSERT_TRUE(w->mailbox()->post(std::move(event)));
            if (fate == Fate::Dropped)
                w->destroyWindow();
            QCoreApplication::sendPostedEvents();

            EXPECT_EQ(seen, fate == Fate::Dropped ? 0 : 1);
            // A message without a payload never touches the counter, so it stays 0.
            EXPECT_EQ(released, m.payload == Payload::None ? 0 : 1);
            if (w)
                w->destroyWindow();
        }
    }
    // The command code of a field window comes back as the negative number it was.
    const LPARAM enter = makeLParam(static_cast<std::uint16_t>(-3), 0);
    // -3 is stored as 65533 (0xFFFD) in the low word, and only the cast to a signed 16-bit number
    // turns it back. The high word stays 0, so the sign has not spilled into it.
    EXPECT_EQ(static_cast<std::int16_t>(loWord(enter)), -3);
    EXPECT_EQ(hiWord(enter), 0);
}

// Load jobs post while the control window goes away. Through Qt's own queue, so this runs under
// AddressSanitizer only (the ThreadSanitizer binary posts through a recording seam).
TEST(MailboxTest, FourThreadsPostThroughQtWhileTheWindowIsDestroyed)
{
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        // A plain int is enough, because Qt delivers posted events on the window's own thread.
        int handled = 0;
        auto* w = new TestWindow(nullptr, "control");
        w->whenMessage = [&](PrivateEvent& event) {
            ++handled;
            EXPECT_TRUE(event.hasPayload());
        };
        // The threads get the mailbox and not the window, so they can go on posting after the
        // window is destroyed.
        Posters posters(w->mailbox(), 4);
        // Lets 50 messages through first, so that the window goes away with the posters already at
        // work.
        processUntil([&] { return handled >= 50; });
        w->destroyWindow();
        // Joining only after the destruction lets posts fall before, during and after it. The
        // counters compared below are final only once the threads have ended.
        posters.join();
        QCoreApplication::sendPostedEvents();

        EXPECT_EQ(posters.released, posters.made);
        EXPECT_EQ(posters.accepted + posters.refused, posters.made);
        EXPECT_EQ(posters.refused, 4 * Posters::kTurnedAway);
        EXPECT_GE(handled, 50);
        // Accepted messages that were still queued when the window went away are released without
        // being handled, so this number may be smaller.
        EXPECT_LE(handled, posters.accepted);
    }
}

} // namespace
} // namespace platform::win::test
