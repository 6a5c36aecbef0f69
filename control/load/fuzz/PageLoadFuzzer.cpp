// What a server or a file hands a page, through its load-and-parse driver: the first byte picks the
// URL's kind (HTML, text, picture, video, sound or no extension), the rest is the response, its
// head read as a load job reads it (bytes without a status line are all body). Whatever it is (a
// type the viewer does not show, a picture declared at an HTML path, text that looks like markup,
// META lines that set cookies and refreshes), the load ends in a state, keeps no more than it was
// given, and parses the same document when it parses its stored content again.
#include "control/document/testing/DocumentDump.h"
#include "control/load/net/CCookieJar.h"
#include "control/load/page/CHtmlPage.h"
#include "control/parser/tests/FakeFontCache.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

using namespace marvik;

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

// Bytes delivered as a connection delivers them: kept in the content as they are read, the head
// dropped from it once read.
class StreamSource final : public CUrlSource {
public:
    StreamSource(const CUrl& url, CPageHost* owner, std::string bytes)
        : CUrlSource(url, owner)
        , m_bytes(std::move(bytes))
    {
    }

    bool Open(bool) override
    {
        m_ok = true;
        return true;
    }
    std::size_t Read(void* buffer, std::size_t count) override
    {
        auto* out = static_cast<char*>(buffer);
        const std::size_t done = TakePushBack(out, count);
        const std::size_t n = std::min(count - done, m_bytes.size() - m_at);
        std::memcpy(out + done, m_bytes.data() + m_at, n);
        m_at += n;
        AppendContent(out + done, n);
        return done + n;
    }
    std::size_t ReadableNow() const override
    {
        return CUrlSource::ReadableNow() + m_bytes.size() - m_at;
    }

private:
    ~StreamSource() override = default;

    std::string m_bytes;
    std::size_t m_at = 0;
};

class FuzzHost final : public CPageHost {
public:
    std::shared_ptr<CCookieJar> GetCookieJar() const override { return jar; }
    std::shared_ptr<IFontCache> GetFontCache() const override { return fonts; }
    HtmlTableSet GetHtmlTables() const override { return tables; }

    std::shared_ptr<CCookieJar> jar = std::make_shared<CCookieJar>();
    std::shared_ptr<testing::FakeFontCache> fonts = std::make_shared<testing::FakeFontCache>();
    HtmlTableSet tables = loadHtmlTables();
};

const char* const Paths[] = { "/p.htm", "/p.txt", "/p.gif", "/p.avi", "/p.wav", "/p" };

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    static FuzzHost host;
    // Each input starts with an empty jar: cookies from earlier inputs would only pile up.
    host.jar->RemoveAll();
    const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    const CUrl url(std::string("http://web.test") + Paths[data[0] % std::size(Paths)]);

    CHtmlPage* page = new CHtmlPage(&host);
    const UrlSourcePtr source(new StreamSource(url, &host, bytes));
    source->Open(false);
    if (page->ReadResponseHeader(*source))
        page->Load(*source);
    const int state = page->GetState();
    check(state == StateDone || state == StateFailed || state == StateConnecting);
    if (state == StateConnecting) {
        page->Release();
        return 0;
    }
    check(page->GetBytesLoaded() <= bytes.size() || page->IsMediaPage());

    const std::string first = testing::DumpDocument(page->GetDocument());
    page->Reparse();
    check(testing::DumpDocument(page->GetDocument()) == first);
    page->GetStatusText();
    page->NeedsStatusPage();
    page->Release();
    return 0;
}
