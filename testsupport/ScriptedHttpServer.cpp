/*
 * Runs a small HTTP server for tests: an acceptor thread takes connections and starts a worker for
 * each, which reads one request through a Link, records it, and plays the matching script back
 * over the same Link. Scripts, counters and recorded requests are shared under one mutex, and
 * waiters sleep on one condition variable. Stopping takes two signals: the flag wakes threads that
 * wait on the condition variable, and the stop descriptor wakes those that wait in poll.
 */
#include "testsupport/ScriptedHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <stdexcept>
#include <string_view>

namespace testsupport {

namespace {

using Clock = std::chrono::steady_clock;

// One accepted connection (non-blocking), with the server's stop descriptor: every wait ends when
// the server stops.
class Link {
public:
    // Borrows both descriptors: serve closes the connection, and the server's destructor closes
    // the stop descriptor.
    Link(int fd, int stopFd)
        : fd_(fd)
        , stopFd_(stopFd)
    {
    }

    // Appends what arrives next; false when the client closed, failed, or the server stops.
    bool readMore(std::string& into)
    {
        char buffer[4096];
        for (;;) {
            // The socket is non-blocking, so the call is tried first and a wait follows only when
            // nothing was there. A result of 0 means the client has ended its side.
            const ssize_t got = recv(fd_, buffer, sizeof buffer, 0);
            if (got > 0) {
                into.append(buffer, static_cast<std::size_t>(got));
                return true;
            }
            if (got == 0 || !retry(POLLIN))
                return false;
        }
    }

    bool writeAll(std::string_view bytes)
    {
        while (!bytes.empty()) {
            // send may take only a part: if 6 of 10 bytes go, the next round offers the other 4.
            // Without MSG_NOSIGNAL, writing to a connection the client has closed would raise
            // SIGPIPE and end the test process.
            const ssize_t sent = send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
            if (sent > 0)
                bytes.remove_prefix(static_cast<std::size_t>(sent));
            else if (!retry(POLLOUT))
                return false;
        }
        return true;
    }

    // False when the server stopped during the pause.
    bool pause(std::chrono::milliseconds interval)
    {
        // A fixed end keeps the total right when a signal interrupts poll and the loop goes round
        // again.
        const Clock::time_point end = Clock::now() + interval;
        for (;;) {
            // Rounded up, since 0.4 ms cut down to 0 would make poll return at once and the loop
            // spin until the end.
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(end - Clock::now());
            pollfd entry { stopFd_, POLLIN, 0 };
            const int wait = static_cast<int>(std::clamp<int64_t>(left.count(), 0, INT_MAX));
            const int ready = poll(&entry, 1, wait);
            if (ready > 0)
                return false;
            if (ready == 0 && left.count() <= 0)
                return true;
        }
    }

    // Reads and drops whatever the client still sends, until it closes or the server stops.
    void drain()
    {
        std::string ignored;
        while (readMore(ignored))
            ignored.clear();
    }

    void endInOrder()
    {
        // Ending only the sending side lets the client see the end of the answer while its own
        // late bytes are still read.
        shutdown(fd_, SHUT_WR);
        drain();
    }

    // Only prepares the reset: with a linger time of 0, the close in serve drops the connection
    // abruptly. runScript returns false after this, which keeps serve from ending the connection
    // in order first.
    void reset()
    {
        const linger abortive { 1, 0 };
        setsockopt(fd_, SOL_SOCKET, SO_LINGER, &abortive, sizeof abortive);
    }

private:
    // After a call that did not go through: waits until the socket is ready again. False on an
    // error of the call, or when the server stops.
    bool retry(short events)
    {
        // errno must still be that of the failed call, so nothing may come between that call and
        // this one.
        if (errno == EINTR)
            return true;
        if (errno != EAGAIN && errno != EWOULDBLOCK)
            return false;
        pollfd entries[2] = { { fd_, events, 0 }, { stopFd_, POLLIN, 0 } };
        while (poll(entries, 2, -1) < 0) {
            if (errno != EINTR)
                return false;
        }
        // A stop wins even when the socket is ready too. An error or hang-up on the socket also
        // ends the wait, and the repeated call then reports it.
        return !(entries[1].revents & POLLIN);
    }

    int fd_;
    int stopFd_;
};

std::string lowered(std::string_view text)
{
    std::string result(text);
    // The cast is needed because tolower is undefined for negative values, which a plain char can
    // hold for bytes from 0x80 up.
    for (char& c : result)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return result;
}

std::size_t contentLength(std::string_view head)
{
    const std::string lower = lowered(head);
    // The leading line break ties the name to the start of a header line, so "X-Content-Length:"
    // does not match.
    const std::string_view name = "\r\ncontent-length:";
    const std::size_t at = lower.find(name);
    if (at == std::string::npos)
        return 0;
    // Builds the number digit by digit and stops at the first other character: "12" gives 1, then
    // 1 * 10 + 2 = 12. A header without digits counts as 0.
    std::size_t length = 0;
    std::size_t i = at + name.size();
    while (i < lower.size() && (lower[i] == ' ' || lower[i] == '\t'))
        ++i;
    for (; i < lower.size() && std::isdigit(static_cast<unsigned char>(lower[i])); ++i)
        length = length * 10 + static_cast<std::size_t>(lower[i] - '0');
    return length;
}

// Takes what stands between the first blank and the next blank or line end: "GET /a?x=1 HTTP/1.0"
// gives "/a?x=1". Without a blank the target is empty.
std::string requestTarget(std::string_view head)
{
    const std::size_t start = head.find(' ');
    if (start == std::string_view::npos)
        return {};
    const std::size_t end = head.find_first_of(" \r\n", start + 1);
    return std::string(head.substr(start + 1, end - start - 1));
}

// "http://host:port/path?q" → "/path?q"; an origin-form target stays as it is.
std::string scriptKey(const std::string& target)
{
    const std::size_t scheme = target.find("://");
    if (target.empty() || target[0] == '/' || scheme == std::string::npos)
        return target;
    const std::size_t path = target.find('/', scheme + 3);
    return path == std::string::npos ? "/" : target.substr(path);
}

HttpScript notFound()
{
    const std::string body = "<html><body>Not found</body></html>";
    return { HttpStep::send("HTTP/1.0 404 Not Found\r\nContent-Type: text/html\r\nContent-Length: "
        + std::to_string(body.size()) + "\r\n\r\n" + body) };
}

// Runs the script, its Await steps through the given wait; false when the connection has ended
// already (closed, reset or gone).
bool runScript(Link& link, const HttpScript& script, const std::function<bool(int)>& awaitGoOns)
{
    for (const HttpStep& step : script) {
        switch (step.kind) {
        case HttpStep::Send:
            if (!link.writeAll(step.bytes))
                return false;
            break;
        case HttpStep::Wait:
            if (!link.pause(step.interval))
                return false;
            break;
        case HttpStep::Drip: {
            // A chunk of 0 would never advance, so it counts as 1. Ten bytes in chunks of 4 go out
            // as 4, 4 and 2, with a pause before the second and third.
            const std::size_t chunk = std::max<std::size_t>(step.chunk, 1);
            for (std::size_t at = 0; at < step.bytes.size(); at += chunk) {
                if (at > 0 && !link.pause(step.interval))
                    return false;
                if (!link.writeAll(std::string_view(step.bytes).substr(at, chunk)))
                    return false;
            }
            break;
        }
        case HttpStep::SendForever:
            // Empty bytes are ruled out because writeAll succeeds on them without touching the
            // socket, so the loop would never end.
            while (!step.bytes.empty() && link.writeAll(step.bytes)) { }
            return false;
        case HttpStep::Await:
            if (!awaitGoOns(step.goOns))
                return false;
            break;
        case HttpStep::Hold:
            link.drain();
            return false;
        case HttpStep::Close:
            link.endInOrder();
            return false;
        case HttpStep::Reset:
            link.reset();
            return false;
        }
    }
    return true;
}

} // namespace

ScriptedHttpServer::ScriptedHttpServer()
{
    // Non-blocking, so that accept4 cannot hang when a client has gone between poll and the call.
    listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    stopFd_ = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    // The port stays 0 from the zeroed address, so the system picks a free one; getsockname then
    // reads it back.
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listener_ == -1 || stopFd_ == -1
        || bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
        || listen(listener_, SOMAXCONN) != 0
        || getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        // The destructor does not run after a throw from here, so the descriptors are closed by
        // hand.
        if (listener_ != -1)
            ::close(listener_);
        if (stopFd_ != -1)
            ::close(stopFd_);
        throw std::runtime_error("the test server cannot listen on 127.0.0.1");
    }
    port_ = ntohs(address.sin_port);
    // Started last, when the descriptors and the port are set.
    acceptor_ = std::thread([this] { acceptConnections(); });
}

ScriptedHttpServer::~ScriptedHttpServer()
{
    // The threads still use both descriptors, so they must have ended before these are closed.
    stop();
    ::close(listener_);
    ::close(stopFd_);
}

std::string ScriptedHttpServer::origin() const
{
    return "http://127.0.0.1:" + std::to_string(port_);
}

void ScriptedHttpServer::setScript(const std::string& target, HttpScript script)
{
    setScripts(target, { std::move(script) });
}

void ScriptedHttpServer::setScripts(const std::string& target, std::vector<HttpScript> inTurn)
{
    std::lock_guard<std::mutex> lock(mutex_);
    scripts_[target] = std::move(inTurn);
    // A new list starts from its first script, however many requests the target has had.
    served_[target] = 0;
}

std::vector<ScriptedHttpServer::Request> ScriptedHttpServer::requests() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

int ScriptedHttpServer::connectionCount() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return accepted_;
}

int ScriptedHttpServer::openConnections() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return open_;
}

int ScriptedHttpServer::peakConnections() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return peak_;
}

bool ScriptedHttpServer::waitForRequests(std::size_t count, std::chrono::milliseconds limit) const
{
    return waitUntil([&] { return requests_.size() >= count; }, limit);
}

bool ScriptedHttpServer::waitForOpenConnections(int count, std::chrono::milliseconds limit) const
{
    return waitUntil([&] { return open_ == count; }, limit);
}

bool ScriptedHttpServer::waitUntil(
    const std::function<bool()>& condition, std::chrono::milliseconds limit) const
{
    // The condition runs with the mutex held, so it must read the members directly; calling an
    // accessor such as openConnections would lock the mutex a second time.
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, limit, condition);
}

void ScriptedHttpServer::goOn()
{
    std::lock_guard<std::mutex> lock(mutex_);
    ++goOns_;
    changed_.notify_all();
}

bool ScriptedHttpServer::awaitGoOns(int count)
{
    std::unique_lock<std::mutex> lock(mutex_);
    // Compares with the total since the server started, so a step that waits for 2 passes at once
    // if goOn has already been called twice.
    changed_.wait(lock, [&] { return goOns_ >= count || stopped_; });
    return !stopped_;
}

void ScriptedHttpServer::stop()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (stopped_)
            return;
        stopped_ = true;
        changed_.notify_all();
    }
    // Nothing reads this count back, so the descriptor stays readable and ends every later poll as
    // well.
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(stopFd_, &one, sizeof one);
    // Joined without the lock, because each worker needs it to finish.
    acceptor_.join();
    // Only the acceptor adds workers, and it has ended.
    for (Worker& worker : workers_)
        worker.thread.join();
    workers_.clear();
}

void ScriptedHttpServer::acceptConnections()
{
    for (;;) {
        pollfd entries[2] = { { listener_, POLLIN, 0 }, { stopFd_, POLLIN, 0 } };
        // After an interrupted poll both revents are still 0, so control falls through to accept4,
        // which finds a client or sends the loop round again.
        if (poll(entries, 2, -1) < 0 && errno != EINTR)
            return;
        if (entries[1].revents & POLLIN)
            return;
        const int fd = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd == -1) {
            if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR || errno == ECONNABORTED)
                continue;
            return;
        }
        std::lock_guard<std::mutex> lock(mutex_);
        // Threads that have served their connection are joined here, so a long test keeps few.
        workers_.remove_if([](Worker& worker) {
            // done is set under this same lock as a worker's last act, so the join waits only for
            // the thread to leave.
            if (worker.done)
                worker.thread.join();
            return worker.done;
        });
        ++accepted_;
        peak_ = std::max(peak_, ++open_);
        changed_.notify_all();
        // The thread keeps this reference, which holds because a list does not move its elements.
        // The lock is held until the thread is stored, so the worker cannot report done before
        // that.
        Worker& worker = workers_.emplace_back();
        worker.thread = std::thread([this, fd, &worker] { serve(fd, worker); });
    }
}

void ScriptedHttpServer::serve(int fd, Worker& worker)
{
    Link link(fd, stopFd_);
    std::string received;
    std::size_t headEnd = std::string::npos;
    bool complete = true;
    while (complete && (headEnd = received.find("\r\n\r\n")) == std::string::npos)
        complete = link.readMore(received);
    if (complete) {
        // The 4 covers the blank line's two line breaks. A head that ends at 33 with a
        // Content-Length of 5 makes a request of 33 + 4 + 5 = 42 bytes.
        const std::size_t size = headEnd + 4 + contentLength(received.substr(0, headEnd + 2));
        while (complete && received.size() < size)
            complete = link.readMore(received);
        // Drops whatever the client sent beyond this one request.
        received.resize(std::min(received.size(), size));
    }
    if (complete) {
        // Works on a copy of the script, so setScripts may replace the list while this connection
        // is still being answered.
        const HttpScript script = recordRequest({ requestTarget(received), received });
        if (runScript(link, script, [this](int count) { return awaitGoOns(count); }))
            link.endInOrder();
    }
    ::close(fd);

    std::lock_guard<std::mutex> lock(mutex_);
    --open_;
    worker.done = true;
    changed_.notify_all();
}

HttpScript ScriptedHttpServer::recordRequest(Request request)
{
    std::lock_guard<std::mutex> lock(mutex_);
    // Taken before the request is moved away.
    const std::string key = scriptKey(request.target);
    requests_.push_back(std::move(request));
    changed_.notify_all();
    const auto found = scripts_.find(key);
    if (found == scripts_.end() || found->second.empty())
        return notFound();
    const std::vector<HttpScript>& inTurn = found->second;
    // The last index is the ceiling: with two scripts, the requests get 0, 1, 1 and so on.
    const std::size_t turn = std::min(served_[key]++, inTurn.size() - 1);
    return inTurn[turn];
}

} // namespace testsupport
