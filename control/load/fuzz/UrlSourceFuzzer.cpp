// URLs as pages give them, read through the sources: the bytes before the first NUL are a reference
// resolved against a file page three folders deep, the bytes after it the content of a file in the
// top folder and an inline page. Whatever a source delivers is what it keeps, a found file delivers
// its bytes, looking ahead loses nothing, and a wrapper page names its URL in one attribute.
// The last step of a file search, the bare name in the working folder, may open a file of the
// folder the fuzzer was started in: sources only read, and what they read is capped.
#include "control/load/fuzz/TempFolder.h"
#include "control/load/net/CFileSource.h"
#include "control/load/net/CreateUrlSource.h"
#include "control/load/net/InternalPages.h"
#include "control/load/tests/SourceTesting.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

using namespace marvik;

namespace {

namespace fs = std::filesystem;

// Files elsewhere on the machine may be large: a source is read this far at most.
constexpr std::size_t ReadCap = 1 << 20;

const fuzz::TempFolder temp("sourcefuzz");
const fs::path& folder = temp.path();

void check(bool condition)
{
    if (!condition)
        std::abort();
}

// Reads the source in pieces of varying size, looking ahead first; returns what it delivered.
std::string Deliver(CUrlSource& source, std::size_t seed)
{
    source.PeekMatch("<html", seed % 300);
    std::string delivered;
    char block[4096];
    for (std::size_t i = 0; delivered.size() < ReadCap; ++i) {
        const std::size_t piece = 1 + (seed + i * 977) % sizeof block;
        const std::size_t n = source.Read(block, piece);
        check(n <= piece);
        if (n == 0)
            break;
        delivered.append(block, n);
    }
    check(source.GetBytesReceived() == delivered.size());
    check(test::ContentOf(source) == delivered);
    return delivered;
}

void CheckWrapper(const CUrl& url)
{
    test::FixedPageHost host;
    UrlSourcePtr source = MakeMediaWrapperPage(url, &host);
    check(source && source->Open(true));
    const std::string page = Deliver(*source, url.text.size());
    constexpr std::string_view end = "\"><BODY></HTML>";
    std::size_t start = 0;
    for (std::string_view prefix : { "<HTML><BODY><IMG SRC=\"", "<HTML><BODY><IMG LOOP=1 DYNSRC=\"",
             "<HTML><BODY><BGSOUND LOOP=1 SRC=\"" }) {
        if (page.starts_with(prefix))
            start = prefix.size();
    }
    check(start > 0 && page.ends_with(end) && page.size() >= start + end.size());
    const std::string_view named(page.data() + start, page.size() - start - end.size());
    const std::string full = url.GetUrlString(false, true, true);
    std::size_t quotes = 0;
    for (char c : full)
        quotes += c == '"';
    check(named.find('"') == std::string_view::npos);
    check(named.size() == full.size() + quotes * (sizeof "&quot;" - 2));
}

void CheckInlineText(const std::string& text)
{
    test::FixedPageHost host;
    CUrl url;
    url.query = text;
    url.flags = CUrl::FlagInlineText;
    UrlSourcePtr source = CreateUrlSource(url, &host);
    check(source && url.query.empty() && url.flags == 0);
    check(source->Open(true));
    check(Deliver(*source, text.size()) == text);
    const std::unique_ptr<CContentBuffer> content = source->Detach();
    check(content && content->GetLength() == text.size());
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fs::create_directories(folder / "sub/deeper");
    registerInternalPages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = std::min(input.find('\0'), input.size());
    const std::string reference(input.substr(0, split));
    const std::string bytes(input.substr(std::min(split + 1, input.size())));
    const fs::path page = folder / "page.htm";
    {
        std::ofstream out(page, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

    const CUrl base("file://" + (folder / "sub/deeper/index.htm").string());
    CUrl url(reference, &base);
    const CUrl given = url;
    test::FixedPageHost host;
    if (UrlSourcePtr source = CreateUrlSource(url, &host); source && source->Open(true)) {
        const std::string delivered = Deliver(*source, size);
        if (given.flags & CUrl::FlagFile) {
            const std::string& name = static_cast<CFileSource&>(*source).GetFileName();
            std::error_code ec;
            if (fs::equivalent(name, page, ec))
                check(delivered == bytes);
        }
        check(source->Detach() != nullptr);
    }
    CheckWrapper(given);
    CheckInlineText(bytes);
    return 0;
}
