/*
 * Hands an event to the installed seam, or to Qt's queue while none is installed. The choice is
 * one atomic pointer, so posting threads read it without a lock.
 */
#include "platform/win/PostSeam.h"

#include "platform/win/PrivateEvent.h"

#include <QCoreApplication>

#include <atomic>

namespace platform::win {
namespace {

class QtPostSeam final : public PostSeam {
public:
    void post(QObject* receiver, std::unique_ptr<PrivateEvent> event) override
    {
        // postEvent takes ownership and deletes the event itself, hence release().
        QCoreApplication::postEvent(receiver, event.release());
    }
};

QtPostSeam& qtSeam()
{
    static QtPostSeam seam;
    return seam;
}

std::atomic<PostSeam*>& installedSeam()
{
    static std::atomic<PostSeam*> seam { nullptr };
    return seam;
}

} // namespace

PostSeam& postSeam()
{
    PostSeam* seam = installedSeam().load(std::memory_order_acquire);
    return seam ? *seam : qtSeam();
}

PostSeam* setPostSeam(PostSeam* seam)
{
    return installedSeam().exchange(seam, std::memory_order_acq_rel);
}

} // namespace platform::win
