/*
 * Passes events on to the receiver while it is set, with one mutex guarding that pointer in
 * post(), close() and isClosed(). Closing is final, as nothing sets the pointer again.
 */
#include "platform/win/Mailbox.h"

#include "platform/win/PostSeam.h"
#include "platform/win/PrivateEvent.h"

namespace platform::win {

Mailbox::Mailbox(QObject* receiver)
    : receiver_(receiver)
{
}

bool Mailbox::post(std::unique_ptr<PrivateEvent> event)
{
    if (!event)
        return false;
    {
        std::lock_guard guard(lock_);
        if (receiver_) {
            postSeam().post(receiver_, std::move(event));
            return true;
        }
    }
    // Deleted outside the lock: releasing a payload may post again.
    event.reset();
    return false;
}

bool Mailbox::post(unsigned message, WPARAM wParam, LPARAM lParam)
{
    return post(std::make_unique<PrivateEvent>(message, wParam, lParam));
}

void Mailbox::close()
{
    std::lock_guard guard(lock_);
    receiver_ = nullptr;
}

bool Mailbox::isClosed() const
{
    // Another thread may close the mailbox right after this returns; only post()'s own result
    // tells whether an event went through.
    std::lock_guard guard(lock_);
    return receiver_ == nullptr;
}

} // namespace platform::win
