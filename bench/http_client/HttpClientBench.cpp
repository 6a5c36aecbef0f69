// 200 sequential GETs of a 100 KiB page, and of a response with 1,000 header lines, from the
// scripted server: our HTTP source (request writer, connection, head reader, content buffer)
// against libcurl's easy interface doing the same, HTTP/1.0 with a fresh connection per request and
// the body kept in memory. The last entry's label compares the two: the aim is at most 1.2 times
// libcurl's time.
#include "control/load/host/CPageHost.h"
#include "control/load/net/CHttpResponse.h"
#include "control/load/net/CreateUrlSource.h"
#include "testsupport/ScriptedHttpServer.h"

#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <stdexcept>
#include <string>

using namespace marvik;
using testsupport::HttpStep;

namespace {

// Each measured benchmark passes a fetch function to Run, which times whole batches of Requests
// calls against the one scripted server and keeps the lowest time per batch in Times. Both fetch
// functions throw on a failed request or a status other than 200, so a broken exchange can't pass
// for a fast one. Comparison measures nothing itself: it reads Times, so it has to run after the
// others.
constexpr int Requests = 200;
constexpr std::size_t PageBytes = 100 * 1024;
constexpr int HeaderLines = 1000;

std::string Page()
{
    std::string body(PageBytes, '\0');
    // The i / 61 term shifts the 26-letter cycle by one letter every 61 bytes, so the text doesn't
    // simply repeat. Byte 0 is 'a', byte 1 is 'h', and byte 61 is (427 + 1) % 26 = 12, an 'm'.
    for (std::size_t i = 0; i < body.size(); ++i)
        body[i] = static_cast<char>('a' + (i * 7 + i / 61) % 26);
    return body;
}

std::string Headers()
{
    std::string head;
    for (int i = 0; i < HeaderLines; ++i)
        head += "X-Field-" + std::to_string(i) + ": value " + std::to_string(i * 7919) + "\r\n";
    return head;
}

testsupport::ScriptedHttpServer& Server()
{
    static testsupport::ScriptedHttpServer server;
    // This initializer runs once, on the first call and after server is constructed; later calls
    // just return the reference.
    static const bool scripted = [] {
        const std::string page = Page();
        server.setScript("/page.htm",
            { HttpStep::send("HTTP/1.0 200 OK\r\nContent-Type: text/html\r\nContent-Length: "
                + std::to_string(page.size()) + "\r\n\r\n" + page) });
        // The length is written by hand: <html></html> is 13 bytes, so a different body needs a
        // different number here.
        server.setScript("/fields.htm",
            { HttpStep::send("HTTP/1.0 200 OK\r\n" + Headers()
                + "Content-Type: text/html\r\nContent-Length: 13\r\n\r\n<html></html>") });
        return true;
    }();
    (void)scripted;
    return server;
}

// The fewest milliseconds per 200 requests of any repetition, by benchmark, for the closing
// comparison: the least disturbed run on a busy machine.
std::map<std::string, double>& Times()
{
    static std::map<std::string, double> times;
    return times;
}

// The header is read from the same source as the body, so ReadHeader has to come before the Read
// loop, which then collects what follows until Read returns 0.
std::size_t OurGet(const std::string& address, CPageHost& host)
{
    CUrl url(address);
    UrlSourcePtr source = CreateUrlSource(url, &host);
    // Page loads read with early return, as their jobs do.
    if (!source || !source->Open(true))
        throw std::runtime_error("our request failed");
    CHttpResponse response;
    if (!response.ReadHeader(*source) || response.status != 200)
        throw std::runtime_error("our response failed");
    std::string body;
    char block[16384];
    while (const std::size_t n = source->Read(block, sizeof block))
        body.append(block, n);
    source->Close();
    return body.size();
}

// libcurl treats any return value other than size * count as a write error and aborts the
// transfer.
std::size_t AppendBody(char* data, std::size_t size, std::size_t count, void* body)
{
    static_cast<std::string*>(body)->append(data, size * count);
    return size * count;
}

// The handle keeps its options between calls, but the write target must be set each time because
// body is local to this call.
std::size_t CurlGet(CURL* curl, const std::string& address)
{
    std::string body;
    curl_easy_setopt(curl, CURLOPT_URL, address.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_0);
    curl_easy_setopt(curl, CURLOPT_FRESH_CONNECT, 1L);
    curl_easy_setopt(curl, CURLOPT_FORBID_REUSE, 1L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, AppendBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    // libcurl reports success for a completed exchange even when the server answers with an error
    // status, so the status is checked separately.
    long status = 0;
    if (curl_easy_perform(curl) != CURLE_OK
        || curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status) != CURLE_OK || status != 200)
        throw std::runtime_error("libcurl's request failed");
    return body.size();
}

template <typename Get>
void Run(benchmark::State& state, const std::string& target, const std::string& key, Get get)
{
    // Calling Server before the clock starts keeps its construction and scripting out of the
    // measured time.
    const std::string address = Server().origin() + target;
    std::size_t bytes = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        for (int i = 0; i < Requests; ++i)
            bytes += get(address);
    }
    const std::chrono::duration<double, std::milli> spent
        = std::chrono::steady_clock::now() - start;
    // The average batch within this call: 600 ms over 3 iterations gives 200 ms.
    const double each = spent.count() / static_cast<double>(state.iterations());
    // The library calls a benchmark several times, for its repetitions among others; emplace
    // leaves an existing entry alone, so the minimum is taken by hand.
    const auto [kept, first] = Times().emplace(key, each);
    if (!first)
        kept->second = std::min(kept->second, each);
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}

void Ours(benchmark::State& state, const char* target, const char* key)
{
    CPageHost host;
    Run(state, target, key, [&](const std::string& address) { return OurGet(address, host); });
}

void Curl(benchmark::State& state, const char* target, const char* key)
{
    CURL* curl = curl_easy_init();
    Run(state, target, key, [&](const std::string& address) { return CurlGet(curl, address); });
    curl_easy_cleanup(curl);
}

std::string Compare(const char* ours, const char* curl)
{
    // Indexing adds 0 for a benchmark that did not run, such as one filtered out; the test on b
    // then gives a ratio of 0.00 instead of a division by zero.
    const double a = Times()[ours];
    const double b = Times()[curl];
    char text[160];
    std::snprintf(text, sizeof text, "%s: ours %.1f ms, libcurl %.1f ms, ratio %.2f", ours, a, b,
        b > 0 ? a / b : 0.0);
    return text;
}

void Comparison(benchmark::State& state)
{
    for (auto _ : state) { }
    state.SetLabel(
        Compare("ours/page", "libcurl/page") + "; " + Compare("ours/fields", "libcurl/fields"));
}

} // namespace

// The last two arguments become target and key; the key must match the one Comparison looks up.
BENCHMARK_CAPTURE(Ours, page, "/page.htm", "ours/page")
    ->Repetitions(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Curl, page, "/page.htm", "libcurl/page")
    ->Repetitions(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Ours, fields, "/fields.htm", "ours/fields")
    ->Repetitions(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Curl, fields, "/fields.htm", "libcurl/fields")
    ->Repetitions(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(Comparison)->Iterations(1);
