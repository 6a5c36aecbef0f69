/*
 * Tests the façade over an HTML control in both directions, with a scriptable fake behind it.
 * Outward, saved values and member calls go through the façade to the fake, which logs what
 * reached it; inward, the script makes the fake fire events, and typed handlers record what
 * arrived. The log is emptied when taken, so the tests take it once before an action to drop
 * earlier entries and again afterwards to see just that action. The same calls are also made over
 * a control that could not be created, where fixed inert values are expected.
 */
#include "app/core/HtmlControlSavedValues.h"
#include "app/core/tests/HtmlHostTest.h"
#include "platform/base/Error.h"
#include "platform/forms/Forms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>

using namespace velmora;
using platform::com::Bstr;
using platform::com::SavedProperty;
using namespace testsupport::fake;

namespace {

std::string utf8(const QString& text)
{
    return text.toStdString();
}

// The saved values of the four forms, in the control's log of puts.
TEST_F(HtmlHostTest, EachFormSitesTheControlWithItsSavedValues)
{
    // One property with its logged text for the four forms; the column is the index into the table
    // of forms further down.
    struct Row {
        const char* property;
        // frmQuestions, frmStudyAids, frmGlossary, frmGlossaryTerm
        std::array<const char*, 4> values;
    };
    // Fills all four columns with one value, so the rows written out in full are those where the
    // forms differ.
    const auto same = [](const char* value) { return std::array { value, value, value, value }; };
    const Row rows[] = {
        { "EventEnableMask", same("16383") },
        { "UrlWindowStyle", same("0") },
        { "TitleWindowStyle", same("0") },
        { "MenuControl", same("0") },
        { "ScrollbarStyleVertical", same("2") },
        { "ScrollbarStyleHorizontal", same("0") },
        { "PageURL", same("Quillon://Internal/315") },
        { "StatusDisplay", same("1") },
        { "LoadImages", same("1") },
        { "AnimationControl", same("0") },
        { "ToolTipStyle", same("0") },
        { "CookieControl", same("1") },
        { "KeepForwardHistory", same("1") },
        { "PagesToCache", same("8") },
        { "PrintHeader", same("&w") },
        { "PrintFooter", same("&u") },
        // 0xFFFFFF and 0xFAFFFF
        { "BackColor", { "16777215", "16449535", "16449535", "16777215" } },
        { "AnchorColor", same("255") },
        { "HoverColor", same("255") },
        { "VisitedColor", same("8388736") },
        // 0x00FFFF and 0x00C000
        { "ActiveColor", { "65535", "65535", "49152", "65535" } },
        { "AnchorUnderline", same("1") },
        { "MarginHorizontal", { "8", "8", "8", "4" } },
        { "MarginVertical", same("3") },
        { "BevelStyleInner", same("0") },
        { "BevelStyleOuter", { "0", "1", "1", "1" } },
        { "BevelWidth", same("2") },
        { "FontNormal", same("Arial 11.25") },
        { "FontBlockQuote", same("Arial 11.25") },
        { "FontExample", same("Arial 11.25") },
        { "FontPreformatted", same("Arial 11.25") },
        { "FontHeading1", same("Arial 15.75 bold") },
        { "FontHeading2", same("Arial 14.25 bold") },
        { "FontHeading3", same("Arial 12 bold") },
        { "FontHeading4", same("Arial 11.25 bold") },
        { "FontHeading5", same("Arial 9.75 bold") },
        { "FontHeading6", same("Arial 9 bold") },
        { "FontDir", same("Courier New 11.25") },
        { "FontListing", same("Courier New 11.25") },
        { "FontMenu", same("Times New Roman 11.25") },
        { "FontAddress", same("Arial 11.25 italic") },
        { "HomePage", same("") },
    };
    using Table = std::vector<SavedProperty> (*)();
    // The order must follow the columns of Row::values, because one index selects from both.
    const Table forms[] = { QuestionsControlValues, StudyAidsControlValues, GlossaryControlValues,
        GlossaryTermControlValues };
    for (std::size_t f = 0; f < std::size(forms); ++f) {
        // Set before the form is shown, since the control receives its saved values while the form
        // is coming up.
        frmHtmlHost::saved = forms[f]();
        frmHtmlHost& form = showHost();
        Lines puts = takeLog(form);
        // Siting the control may log other entries too; only property puts are compared.
        std::erase_if(puts, [](const std::string& line) { return !line.starts_with("put "); });
        Lines expected;
        for (const Row& row : rows)
            expected.push_back(std::string("put ") + row.property + " " + row.values[f]);
        // Sorting both sides leaves the order of the puts open, but a missing, additional or
        // repeated put still fails.
        std::ranges::sort(puts);
        std::ranges::sort(expected);
        EXPECT_EQ(puts, expected) << "form " << f;
        // The form must be destroyed here, or the next pass would not site a new control with its
        // own values.
        closeHost(form);
    }
}

// Each member as the façade calls it: the log names the member the dispid reached and the
// arguments it got. Over a control that could not be created, the same call gives the inert value.
TEST_F(HtmlHostTest, MembersReachTheControlByDispidAndConvertTheirResults)
{
    // One call and its three expectations: the log lines of the fake, the result from a live
    // control, and the result when there is none.
    struct Case {
        const char* what;
        std::function<std::string(HtmlControl&)> call;
        Lines log;
        std::string live, inert;
    };
    const auto number = [](int value) { return std::to_string(value); };
    const Case cases[] = {
        { "Navigate",
            [&](HtmlControl& c) {
                // A navigation that succeeds logs twice, first the call and then the page shown
                // with its posted text. The result is 0, against 1 without a control.
                return number(c.Navigate(QStringLiteral("file:///a.htm"), 8192, 0, QString(),
                    QStringLiteral("<p>a</p>"), QString()));
            },
            { "Navigate file:///a.htm 8192", "page file:///a.htm [<p>a</p>]" }, "0", "1" },
        { "Navigate without URL",
            [&](HtmlControl& c) {
                // The empty URL leaves two spaces in the log line. No page entry follows, and the
                // result 2 differs from the 1 of a missing control.
                return number(c.Navigate(QString(), 0, 0, QString(), QString(), QString()));
            },
            { "Navigate  0" }, "2", "1" },
        { "LoadStatus", [&](HtmlControl& c) { return number(c.LoadStatus()); }, { "LoadStatus 3" },
            "3", "-1" },
        { "SetHiddenFlag",
            [](HtmlControl& c) {
                // Members without a result return an empty string here, so for them the log is the
                // whole check.
                c.SetHiddenFlag(QString(), 0);
                return std::string();
            },
            { "SetHiddenFlag \"\" 0" }, "", "" },
        { "KeepForwardHistory",
            [](HtmlControl& c) {
                c.setKeepForwardHistory(0);
                return std::string();
            },
            { "put KeepForwardHistory 0" }, "", "" },
        { "GetTextSize", [&](HtmlControl& c) { return number(c.GetTextSize(QString())); },
            { "GetTextSize \"\"" }, "21", "0" },
        { "GetText", [](HtmlControl& c) { return utf8(c.GetText(QString(), 6, 100)); },
            { "GetText \"\" 6 100" }, "dose is safe? \u263A", "" },
        { "GetFormString", [](HtmlControl& c) { return utf8(c.GetFormString(0, 0, QString())); },
            { "GetFormString 0 0 \"\"" }, "ANSWER=a+b%26c", "" },
        { "CachedPages",
            [](HtmlControl& c) {
                // The list is flattened with a semicolon after each entry, which makes the number
                // of entries visible. The escaped %20 has to come through undecoded.
                std::string joined;
                for (const QString& url : c.CachedPages())
                    joined += utf8(url) + ";";
                return joined;
            },
            { "CachedPages" }, "file:///a.htm;file:///b%20c.htm;", "" },
        { "DismissPage",
            [&](HtmlControl& c) { return number(c.DismissPage(QStringLiteral("file:///a.htm"))); },
            { "DismissPage file:///a.htm" }, "0", "1" },
        { "PrintHeader and PrintFooter",
            [](HtmlControl& c) {
                // An empty text is still put, giving a log line that ends in a space; it is not
                // skipped as if there were nothing to set.
                c.setPrintHeader(QString());
                c.setPrintFooter(QStringLiteral("page"));
                return std::string();
            },
            { "put PrintHeader ", "put PrintFooter page" }, "", "" },
        { "DoPrint", [&](HtmlControl& c) { return number(c.DoPrint(0, 2, 3)); },
            { "DoPrint 0 2 3" }, "1", "0" },
        { "ScrollPosVertical",
            [&](HtmlControl& c) {
                // Only the put appears in the expected log, so the 4000 read back proves the
                // getter. Without a control the put has no effect and the getter gives 0.
                c.setScrollPosVertical(4000);
                return number(c.ScrollPosVertical());
            },
            { "put ScrollPosVertical 4000" }, "4000", "0" },
        { "CursorHandle",
            [](HtmlControl& c) {
                c.setCursorHandle(77);
                return std::string();
            },
            { "put CursorHandle 77" }, "", "" },
    };

    // A single saved value is enough here, as this test is about calls and not about siting.
    frmHtmlHost::saved
        = { { u"PageURL", platform::com::Variant::text(u"Quillon://Internal/315") } };
    frmHtmlHost& live = showHost();
    takeLookups(live); // the saved values are put by name
    for (const Case& c : cases) {
        // The fake is scripted again for every case, because a case can change its state:
        // DismissPage takes a page off the cached list.
        script(live).ScriptLoadStatus(Bstr(u"3").get());
        // This text has 21 characters, the last being one character although it takes three bytes
        // in UTF-8, hence the size 21. GetText from position 6 skips "Which " and, as the 100
        // asked for exceeds what is left, returns the rest.
        script(live).ScriptPageText(Bstr(u"Which dose is safe? \u263A").get());
        script(live).ScriptFormString(Bstr(u"ANSWER=a+b%26c").get());
        script(live).ScriptCachedPages(Bstr(u"file:///a.htm\nfile:///b%20c.htm").get());
        // Drops whatever the scripting logged, so that only the call under test is compared.
        takeLog(live);
        EXPECT_EQ(c.call(live.QuillonPro1), c.live) << c.what;
        EXPECT_EQ(takeLog(live), c.log) << c.what;
    }
    // Checked once after all cases, so a name lookup by any one of them fails here.
    EXPECT_EQ(takeLookups(live), Lines {}) << "the façade calls by dispid only";
    closeHost(live);

    // No control is registered under this name, so creation fails. The form is shown directly
    // because showHost() expects a live control.
    frmHtmlHost::progId = QStringLiteral("Tessaly.Missing.1");
    platform::forms::ShowForm<frmHtmlHost>();
    frmHtmlHost& inert = *platform::forms::LoadedForm<frmHtmlHost>();
    ASSERT_FALSE(inert.QuillonPro1.Live());
    // The same calls run again with no control behind them; they must return the inert values and
    // not raise an error.
    for (const Case& c : cases)
        EXPECT_EQ(c.call(inert.QuillonPro1), c.inert) << c.what;
}

TEST_F(HtmlHostTest, AFailingMemberRaisesAnErrorOfTheCaller)
{
    frmHtmlHost& form = showHost();
    try {
        // The failure arrives as an exception carrying the member's name, since this member has no
        // result that could report it.
        form.QuillonPro1.SetHiddenFlag(QStringLiteral("file:///nowhere.htm"), 0);
        FAIL() << "no error";
    } catch (const platform::base::Error& error) {
        EXPECT_EQ(error.number(), -1);
        EXPECT_EQ(error.description(), "Method 'SetHiddenFlag' of object 'IQuillonPro' failed");
    }
}

// The study-aids and glossary forms drop every cached page this way before they navigate.
TEST_F(HtmlHostTest, EveryCachedPageCanBeDismissedWhileTheListIsWalked)
{
    frmHtmlHost& form = showHost();
    HtmlControl& control = form.QuillonPro1;
    script(form).ScriptCachedPages(Bstr(u"file:///a.htm\nfile:///b.htm\nfile:///c.htm").get());
    takeLog(form);
    Lines results;
    // The range expression is evaluated once, so the loop walks a list fetched before the first
    // dismissal. The log below confirms this with one CachedPages entry ahead of three dismissals;
    // fetching again in each step would shift the entries while they are being removed.
    for (const QString& url : control.CachedPages())
        results.push_back(utf8(url) + " " + std::to_string(control.DismissPage(url)));
    EXPECT_EQ(results, (Lines { "file:///a.htm 0", "file:///b.htm 0", "file:///c.htm 0" }));
    EXPECT_EQ(takeLog(form),
        (Lines { "CachedPages", "DismissPage file:///a.htm", "DismissPage file:///b.htm",
            "DismissPage file:///c.htm" }));
    // A new fetch shows that the pages left the control's own list, not just the copy that was
    // walked.
    EXPECT_TRUE(control.CachedPages().empty());
}

// Each event reaches its typed handler with its arguments converted; what the handler leaves in a
// by-reference argument reaches the control.
TEST_F(HtmlHostTest, EventsReachTheirTypedHandlers)
{
    frmHtmlHost& form = showHost();
    HtmlControl& control = form.QuillonPro1;
    Lines handled;
    // The arguments are recorded before the handler changes them, so the record shows what the
    // control sent and the later checks show what it got back.
    control.onBeforeNavigate([&](QString& URL, int mFlags, int nHandle, QString& TargetName,
                                 QString& TextToPost, QString& ExtraHeaders, bool& Cancel) {
        handled.push_back("BeforeNavigate " + utf8(URL) + " " + std::to_string(mFlags) + " "
            + std::to_string(nHandle) + " [" + utf8(TargetName) + "] [" + utf8(TextToPost) + "] ["
            + utf8(ExtraHeaders) + "] " + (Cancel ? "True" : "False"));
        if (URL.endsWith(QStringLiteral("cancel.htm")))
            Cancel = true;
        if (URL.endsWith(QStringLiteral("a.htm"))) {
            // The new URL holds a space and an accented letter, so the way back to the control is
            // tested beyond plain ASCII.
            URL = QStringLiteral("file:///b \u00E9.htm");
            TextToPost = QStringLiteral("<p>b</p>");
        }
    });
    control.onKeyDown([&](int& KeyCode, int Shift) {
        handled.push_back("KeyDown " + std::to_string(KeyCode) + " " + std::to_string(Shift));
        // Only Enter is swallowed, by zeroing the code; other keys keep theirs.
        if (KeyCode == 13)
            KeyCode = 0;
    });
    control.onHyperlinkTransition([&](QString& URL, bool IsOverLink) {
        handled.push_back("HyperlinkTransition " + utf8(URL) + (IsOverLink ? " True" : " False"));
    });
    control.onMouseMove([&](int Button, int Shift, int x, int y) {
        handled.push_back("MouseMove " + std::to_string(Button) + " " + std::to_string(Shift) + " "
            + std::to_string(x) + " " + std::to_string(y));
    });
    control.onMouseUp([&](int Button, int Shift, int x, int y) {
        handled.push_back("MouseUp " + std::to_string(Button) + " " + std::to_string(Shift) + " "
            + std::to_string(x) + " " + std::to_string(y));
    });
    control.onObjectStatusChange([&](QString& URL, int Status) {
        handled.push_back("ObjectStatusChange " + utf8(URL) + " " + std::to_string(Status));
    });

    IFakeControlScript& fake = script(form);
    // An accented letter and a fragment, both of which must survive the conversion to QString.
    const Bstr link(u"file:///d\u00E9fs.htm#a");
    // One event: how to fire it, what the handler should record, and what the control should hold
    // afterwards.
    struct Case {
        const char* what;
        std::function<std::string()> fire; // what the control was left with
        Lines handled;
        std::string after;
    };
    const Case cases[] = {
        { "navigation with changed texts",
            [&] {
                // The flags go in as 8192 and reach the handler as 8320. The handler then replaces
                // URL and text, and the page shown must be the replaced one, not a.htm.
                control.Navigate(QStringLiteral("file:///a.htm"), 8192, 0, QString(),
                    QStringLiteral("<p>a</p>"), QString());
                // The last entry is the page line, logged after the handler has run.
                return takeLog(form).back();
            },
            { "BeforeNavigate file:///a.htm 8320 0 [] [<p>a</p>] [] False" },
            "page file:///b \u00E9.htm [<p>b</p>]" },
        { "submission cancelled",
            [&] {
                // Starts as false, which is 0; the handler's true must come back as -1, the COM
                // value for True.
                platform::com::VARIANT_BOOL cancel = platform::com::VARIANT_FALSE;
                fake.FireBeforeNavigate(Bstr(u"file:///cancel.htm").get(), 4160, &cancel);
                return std::to_string(cancel);
            },
            { "BeforeNavigate file:///cancel.htm 4160 0 [] [] [] False" }, "-1" },
        { "Enter swallowed",
            [&] {
                // Starts at -1, a value neither key case expects, so a code that is never written
                // back would fail.
                platform::com::SHORT after = -1;
                fake.FireKeyDown(13, 2, &after);
                return std::to_string(after);
            },
            { "KeyDown 13 2" }, "0" },
        { "Tab kept",
            [&] {
                platform::com::SHORT after = -1;
                fake.FireKeyDown(9, 1, &after);
                return std::to_string(after);
            },
            { "KeyDown 9 1" }, "9" },
        { "onto a link, the control's 1 for True",
            [&] {
                // COM's True is -1, but this control sends 1. Any nonzero value has to count as
                // True; a comparison with VARIANT_TRUE would report False.
                fake.FireHyperlinkTransition(
                    link.get(), static_cast<platform::com::VARIANT_BOOL>(1));
                return std::string();
            },
            { "HyperlinkTransition file:///d\u00E9fs.htm#a True" }, "" },
        { "off a link",
            [&] {
                fake.FireHyperlinkTransition(link.get(), platform::com::VARIANT_FALSE);
                return std::string();
            },
            { "HyperlinkTransition file:///d\u00E9fs.htm#a False" }, "" },
        { "mouse move",
            [&] {
                fake.FireMouse(DISPID_MOUSEMOVE, 1, 2, 30, 40);
                return std::string();
            },
            { "MouseMove 1 2 30 40" }, "" },
        { "mouse up",
            [&] {
                // A negative coordinate and one above 65535 show that positions are not cut down
                // to 16 bits.
                fake.FireMouse(DISPID_MOUSEUP, 4, 0, -1, 70000);
                return std::string();
            },
            { "MouseUp 4 0 -1 70000" }, "" },
        { "object status",
            [&] {
                fake.FireObjectStatusChange(link.get(), 4);
                return std::string();
            },
            { "ObjectStatusChange file:///d\u00E9fs.htm#a 4" }, "" },
    };
    for (const Case& c : cases) {
        // Both records are emptied first, so each case sees only its own event.
        handled.clear();
        takeLog(form);
        // fire() must come first, since it is what fills the handler's record compared next.
        EXPECT_EQ(c.fire(), c.after) << c.what;
        EXPECT_EQ(handled, c.handled) << c.what;
    }
}

} // namespace
