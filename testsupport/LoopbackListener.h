#pragma once

#include <vector>

namespace testsupport {

// A TCP socket on 127.0.0.1 at a port the system picks, for socket tests that need a peer doing
// exactly what they say: accept and stay silent, close in order or with a reset, or refuse.
class LoopbackListener {
public:
    enum Mode {
        Listening,
        Refusing, // bound but not listening: every connect to the port is refused
    };

    // Throws std::runtime_error when the socket cannot be set up.
    explicit LoopbackListener(Mode mode = Listening, int backlog = 16);
    ~LoopbackListener();
    LoopbackListener(const LoopbackListener&) = delete;
    LoopbackListener& operator=(const LoopbackListener&) = delete;

    int port() const { return port_; }

    // The next connection (waiting up to half a minute for it), or -1. The listener closes it at
    // the end unless closePeer did.
    int accept();
    // Closes an accepted connection, in order or with a reset.
    void closePeer(int fd, bool reset = false);

    // Connects clients of its own until the queue of connections not yet accepted is full, so that
    // a further connect stays pending. False when the queue would not fill.
    bool fillBacklog();

private:
    bool backlogFull() const;

    int fd_ = -1;
    int port_ = 0;
    int backlog_ = 0;
    std::vector<int> peers_;
    std::vector<int> fillers_;
};

} // namespace testsupport
