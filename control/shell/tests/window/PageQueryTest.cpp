// What a container asks about a page or a picture: its response, its content and its links.
#include "control/load/jobs/LoadStates.h"
#include "control/load/navigation/CPageManager.h"
#include "control/load/net/CContentBuffer.h"
#include "control/load/page/CEmbeddedObject.h"
#include "control/load/page/CHtmlPage.h"
#include "control/load/page/CObjectManager.h"
#include "control/render/tests/ImageFiles.h"
#include "control/shell/IQuillonPro.h"
#include "control/shell/tests/window/PageQueryFixture.h"
#include "control/url/CUrl.h"
#include "platform/com/Bstr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>

namespace marvik::testing {
namespace {

using namespace platform::com;
using testsupport::HttpStep;

// Narrows character by character, which is enough for the ASCII member names shown in failure
// traces.
std::string Name(std::u16string_view member)
{
    return std::string(member.begin(), member.end());
}

std::string Gif(int width, int height)
{
    return test::AnimatedGif(width, height, { test::GifFrame { 0, 0, width, height } });
}

// Every byte value, in order.
std::string AllBytes()
{
    // The string gets its size up front because it holds a zero byte at index 0; the int counter
    // can reach 256, where a char could not.
    std::string bytes(256, '\0');
    for (int i = 0; i < 256; ++i)
        bytes[i] = static_cast<char>(i);
    return bytes;
}

TEST_F(PageQueryTest, TheAnyMembersFindAPictureByItsUrlWhereThePageMembersFindNothing)
{
    const std::string gif = Gif(4, 4);
    const std::string soloGif = Gif(6, 5);
    const std::string picture = serve("/pic.gif", "image/gif", gif);
    const std::string solo = serve("/solo.gif", "image/gif", soloGif);
    const std::string body = PageText("Pictures", "<IMG SRC=\"pic.gif\" WIDTH=4 HEIGHT=4>");
    const std::string page = serve("/pictures.htm", "text/html", body);
    create();
    // A picture typed as a page address is shown in a page made around it.
    show(solo);
    // Shown last, this page is the top page that "" names below, while the picture's own page is
    // still found in the cache by its URL.
    show(page);
    CObjectManager& objects = control->pageManager().GetObjectManager();
    ASSERT_NE(objects.FindObject(picture), nullptr);
    ASSERT_NE(objects.FindObject(solo), nullptr);
    const ObjectHandle soloHandle = objects.FindObject(solo)->GetHandle();
    // The picture and the page around it must have different handles, or the GetSingleObjectHandle
    // row for it could not tell which of the two was found.
    ASSERT_NE(soloHandle, cached(solo)->GetHandle());

    struct Case {
        std::u16string_view member;
        std::string url;
        std::string expected;
    };
    // The rows for the embedded picture fall into two kinds. Members that accept any object answer
    // from the picture, while GetStatus, GetLinkCount and GetObjecthWnd look for a page and give
    // their not-found values -1, 0 and 0.
    const Case cases[] = {
        { u"GetContentSize", picture, std::to_string(gif.size()) },
        { u"GetContentSizeRead", picture, std::to_string(gif.size()) },
        { u"GetContentType", picture, "image/gif" },
        { u"GetRedirectedURL", picture, picture },
        { u"GetHTTPHeader", picture, Head("image/gif", static_cast<long>(gif.size())) },
        { u"GetSingleObjectHandle", picture,
            std::to_string(objects.FindObject(picture)->GetHandle()) },
        { u"GetStatus", picture, "-1" },
        { u"GetLinkCount", picture, "0" },
        { u"GetObjecthWnd", picture, "0" },
        // The picture's page gives the picture to these members, the page to the others.
        { u"GetContentSize", solo, std::to_string(soloGif.size()) },
        { u"GetContentType", solo, "image/gif" },
        { u"GetSingleObjectHandle", solo, std::to_string(soloHandle) },
        { u"GetStatus", solo, std::to_string(PageIsLoaded) },
        // "" is the top page.
        { u"GetContentSize", "", std::to_string(body.size()) },
        { u"GetContentType", "", "text/html" },
        { u"GetRedirectedURL", "", page },
        { u"GetSingleObjectHandle", "", std::to_string(container.getNumber(u"PageObjectHandle")) },
        { u"GetEmbeddedObjectURLs", "", "[" + picture + "]" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Name(c.member) + " " + c.url);
        EXPECT_EQ(ask(c.member, { Text(c.url) }), c.expected);
    }
    // The content behind the picture's page is the picture's, not the page made around it.
    EXPECT_EQ(ask(u"GetContent", { Text(solo), Number(0), Number(1 << 20) }), soloGif);
    // The length asked for, 1 << 20 or 1048576 bytes, is far beyond the body, so the answer is the
    // whole body cut at its end.
    EXPECT_EQ(ask(u"GetContent", { Text(""), Number(0), Number(1 << 20) }), body);
}

TEST_F(PageQueryTest, AnUnknownTargetGivesEachMembersNotFoundValue)
{
    create();
    // The control is created but never navigates, so no page or picture can match this URL.
    const std::string unknown = server.origin() + "/nowhere.htm";
    struct Case {
        std::u16string_view member;
        std::vector<long> after; // the arguments after the URL
        std::string expected;
    };
    // The not-found value depends on the member: text is empty, a collection has no items and most
    // numbers are 0. GetLinkTextStart gives -1 instead, which cannot be mistaken for a text that
    // starts at offset 0.
    const Case byUrl[] = {
        { u"GetContentSize", {}, "0" },
        { u"GetContentSizeRead", {}, "0" },
        { u"GetContentType", {}, "" },
        { u"GetRedirectedURL", {}, "" },
        { u"GetHTTPHeader", {}, "" },
        { u"GetContent", { 0, 100 }, "" },
        { u"GetSingleObjectHandle", {}, "0" },
        { u"GetLinkCount", {}, "0" },
        { u"GetLinkURL", { 0 }, "" },
        { u"GetLinkTextStart", { 0 }, "-1" },
        { u"GetLinkTextLength", { 0 }, "0" },
        { u"GetObjecthWnd", {}, "0" },
        { u"GetEmbeddedObjectURLs", {}, "[]" },
        { u"GetFrameURLs", {}, "[]" },
    };
    for (const Case& c : byUrl) {
        SCOPED_TRACE(Name(c.member));
        // The URL comes first and the numbers follow in the order of `after`, so GetContent
        // receives the URL, 0 and 100.
        std::vector<Variant> arguments { Text(unknown) };
        for (long value : c.after)
            arguments.push_back(Number(value));
        EXPECT_EQ(ask(c.member, std::move(arguments)), c.expected);
    }
    const Case byHandle[] = {
        { u"GetURLByObjectHandle", {}, "" },
        { u"GethWndByObjectHandle", {}, "0" },
        { u"GetFrameObjectHandles", {}, "[]" },
    };
    for (const Case& c : byHandle) {
        SCOPED_TRACE(Name(c.member));
        // Handle 0 would not do as an unknown one, since these members take it for the top page.
        EXPECT_EQ(ask(c.member, { Number(0x7FFFFFF0) }), c.expected);
    }
}

TEST_F(PageQueryTest, GetContentReadsOnlyInsideTheContent)
{
    // Every byte value, zero included, has to survive the way from the server through the string
    // result and back to bytes.
    const std::string all = AllBytes();
    const std::string url = serve("/bytes.txt", "text/plain", all);
    create();
    show(url);
    struct Case {
        long start;
        long length;
        std::string expected;
    };
    // The content has 256 bytes, so 255 is the last valid start. A range that runs over the end is
    // cut: start 250 with length 100 gives the 6 bytes left. A negative start is refused and not
    // clipped: -256 with 300 would end at 44, inside the content, yet gives nothing. In the row
    // with start 1, start plus length is 2147483648, one more than a 32-bit signed number holds,
    // and the answer is still the 255 bytes from there.
    const Case cases[] = {
        { 0, 256, all },
        { 0, 1000, all },
        { 100, 3, all.substr(100, 3) },
        { 250, 100, all.substr(250) },
        { 1, 0x7FFFFFFF, all.substr(1) },
        { 256, 10, "" },
        { 257, 1, "" },
        { 10, 0, "" },
        { 10, -5, "" },
        // Before the content, and far past it, where the length would overflow.
        { -1, 5, "" },
        { -256, 300, "" },
        { 0x7FFFFFFF, 0x7FFFFFFF, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + ", " + std::to_string(c.length));
        EXPECT_EQ(ask(u"GetContent", { Text(url), Number(c.start), Number(c.length) }), c.expected);
    }
}

TEST_F(PageQueryTest, GetContentReadsAcrossTheSpillOfALargeBody)
{
    // The 3000 bytes beyond the limit make the buffer spill, which the test confirms before it
    // reads.
    std::string body(CContentBuffer::MemoryLimit + 3000, '\0');
    // The letters run a, h, o, v, c and repeat after 26 bytes. Neighbouring bytes always differ,
    // so a read that is off by one at the spill gives different text.
    for (std::size_t i = 0; i < body.size(); ++i)
        body[i] = static_cast<char>('a' + i * 7 % 26);
    const std::string url = serve("/large.txt", "text/plain", body);
    create();
    show(url);
    {
        // The block ends the lock before the members below read the same content.
        CLoadable::ContentLock content = cached(url)->LockContent();
        ASSERT_TRUE(content);
        ASSERT_TRUE(content->IsSpilled());
    }
    // The range starts 100 bytes before the limit and is 300 long, so 100 bytes come from before
    // the limit and 200 from after it.
    const long across = static_cast<long>(CContentBuffer::MemoryLimit) - 100;
    EXPECT_EQ(
        ask(u"GetContent", { Text(url), Number(across), Number(300) }), body.substr(across, 300));
    // This reads the whole body only while MemoryLimit + 3000 is no more than 1 << 20.
    EXPECT_EQ(ask(u"GetContent", { Text(url), Number(0), Number(1 << 20) }), body);
    EXPECT_EQ(ask(u"GetContentSize", { Text(url) }), std::to_string(body.size()));
    EXPECT_EQ(ask(u"GetContentSizeRead", { Text(url) }), std::to_string(body.size()));
}

// A body without Content-Length, dripped: its size is not known, what was read grows, and the
// content is what has arrived so far.
TEST_F(PageQueryTest, WhileABodyArrivesItsContentIsWhatHasArrived)
{
    // The numbered lines differ from each other, so a piece that is missing or out of place breaks
    // the prefix comparison.
    std::string body;
    for (int line = 0; body.size() < 4000; ++line)
        body += "line " + std::to_string(line) + " of the dripped body\n";
    // The first 100 bytes travel with the head, so there is content before the drip begins. With
    // no length announced, the close is what tells the control that the body is complete.
    server.setScript("/drip.txt",
        { HttpStep::send(Head("text/plain", -1) + body.substr(0, 100)),
            HttpStep::drip(body.substr(100), 200, std::chrono::milliseconds(60)),
            HttpStep::close() });
    const std::string url = server.origin() + "/drip.txt";
    create();
    // Not show, which would return after the load has ended and leave nothing to watch.
    navigate(url);
    std::vector<long> read;
    bool arriving = false;
    ASSERT_TRUE(tickUntil([&] {
        const CHtmlPage* page = cached(url);
        // The state is taken once per pass, so the check for a partial body and the loop's end
        // rest on the same answer. Until the page is in the cache this is false and the loop goes
        // on.
        const bool done = page && page->GetState() == StateDone;
        const long size = call(u"GetContentSizeRead", { Text(url) }).lVal;
        const std::string content = ask(u"GetContent", { Text(url), Number(0), Number(1 << 20) });
        // Empty content passes as an empty prefix, so early passes do no harm; `arriving` is what
        // proves that a real part was seen.
        EXPECT_EQ(content, body.substr(0, content.size()));
        if (!done && !content.empty() && content.size() < body.size())
            arriving = true;
        read.push_back(size);
        return done;
    }));
    EXPECT_TRUE(arriving);
    // The count of bytes read may stand still between two ticks but must not fall. The check after
    // it needs at least one value strictly between 0 and the full size, so a member that jumped
    // from nothing to everything would fail.
    EXPECT_TRUE(std::is_sorted(read.begin(), read.end()));
    EXPECT_TRUE(std::any_of(read.begin(), read.end(),
        [&](long size) { return size > 0 && size < static_cast<long>(body.size()); }));
    EXPECT_EQ(ask(u"GetContentSizeRead", { Text(url) }), std::to_string(body.size()));
    // The size stays unknown even after the whole body has come, because it reports the announced
    // length; GetContentSizeRead gives the real count.
    EXPECT_EQ(ask(u"GetContentSize", { Text(url) }), "-1");
    EXPECT_EQ(ask(u"GetContent", { Text(url), Number(0), Number(1 << 20) }), body);
}

TEST_F(PageQueryTest, ARedirectedPageGivesItsFinalUrlAndEveryHeadAsReceived)
{
    const std::string body = PageText("Final");
    // The first redirect names a path and the second a full URL, so both forms of Location are
    // followed.
    const std::string first = "HTTP/1.0 302 Found\r\nLocation: /middle.htm\r\n\r\n";
    const std::string second
        = "HTTP/1.0 302 Moved\r\nLocation: " + server.origin() + "/final.htm\r\n\r\n";
    // The double space in X-Note and the charset parameter are there to be checked: GetHTTPHeader
    // must return them untouched, while GetContentType gives the type without its parameter.
    const std::string last = "HTTP/1.0 200 OK\r\nServer: scripted\r\n"
                             "Content-Type: text/html; charset=iso-8859-1\r\nContent-Length: "
        + std::to_string(body.size()) + "\r\nX-Note: kept  as sent\r\n\r\n";
    server.setScript("/start.htm", { HttpStep::send(first), HttpStep::close() });
    server.setScript("/middle.htm", { HttpStep::send(second), HttpStep::close() });
    server.setScript("/final.htm", { HttpStep::send(last + body), HttpStep::close() });
    const std::string start = server.origin() + "/start.htm";
    const std::string final = server.origin() + "/final.htm";
    create();
    show(start);
    // The extra ticks give a repeated request the chance to reach the server before the requests
    // are counted.
    for (int i = 0; i < 3; ++i)
        container.tick();
    // The page shown is the one that came through the redirects; the final URL was asked for once.
    EXPECT_EQ(current(), cached(start));
    // One request for each address on the way: start, middle and final.
    EXPECT_EQ(server.requests().size(), 3u);
    // The page stays known by the URL first asked for, and as the top page it also answers to "".
    for (const std::string& url : { start, std::string() }) {
        SCOPED_TRACE(url);
        EXPECT_EQ(ask(u"GetRedirectedURL", { Text(url) }), final);
        // The three heads are joined in the order they came, each still with its closing blank
        // line.
        EXPECT_EQ(ask(u"GetHTTPHeader", { Text(url) }), first + second + last);
        EXPECT_EQ(ask(u"GetContentType", { Text(url) }), "text/html");
        EXPECT_EQ(ask(u"GetContentSize", { Text(url) }), std::to_string(body.size()));
        EXPECT_EQ(ask(u"GetContent", { Text(url), Number(0), Number(1 << 20) }), body);
    }
}

// Two A links and a MAP of three areas: five links, of which only the two A have text.
TEST_F(PageQueryTest, LinksCountMapAreasButOnlyAnchorsHaveText)
{
    // The page is a file in the test's folder, so its relative links must resolve to file URLs in
    // that same folder.
    const std::string url = FileUrl(writeFile("links.htm",
        PageText("Links",
            " <A HREF=\"first.htm\">First link</A> between <A HREF=\"second.htm#top\">Second</A> "
            "after<MAP NAME=\"m\"><AREA SHAPE=RECT COORDS=\"0,0,5,5\" HREF=\"area1.htm\">"
            "<AREA SHAPE=RECT COORDS=\"5,0,10,5\" HREF=\"#inside\">"
            "<AREA SHAPE=RECT COORDS=\"0,5,10,10\" HREF=\"http://example.invalid/area3.htm\">"
            "</MAP>"))
                                        .string());
    create();
    show(url);
    const CDocumentStore& document = current()->GetDocument();
    EXPECT_EQ(ask(u"GetLinkCount", { Text("") }), "5");
    struct Case {
        long index;
        std::string url;
        std::string text; // the pure text of the link's range; none for areas
    };
    // Relative links come back resolved and keep their fragment, as the second one does with
    // "#top". A bare fragment such as "#inside" comes back as written. The indexes run from 0 to
    // 4, so 5 and -1 lie just outside and give an empty URL.
    const Case cases[] = {
        { 0, FileUrl((dir() / "first.htm").string()), "First link" },
        { 1, FileUrl((dir() / "second.htm").string()) + "#top", "Second" },
        { 2, FileUrl((dir() / "area1.htm").string()), "" },
        { 3, "#inside", "" },
        { 4, "http://example.invalid/area3.htm", "" },
        { 5, "", "" },
        { -1, "", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(ask(u"GetLinkURL", { Text(url), Number(c.index) }), c.url);
        const long start = call(u"GetLinkTextStart", { Text(url), Number(c.index) }).lVal;
        const long length = call(u"GetLinkTextLength", { Text(url), Number(c.index) }).lVal;
        // An empty text stands for an area or for an index outside the list; both give start -1
        // and length 0.
        if (c.text.empty()) {
            EXPECT_EQ(start, -1);
            EXPECT_EQ(length, 0);
        } else {
            // The expected offsets are not written down: the range is read back from the document,
            // so the check holds wherever the link's text lies in the page.
            EXPECT_EQ(document.GetTextRange(start, length), c.text);
        }
    }
}

TEST_F(PageQueryTest, StringMembersRefuseANullOutPointer)
{
    create();
    // A call by name always supplies a place for the result, so the null pointer has to be passed
    // through the interface itself.
    ComPtr<IQuillonPro> direct = ComPtr<IDispatch>(container.dispatch()).as<IQuillonPro>();
    ASSERT_TRUE(direct);
    Bstr none;
    EXPECT_EQ(direct->GetContentType(none.get(), nullptr), E_POINTER);
    EXPECT_EQ(direct->GetRedirectedURL(none.get(), nullptr), E_POINTER);
    EXPECT_EQ(direct->GetLinkURL(none.get(), 0, nullptr), E_POINTER);
    EXPECT_EQ(direct->GetContent(none.get(), 0, 10, nullptr), E_POINTER);
    EXPECT_EQ(direct->GetHTTPHeader(none.get(), nullptr), E_POINTER);
}

} // namespace
} // namespace marvik::testing
