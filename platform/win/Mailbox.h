#pragma once

#include "platform/win/Messages.h"

#include <memory>
#include <mutex>

class QObject;

namespace platform::win {

class PrivateEvent;

// The inbox of one window for private messages. The window and every job that posts to it hold it
// jointly (std::shared_ptr), so a poster never needs the window itself, which may be gone.
//
// post() is safe from any thread. It hands the event to the post seam (Qt's posted-event queue)
// under the lock; close() takes the same lock, so once close() has returned no post can reach the
// receiver any more and the receiver may be deleted. After that, post() deletes the event at once
// on the posting thread, letting go of its payload there. Events already queued are deleted with
// the receiver by Qt, or ignored by a window that is being destroyed.
class Mailbox {
public:
    explicit Mailbox(QObject* receiver);
    Mailbox(const Mailbox&) = delete;
    Mailbox& operator=(const Mailbox&) = delete;

    // False when the mailbox was closed and the event deleted.
    bool post(std::unique_ptr<PrivateEvent> event);
    bool post(unsigned message, WPARAM wParam = 0, LPARAM lParam = 0);

    void close();
    bool isClosed() const;

private:
    mutable std::mutex lock_;
    QObject* receiver_;
};

} // namespace platform::win
