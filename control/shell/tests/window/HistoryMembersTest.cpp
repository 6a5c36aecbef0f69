// The history moves and list, the reload, the directory page and saving, asked for by a container.
#include "control/load/navigation/CPageManager.h"
#include "control/load/page/CHtmlPage.h"
#include "control/render/tests/ImageFiles.h"
#include "control/shell/tests/window/PageQueryFixture.h"
#include "control/url/CUrl.h"
#include "platform/com/LateBound.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <QApplication>
#include <QLineEdit>

namespace marvik::testing {
namespace {

using namespace platform::com;

// Both sides of a URL comparison in these tests are keys made by CUrl, so an expected address is
// never matched as raw text against what the control holds.
std::string Key(const std::string& url)
{
    return CUrl(url).GetKey();
}

// Binary mode and stream-buffer iterators keep every byte, line ends and blanks included, so a
// saved file can be compared with the served bytes. A file that cannot be opened reads as an empty
// string, which then fails the comparison with a body that has content.
std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

class HistoryMembersTest : public PageQueryTest {
protected:
    // Ticks until the page of the URL is on display.
    bool shown(const std::string& url)
    {
        // The null check comes first because the condition runs on every round, also while no page
        // is on display.
        return tickUntil([&] { return current() && current()->GetUrl().GetKey() == Key(url); });
    }

    // How many requests the server had for the path.
    long requestsFor(const std::string& path) const
    {
        // The count runs over the server's whole log and is not reset between steps, so callers
        // expect running totals. The target must match the path exactly.
        long count = 0;
        for (const auto& request : server.requests())
            count += request.target == path ? 1 : 0;
        return count;
    }

    // A page at "/<name>.htm" that shows the picture "/pic.gif", both served.
    struct Site {
        std::string url;
        std::string body;
        std::string picture; // its bytes
    };
    // The page names its picture relatively. Since the page sits at the server's root, "pic.gif"
    // resolves to "/pic.gif", the path served here. The returned body and picture are the bytes
    // that saved files are compared with.
    Site serveSite(const std::string& name)
    {
        Site site;
        site.picture = test::AnimatedGif(4, 4, { test::GifFrame { 0, 0, 4, 4 } });
        serve("/pic.gif", "image/gif", site.picture);
        site.body = PageText(name, "<IMG SRC=\"pic.gif\" WIDTH=4 HEIGHT=4>");
        site.url = serve("/" + name + ".htm", "text/html", site.body);
        return site;
    }

    // A new folder of the test's folder.
    std::filesystem::path folder(const std::string& name) const
    {
        // Creates one level only: the test's own folder must exist already. A folder that is
        // already there is no error.
        std::filesystem::create_directory(dir() / name);
        return dir() / name;
    }

    // A field of the container holds the focus, so that a member that gives it to the control
    // is seen doing so.
    void focusElsewhere()
    {
        // Qt gives a widget the keyboard focus only in the active window, so the window is
        // activated before the field asks for it. The container's widget owns the field and
        // deletes it. The ASSERT at the end leaves only this helper; the calling test carries on
        // after a failure.
        QApplication::setActiveWindow(&container.widget());
        auto* field = new QLineEdit(&container.widget());
        field->show();
        field->setFocus();
        ASSERT_TRUE(field->hasFocus());
    }
};

TEST_F(HistoryMembersTest, PageBackAndForthMoveThroughTheHistoryListedNewestFirst)
{
    create();
    EXPECT_EQ(ask(u"HistoryPages", {}), "[]") << "the blank page is never listed";
    std::vector<std::string> urls;
    for (const char* name : { "a", "b", "c" }) {
        urls.push_back(FileUrl(writeFile(std::string(name) + ".htm", PageText(name)).string()));
        show(urls.back());
    }
    struct Move {
        std::u16string_view member;
        std::string shows;
    };
    // The visits a, b, c leave the control on c. Back shows b, back again shows a, and forth
    // returns to b, so the moves end in the middle of the history.
    const Move moves[]
        = { { u"PageBack", urls[1] }, { u"PageBack", urls[0] }, { u"PageForth", urls[1] } };
    for (const Move& move : moves) {
        EXPECT_EQ(ask(move.member, {}), "0");
        EXPECT_TRUE(shown(move.shows)) << move.shows;
    }
    // The control now stands on b, yet c is still listed and first: moving neither drops entries
    // nor reorders them.
    EXPECT_EQ(ask(u"HistoryPages", {}),
        "[" + Key(urls[2]) + "," + Key(urls[1]) + "," + Key(urls[0]) + "]");

    // A snapshot the container cannot change.
    Variant list = call(u"HistoryPages", {});
    EXPECT_EQ(invokeMethodByName(list.pdispVal, u"Add", { Text("extra") }), E_NOTIMPL);
    EXPECT_EQ(invokeMethodByName(list.pdispVal, u"RemoveAll", {}), E_NOTIMPL);
    EXPECT_EQ(Items(list.pdispVal).size(), 3u);
}

TEST_F(HistoryMembersTest, ReloadFetchesThePageAgainAndItsPictureOnlyWhenAsked)
{
    const std::string page = serveSite("r").url;
    create();
    show(page);
    ASSERT_EQ(requestsFor("/r.htm"), 1);
    ASSERT_EQ(requestsFor("/pic.gif"), 1);
    struct Case {
        long includeObjects;
        long pageRequests;
        long pictureRequests;
    };
    // The rows build on each other and must run in this order. The first load made one request for
    // each path; the reload without objects brings the page to 2 and leaves the picture at 1, and
    // the reload with objects brings them to 3 and 2.
    for (const Case& c : { Case { 0, 2, 1 }, Case { 1, 3, 2 } }) {
        SCOPED_TRACE(c.includeObjects);
        ASSERT_EQ(container.put(u"ReloadIncludesObjects", Number(c.includeObjects)), S_OK);
        // A reload keeps the URL, so the URL alone cannot tell the new page from the old one. The
        // handle taken before the call can: the wait below ends only once it has changed.
        const long before = container.getNumber(u"PageObjectHandle");
        EXPECT_EQ(ask(u"Reload", {}), "0");
        ASSERT_TRUE(tickUntil([&] {
            return container.getNumber(u"PageObjectHandle") != before
                && current()->GetUrl().GetKey() == Key(page)
                && container.getNumber(u"LoadStatus") == 0;
        }));
        EXPECT_EQ(requestsFor("/r.htm"), c.pageRequests);
        EXPECT_EQ(requestsFor("/pic.gif"), c.pictureRequests);
    }
}

TEST_F(HistoryMembersTest, ShowDirListsTheDirectoryAndGivesTheControlTheFocus)
{
    create();
    writeFile("listed.htm", PageText("Listed"));
    // The listing is of the page manager's current directory, so it is pointed at the test's
    // folder, where listed.htm was just written.
    control->pageManager().SetCurrentDirectory(dir().string());
    focusElsewhere();
    EXPECT_EQ(ask(u"ShowDir", {}), "0");
    // Checked before any further tick: the focus has to move within the call itself.
    EXPECT_TRUE(container.controlWindow()->hasFocus());
    ASSERT_TRUE(shown("Quillon://Command/load"));
    const CDocumentStore& document = current()->GetDocument();
    const std::string text = document.GetTextRange(0, document.GetTextLength());
    EXPECT_NE(text.find("listed.htm"), std::string::npos) << text;
    EXPECT_EQ(ask(u"HistoryPages", {}), "[]") << "internal pages are never listed";
}

// Saved through the status page's form: the page's bytes under the name, its picture beside it.
// Names with "&", "%" and blanks arrive as they were given.
TEST_F(HistoryMembersTest, SaveToDiskWritesThePageUnderTheNameGiven)
{
    const Site site = serveSite("saved");
    const std::filesystem::path downloads = folder("downloads");
    // Starts at a value the test does not expect, so a callback that never ran cannot pass for the
    // answer 2.
    long withoutPage = -1;
    // Runs while create() builds the control, so the locals it captures by reference must outlive
    // that call. The download folder set here also serves the saves made later, once the page is
    // shown.
    setup.beforeWindow = [&](testsupport::ControlContainer& c) {
        ASSERT_EQ(c.put(u"DownloadDir", Text(downloads.string())), S_OK);
        Variant result;
        ASSERT_EQ(
            invokeMethodByName(c.dispatch(), u"SaveToDisk", { Text("early.htm") }, &result), S_OK);
        withoutPage = result.lVal;
    };
    create();
    EXPECT_EQ(withoutPage, 2);
    EXPECT_FALSE(std::filesystem::exists(downloads / "early.htm"));
    show(site.url);
    for (const char* name : { "copy.htm", "R&D 100%.htm", "with blank+plus.htm" }) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ask(u"SaveToDisk", { Text(name) }), "0");
        EXPECT_EQ(ReadFile(downloads / name), site.body);
        // The saved page must still be the one on display, or the next name in the loop would save
        // something else.
        EXPECT_EQ(current()->GetUrl().GetKey(), Key(site.url));
    }
    EXPECT_EQ(ReadFile(downloads / "pic.gif"), site.picture);
}

TEST_F(HistoryMembersTest, SaveToDiskWithoutANameCapturesThePageIntoTheDownloadFolder)
{
    const Site site = serveSite("captured");
    const std::filesystem::path downloads = folder("captures");
    create();
    ASSERT_EQ(container.put(u"DownloadDir", Text(downloads.string())), S_OK);
    show(site.url);
    focusElsewhere();
    EXPECT_EQ(ask(u"SaveToDisk", { Text("") }), "0");
    EXPECT_TRUE(container.controlWindow()->hasFocus());
    // No name was passed on, so the file takes the last part of the page's URL, /captured.htm.
    EXPECT_EQ(ReadFile(downloads / "captured.htm"), site.body);
    EXPECT_EQ(ReadFile(downloads / "pic.gif"), site.picture);
}

// Before its window the control has no page: the moves, the reload and the capture find nothing to
// act on, and the history lists nothing.
TEST_F(HistoryMembersTest, BeforeTheWindowTheMembersHaveNothingToActOn)
{
    std::vector<std::string> answers;
    setup.beforeWindow = [&](testsupport::ControlContainer& c) {
        for (std::u16string_view member :
            { u"PageBack", u"PageForth", u"Reload", u"HistoryPages" }) {
            Variant result;
            EXPECT_EQ(invokeMethodByName(c.dispatch(), member, {}, &result), S_OK);
            // Answers are collected in call order and compared after create() as one list: the
            // four members of the loop, then SaveToDisk.
            answers.push_back(Answer(result));
        }
        Variant result;
        EXPECT_EQ(invokeMethodByName(c.dispatch(), u"SaveToDisk", { Text("") }, &result), S_OK);
        answers.push_back(Answer(result));
    };
    create();
    // Only HistoryPages answers with a list, here an empty one. SaveToDisk answers 0 here, whereas
    // the same early call with a file name answers 2 in the test above that saves by name.
    EXPECT_EQ(answers, (std::vector<std::string> { "0", "0", "0", "[]", "0" }));
    // Once created, the control does have a page, an internal one, and the history still leaves it
    // out.
    EXPECT_EQ(current()->GetUrl().GetKey(), Key("Quillon://Internal/315"));
    EXPECT_EQ(ask(u"HistoryPages", {}), "[]");
}

} // namespace
} // namespace marvik::testing
