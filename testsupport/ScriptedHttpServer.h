#pragma once

#include "testsupport/HttpStep.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <list>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

// An HTTP server on 127.0.0.1 for tests, at a port the system picks, serving each connection on a
// thread of its own. A connection reads one request (the head up to its blank line, then a body of
// its Content-Length), records it, and answers with the script of the request's target. A target in
// absolute form ("http://host:port/path?query", as clients send to a proxy) uses the script of its
// path and query. A target without a script gets a 404. When a script has run out, the server ends
// its side of the connection at once and closes it when the client has closed too, so that bytes
// the client sends late never turn the end into a reset.
//
// Scripts may be set while the server runs. The accessors read under the server's lock and may be
// called from any thread; stop() (and the destructor) ends every connection at once.
class ScriptedHttpServer {
public:
    struct Request {
        std::string target; // as the request line gives it
        std::string bytes; // head and body, byte for byte
    };

    // Throws std::runtime_error when it cannot listen.
    ScriptedHttpServer();
    ~ScriptedHttpServer();
    ScriptedHttpServer(const ScriptedHttpServer&) = delete;
    ScriptedHttpServer& operator=(const ScriptedHttpServer&) = delete;

    int port() const { return port_; }
    // "http://127.0.0.1:port".
    std::string origin() const;

    // The script for an origin-form target ("/page.htm?x=1").
    void setScript(const std::string& target, HttpScript script);
    // Scripts used in turn by the target's requests; the last one serves every request after.
    void setScripts(const std::string& target, std::vector<HttpScript> inTurn);

    // The complete requests received so far, in the order they arrived.
    std::vector<Request> requests() const;
    // Connections accepted so far, open now, and open at once at the most.
    int connectionCount() const;
    int openConnections() const;
    int peakConnections() const;

    // Wait (up to the limit) until so many requests have arrived, or so many connections are open.
    bool waitForRequests(
        std::size_t count, std::chrono::milliseconds limit = std::chrono::seconds(30)) const;
    bool waitForOpenConnections(
        int count, std::chrono::milliseconds limit = std::chrono::seconds(30)) const;

    // One call more: the Await steps that wait for as many calls in all go on, now and from then
    // on.
    void goOn();
    void stop();

private:
    struct Worker {
        std::thread thread;
        bool done = false;
    };

    void acceptConnections();
    void serve(int fd, Worker& worker);
    HttpScript recordRequest(Request request);
    bool waitUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit) const;
    // Until goOn has been called so often; false when the server stopped first.
    bool awaitGoOns(int count);

    int listener_ = -1;
    int stopFd_ = -1;
    int port_ = 0;

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::map<std::string, std::vector<HttpScript>> scripts_;
    std::map<std::string, std::size_t> served_;
    std::vector<Request> requests_;
    int accepted_ = 0;
    int open_ = 0;
    int peak_ = 0;
    int goOns_ = 0;
    bool stopped_ = false;
    std::list<Worker> workers_;
    std::thread acceptor_;
};

} // namespace testsupport
