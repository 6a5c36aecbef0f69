// Sources by kind: files found through their parent directories, inline text, internal pages,
// looking ahead with push-back, and copying a source out.
#include "control/load/net/CBufferSource.h"
#include "control/load/net/CFileSource.h"
#include "control/load/net/CreateUrlSource.h"
#include "control/load/net/InternalPages.h"
#include "control/load/tests/SourceTesting.h"
#include "platform/base/ResourceRegistry.h"
#include "testsupport/TempDir.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using namespace marvik;
using test::ContentOf;
using test::FixedPageHost;
using test::ReadAll;

namespace {

namespace fs = std::filesystem;

// Opens sources on small files, on URLs that carry their own text and on stored content, then
// compares the bytes they deliver with what was put in. A case builds a URL, makes a source, calls
// Open, reads it to its end, and then checks the ok state, the byte count and the content the
// source kept. Put-back, restart and abort are tried between reads, and Detach comes late in a
// test because the source holds no content after it. The file tests share a fixture that owns the
// folder, the page host and the working directory; saved copies are read back whole in binary mode
// for the comparison.
std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Runs each test in a fresh folder, with a folder of it as the current directory, where the last
// step of the file search looks.
class FileSources : public testsupport::TempDirTest {
protected:
    // The base class goes first because dir() is needed right after it. The old working directory
    // is saved before the change, or TearDown would have nothing to return to.
    void SetUp() override
    {
        TempDirTest::SetUp();
        fs::create_directory(dir() / "cwd");
        m_previous = fs::current_path();
        fs::current_path(dir() / "cwd");
    }
    // The working directory belongs to the whole process, so it is put back before the base class
    // finishes; a later test would otherwise start inside this test's folder.
    void TearDown() override
    {
        fs::current_path(m_previous);
        TempDirTest::TearDown();
    }

    // The name goes in as it stands, without escaping, so that a case can pass "%20", "%2F" or
    // "%00" itself and see how the source decodes it.
    std::string FileUrl(const std::string& name) const
    {
        return "file://" + (dir() / name).string();
    }

    // Empties the test folder and the current directory for the next case.
    void ClearFolders() const
    {
        for (const fs::path& folder : { dir(), dir() / "cwd" }) {
            for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
                // The folder "cwd" is kept because the process stands in it; its contents go in
                // the second round of the outer loop.
                if (entry.path() != dir() / "cwd")
                    fs::remove_all(entry.path());
            }
        }
    }

    // Sources get this host's address. As a fixture member it outlives the sources, which are
    // locals of the tests.
    FixedPageHost host;

private:
    fs::path m_previous;
};

TEST_F(FileSources, FindsTheFileInTheNearestParentDirectory)
{
    // A name unlikely to be at the root of any machine, for the last step: the current directory.
    const std::string bare = "marvik-source-test-" + std::to_string(getpid()) + ".htm";
    struct Case {
        std::vector<std::string> files; // under the test folder; each holds its own name
        std::string url; // under the test folder
        std::string opened; // the file that delivers, or empty when none may
    };
    // Each case is a search that starts in the directory the URL names and moves outwards. With
    // "x.gif" and "a/b/x.gif" on disk and "a/b/c/d/x.gif" asked for, "a/b" is the first directory
    // holding the name, so the outermost file is not the one delivered.
    const std::vector<Case> cases = {
        { { "a/b/x.gif" }, "a/b/x.gif", "a/b/x.gif" },
        { { "a/x.gif" }, "a/b/x.gif", "a/x.gif" },
        { { "x.gif", "a/b/x.gif" }, "a/b/c/d/x.gif", "a/b/x.gif" },
        { { "x.gif" }, "a/b/c/d/x.gif", "x.gif" },
        { { "cwd/" + bare }, "a/b/" + bare, "cwd/" + bare },
        { { "a/y.gif" }, "a/b/" + bare, "" },
        // Percent escapes are decoded, also into a separator.
        { { "a/my page.htm" }, "a/my%20page.htm", "a/my page.htm" },
        { { "a/b/x.htm" }, "a%2Fb/x.htm", "a/b/x.htm" },
        // A name cut at a decoded NUL would open another file.
        { { "x.htm", "a/x.htm" }, "a/x.htm%00.gif", "" },
    };
    for (const Case& c : cases) {
        // The cases use the same names again, so a file left by an earlier one could be found
        // further out and hide a failed search.
        ClearFolders();
        for (const std::string& file : c.files)
            writeFile(file, file);
        const CUrl url(FileUrl(c.url));
        CFileSource* source = new CFileSource(url, &host);
        const UrlSourcePtr holder(source);
        EXPECT_EQ(source->Open(true), !c.opened.empty()) << c.url;
        EXPECT_EQ(source->IsOk(), !c.opened.empty()) << c.url;
        EXPECT_EQ(ReadAll(*source), c.opened) << c.url;
        if (!c.opened.empty()) {
            // Compares the files themselves and not the spelling of their paths, which may differ
            // for one found through the current directory. Both paths must exist for this, so it
            // is asked only when a file opened.
            EXPECT_TRUE(fs::equivalent(source->GetFileName(), dir() / c.opened)) << c.url;
        }
    }
}

TEST_F(FileSources, OpensOnlyRegularFiles)
{
    // Each refused name hides a regular file one directory further out, which opens instead.
    writeFile("x.htm", "outer");
    fs::create_directories(dir() / "dir/x.htm");
    fs::create_directory(dir() / "fifo");
    // Nobody opens the other end of this FIFO, so a plain blocking open for reading would hang
    // here instead of moving on to the next directory.
    ASSERT_EQ(mkfifo((dir() / "fifo/x.htm").c_str(), 0600), 0);
    fs::create_directory(dir() / "dev");
    // The name is a link, so its own type says nothing: the target has to be looked at. Read as a
    // file, the device would deliver zeros without end.
    ASSERT_EQ(symlink("/dev/zero", (dir() / "dev/x.htm").c_str()), 0);
    for (const std::string name : { "dir/x.htm", "fifo/x.htm", "dev/x.htm" }) {
        UrlSourcePtr source(new CFileSource(CUrl(FileUrl(name)), &host));
        EXPECT_TRUE(source->Open(true)) << name;
        EXPECT_EQ(ReadAll(*source), "outer") << name;
    }
    // Nothing named zero further out: the device alone fails the open.
    UrlSourcePtr zero(new CFileSource(CUrl("file:///dev/zero"), &host));
    EXPECT_FALSE(zero->Open(true));
    EXPECT_EQ(ReadAll(*zero), "");
}

TEST_F(FileSources, KeepsWhatItDeliveredAndStopsWhenAborted)
{
    const std::string bytes = test::Pattern(3000);
    writeFile("page.htm", bytes);
    UrlSourcePtr source(new CFileSource(CUrl(FileUrl("page.htm")), &host));
    ASSERT_TRUE(source->Open(false));
    std::string block(1000, '\0');
    // Only the first 1000 of 3000 bytes are taken, so the file still has 2000 to give when the
    // source is aborted.
    ASSERT_EQ(source->Read(block.data(), block.size()), 1000u);
    EXPECT_EQ(source->GetBytesReceived(), 1000u);
    EXPECT_EQ(ContentOf(*source), bytes.substr(0, 1000));

    // Put-back bytes still come; the file delivers nothing more.
    source->PushBack("ab", 2);
    source->Abort();
    EXPECT_TRUE(source->IsAborted());
    EXPECT_FALSE(source->IsOk());
    EXPECT_EQ(ReadAll(*source), "ab");
    // Putting two bytes back takes them off the count and reading them again adds them, also after
    // the abort: 1000 - 2 + 2.
    EXPECT_EQ(source->GetBytesReceived(), 1000u);

    // Detach hands the content over, rewound to its start and ready to be read. The source is left
    // without any, so the lock comes back empty and the count is 0.
    const std::unique_ptr<CContentBuffer> content = source->Detach();
    ASSERT_TRUE(content);
    EXPECT_EQ(content->GetPosition(), 0u);
    EXPECT_EQ(content->GetLength(), 1000u);
    EXPECT_FALSE(source->LockContent());
    EXPECT_EQ(source->GetBytesReceived(), 0u);
}

TEST_F(FileSources, SavesASourceToAFile)
{
    const std::string bytes = test::Pattern(1300);
    writeFile("page.htm", bytes);
    struct Case {
        std::string target;
        int result;
    };
    // The two failures come at different moments: the missing folder stops the target from being
    // created, while /dev/full opens normally and refuses the bytes. As 1300 bytes may wait in a
    // stream's buffer, that error may show only when the buffer is flushed.
    const Case cases[] = {
        { (dir() / "saved.htm").string(), 0 },
        { "/dev/full", -1 },
        { (dir() / "missing/saved.htm").string(), -1 },
    };
    for (const Case& c : cases) {
        UrlSourcePtr source(new CFileSource(CUrl(FileUrl("page.htm")), &host));
        ASSERT_TRUE(source->Open(false));
        EXPECT_EQ(SaveSourceToFile(c.target, *source), c.result) << c.target;
    }
    EXPECT_EQ(ReadFile(dir() / "saved.htm"), bytes);
}

// A source that hands out its text in small pieces, as a network source in early-return mode does.
class PieceSource : public CUrlSource {
public:
    PieceSource(std::string text, std::size_t piece)
        : CUrlSource(CUrl(), nullptr)
        , m_text(std::move(text))
        , m_piece(piece)
    {
        // Set here because Open does nothing: these sources are handed to the copying functions
        // without being opened.
        m_ok = true;
    }
    bool Open(bool) override { return true; }
    std::size_t Read(void* buffer, std::size_t count) override
    {
        // The smallest of the three limits wins. 2000 bytes in pieces of 128 give 15 full reads,
        // one of 80 bytes, and then a read of 0. Only that empty read clears m_ok, so the source
        // still counts as ok right after its last byte.
        const std::size_t n = std::min({ count, m_piece, m_text.size() - m_at });
        m_text.copy(static_cast<char*>(buffer), n, m_at);
        m_at += n;
        if (n == 0)
            m_ok = false;
        return n;
    }

private:
    std::string m_text;
    std::size_t m_piece;
    // Never passes the length of m_text, so the subtraction in Read cannot wrap and the copy
    // starts within the text or at its end.
    std::size_t m_at = 0;
};

TEST_F(FileSources, ShortReadsDoNotEndACopy)
{
    const std::string bytes = test::Pattern(2000);
    UrlSourcePtr saved(new PieceSource(bytes, 128));
    EXPECT_EQ(SaveSourceToFile((dir() / "saved.bin").string(), *saved), 0);
    EXPECT_EQ(ReadFile(dir() / "saved.bin"), bytes);

    // A new source, since saving has read the first one to its end. A drain that took the first
    // short read for the end would leave 1872 bytes, and the single-byte read below would find
    // one.
    UrlSourcePtr drained(new PieceSource(bytes, 128));
    DrainSource(*drained);
    EXPECT_FALSE(drained->IsOk());
    std::string rest(1, '\0');
    EXPECT_EQ(drained->Read(rest.data(), 1), 0u);
}

TEST(UrlSources, InlineTextMovesOutOfTheUrl)
{
    FixedPageHost host;
    for (const std::string text : { "", "<P>Text &amp; more" }) {
        CUrl url;
        url.scheme = "file";
        url.path = "/base/page.htm";
        url.query = text;
        // The flag alone says that the query is the document's text, so an empty text still makes
        // a source, one that opens and delivers nothing.
        url.flags = CUrl::FlagFile | CUrl::FlagInlineText;
        UrlSourcePtr source = CreateUrlSource(url, &host);
        ASSERT_TRUE(source);
        // The caller's URL is changed as well as the source's: text and flag are gone from both,
        // while the path stays.
        EXPECT_EQ(url.query, "");
        EXPECT_EQ(url.flags, CUrl::FlagFile);
        EXPECT_EQ(source->GetUrl().query, "");
        EXPECT_EQ(source->GetUrl().flags, CUrl::FlagFile);
        EXPECT_EQ(source->GetUrl().path, "/base/page.htm");
        EXPECT_TRUE(source->Open(true));
        EXPECT_EQ(ReadAll(*source, 3), text);
        EXPECT_FALSE(source->IsOk());
        EXPECT_EQ(source->GetBytesReceived(), text.size());
        const std::unique_ptr<CContentBuffer> content = source->Detach();
        ASSERT_TRUE(content);
        // One byte more than the text, so that content stored too long shows up as a difference
        // instead of being cut to fit.
        std::string stored(text.size() + 1, '\0');
        stored.resize(content->Read(stored.data(), stored.size()));
        EXPECT_EQ(stored, text);
        EXPECT_EQ(ReadAll(*source), "");
    }
}

TEST(UrlSources, SchemesChooseTheSource)
{
    registerInternalPages();
    // Registering a second time must do no harm: the lookups that follow still have to find the
    // pages.
    registerInternalPages();
    const auto blank = platform::base::ResourceRegistry::find(
        InternalPageType, platform::base::ResourceRegistry::idName(BlankPageId));
    ASSERT_TRUE(blank);
    const std::string blankPage(reinterpret_cast<const char*>(blank->data()), blank->size());
    ASSERT_EQ(blankPage, "<HTML></HTML>\r\n");
    const auto loading = platform::base::ResourceRegistry::find(
        InternalPageType, platform::base::ResourceRegistry::idName(297));
    ASSERT_TRUE(loading);
    const std::string loadingPicture(
        reinterpret_cast<const char*>(loading->data()), loading->size());
    ASSERT_EQ(loadingPicture.substr(0, 6), "GIF89a");

    FixedPageHost host;
    struct Case {
        std::string url;
        bool made, opens;
        std::string bytes;
    };
    // A URL can be turned down at two points. A scheme or internal host that has no source gives a
    // null pointer; a known one with nothing behind it gives a source whose Open fails. The
    // 20-digit number does not fit in 64 bits and must count as missing, not wrap round to some
    // page. The lower-case "quillon" shows that the scheme is matched by case.
    const Case cases[] = {
        { "Quillon://Internal/315", true, true, blankPage },
        // The picture of an embedded object that loads is an internal page too.
        { "Quillon://Internal/297", true, true, loadingPicture },
        // Missing resources: no such number, no number.
        { "Quillon://Internal/316", true, false, "" },
        { "Quillon://Internal/blank", true, false, "" },
        { "Quillon://Internal/99999999999999999999", true, false, "" },
        // The HTTP client is not there yet: its URLs fail to open.
        { "http://127.0.0.1/page.htm", true, false, "" },
        { "mailto:someone@example.com", false, false, "" },
        { "ftp://example.com/x.htm", false, false, "" },
        { "Quillon://Command/history", false, false, "" },
        { "quillon://Internal/315", false, false, "" },
    };
    for (const Case& c : cases) {
        CUrl url(c.url);
        UrlSourcePtr source = CreateUrlSource(url, &host);
        ASSERT_EQ(source != nullptr, c.made) << c.url;
        if (!source)
            continue;
        EXPECT_EQ(source->GetOwner(), &host);
        EXPECT_EQ(source->Open(true), c.opens) << c.url;
        EXPECT_EQ(source->IsOk(), c.opens) << c.url;
        EXPECT_EQ(ReadAll(*source), c.bytes) << c.url;
    }
}

TEST(UrlSources, PeekMatchLooksAheadAndPutsEverythingBack)
{
    FixedPageHost host;
    struct Case {
        std::string stream, text;
        std::size_t n;
        bool matches;
    };
    // Leading blanks are skipped and ASCII case is ignored, but blanks and text together must fit
    // the limit. Two blanks and "HTTP/" need 7 bytes, so a limit of 5 fails. With 255 blanks the
    // "<" is byte 256 and is still seen; with 256 it is byte 257 and is not, although 1000 were
    // allowed. The bytes C9 and E9 differ by the same bit as an ASCII letter's two cases, so
    // folding by that bit alone would wrongly match them.
    const Case cases[] = {
        { " http/1.0 200 OK\r\n", "HTTP/", 16, true },
        { "HTTP/1.0", "HTTP/", 5, true },
        { "\r\n\t GIF89a", "gif8", 256, true },
        // Blanks count against what may be looked at.
        { "  HTTP/", "HTTP/", 5, false },
        { "HTTX/1.0", "HTTP/", 256, false },
        { "HTT", "HTTP/", 256, false },
        { "", "<", 256, false },
        // Never more than 256 bytes.
        { std::string(256, ' ') + "<", "<", 1000, false },
        { std::string(255, ' ') + "<", "<", 1000, true },
        // Only ASCII letters fold.
        { "\xC9t\xE9", "\xE9T\xC9", 16, false },
    };
    for (const Case& c : cases) {
        CUrl url;
        url.query = c.stream;
        url.flags = CUrl::FlagInlineText;
        UrlSourcePtr source = CreateUrlSource(url, &host);
        ASSERT_TRUE(source->Open(true));
        EXPECT_EQ(source->PeekMatch(c.text, c.n), c.matches) << c.stream;
        // Looking ahead leaves no trace: the count is back at 0, and the full read below delivers
        // and stores each byte once.
        EXPECT_EQ(source->GetBytesReceived(), 0u) << c.stream;
        EXPECT_EQ(ReadAll(*source, 7), c.stream) << c.stream;
        EXPECT_EQ(ContentOf(*source), c.stream) << c.stream;
    }
}

TEST(UrlSources, PushedBackBytesComeFirstAndRestartTheContent)
{
    FixedPageHost host;
    CUrl url;
    url.query = "HTTP/1.0 200 OK\r\n\r\n<HTML>body";
    url.flags = CUrl::FlagInlineText;
    UrlSourcePtr source = CreateUrlSource(url, &host);
    ASSERT_TRUE(source->Open(true));
    // The header with its blank line takes 19 bytes, so 22 reach three bytes into the body, as
    // when a block read runs past the end of a header.
    std::string head(22, '\0');
    ASSERT_EQ(source->Read(head.data(), head.size()), 22u);
    EXPECT_EQ(head, "HTTP/1.0 200 OK\r\n\r\n<HT");

    // Two put-backs: the later one is read first.
    source->PushBack("HT", 2);
    source->PushBack("<", 1);
    EXPECT_EQ(source->GetBytesReceived(), 19u);
    // Drops the 19 header bytes from the content. The three bytes put back are already in the new
    // content while the count is 0; reading them counts them but does not store them again, so
    // both end at 10.
    source->RestartContent();
    EXPECT_EQ(source->GetBytesReceived(), 0u);
    EXPECT_EQ(ContentOf(*source), "<HT");
    EXPECT_EQ(ReadAll(*source, 2), "<HTML>body");
    EXPECT_EQ(ContentOf(*source), "<HTML>body");
    EXPECT_EQ(source->GetBytesReceived(), 10u);

    // A guard handed on holds the lock once, and lets it go when the last holder ends.
    {
        CUrlSource::ContentLock first = source->LockContent();
        first->Seek(4);
        const CUrlSource::ContentLock held(std::move(first));
        EXPECT_FALSE(first);
        ASSERT_TRUE(held);
        // The position set through the first guard is still there, so the move passed on the same
        // locked content.
        EXPECT_EQ(held->GetPosition(), 4u);
    }
    std::uint64_t fromAnotherThread = 0;
    // Asked from another thread because a lock that its own thread may take twice would hide a
    // guard that was never released. The join comes before the value is read.
    std::thread([&] { fromAnotherThread = source->GetBytesReceived(); }).join();
    EXPECT_EQ(fromAnotherThread, 10u);
}

TEST(UrlSources, BufferSourceReadsTheStoredContentAgain)
{
    FixedPageHost host;
    // Just over the memory limit, so that the content is spilled and both passes read it from
    // there.
    const std::string bytes = test::Pattern(CContentBuffer::MemoryLimit + 100);
    auto stored = std::make_unique<CContentBuffer>();
    stored->Reserve(bytes.size());
    ASSERT_TRUE(stored->Append(bytes.data(), bytes.size()));
    ASSERT_TRUE(stored->IsSpilled());
    // Kept to compare addresses later, since the source takes ownership of the content.
    CContentBuffer* const buffer = stored.get();

    CBufferSource* source = new CBufferSource(CUrl("file:///page.htm"), &host, std::move(stored));
    const UrlSourcePtr holder(source);
    // The second Open has to start again at the first byte and make the source ok again after the
    // first pass ran to its end. Looking ahead first shows that put-back works on stored content
    // too.
    for (int pass = 0; pass < 2; ++pass) {
        ASSERT_TRUE(source->Open(true));
        EXPECT_TRUE(source->PeekMatch(bytes.substr(0, 40), 64));
        EXPECT_EQ(ReadAll(*source, 5000), bytes) << pass;
        EXPECT_FALSE(source->IsOk());
    }
    std::unique_ptr<CContentBuffer> back = source->Detach();
    // The very same object comes back, not a copy, and its unchanged length shows that reading it
    // twice added nothing. With it gone, the source has nothing left to open.
    EXPECT_EQ(back.get(), buffer);
    EXPECT_EQ(back->GetPosition(), 0u);
    EXPECT_EQ(back->GetLength(), bytes.size());
    EXPECT_FALSE(source->Open(true));
}

} // namespace
