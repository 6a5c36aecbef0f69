#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

// One step of the scripted server's answer on a connection (ScriptedHttpServer).
struct HttpStep {
    enum Kind {
        Send, // send the bytes
        Wait, // pause for the interval
        Drip, // send the bytes in chunks of `chunk` bytes, the interval between two chunks
        SendForever, // send the bytes again and again until the client closes the connection
        Hold, // send nothing more and keep the connection until the client closes it
        Await, // send nothing until the test has let the server go on (ScriptedHttpServer::goOn)
               // `goOns` times in all
        Close, // close the connection in order: the client reads the end of the data
        Reset, // reset the connection: the client's receive ends in an error
    };

    Kind kind = Send;
    std::string bytes;
    std::size_t chunk = 0;
    std::chrono::milliseconds interval { 0 };
    int goOns = 0;

    static HttpStep send(std::string bytes) { return { Send, std::move(bytes), 0, {} }; }
    static HttpStep wait(std::chrono::milliseconds interval) { return { Wait, {}, 0, interval }; }
    static HttpStep drip(std::string bytes, std::size_t chunk, std::chrono::milliseconds interval)
    {
        return { Drip, std::move(bytes), chunk, interval };
    }
    static HttpStep sendForever(std::string bytes)
    {
        return { SendForever, std::move(bytes), 0, {} };
    }
    static HttpStep hold() { return { Hold, {}, 0, {} }; }
    static HttpStep await(int goOns = 1) { return { Await, {}, 0, {}, goOns }; }
    static HttpStep close() { return { Close, {}, 0, {} }; }
    static HttpStep reset() { return { Reset, {}, 0, {} }; }
};

using HttpScript = std::vector<HttpStep>;

// A 200 answer of the type, with the body's length and any further head lines ("Name: value\r\n").
inline std::string okResponse(
    const std::string& type, const std::string& body, const std::string& headLines = {})
{
    return "HTTP/1.0 200 OK\r\nContent-Type: " + type + "\r\n" + headLines
        + "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

// The bytes sent at once, then the connection closed in order.
inline HttpScript sentAndClosed(std::string bytes)
{
    return { HttpStep::send(std::move(bytes)), HttpStep::close() };
}

} // namespace testsupport
