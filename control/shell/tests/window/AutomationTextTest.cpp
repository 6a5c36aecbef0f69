// The automation members a container uses to read a page's text and forms, to select, copy and
// find text and to ask for or move the view, called as an automation client calls them on a
// control in the test container that shows real pages.
#include "control/document/CHtmlElement.h"
#include "control/load/jobs/LoadStates.h"
#include "control/load/navigation/CNavigation.h"
#include "control/load/navigation/CPageManager.h"
#include "control/load/page/CHtmlPage.h"
#include "control/load/page/CPageFrame.h"
#include "control/render/CDisplayItem.h"
#include "control/render/CDisplayList.h"
#include "control/render/CPageView.h"
#include "control/render/tests/ImageFiles.h"
#include "control/shell/IQuillonPro.h"
#include "control/shell/tests/window/WindowTesting.h"
#include "platform/com/LateBound.h"
#include "platform/win/Clipboard.h"
#include "platform/win/SystemMetrics.h"
#include "testsupport/ControlEventLog.h"
#include "testsupport/ScriptedHttpServer.h"
#include "testsupport/TempDir.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

#include <functional>
#include <random>

namespace marvik::testing {
namespace {

using namespace platform::com;
using testsupport::ControlContainer;
using testsupport::HttpStep;

// The tests call the late-bound methods by these numbers, so they must equal the control's own
// dispatch ids. A number the control does not know makes the invocation fail, and call() then
// prints the id.
constexpr DISPID GetTextId = 59;
constexpr DISPID GetTextSizeId = 61;
constexpr DISPID ScrollPosVerticalId = 84;
constexpr DISPID GetObjectAtXYId = 95;
constexpr DISPID FindStringId = 102;
constexpr DISPID SelectTextId = 103;
constexpr DISPID SelectAllTextId = 104;
constexpr DISPID CopySelectedTextId = 105;
constexpr DISPID ClearTextSelectionId = 106;
constexpr DISPID ScrollToSelectedTextId = 107;
constexpr DISPID GetVerticalPosId = 144;
constexpr DISPID GetHorizontalPosId = 145;
constexpr DISPID GetFormCountId = 147;
constexpr DISPID GetFormStringId = 148;

// Bits of the value GetObjectAtXY returns, combined when several things lie at one point: text
// inside a link gives 2 | 4 = 6.
constexpr LONG HyperlinkMask = 2;
constexpr LONG TextMask = 4;
constexpr LONG ImageMask = 8;
constexpr LONG FrameMask = 512;

Variant text(const std::string& value)
{
    return Variant::textCp1252(value);
}

Variant i4(LONG value)
{
    return Variant::i4(value);
}

// Lower-case words of 2 to 9 letters, the same for the same seed.
std::vector<std::string> Words(unsigned seed, int count)
{
    // The standard fixes the sequence mt19937 gives for a seed. The numbers are reduced with %
    // rather than a library distribution, whose results may differ between implementations, so the
    // expected texts are the same everywhere.
    std::mt19937 random(seed);
    std::vector<std::string> words;
    for (int i = 0; i < count; ++i) {
        // The remainder is 0 to 7, so a word has 2 to 9 letters and is never empty; Joined()
        // relies on that.
        std::string word(2 + random() % 8, 'a');
        for (char& c : word)
            c = static_cast<char>('a' + random() % 26);
        words.push_back(word);
    }
    return words;
}

std::string Joined(const std::vector<std::string>& words)
{
    // The separator depends on whether anything has been added yet, so there is no blank at either
    // end: "ab" and "cd" give "ab cd", 5 characters. With single blanks, an offset in this string
    // is also the offset in the page's pure text.
    std::string out;
    for (const std::string& word : words)
        out += (out.empty() ? "" : " ") + word;
    return out;
}

// A paragraph a word: a page of that many lines.
std::string Paragraphs(unsigned seed, int count)
{
    std::string out;
    for (const std::string& word : Words(seed, count))
        out += "<P>" + word;
    return out;
}

std::string Body(const std::string& body)
{
    // No white space or line break is put around the body, because the tests count text offsets
    // from its first character.
    return "<HTML><BODY>" + body + "</BODY></HTML>";
}

// Fixture for a control in a test container. SetUp() only fills in the setup; a test may still
// change it before create(), then loads a page with show() and calls members through call(),
// number(), string() and get(). Members are destroyed in reverse order of declaration, so the
// container goes first, while the event log and the setup it was given still exist.
class AutomationTextTest : public testsupport::TempDirTest {
protected:
    void SetUp() override
    {
        // The base comes first so that the temporary folder is ready before anything writes a page
        // into it.
        TempDirTest::SetUp();
        setup.creator = InProcessControl(control);
        // 16383 is 0x3FFF, the lowest 14 bits set.
        setup.savedProperties = { Saved(u"EventEnableMask", Variant::i4(16383)) };
        setup.connectEvents = [this](SinkDispatch& sink) { log.attach(sink); };
    }

    // A failed ASSERT returns from this helper, not from the test that called it.
    void create() { ASSERT_EQ(container.create(setup), S_OK) << container.failure(); }

    IDispatch* dispatch() const { return container.dispatch(); }

    Variant call(DISPID id, std::vector<Variant> arguments) const
    {
        // The result stays empty if the invocation fails. EXPECT is used because ASSERT needs a
        // function returning void; the caller therefore goes on and compares an empty value.
        Variant result;
        EXPECT_EQ(invokeMethod(dispatch(), id, std::move(arguments), &result), S_OK) << id;
        return result;
    }
    LONG number(DISPID id, std::vector<Variant> arguments = {}) const
    {
        // Reads the integer member without looking at the variant's type, so use it for methods
        // that return a 32-bit number; string() does the same with the text member.
        return call(id, std::move(arguments)).lVal;
    }
    std::string string(DISPID id, std::vector<Variant> arguments) const
    {
        return cp1252FromBstr(call(id, std::move(arguments)).bstrVal);
    }
    // Reads a property by name, where number() calls a method by its id.
    LONG get(std::u16string_view name) const { return container.getNumber(name); }

    CHtmlPage* current() const { return control->navigation().currentPage(); }
    // Follows the current page to its frame and view without null checks, so a page has to be on
    // display first.
    CPageView* view() const { return current()->GetFrame()->GetView(); }

    // Shows the page from the folder, loaded and laid out; its URL.
    std::string show(const std::string& name, const std::string& html)
    {
        // Navigates to the file and pumps messages until the current page has this URL, is done
        // and is completely laid out. The URL has to be compared because the page shown before may
        // still be current, already done and laid out. Both sides go through CUrl keys so that
        // differences in spelling do not matter.
        const std::string url = FileUrl(writeFile(name, html).string());
        EXPECT_EQ(control->navigation().Navigate(url, 0, 0, {}, {}, {}), 0);
        EXPECT_TRUE(ControlContainer::pumpUntil([&] {
            container.tick();
            const CHtmlPage* page = current();
            return page && page->GetUrl().GetKey() == CUrl(url).GetKey()
                && page->GetState() == StateDone && page->IsLaidOutCompletely();
        })) << name;
        // One more tick lets pending timer work run, and clearing the log afterwards means a test
        // sees only events from its own calls, not those of loading.
        container.tick();
        log.clear();
        return url;
    }

    // The entries read "TextSelectionChange state start length", for example "TextSelectionChange
    // 2 6 4".
    std::vector<std::string> selectionEvents() const { return log.texts("TextSelectionChange"); }

    ControlContainer::Setup setup;
    WindowControl* control = nullptr;
    testsupport::ControlEventLog log;
    ControlContainer container;
};

TEST_F(AutomationTextTest, GetTextReadsOnlyInsideThePureText)
{
    // The page is one paragraph of single-spaced words, so its pure text equals the joined string
    // and substr() can supply the expected parts.
    create();
    const std::string words = Joined(Words(89, 120));
    const std::string url = show("words.htm", Body("<P>" + words));
    const LONG size = number(GetTextSizeId, { text(url) });
    ASSERT_EQ(size, static_cast<LONG>(words.size()));
    EXPECT_EQ(number(GetTextSizeId, { text("") }), size) << "the top page";
    // A URL that no page has gives size 0, with the call itself still succeeding.
    EXPECT_EQ(number(GetTextSizeId, { text("file:///nowhere.htm") }), 0);

    struct Case {
        std::string url;
        LONG start;
        LONG length;
        std::string expected;
    };
    // A length past the end is cut to what is left: start 10 with the full size returns everything
    // from 10 on. A negative start is not moved up to 0 but gives nothing, as do a start at the
    // end and a length of zero or less. Start 5 with length 0x7FFFFFFF has a sum beyond 32 bits,
    // so the range check must not add the two in a LONG.
    const Case cases[] = {
        { url, 0, size, words },
        { "", 0, size, words },
        { url, size, 5, "" },
        { url, 10, size, words.substr(10) },
        { url, size - 3, 3, words.substr(size - 3) },
        { url, 7, 12, words.substr(7, 12) },
        { url, -1, 5, "" },
        { url, 0x7FFFFFFF, 0x7FFFFFFF, "" },
        { url, 5, 0x7FFFFFFF, words.substr(5) },
        { url, 0, 0, "" },
        { url, 0, -3, "" },
        { "file:///nowhere.htm", 0, 5, "" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(string(GetTextId, { text(c.url), i4(c.start), i4(c.length) }), c.expected)
            << c.url << " " << c.start << " " << c.length;
    }

    // Called through the interface itself, since a late-bound call in these helpers supplies a
    // place for the result and the null pointer would not reach the method.
    ComPtr<IQuillonPro> direct = ComPtr<IDispatch>(dispatch()).as<IQuillonPro>();
    ASSERT_TRUE(direct);
    EXPECT_EQ(direct->GetText(nullptr, 0, 5, nullptr), E_POINTER);
}

// The body comes in two parts a second apart: in between, the page has the text of the first.
TEST_F(AutomationTextTest, TheTextOfAPageStillArrivingIsTheTextParsedSoFar)
{
    testsupport::ScriptedHttpServer server;
    const std::string first = Joined(Words(1, 30));
    const std::string second = Joined(Words(2, 30));
    // The first part ends with an open paragraph, so its words are parsed before the pause. The
    // response has no length header; closing the connection marks its end.
    server.setScript("/drip.htm",
        { HttpStep::send(
              "HTTP/1.0 200 OK\r\nContent-Type: text/html\r\n\r\n<HTML><BODY><P>" + first + "<P>"),
            HttpStep::wait(std::chrono::milliseconds(1000)),
            HttpStep::drip(second + "</BODY></HTML>", 16, std::chrono::milliseconds(10)),
            HttpStep::close() });
    create();
    const std::string url = server.origin() + "/drip.htm";
    ASSERT_EQ(control->navigation().Navigate(url, 0, 0, {}, {}, {}), 0);

    // The size is 0 until the page exists and grows as text is parsed. Polling stops once the
    // whole first part is there, which falls within the server's one-second pause.
    LONG early = 0;
    ASSERT_TRUE(ControlContainer::pumpUntil([&] {
        container.tick();
        early = number(GetTextSizeId, { text(url) });
        return early >= static_cast<LONG>(first.size());
    }));
    const std::string partial = string(GetTextId, { text(url), i4(0), i4(early) });
    EXPECT_EQ(partial.substr(0, first.size()), first);
    // The first eight characters of the second part serve as a probe: finding them would mean that
    // later text had already come in. The state check that follows shows that the size was read
    // during loading.
    EXPECT_EQ(partial.find(second.substr(0, 8)), std::string::npos) << partial;
    EXPECT_NE(control->pageManager().GetTopPage()->GetState(), StateDone);

    ASSERT_TRUE(ControlContainer::pumpUntil([&] {
        container.tick();
        return control->pageManager().GetTopPage()->GetState() == StateDone;
    }));
    const LONG size = number(GetTextSizeId, { text("") });
    EXPECT_GT(size, early);
    const std::string whole = string(GetTextId, { text(url), i4(0), i4(size) });
    EXPECT_EQ(whole.substr(0, first.size()), first);
    // The beginning and the end are compared separately, which leaves open how many characters the
    // paragraph break between the two parts takes up.
    EXPECT_EQ(whole.substr(whole.size() - second.size()), second);
}

TEST_F(AutomationTextTest, GetFormStringGivesWhatSubmittingTheFormWouldSend)
{
    create();
    // The 128 characters from 0x80 to 0xFF, which are expected to come back unescaped. The counter
    // is an int because a char could not pass 0xFF to end the loop.
    std::string high;
    for (int c = 0x80; c <= 0xFF; ++c)
        high += static_cast<char>(c);
    struct Case {
        std::string form;
        LONG index;
        std::string submitName;
        std::string expected;
    };
    // A checked box without a value sends On, and an unchecked one is left out: 1=On&3=On. A tab
    // becomes %09, a percent sign %25 and a blank a plus sign. A submit button is added when its
    // name is the one asked for; a name no button has empties the whole string, even though the
    // form has a hidden field. Index 1 is past the single form and also gives an empty string.
    const Case cases[] = {
        { "<INPUT TYPE=CHECKBOX NAME=1 CHECKED><INPUT TYPE=CHECKBOX NAME=2>"
          "<INPUT TYPE=CHECKBOX NAME=3 CHECKED>",
            0, "", "1=On&3=On" },
        { "<INPUT TYPE=HIDDEN NAME=v VALUE=\"&#9;100%" + high + "\">", 0, "",
            "v=%09100%25" + high },
        { "<INPUT TYPE=HIDDEN NAME=a VALUE=1><INPUT TYPE=SUBMIT NAME=go VALUE=\"Send it\">", 0,
            "go", "a=1&go=Send+it" },
        { "<INPUT TYPE=HIDDEN NAME=a VALUE=1><INPUT TYPE=SUBMIT NAME=go>", 0, "stop", "" },
        { "<INPUT TYPE=HIDDEN NAME=a VALUE=1>", 1, "", "" },
    };
    // Every case gets a file name of its own, so that show() waits for the new page and is not
    // satisfied by the previous one.
    int n = 0;
    for (const Case& c : cases) {
        show("form" + std::to_string(n++) + ".htm", Body("<FORM>" + c.form + "</FORM>"));
        EXPECT_EQ(number(GetFormCountId, { i4(0) }), 1);
        EXPECT_EQ(string(GetFormStringId, { i4(0), i4(c.index), text(c.submitName) }), c.expected)
            << c.form;
    }
    // For a handle no page has, the count is -1, which differs from a page with no forms, while
    // the string is just empty. Handle 0 in the loop stood for the page on display.
    EXPECT_EQ(number(GetFormCountId, { i4(0x7FFFFFF0) }), -1);
    EXPECT_EQ(string(GetFormStringId, { i4(0x7FFFFFF0), i4(0), text("") }), "");

    // What the user typed.
    show("typed.htm", Body("<FORM><INPUT TYPE=TEXT NAME=ANSWER></FORM>"));
    // The field is a child widget of the view and is waited for separately, because typing needs
    // the widget itself.
    ASSERT_TRUE(ControlContainer::pumpUntil([&] {
        container.tick();
        return !view()->findChildren<QLineEdit*>().empty();
    }));
    // The blank and the ampersand are typed because both need encoding: "a b&c" is sent as
    // a+b%26c, so that the ampersand is not taken for the start of another field.
    QTest::keyClicks(view()->findChildren<QLineEdit*>()[0], "a b&c");
    const LONG handle = current()->GetHandle();
    EXPECT_EQ(string(GetFormStringId, { i4(handle), i4(0), text("") }), "ANSWER=a+b%26c");
}

TEST_F(AutomationTextTest, BeforeAPageIsShownTheViewMembersChangeAndReportNothing)
{
    // The starting value -1 differs from the expected 0, so the test also fails if the hook is not
    // run.
    LONG state = -1;
    LONG position = -1;
    LONG width = -1;
    // The hook has to be set before create(), which runs it. Putting a scroll position here
    // succeeds, but the value is dropped: it reads back as 0 at once and is still 0 when the
    // control is complete.
    setup.beforeWindow = [&](ControlContainer& c) {
        EXPECT_EQ(c.put(u"ScrollPosVertical", Variant::i4(500)), S_OK);
        position = c.getNumber(u"ScrollPosVertical");
        state = c.getNumber(u"SelectionState");
        width = c.getNumber(u"DisplayWidth");
        Variant result;
        EXPECT_EQ(invokeMethod(c.dispatch(), SelectTextId, { i4(0), i4(3) }, &result), S_OK);
        EXPECT_EQ(result.lVal, 0);
    };
    create();
    EXPECT_EQ(position, 0);
    EXPECT_EQ(state, 0);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(get(u"ScrollPosVertical"), 0);
    EXPECT_TRUE(selectionEvents().empty());
}

TEST_F(AutomationTextTest, ScrollPosVerticalMovesTheViewWithinThePage)
{
    create();
    const std::string body = Paragraphs(7, 500);
    show("long.htm", Body(body));
    const LONG pageHeight = get(u"PageHeight");
    const LONG displayHeight = get(u"DisplayHeight");
    ASSERT_TRUE(view()->IsVScrollShown());

    // Asking for the largest number finds the lowest position the control allows, which the cases
    // below take as their limit.
    ASSERT_EQ(container.put(u"ScrollPosVertical", Variant::i4(0x7FFFFFFF)), S_OK);
    const LONG largest = get(u"ScrollPosVertical");
    // The lowest position shows the bottom of the page and may go past it by less than one scroll
    // unit, since the scroll bar counts in whole units.
    EXPECT_GE(largest, pageHeight - displayHeight);
    EXPECT_LT(largest, pageHeight - displayHeight + CPageView::ScrollUnit);
    ASSERT_GT(largest, 8000) << "room for steps of 4000 both ways from the middle";

    // With a largest position above 8000 the middle is at least 4000, so neither 4000 less nor
    // 4000 more leaves the allowed range.
    const LONG middle = largest / 2;
    struct Case {
        LONG put;
        LONG expected;
    };
    // The order matters: each picture of the view is compared with the one before, so neighbouring
    // cases must end at different positions. Values outside the range are moved to its nearer end.
    // The last case leaves the view at 3, which the selection check after the loop expects.
    const Case cases[] = {
        { middle, middle },
        { middle + 4000, middle + 4000 },
        { middle, middle },
        { middle - 4000, middle - 4000 },
        { -10, 0 },
        { largest + 4000, largest },
        { 3, 3 },
    };
    QImage before = view()->grab().toImage();
    for (const Case& c : cases) {
        ASSERT_EQ(putProperty(dispatch(), ScrollPosVerticalId, i4(c.put)), S_OK);
        const LONG now = get(u"ScrollPosVertical");
        EXPECT_EQ(now, c.expected) << c.put;
        EXPECT_EQ(current()->GetScrollPosition().y, c.expected);
        // The position is kept in pixels while the bar holds whole units, rounded down: bar * unit
        // <= position < (bar + 1) * unit. A position between two units, such as 3, must survive
        // and not be rounded to the bar's value.
        const int bar = view()->GetVScrollBar()->value();
        EXPECT_LE(bar * CPageView::ScrollUnit, now) << c.put;
        EXPECT_GT((bar + 1) * CPageView::ScrollUnit, now) << c.put;
        const QImage after = view()->grab().toImage();
        EXPECT_NE(after, before) << "shows the new part of the page at " << c.put;
        before = after;
    }

    // The last word selected from the top of the page is scrolled into view.
    const LONG size = number(GetTextSizeId, { text("") });
    // Selecting the last two characters does not move the view by itself; the position is still 3
    // until ScrollToSelectedText is called.
    ASSERT_EQ(number(SelectTextId, { i4(size - 2), i4(2) }), 2);
    EXPECT_EQ(get(u"ScrollPosVertical"), 3);
    EXPECT_EQ(number(ScrollToSelectedTextId), 0);
    // This is a position in the page, not in the window, so it can be compared directly with the
    // scroll position: the line's top is visible if it lies from there to one display height
    // below.
    const LONG top = number(GetVerticalPosId, { i4(0), i4(size - 2) });
    const LONG position = get(u"ScrollPosVertical");
    EXPECT_LE(position, top);
    EXPECT_LT(top, position + displayHeight);
}

TEST_F(AutomationTextTest, ScrollPosHorizontalMovesTheViewAcrossAWidePage)
{
    create();
    // The picture itself is 8 by 8 pixels; the WIDTH attribute stretches it and makes the page
    // wider than the view.
    writeFile("pic.gif", test::AnimatedGif(8, 8, { test::GifFrame { 0, 0, 8, 8 } }));
    show("wide.htm", Body("<IMG SRC=\"pic.gif\" WIDTH=2000 HEIGHT=50>"));
    const LONG pageWidth = get(u"PageWidth");
    EXPECT_GE(pageWidth, 2000);
    EXPECT_LT(pageWidth, 2100);
    ASSERT_TRUE(view()->IsHScrollShown());
    const LONG largest = pageWidth - get(u"DisplayWidth");
    struct Case {
        LONG put;
        LONG expected;
    };
    // An expected value of -1 marks the case whose result is checked as a range: the far right may
    // exceed page width less display width by under one scroll unit. None of the cases may change
    // the vertical position.
    const Case cases[] = { { 300, 300 }, { -5, 0 }, { 0x7FFFFFFF, -1 }, { 1000, 1000 } };
    for (const Case& c : cases) {
        ASSERT_EQ(container.put(u"ScrollPosHorizontal", Variant::i4(c.put)), S_OK);
        const LONG now = get(u"ScrollPosHorizontal");
        if (c.expected >= 0) {
            EXPECT_EQ(now, c.expected) << c.put;
        } else {
            EXPECT_GE(now, largest);
            EXPECT_LT(now, largest + CPageView::ScrollUnit);
        }
        EXPECT_EQ(get(u"ScrollPosVertical"), 0);
    }
}

// In a frameset the frame with the focus is the one that scrolls.
TEST_F(AutomationTextTest, ScrollPositionsAreThoseOfTheFocusFrame)
{
    create();
    const std::string body = Paragraphs(9, 200);
    writeFile("left.htm", Body(body));
    writeFile("right.htm", Body("<P>The right frame."));
    show("frames.htm",
        "<FRAMESET COLS=\"50%,50%\"><FRAME SRC=\"left.htm\" NAME=left>"
        "<FRAME SRC=\"right.htm\" NAME=right></FRAMESET>");
    CHtmlPage* left = nullptr;
    ASSERT_TRUE(ControlContainer::pumpUntil([&] {
        container.tick();
        const auto frames = current()->GetFramePages();
        // A frame may not have its page yet, so the pointer is checked before use. The scroll
        // range must exceed 500, or the position put below would be cut short.
        left = frames.size() == 2 ? frames[0]->GetPage() : nullptr;
        return left && left->IsLaidOutCompletely() && left->GetVScrollMax() > 500;
    }));
    // Focus is given by page handle. The assertion after it makes sure that later failures concern
    // scrolling and not the choice of frame.
    ASSERT_EQ(container.put(u"FocusPageObjectHandle", Variant::i4(left->GetHandle())), S_OK);
    ASSERT_EQ(control->navigation().focusOrCurrentPage(), left);
    ASSERT_EQ(container.put(u"ScrollPosVertical", Variant::i4(500)), S_OK);
    EXPECT_EQ(get(u"ScrollPosVertical"), 500);
    EXPECT_EQ(left->GetScrollPosition().y, 500);
    // The frameset page itself stays at 0. PageHeight follows the focus in the same way and is
    // that of the left page's layout.
    EXPECT_EQ(current()->GetScrollPosition().y, 0);
    EXPECT_EQ(get(u"PageHeight"), left->GetDisplayList()->GetBoundingRect().height());
}

TEST_F(AutomationTextTest, SelectTextSelectsARangeAndTellsTheContainer)
{
    create();
    show("words.htm", Body("alpha beta gamma delta"));
    struct Case {
        LONG start;
        LONG length;
        LONG selected; // also the length reported
        LONG state;
        LONG reportedStart;
    };
    // The text is 22 characters long, with words at 0, 6, 11 and 17, so 6 and 4 select "beta".
    // Unlike GetText, a range reaching past the end is not cut short but selects nothing: 17 with
    // a huge length gives 0. With no selection the state, the start and the length are reported as
    // 0.
    const Case cases[] = {
        { 6, 4, 4, 2, 6 },
        { 0, 22, 22, 2, 0 },
        { 11, 0, 0, 0, 0 },
        { 22, 3, 0, 0, 0 },
        { 17, 0x7FFFFFFF, 0, 0, 0 },
        { 0x7FFFFFF0, 0x7FFFFFFF, 0, 0, 0 },
    };
    for (const Case& c : cases) {
        log.clear();
        // Removing the previous case's selection raises an event of its own, so the log is emptied
        // after this call and before SelectText.
        number(ClearTextSelectionId);
        log.clear();
        EXPECT_EQ(number(SelectTextId, { i4(c.start), i4(c.length) }), c.selected) << c.start;
        EXPECT_EQ(get(u"SelectionState"), c.state) << c.start;
        EXPECT_EQ(get(u"SelectionStartOffset"), c.reportedStart) << c.start;
        EXPECT_EQ(get(u"SelectionLength"), c.selected) << c.start;
        if (c.state == 2) {
            EXPECT_EQ(selectionEvents(),
                std::vector<std::string> { "TextSelectionChange 2 " + std::to_string(c.start) + " "
                    + std::to_string(c.selected) });
        }
    }

    // Clearing an existing selection returns 0 and tells the container with state, start and
    // length all 0.
    EXPECT_EQ(number(SelectTextId, { i4(6), i4(4) }), 4);
    log.clear();
    EXPECT_EQ(number(ClearTextSelectionId), 0);
    EXPECT_EQ(get(u"SelectionState"), 0);
    EXPECT_EQ(get(u"SelectionLength"), 0);
    EXPECT_EQ(selectionEvents(), std::vector<std::string> { "TextSelectionChange 0 0 0" });
}

TEST_F(AutomationTextTest, SelectAllTextSelectsWhatIsLaidOut)
{
    create();
    const std::string words = Joined(Words(3, 40));
    show("words.htm", Body("<P>" + words));
    EXPECT_EQ(number(SelectAllTextId), static_cast<LONG>(words.size()));
    EXPECT_EQ(get(u"SelectionState"), 2);
    EXPECT_EQ(get(u"SelectionStartOffset"), 0);
    EXPECT_EQ(get(u"SelectionLength"), static_cast<LONG>(words.size()));
    EXPECT_EQ(selectionEvents().size(), 1u);

    // The earlier page had a selection; the new, empty page must report none, and selecting all of
    // nothing leaves the state at 0.
    show("empty.htm", Body(""));
    EXPECT_EQ(number(SelectAllTextId), 0);
    EXPECT_EQ(get(u"SelectionState"), 0);
}

TEST_F(AutomationTextTest, CopySelectedTextCopiesTheSelectionInTheFormTextCopyModeGives)
{
    create();
    show("lines.htm", Body("one two <BR>three <P>four"));
    // The selection is made once and serves the three modes, so the mode has to be applied when
    // copying, not when selecting.
    const LONG all = number(SelectAllTextId);
    ASSERT_GT(all, 0);
    struct Case {
        LONG mode;
        std::string expected;
    };
    // Mode 0 turns the breaks into blanks. Mode 1 writes a line feed and drops the blank before
    // it. Mode 2 writes carriage return and line feed and keeps the blank. The returned count is
    // that of the copied text: 18, 18 and 22 characters.
    const Case cases[] = {
        { 0, "one two three four" },
        { 1, "one two\nthree\nfour" },
        { 2, "one two \r\nthree \r\nfour" },
    };
    for (const Case& c : cases) {
        ASSERT_EQ(container.put(u"TextCopyMode", Variant::i4(c.mode)), S_OK);
        // A known text is put on the clipboard first, so that a call that copies nothing cannot
        // pass on the result of the case before.
        platform::win::setClipboardText("before");
        EXPECT_EQ(number(CopySelectedTextId), static_cast<LONG>(c.expected.size())) << c.mode;
        EXPECT_EQ(platform::win::clipboardText(), c.expected) << c.mode;
    }
    // Nothing selected: nothing copied.
    number(ClearTextSelectionId);
    platform::win::setClipboardText("before");
    EXPECT_EQ(number(CopySelectedTextId), 0);
    EXPECT_EQ(platform::win::clipboardText(), "before");
}

// A selection stays on its words when the page is laid out again under it: the highlight covers
// them where they are now, and the selection's text is the same.
TEST_F(AutomationTextTest, TheSelectionStaysOnItsWordsWhenThePageIsLaidOutAgain)
{
    testsupport::ScriptedHttpServer server;
    // A wide picture at the head of a long paragraph: its lines break elsewhere once it is in.
    const std::string picture = "HTTP/1.0 200 OK\r\nContent-Type: image/gif\r\n\r\n"
        + test::AnimatedGif(350, 30, { test::GifFrame { 0, 0, 350, 30 } });
    server.setScript("/now.gif", { HttpStep::send(picture), HttpStep::close() });
    // The await step holds this answer back until the test calls goOn(), so the picture arrives
    // after the selection has been made.
    server.setScript(
        "/late.gif", { HttpStep::await(), HttpStep::send(picture), HttpStep::close() });
    create();
    const COLORREF highlight = platform::win::sysColor(platform::win::COLOR_HIGHLIGHT);
    // A COLORREF holds red in its lowest byte, then green, then blue. The shift binds more tightly
    // than the &, so the second byte is taken without extra parentheses.
    const QColor shade(static_cast<int>(highlight & 0xFF), static_cast<int>(highlight >> 8 & 0xFF),
        static_cast<int>(highlight >> 16 & 0xFF));
    // The highlighted pixels of the view: their bounding box.
    const auto highlighted = [&] {
        // The pixels are read from a picture of the view, so this checks what is really painted.
        // Uniting with an empty rectangle gives the other one, so the first match starts the box;
        // without a match it stays empty.
        const QImage image = view()->grab().toImage();
        QRect box;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (image.pixelColor(x, y) == shade)
                    box |= QRect(x, y, 1, 1);
            }
        }
        return box;
    };
    struct Cause {
        const char* what;
        const char* picture;
        std::function<void()> relayout;
    };
    // Two causes change the line width of a page that is fully loaded; the third leaves the
    // control alone and lets the picture take its room in the line.
    const Cause causes[] = {
        { "the control made narrower", "/now.gif", [&] { container.resize(300, 600); } },
        { "the control made wider", "/now.gif", [&] { container.resize(500, 600); } },
        { "the picture arriving", "/late.gif", [&] { server.goOn(); } },
    };
    int n = 0;
    for (const Cause& c : causes) {
        SCOPED_TRACE(c.what);
        // Back to the same width for every cause, since the one before may have left the control
        // at 300 or 500.
        container.resize(400, 600);
        const std::string url = FileUrl(writeFile("relaid" + std::to_string(n++) + ".htm",
            Body("<P><IMG SRC=\"" + server.origin() + c.picture + "\"> " + Joined(Words(5, 60))
                + "<P>Select these words here"))
                                            .string());
        ASSERT_EQ(control->navigation().Navigate(url, 0, 0, {}, {}, {}), 0);
        LONG start = -1;
        ASSERT_TRUE(ControlContainer::pumpUntil([&] {
            container.tick();
            const CHtmlPage* page = current();
            if (!page || page->GetUrl().GetKey() != CUrl(url).GetKey()
                || page->GetState() != StateDone)
                return false;
            const std::string all = string(GetTextId, { text(""), i4(0), i4(100000) });
            // While the words have not arrived, find() returns npos, which becomes -1 as a LONG.
            // The position of offset -1 is negative, so the wait goes on until the words are both
            // parsed and laid out.
            start = static_cast<LONG>(all.find("these words"));
            // The picture that is not held back is in before the selection is made.
            const bool settled = c.picture == std::string("/late.gif") || get(u"LoadStatus") == 0;
            return settled && number(GetVerticalPosId, { i4(0), i4(start) }) >= 0;
        }));
        container.tick();
        // "these words" is 5 + 1 + 5 = 11 characters.
        ASSERT_EQ(number(SelectTextId, { i4(start), i4(11) }), 11);
        // Where the words' first character is in the view.
        const auto where = [&] {
            // Positions are given in the page and pixels are found in the view, so the scroll
            // position is subtracted before the two are compared.
            return QPoint(number(GetHorizontalPosId, { i4(0), i4(start) }),
                       number(GetVerticalPosId, { i4(0), i4(start) }))
                - QPoint(get(u"ScrollPosHorizontal"), get(u"ScrollPosVertical"));
        };
        const QPoint before = where();
        // Confirms before the change that the highlight begins exactly where the words do;
        // otherwise the comparison afterwards would prove nothing.
        ASSERT_EQ(highlighted().topLeft(), before);
        c.relayout();
        // Laid out again: the words have moved.
        ASSERT_TRUE(ControlContainer::pumpUntil([&] {
            container.tick();
            return where() != before && get(u"LoadStatus") == 0;
        }));
        // The control's timer may lay the page out once more before it settles.
        EXPECT_TRUE(ControlContainer::pumpUntil([&] {
            container.tick();
            return highlighted().topLeft() == where();
        })) << "highlight at "
            << highlighted().x() << "," << highlighted().y() << ", words at " << where().x() << ","
            << where().y();
        // The offset counts characters of the pure text, so a new layout must not change it.
        // Reading the text back through GetText shows that start and length still name the same
        // words.
        EXPECT_EQ(get(u"SelectionStartOffset"), start);
        EXPECT_EQ(string(GetTextId,
                      { text(""), i4(get(u"SelectionStartOffset")), i4(get(u"SelectionLength")) }),
            "these words");
    }
}

TEST_F(AutomationTextTest, FindStringSearchesForTheSelectionOrElseTheLastFindText)
{
    create();
    // 512 letters followed by a different one on the page; the last case below uses it to test how
    // much of a long search text counts.
    const std::string longWord(512, 'q');
    show("find.htm", Body("alpha beta alpha beta alpha <P>" + longWord + "x"));
    struct Case {
        std::string find;
        LONG matchCase;
        LONG reverse;
        LONG expected;
    };
    // From the top, then on from each match; backwards from the last match.
    const Case cases[] = {
        { "Beta", 0, 0, 6 },
        { "", 0, 0, 17 },
        { "", 0, 0, -1 },
        { "alpha", 0, 1, 11 },
        { "alpha", 0, 1, 0 },
        { "ALPHA", 1, 0, -1 },
        { "zebra", 0, 0, -1 },
        { longWord + std::string(88, 'z'), 0, 0, 28 },
    };
    // The cases depend on their order, as each search goes on from the selection the last match
    // left. "Beta" is found at 6 regardless of case, then the empty text searches for the selected
    // word and finds it at 17, then not again: there is no return to the top. Backwards from
    // there, "alpha" is at 11 and then 0. The last text has 600 characters, yet matches at 28, so
    // only its first 512 are compared.
    for (const Case& c : cases) {
        EXPECT_EQ(number(FindStringId, { i4(0), text(c.find), i4(c.matchCase), i4(c.reverse) }),
            c.expected)
            << c.find.substr(0, 10) << " " << c.reverse;
    }

    // Without a selection, the last find text, which a search for another leaves as it was.
    control->SetLastFind("beta", false);
    // The selection has to go first, because it would take precedence over the last find text.
    // After "alpha" is found it is cleared again, and the empty text then finds "beta" at 6, the
    // text set before.
    number(ClearTextSelectionId);
    EXPECT_EQ(number(FindStringId, { i4(0), text("alpha"), i4(0), i4(0) }), 0);
    number(ClearTextSelectionId);
    EXPECT_EQ(number(FindStringId, { i4(0), text(""), i4(0), i4(0) }), 6);

    // The dialog starts with the text; closed without a search it leaves 0, and its text is the
    // last find text then.
    platform::win::ScriptedCommonDialogs dialogs;
    std::string offered;
    // The answer must be in place before the call, which shows the dialog because its first
    // argument is 1 and returns once it is closed. The text the dialog started with is kept in
    // offered.
    dialogs.onDialog(CloseDialog(&offered));
    EXPECT_EQ(number(FindStringId, { i4(1), text("alpha"), i4(0), i4(0) }), 0);
    EXPECT_EQ(dialogs.shown(), std::vector<std::string> { "dialog Find" });
    EXPECT_EQ(offered, "alpha");
    EXPECT_EQ(control->LastFind(), "alpha");
}

TEST_F(AutomationTextTest, TheDisplayAreaIsWhatTheBevelsBarsAndScrollBarLeave)
{
    create();
    struct Case {
        LONG outer;
        LONG width;
        LONG title;
        LONG url;
        LONG left;
        LONG top;
        LONG displayWidth;
        LONG displayHeight;
    };
    // The question form's bevels, then the other three forms', then with both bars.
    const Case cases[] = {
        { 0, 2, 0, 0, 0, 0, 400, 300 },
        { 1, 2, 0, 0, 2, 2, 396, 296 },
        { 1, 2, 1, 2, 2, 35, 396, 238 },
    };
    show("short.htm", Body("<P>Short."));
    for (const Case& c : cases) {
        ASSERT_EQ(container.put(u"BevelStyleOuter", Variant::i4(c.outer)), S_OK);
        ASSERT_EQ(container.put(u"BevelWidth", Variant::i4(c.width)), S_OK);
        ASSERT_EQ(container.put(u"TitleWindowStyle", Variant::i4(c.title)), S_OK);
        ASSERT_EQ(container.put(u"UrlWindowStyle", Variant::i4(c.url)), S_OK);
        container.tick();
        EXPECT_EQ(get(u"DisplayLeft"), c.left) << c.outer << c.title;
        EXPECT_EQ(get(u"DisplayTop"), c.top) << c.outer << c.title;
        EXPECT_EQ(get(u"DisplayWidth"), c.displayWidth) << c.outer << c.title;
        EXPECT_EQ(get(u"DisplayHeight"), c.displayHeight) << c.outer << c.title;
    }

    // A vertical scroll bar takes its width from the area.
    const std::string body = Paragraphs(5, 100);
    show("long.htm", Body(body));
    ASSERT_TRUE(view()->IsVScrollShown());
    // The area ends where the scroll bar begins. The bevels and bars of the last case are still
    // set, so the width must be below 396 while the height stays 238.
    EXPECT_EQ(get(u"DisplayWidth"), view()->GetVScrollBar()->geometry().left());
    EXPECT_LT(get(u"DisplayWidth"), 396);
    EXPECT_EQ(get(u"DisplayHeight"), 238);
}

// Adds calls of GetObjectAtXY with its three reference arguments, and the conversion from a text
// offset to a window point.
class ObjectAtPointTest : public AutomationTextTest {
protected:
    struct Hit {
        std::string object;
        std::string link;
        LONG reserved = -1;
        LONG flags = -1;
    };
    // Late bound, both texts holding strings beforehand, as a client's variables may.
    Hit at(LONG x, LONG y) const
    {
        // The control must replace both strings, or the leftovers would show up where a test
        // expects an empty text. Likewise the reserved number starts at -1, so that a 0 must have
        // been written.
        BSTR object = bstrFromCp1252("left over");
        BSTR link = bstrFromCp1252("left over too");
        LONG reserved = -1;
        Variant result;
        EXPECT_EQ(invokeMethod(dispatch(), GetObjectAtXYId,
                      { i4(x), i4(y), Variant::ref(VT_BSTR, &object), Variant::ref(VT_BSTR, &link),
                          Variant::ref(VT_I4, &reserved) },
                      &result),
            S_OK);
        Hit hit { cp1252FromBstr(object), cp1252FromBstr(link), reserved, result.lVal };
        // Whatever strings the control put into the variables belong to the caller, so they are
        // freed here, after they have been converted.
        SysFreeString(object);
        SysFreeString(link);
        return hit;
    }
    // The control-window point of the pure-text offset of the page on display.
    QPoint pointOfText(LONG offset) const
    {
        // The positions are relative to the page and the scroll position is not subtracted, so the
        // point is right only while the page is at its top left. The added 2 pixels move it from
        // the corner into the character.
        const LONG x = number(GetHorizontalPosId, { i4(0), i4(offset) });
        const LONG y = number(GetVerticalPosId, { i4(0), i4(offset) });
        return { x + get(u"DisplayLeft") + 2, y + get(u"DisplayTop") + 2 };
    }
};

TEST_F(ObjectAtPointTest, GetObjectAtXYTellsWhatLiesAtAPoint)
{
    // Appended before create(), so the control starts with a 2-pixel bevel and DisplayLeft and
    // DisplayTop are not 0; a missing offset would then show.
    setup.savedProperties.push_back(Saved(u"BevelStyleOuter", Variant::i4(1)));
    setup.savedProperties.push_back(Saved(u"BevelWidth", Variant::i4(2)));
    create();
    writeFile("pic.gif", test::AnimatedGif(8, 8, { test::GifFrame { 0, 0, 8, 8 } }));
    const std::string picture = FileUrl((dir() / "pic.gif").string());
    const std::string target = FileUrl((dir() / "target.htm").string());
    std::string body = "<P><A HREF=\"target.htm\">linked words here</A> and plain words"
                       "<P><IMG SRC=\"pic.gif\" WIDTH=120 HEIGHT=120>";
    body += Paragraphs(11, 60);
    show("objects.htm", Body(body));
    // The picture is loaded separately from the page's text, so show() returning is not enough
    // here.
    ASSERT_TRUE(ControlContainer::pumpUntil([&] {
        container.tick();
        return get(u"LoadStatus") == PageIsLoaded;
    }));
    ASSERT_TRUE(view()->IsVScrollShown());

    // The point 1,1 lies on the 2-pixel bevel. The two points after it lie on the scroll bar and
    // left of the window; none belongs to the page, so the flags are 0.
    const Hit bevel = at(1, 1);
    EXPECT_EQ(bevel.flags, 0);
    EXPECT_EQ(bevel.object, "");
    EXPECT_EQ(bevel.link, "");
    EXPECT_EQ(bevel.reserved, 0);
    const Hit bar = at(get(u"DisplayLeft") + get(u"DisplayWidth") + 2, 50);
    EXPECT_EQ(bar.flags, 0);
    EXPECT_EQ(bar.link, "");
    const Hit outside = at(-5, 400);
    EXPECT_EQ(outside.flags, 0);

    const QPoint link = pointOfText(0);
    const Hit overLink = at(link.x(), link.y());
    EXPECT_EQ(overLink.link, target);
    EXPECT_EQ(overLink.object, "");
    EXPECT_EQ(overLink.flags, HyperlinkMask | TextMask);

    // The link text fills offsets 0 to 16, and " and plain words" follows; offset 25 is the "i" of
    // "plain", well outside the link.
    const QPoint plain = pointOfText(25);
    const Hit overText = at(plain.x(), plain.y());
    EXPECT_EQ(overText.link, "");
    EXPECT_EQ(overText.flags, TextMask);

    const CDisplayList& list = *current()->GetDisplayList();
    platform::base::Rect image;
    // The picture is recognised in the layout by its size of 120 by 120, so nothing else on the
    // page may have that size. Adding 60 to its corner gives its middle.
    for (int i = 0; i < list.GetCount(); ++i) {
        if (list.GetAt(i)->rect.width() == 120 && list.GetAt(i)->rect.height() == 120)
            image = list.GetAt(i)->rect;
    }
    ASSERT_FALSE(image.isEmpty());
    const Hit overPicture
        = at(get(u"DisplayLeft") + image.left + 60, get(u"DisplayTop") + image.top + 60);
    EXPECT_EQ(overPicture.object, picture);
    EXPECT_EQ(overPicture.link, "");
    EXPECT_EQ(overPicture.flags, ImageMask) << overPicture.flags;

    // Scrolled, the same point of the window is further down the page.
    ASSERT_EQ(container.put(u"ScrollPosVertical", Variant::i4(1000)), S_OK);
    EXPECT_EQ(at(link.x(), link.y()).link, "");
}

TEST_F(ObjectAtPointTest, ALinkInAFrameIsFoundThroughItsFrameset)
{
    create();
    writeFile("pic.gif", test::AnimatedGif(8, 8, { test::GifFrame { 0, 0, 8, 8 } }));
    writeFile("left.htm",
        Body("<A HREF=\"next.htm\"><IMG SRC=\"pic.gif\" WIDTH=150 HEIGHT=150 BORDER=0></A>"));
    writeFile("right.htm", Body("<P>The right frame."));
    show("frames.htm",
        "<FRAMESET COLS=\"50%,50%\"><FRAME SRC=\"left.htm\" NAME=left>"
        "<FRAME SRC=\"right.htm\" NAME=right></FRAMESET>");
    ASSERT_TRUE(ControlContainer::pumpUntil([&] {
        container.tick();
        return get(u"LoadStatus") == PageIsLoaded;
    }));
    // The left half is 200 pixels wide and the picture 150 by 150, so 60,60 falls on it, while
    // 260,10 falls in the right frame. The link's relative address is expected to be resolved
    // against the frame's page.
    const Hit hit = at(60, 60);
    EXPECT_EQ(hit.link, FileUrl((dir() / "next.htm").string()));
    EXPECT_EQ(hit.object, FileUrl((dir() / "pic.gif").string()));
    // Other bits may be set as well; the test requires these three, which say that the linked
    // picture was reached through a frame.
    EXPECT_EQ(
        hit.flags & (HyperlinkMask | ImageMask | FrameMask), HyperlinkMask | ImageMask | FrameMask)
        << hit.flags;
    const Hit right = at(260, 10);
    EXPECT_EQ(right.link, "");
}

TEST_F(AutomationTextTest, PositionsInLayoutAreThoseOfTheItemHoldingTheText)
{
    create();
    show("lines.htm", Body("<P>first line<P>second line<H1>Third</H1>"));
    const LONG size = number(GetTextSizeId, { text("") });
    const CDisplayList& list = *current()->GetDisplayList();
    const CDocumentStore& document = current()->GetDocument();
    int items = 0;
    for (int i = 0; i < list.GetCount(); ++i) {
        const CDisplayItem& item = *list.GetAt(i);
        // Items without text have no offset to ask about.
        if (item.textLength == 0)
            continue;
        ++items;
        // An item's start counts within its element, so the element's own start in the pure text
        // is added to get the offset the members take.
        const LONG offset = document.GetAt(item.element)->mainOffset + item.textStart;
        EXPECT_EQ(number(GetVerticalPosId, { i4(0), i4(offset) }), item.rect.top) << offset;
        EXPECT_EQ(number(GetHorizontalPosId, { i4(0), i4(offset) }), item.rect.left) << offset;
        // The second character must lie further right than the first, so the position is measured
        // within the item and is not merely its left edge.
        if (item.textLength > 1) {
            EXPECT_GT(number(GetHorizontalPosId, { i4(0), i4(offset + 1) }), item.rect.left);
        }
    }
    // One item for each of the three short lines; this also guards against a loop that checked
    // nothing.
    EXPECT_EQ(items, 3);
    const LONG handle = current()->GetHandle();
    // The offsets run from 0 to size - 1, so size and -1 are both outside and give -1. An unknown
    // page gives -2, which lets a caller tell the two apart.
    EXPECT_EQ(number(GetVerticalPosId, { i4(handle), i4(size) }), -1);
    EXPECT_EQ(number(GetHorizontalPosId, { i4(handle), i4(-1) }), -1);
    EXPECT_EQ(number(GetVerticalPosId, { i4(0x7FFFFFF0), i4(0) }), -2);
    EXPECT_EQ(number(GetHorizontalPosId, { i4(0x7FFFFFF0), i4(0) }), -2);
}

} // namespace
} // namespace marvik::testing
