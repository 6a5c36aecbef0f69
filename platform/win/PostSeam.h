#pragma once

#include <memory>

class QObject;

namespace platform::win {

class PrivateEvent;

// Where mailboxes put their events. The one in use by default is Qt's posted-event queue of the
// receiver's thread; tests install one that records instead. A mailbox calls it under its own lock,
// so the receiver stays alive for the length of the call.
class PostSeam {
public:
    virtual ~PostSeam() = default;
    virtual void post(QObject* receiver, std::unique_ptr<PrivateEvent> event) = 0;
};

// The seam in use (never null).
PostSeam& postSeam();
// Installs a seam for every mailbox and returns the one it replaces; null puts Qt's queue back.
// Install it before posting starts: the seam must outlive every post that may reach it.
PostSeam* setPostSeam(PostSeam* seam);

} // namespace platform::win
