// A page with 20 small GIFs from the scripted server, loaded through the page cache, laid out in an
// offscreen view and polled by this loop until the page reports 0 (every picture in), against
// libcurl's multi interface fetching the same 21 URLs: HTTP/1.0, a fresh connection each, at most
// MaxSockets at once. The page cache runs twice: as the control does, with its 25 ms between two
// object starts, and without that spacing. The last entry's label gives both ratios; the aim is
// the second within 2 times libcurl's time.
#include "bench/common/BestTimes.h"
#include "bench/common/QtBenchmarkMain.h"
#include "control/load/host/CPageLayout.h"
#include "control/load/jobs/LoadStates.h"
#include "control/load/navigation/CPageManager.h"
#include "control/load/page/CHtmlPage.h"
#include "control/render/tests/FlowLayoutTesting.h"
#include "control/render/tests/ImageFiles.h"
#include "control/url/CUrl.h"
#include "platform/win/Window.h"
#include "testsupport/ScriptedHttpServer.h"

#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <QApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using namespace marvik;
using testsupport::HttpStep;

namespace {

// One server supplies a page and its pictures to both sides. LoadOnce drives a new page manager by
// polling and laying out on the calling thread until the page and the manager both report
// completion, while CurlOnce fetches a ready-made list of the same addresses. Both return
// milliseconds, which the benchmarks pass on as manual iteration time and Note stores as the best
// value in seconds. Comparison reads those values, so it has to run last.
constexpr int Pictures = 20;
// Both sides get this limit: the page manager's owner returns it from GetMaxSockets, and libcurl
// takes it as its cap on total connections.
constexpr int MaxSockets = 12;

std::string Answer(const std::string& type, const std::string& body)
{
    return "HTTP/1.0 200 OK\r\nContent-Type: " + type
        + "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

// Pixel values depend only on the row, giving horizontal stripes of 0 to 3 that the seed shifts.
// With seed 1, row 0 is 1 and row 3 is 0; seeds four apart give the same pixels.
std::string PictureBytes(int seed)
{
    test::GifFrame frame { 0, 0, 16, 16 };
    for (int i = 0; i < 16 * 16; ++i)
        frame.pixels.push_back((i / 16 + seed) % 4);
    return test::AnimatedGif(16, 16, { frame });
}

testsupport::ScriptedHttpServer& Server()
{
    static testsupport::ScriptedHttpServer server;
    static const bool scripted = [] {
        std::string html = "<TITLE>Pictures</TITLE><P>";
        for (int i = 0; i < Pictures; ++i) {
            const std::string path = "/p" + std::to_string(i) + ".gif";
            server.setScript(path, { HttpStep::send(Answer("image/gif", PictureBytes(i))) });
            // Dropping the leading slash makes the reference relative: "p0.gif" resolves against
            // /page.htm to /p0.gif, the path scripted above.
            html += "<IMG SRC=\"" + path.substr(1) + "\" WIDTH=16 HEIGHT=16> ";
        }
        server.setScript("/page.htm", { HttpStep::send(Answer("text/html", html)) });
        return true;
    }();
    (void)scripted;
    return server;
}

// libcurl does not read the page to find its pictures, so all 21 addresses are listed up front.
// The paths must stay in step with those scripted in Server.
std::vector<std::string> Urls()
{
    const std::string origin = Server().origin();
    std::vector<std::string> urls { origin + "/page.htm" };
    for (int i = 0; i < Pictures; ++i)
        urls.push_back(origin + "/p" + std::to_string(i) + ".gif");
    return urls;
}

// The control as its page cache sees it: fonts, tables, a window, and the cache itself.
class BenchOwner : public testing::LayoutPageOwner {
public:
    BenchOwner()
    {
        window.resize(800, 600);
        window.show();
    }
    QWidget* GetControlWindow() const override
    {
        return const_cast<platform::win::Window*>(&window);
    }
    // There is no manager before the first load, between loads, or while make_unique is still
    // running the manager's constructor, so callers can get null here.
    CObjectManager* GetObjectManager() override
    {
        return manager ? &manager->GetObjectManager() : nullptr;
    }
    CHtmlPage* GetCurrentPage() override { return manager ? manager->GetTopPage() : nullptr; }
    int GetMaxSockets() const override { return MaxSockets; }

    // Declared before manager, so the manager is destroyed first and the window outlives it.
    platform::win::Window window;
    std::unique_ptr<CPageManager> manager;
};

// Returns the milliseconds from the load request until everything is in; building and tearing down
// the manager fall outside the clock. Throws if the page fails.
double LoadOnce(BenchOwner& owner, bool spacing)
{
    owner.manager = std::make_unique<CPageManager>(&owner);
    // An empty sleeper removes the wait between object starts. It has to be installed before
    // LoadPage, which sets the loading going.
    if (!spacing)
        owner.manager->GetObjectManager().SetSleeper([](std::chrono::milliseconds) {});
    const auto start = std::chrono::steady_clock::now();
    CHtmlPage* page = owner.manager->LoadPage(CUrl(Server().origin() + "/page.htm"), true);
    page->SetRect({ 0, 0, 600, 400 });
    page->SetDisplayRole(CHtmlPage::RoleShown);
    // Nothing else drives the load on this thread, so each pass polls, updates the layout and only
    // then tests for the end. Both the page's own state and the manager's overall status must
    // agree before the loop stops.
    while (true) {
        owner.manager->PollLoads();
        page->GetLayout().UpdateIfDirty();
        if (page->GetState() == StateDone && owner.manager->GetLoadStatus() == PageIsLoaded)
            break;
        if (page->HasFailed())
            throw std::runtime_error("the page failed");
        // A short pause instead of spinning, at the price of noticing the end slightly late.
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    const std::chrono::duration<double, std::milli> spent
        = std::chrono::steady_clock::now() - start;
    owner.manager.reset();
    // Handles events still queued in Qt now, so that they don't run inside the next timed load.
    QApplication::processEvents();
    return spent.count();
}

// Keeps the best time of the benchmark, in seconds.
void Note(const std::string& key, double ms)
{
    const auto [kept, first] = bench::BestTimes().emplace(key, ms / 1000.0);
    if (!first)
        kept->second = std::min(kept->second, ms / 1000.0);
}

// The owner and its window are made once, outside the timed part, while each iteration gets a new
// manager from LoadOnce.
void Ours(benchmark::State& state, bool spacing, const char* key)
{
    BenchOwner owner;
    for (auto _ : state) {
        const double ms = LoadOnce(owner, spacing);
        state.SetIterationTime(ms / 1000.0);
        Note(key, ms);
    }
}

// Claims all the bytes so that libcurl carries on; without a callback it would write the bodies to
// standard output.
std::size_t Discard(char*, std::size_t size, std::size_t count, void*)
{
    return size * count;
}

double CurlOnce(const std::vector<std::string>& urls)
{
    const auto start = std::chrono::steady_clock::now();
    CURLM* multi = curl_multi_init();
    // With 21 transfers and a limit of 12, libcurl holds back the other 9 until connections become
    // free.
    curl_multi_setopt(multi, CURLMOPT_MAX_TOTAL_CONNECTIONS, static_cast<long>(MaxSockets));
    std::vector<CURL*> handles;
    for (const std::string& url : urls) {
        CURL* curl = curl_easy_init();
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl, CURLOPT_HTTP_VERSION, CURL_HTTP_VERSION_1_0);
        curl_easy_setopt(curl, CURLOPT_FRESH_CONNECT, 1L);
        curl_easy_setopt(curl, CURLOPT_FORBID_REUSE, 1L);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Discard);
        curl_multi_add_handle(multi, curl);
        handles.push_back(curl);
    }
    // Starts at 1 only to enter the loop; curl_multi_perform then sets it to the number of
    // unfinished transfers.
    int running = 1;
    while (running > 0) {
        if (curl_multi_perform(multi, &running) != CURLM_OK)
            throw std::runtime_error("libcurl failed");
        // Waits for socket activity for up to 100 ms, and is skipped once nothing is running so
        // that no idle wait is added to the time.
        if (running > 0)
            curl_multi_poll(multi, nullptr, 0, 100, nullptr);
    }
    // A good result from curl_multi_perform says nothing about single transfers, so each one's
    // outcome is read from its message. Here running just receives the number of messages left.
    for (CURLMsg* message; (message = curl_multi_info_read(multi, &running)) != nullptr;) {
        long status = 0;
        curl_easy_getinfo(message->easy_handle, CURLINFO_RESPONSE_CODE, &status);
        if (message->msg == CURLMSG_DONE && (message->data.result != CURLE_OK || status != 200))
            throw std::runtime_error("libcurl's request failed");
    }
    // Each handle leaves the multi handle before it is freed, and the multi handle goes last.
    for (CURL* curl : handles) {
        curl_multi_remove_handle(multi, curl);
        curl_easy_cleanup(curl);
    }
    curl_multi_cleanup(multi);
    const std::chrono::duration<double, std::milli> spent
        = std::chrono::steady_clock::now() - start;
    return spent.count();
}

void Curl(benchmark::State& state)
{
    // Building the list also sets up the server on first use, before any timing starts.
    const std::vector<std::string> urls = Urls();
    for (auto _ : state) {
        const double ms = CurlOnce(urls);
        state.SetIterationTime(ms / 1000.0);
        Note("libcurl", ms);
    }
}

void Comparison(benchmark::State& state)
{
    for (auto _ : state) { }
    // The stored values are seconds, hence the factor of 1000. A benchmark that did not run reads
    // as 0, and the tests on curl below then print a ratio of 0.00.
    std::map<std::string, double>& best = bench::BestTimes();
    const double spaced = best["ours/spaced"] * 1000.0;
    const double unspaced = best["ours/unspaced"] * 1000.0;
    const double curl = best["libcurl"] * 1000.0;
    char text[200];
    std::snprintf(text, sizeof text,
        "ours %.1f ms (without the spacing %.1f ms), libcurl %.1f ms; ratio %.2f, without the "
        "spacing %.2f",
        spaced, unspaced, curl, curl > 0 ? spaced / curl : 0.0, curl > 0 ? unspaced / curl : 0.0);
    state.SetLabel(text);
}

} // namespace

// Manual time makes the library report what SetIterationTime was given rather than its own
// measurement. The fixed count gives each variant ten loads, the same number as libcurl.
BENCHMARK_CAPTURE(Ours, spaced, true, "ours/spaced")
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Ours, unspaced, false, "ours/unspaced")
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(Curl)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
// After all: the best run of each.
BENCHMARK(Comparison)->Iterations(1);

int main(int argc, char** argv)
{
    return bench::RunWithQt(argc, argv);
}
