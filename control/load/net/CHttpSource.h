#pragma once

#include "control/load/host/CRequestSettings.h"
#include "control/load/net/CHttpConnection.h"
#include "control/load/net/CUrlSource.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace marvik {

class CCookieJar;

// An http URL: Open writes the HTTP/1.0 request and sends it, directly or through the proxy, on a
// connection of its own; reads deliver the response as it arrives, head and body, until the server
// closes. The response head is read by CHttpResponse from the source.
//
// The request settings and the cookie jar come from the owner when the source is made; the source
// reads nothing else of the control. Data that ends (in order, or by an error such as a reset or
// the receive time-out) before the body length its header announced leaves the source broken.
//
// Received bytes go straight into the content, in blocks as large as what has arrived (the whole
// rest of an announced body when it is there), and reads are served from it: one system call
// feeds many small reads, with no buffer in between.
//
// Threads: as every source; Abort from the window thread also aborts the connection, so that the
// worker's send or receive in progress returns.
class CHttpSource : public CUrlSource {
public:
    // In early-return mode a read hands out what it has once it holds this many bytes.
    static constexpr std::size_t EarlyReturnBytes = 128;
    // The least room a receive gets while the body's length is unknown.
    static constexpr std::size_t ReceiveBlock = 16 * 1024;

    CHttpSource(const CUrl& url, CPageHost* owner);

    bool Open(bool earlyReturn) override;
    void Close() override;
    std::size_t Read(void* buffer, std::size_t count) override;
    void Abort() override;
    void SetEarlyReturn(bool earlyReturn) override;
    void ExpectBody(std::int64_t length) override;

protected:
    ~CHttpSource() override = default;

private:
    // The request for the URL, head and body; marks proxy credentials sent when it carries them.
    std::string WriteRequest(bool proxied);
    // Waits for data and delivers what came, up to count bytes; 0 when the data ended.
    std::size_t Receive(char* out, std::size_t count);
    // The room the next receive asks of the content: the rest of an announced body and a byte more
    // to see the data end, all at once, or a block while the length is unknown.
    std::size_t RoomWanted() const;
    // Marks the source broken when the data ended before the announced body was in, or in an
    // error before any byte of a response came.
    void CheckBodyComplete();

    CRequestSettings m_settings;
    std::shared_ptr<CCookieJar> m_jar;
    CHttpConnection m_connection;
    std::atomic<bool> m_earlyReturn { false };
    std::int64_t m_announcedBody = 0; // worker only
    bool m_receivedAny = false; // worker only
};

} // namespace marvik
