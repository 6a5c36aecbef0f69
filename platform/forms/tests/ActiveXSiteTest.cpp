/*
 * Tests a form that sites an ActiveX control, using a scripted fake control that logs the calls it
 * gets. A test fills frmSited's static settings, shows the form, drives it and compares two logs,
 * the control's and the form's. Taking a log empties it, so tests discard what loading wrote
 * before they act. Where a loop runs several cases, each form is unloaded and destroyed before the
 * next is shown.
 */
#include "platform/base/Error.h"
#include "platform/com/ClassRegistration.h"
#include "platform/com/IEnumVARIANT.h"
#include "platform/com/StdFont.h"
#include "platform/forms/Forms.h"
#include "platform/forms/SendKeys.h"
#include "platform/forms/tests/frmSited.h"
#include "testsupport/FakeControl.h"
#include "testsupport/FormDriver.h"
#include "testsupport/FormsTest.h"

#include <QApplication>
#include <QLabel>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace formstest {
namespace {

using namespace testsupport::fake;
using com::EventArgs;
using com::Variant;
using Lines = std::vector<std::string>;
namespace driver = testsupport::driver;

// Argument positions of BeforeNavigate.
constexpr unsigned kUrl = 0, kFlags = 1, kTextToPost = 4, kCancel = 6;

class ActiveXSiteTest : public testsupport::FormsTest {
protected:
    void SetUp() override
    {
        FormsTest::SetUp();
        // Without the registration no test could create the control, so a failure ends the test
        // here.
        ASSERT_EQ(registration.result(), com::S_OK);
        frmSited::reset();
    }
    void TearDown() override
    {
        FormsTest::TearDown();
        // The form's settings and log are static and would otherwise carry over into the next
        // test; the base fixture goes first because its teardown may still involve the form.
        frmSited::reset();
    }

    // Shows the form in the active window; the fake must be live, so that a broken registration
    // fails here.
    frmSited& showSited()
    {
        ShowForm<frmSited>();
        frmSited& form = *LoadedForm<frmSited>();
        EXPECT_TRUE(form.QuillonQuestion.Live()) << form.QuillonQuestion.PanelText().toStdString();
        form.activateWindow();
        // Activation arrives through the event loop, so the check below needs this pass.
        QCoreApplication::processEvents();
        EXPECT_TRUE(form.isActiveWindow());
        return form;
    }

    // Goes through the sited object, so it works only while the form and its control exist. Tests
    // that look at the teardown hold a script reference instead.
    static Lines takeLog(frmSited& form)
    {
        return testsupport::takeFakeLog(form.QuillonQuestion.Object());
    }
    static Lines takeFormLog()
    {
        Lines taken;
        // The swap leaves the static log empty for the next step.
        taken.swap(frmSited::log);
        return taken;
    }

    // A fixture member, so the fake is registered before SetUp runs and stays so until after
    // TearDown.
    testsupport::FakeControlRegistration registration { FAKE_CONTROL_MODULE };
};

com::ComPtr<com::IDispatch> fontOf(const char16_t* face, double points)
{
    com::FONTDESC desc;
    desc.name = face;
    // The size is a currency value, counted in ten-thousandths: 11.25 points become 112500.
    desc.size.int64 = static_cast<std::int64_t>(points * 10000);
    com::ComPtr<com::IDispatch> font;
    com::OleCreateFontIndirect(desc, com::IDispatch::iid, font.putVoid());
    return font;
}

TEST_F(ActiveXSiteTest, CreatesTheControlInOrderBeforeLoadAndTearsItDownInReverse)
{
    // These stand for the properties saved with the form. They must be set before the form is
    // shown, and the log below has them put in this same order. 0xFAFFFF appears there in decimal
    // as 16449535.
    frmSited::saved = {
        { u"PageURL", Variant::text(u"Quillon://Internal/315") },
        { u"EventEnableMask", Variant::i4(16383) },
        { u"ScrollbarStyleVertical", Variant::i4(2) },
        { u"BackColor", Variant::i4(0xFAFFFF) },
        { u"FontNormal", Variant::dispatch(fontOf(u"Arial", 11.25).get()) },
    };
    frmSited& form = showSited();
    // The properties are put after InitNew and before Advise, so no event can reach the form while
    // they are set. The page loads only once the window exists, though PageURL was put much
    // earlier. SetHiddenFlag comes last because the form's Load calls it, on a control that is
    // already complete.
    EXPECT_EQ(takeLog(form),
        (Lines { "create",
            "SetClientSite UserMode=True Font=Arial 9 BackColor=16777215 ForeColor=8388608",
            "InitNew", "put PageURL Quillon://Internal/315", "put EventEnableMask 16383",
            "put ScrollbarStyleVertical 2", "put BackColor 16449535", "put FontNormal Arial 11.25",
            "Advise", "SetExtent 5292 2646", "CreateInPlaceWindow 0 0 200 100",
            "page Quillon://Internal/315", "SetHiddenFlag \"\" 0" }));
    // Load runs before the first control gets the focus.
    EXPECT_EQ(takeFormLog(), (Lines { "Load SetHiddenFlag 0", "cmdOne_GotFocus" }));

    // The test's own reference keeps the fake alive, so its record of the teardown can be read.
    com::ComPtr<IFakeControlScript> script = testsupport::fakeScript(form.QuillonQuestion.Object());
    // Unload alone does not destroy the form; destroyUnloaded does, and the teardown is read after
    // both.
    form.Unload();
    destroyUnloaded();
    EXPECT_EQ(testsupport::takeFakeLog(script.get()),
        (Lines { "Unadvise", "DestroyInPlaceWindow", "SetClientSite null", "Close 1" }));
    // The script pointer is now the one reference left, so the module must still be in use; once
    // it is dropped, S_OK shows that the site leaked none.
    EXPECT_EQ(registration.canUnloadNow(), com::S_FALSE);
    script.reset();
    EXPECT_EQ(registration.canUnloadNow(), com::S_OK) << "the site let go of every reference";
}

TEST_F(ActiveXSiteTest, TheControlGetsTheSitesRectangleAndExtentOnTwipsAndPixelForms)
{
    struct Case {
        int scale;
        // In the form's scale units, as are the next two values; the logged windows are in pixels
        // and the extents in hundredths of a millimetre.
        QRectF place;
        float wider, lower; // the next Width and Height
        Lines created, resized;
    };
    // At 15 twips a pixel, 3000 by 1500 twips are 200 by 100 pixels, so the first two cases expect
    // the same calls. At 96 pixels an inch, 200 pixels make 200 * 2540 / 96 = 5291.67, rounded to
    // 5292. The last case tries the small end: 1 pixel gives 26, 97 give 2566, and a height of 0
    // is passed on as 0.
    const Case cases[] = {
        { vbTwips, QRectF(300, 900, 3000, 1500), 4500, 750,
            { "SetExtent 5292 2646", "CreateInPlaceWindow 0 0 200 100" },
            { "MoveInPlaceWindow 0 0 300 100", "SetExtent 7938 2646",
                "MoveInPlaceWindow 0 0 300 50", "SetExtent 7938 1323" } },
        { vbPixels, QRectF(20, 60, 200, 100), 300, 50,
            { "SetExtent 5292 2646", "CreateInPlaceWindow 0 0 200 100" },
            { "MoveInPlaceWindow 0 0 300 100", "SetExtent 7938 2646",
                "MoveInPlaceWindow 0 0 300 50", "SetExtent 7938 1323" } },
        { vbPixels, QRectF(0, 0, 1, 1), 97, 0, { "SetExtent 26 26", "CreateInPlaceWindow 0 0 1 1" },
            { "MoveInPlaceWindow 0 0 97 1", "SetExtent 2566 26", "MoveInPlaceWindow 0 0 97 0",
                "SetExtent 2566 0" } },
    };
    for (const Case& c : cases) {
        frmSited::reset();
        // Scale and place are set after the reset, which would undo them, and before the form is
        // created, which reads them.
        frmSited::scaleMode = c.scale;
        frmSited::siteRect = c.place;
        frmSited& form = showSited();
        Lines log = takeLog(form);
        // Keeps the extent and window lines. The test is case-sensitive, so the plain "create"
        // line goes as well.
        std::erase_if(log, [](const std::string& line) {
            return line.starts_with("SetExtent") == false && line.starts_with("Create") == false;
        });
        EXPECT_EQ(log, c.created) << c.scale;
        ActiveXSite& site = form.QuillonQuestion;
        EXPECT_EQ(QRectF(site.Left(), site.Top(), site.Width(), site.Height()), c.place);
        // Width and height are set one at a time, so each causes its own window move and extent,
        // four lines in all.
        site.setWidth(c.wider);
        site.setHeight(c.lower);
        EXPECT_EQ(takeLog(form), c.resized) << c.scale;
        // The window's position is relative to the site, hence 0, 0 wherever the site stands on
        // the form.
        EXPECT_EQ(site.ControlWindow()->geometry(),
            QRect(0, 0, form.toPixels(c.wider), form.toPixels(c.lower)));
        site.Move(c.place.x() + c.wider, c.place.y());
        EXPECT_EQ(takeLog(form), Lines {}) << "a move keeps the window's place in the site";
        form.Unload();
        destroyUnloaded();
    }
}

TEST_F(ActiveXSiteTest, SetFocusClicksAndTabMoveTheFocusIntoAndOutOfTheControlsWindow)
{
    frmSited& form = showSited();
    ActiveXSite& site = form.QuillonQuestion;
    QWidget* window = site.ControlWindow();
    // Showing the form has already given cmdOne the focus; that must not count below.
    takeFormLog();
    takeLog(form);

    site.SetFocus();
    EXPECT_EQ(QApplication::focusWidget(), window);
    // The focus widget is the control's inner window, yet the form must name the site as its
    // active control.
    EXPECT_EQ(form.ActiveControl(), &site);
    EXPECT_EQ(takeFormLog(), (Lines { "cmdOne_LostFocus", "QuillonQuestion_GotFocus" }));
    EXPECT_EQ(takeLog(form), (Lines { "window focus in" }));

    driver::click(form.cmdTwo);
    EXPECT_EQ(takeFormLog(), (Lines { "QuillonQuestion_LostFocus", "cmdTwo_GotFocus" }));
    // The click goes straight to the control's window and not to the site, and must still raise
    // the site's GotFocus.
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    EXPECT_EQ(QApplication::focusWidget(), window);
    EXPECT_EQ(takeFormLog(), (Lines { "cmdTwo_LostFocus", "QuillonQuestion_GotFocus" }));
    driver::click(form.cmdOne);
    EXPECT_EQ(takeFormLog(), (Lines { "QuillonQuestion_LostFocus", "cmdOne_GotFocus" }));

    // Tab reaches the control in tab order; there the control keeps Tab for its own fields.
    driver::pressKey(form, &form.cmdOne, Qt::Key_Tab);
    EXPECT_EQ(takeFormLog(), (Lines { "cmdOne_LostFocus", "QuillonQuestion_GotFocus" }));
    // Had the form handled this Tab, the focus would have gone on to the next control and the
    // form's log would not be empty.
    driver::keyDown(window, Qt::Key_Tab);
    driver::keyUp(window, Qt::Key_Tab);
    EXPECT_EQ(takeFormLog(), Lines {});
    EXPECT_EQ(QApplication::focusWidget(), window);
    // Covers everything since the first SetFocus: out by the click on cmdTwo, in by the click on
    // the window, out by the click on cmdOne, in by Tab, then the Tab key itself. The fake logs
    // the press and not the release.
    EXPECT_EQ(takeLog(form),
        (Lines { "window focus out", "window focus in", "window focus out", "window focus in",
            "window key Tab" }));
}

TEST_F(ActiveXSiteTest, KeysInTheControlsWindowReachTheFormsPreviewFirst)
{
    struct Case {
        const char* what;
        bool keyPreview;
        bool consume;
        Lines form, control;
    };
    // Without KeyPreview the form hears nothing. With it the form sees the key first, and the
    // control still gets it unless the handler consumes it.
    const Case cases[] = {
        { "no preview", false, false, {}, { "window key A" } },
        { "preview", true, false, { "Form_KeyDown 65" }, { "window key A" } },
        { "preview consumes", true, true, { "Form_KeyDown 65" }, {} },
    };
    for (const Case& c : cases) {
        frmSited::reset();
        // KeyCode is passed by reference; 0 tells the form to keep the key from the control.
        frmSited::onKeyDown = [&c](int& KeyCode) {
            if (c.consume)
                KeyCode = 0;
        };
        frmSited& form = showSited();
        form.setKeyPreview(c.keyPreview);
        // The focus moves before the logs are emptied, so that only the key itself is compared.
        form.QuillonQuestion.SetFocus();
        takeFormLog();
        takeLog(form);
        driver::keyDown(form.QuillonQuestion.ControlWindow(), Qt::Key_A);
        driver::keyUp(form.QuillonQuestion.ControlWindow(), Qt::Key_A);
        EXPECT_EQ(takeFormLog(), c.form) << c.what;
        EXPECT_EQ(takeLog(form), c.control) << c.what;
        form.Unload();
        destroyUnloaded();
    }
}

// When the form's window is not the active one, Qt has no focus widget: SendKeys must find the
// focus inside the form, in the control's window, not at the site, where the form would turn Tab
// into a move past the control.
TEST_F(ActiveXSiteTest, SendKeysOfAnInactiveFormReachTheControlsWindow)
{
    frmSited& form = showSited();
    form.QuillonQuestion.SetFocus();
    // A second top-level window takes the activation away while the form stays the runtime's
    // active one.
    QWidget other;
    other.show();
    other.activateWindow();
    QCoreApplication::processEvents();
    // The precondition of the test: with a focus widget inside the form SendKeys would find it at
    // once and never reach its search of an inactive form.
    ASSERT_EQ(QApplication::focusWidget(), nullptr);
    takeFormLog();
    takeLog(form);
    // With wait the key has been handled on return, so the logs can be read right away.
    SendKeys("{TAB}", true);
    EXPECT_EQ(takeLog(form), (Lines { "window key Tab" }));
    EXPECT_EQ(form.ActiveControl(), &form.QuillonQuestion);
    EXPECT_EQ(takeFormLog(), Lines {});
}

struct NavigateCase {
    const char* what;
    long flags;
    // What the form's BeforeNavigate handler does.
    std::function<void(frmSited&, EventArgs&)> handler;
    // In the cases below 0 means the page was shown and 1 that it was cancelled.
    long result; // what Navigate answers
    Lines control, form;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes when a test fails.
void PrintTo(const NavigateCase& c, std::ostream* out)
{
    *out << c.what;
}

class BeforeNavigateTest : public ActiveXSiteTest,
                           public ::testing::WithParamInterface<NavigateCase> { };

TEST_P(BeforeNavigateTest, TheHandlerSeesTheRequestAndItsChangesReachTheControl)
{
    const NavigateCase& c = GetParam();
    frmSited& form = showSited();
    // The request is logged before the case's own handler runs, so the form's log shows what the
    // control sent and not what the handler made of it.
    form.QuillonQuestion.on(DISPID_BEFORENAVIGATE, [&form, &c](EventArgs& args) {
        frmSited::log.push_back(
            "BeforeNavigate " + args.textCp1252(kUrl) + " " + std::to_string(args.i4(kFlags)));
        c.handler(form, args);
    });
    takeLog(form);
    takeFormLog();
    Variant result;
    // The event is raised inside this call, so the handler has run and its changes have taken
    // effect by the time it returns.
    ASSERT_EQ(form.call(u"Navigate",
                  { Variant::text(u"file:///a.htm"), Variant::i4(c.flags), Variant::i4(0),
                      Variant::text(u""), Variant::text(u"<p>a</p>"), Variant::text(u"") },
                  &result),
        com::S_OK);
    EXPECT_EQ(result.lVal, c.result);
    EXPECT_EQ(takeLog(form), c.control);
    EXPECT_EQ(takeFormLog(), c.form);
}

// The fake adds 128 to the flags it hands to the event: 8192 arrives as 8320 and 0 as 128. Its
// "Navigate" line has the request as it came, its "page" or "dropped" line the outcome, so changed
// texts show only in the second.
INSTANTIATE_TEST_SUITE_P(Handlers, BeforeNavigateTest,
    ::testing::Values(NavigateCase { "let through", 8192, [](frmSited&, EventArgs&) {}, 0,
                          { "Navigate file:///a.htm 8192", "page file:///a.htm [<p>a</p>]" },
                          { "BeforeNavigate file:///a.htm 8320" } },
        NavigateCase { "cancelled", 0,
            [](frmSited&, EventArgs& args) { args.setBoolean(kCancel, true); }, 1,
            { "Navigate file:///a.htm 0", "dropped file:///a.htm" },
            { "BeforeNavigate file:///a.htm 128" } },
        NavigateCase { "texts changed", 8192,
            [](frmSited&, EventArgs& args) {
                // Written into the event's arguments, which the control reads back after the
                // handler; the request itself stays as it was.
                args.setText(kUrl, u"file:///b.htm");
                args.setText(kTextToPost, u"<p>b</p>");
            },
            0, { "Navigate file:///a.htm 8192", "page file:///b.htm [<p>b</p>]" },
            { "BeforeNavigate file:///a.htm 8320" } },
        NavigateCase { "navigates elsewhere from inside", 0,
            [](frmSited& form, EventArgs& args) {
                // The inner Navigate raises the same event and enters this handler again.
                // Returning for any other address lets that page through and ends the recursion.
                if (args.textCp1252(kUrl) != "file:///a.htm")
                    return;
                // Cancels the outer request only. The nested one has arguments of its own, so it
                // answers 0 while the outer call answers 1.
                args.setBoolean(kCancel, true);
                Variant nested;
                form.call(u"Navigate",
                    { Variant::text(u"file:///c.htm"), Variant::i4(0), Variant::i4(0),
                        Variant::text(u""), Variant::text(u""), Variant::text(u"") },
                    &nested);
                frmSited::log.push_back("nested " + std::to_string(nested.lVal));
            },
            1,
            { "Navigate file:///a.htm 0", "Navigate file:///c.htm 0", "page file:///c.htm",
                "dropped file:///a.htm" },
            { "BeforeNavigate file:///a.htm 128", "BeforeNavigate file:///c.htm 128",
                "nested 0" } }),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so "let through" becomes
        // "let_through".
        std::string name = info.param.what;
        for (char& ch : name)
            ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

// Each event reaches the handler of its dispid with its arguments in declaration order; one whose
// bit of EventEnableMask is clear reaches none.
TEST_F(ActiveXSiteTest, EventsReachTheirHandlersWithTheirArguments)
{
    using Fire = std::function<void(IFakeControlScript&)>;
    struct Case {
        const char* what;
        // The EventEnableMask for the case: 16383 has its low fourteen bits set, and the last case
        // clears 0x0100 and 0x0200 to silence the two mouse events.
        long mask;
        Fire fire;
        Lines handled;
    };
    // The handlers below capture this by reference, so it must outlive the loop that calls them.
    const com::Bstr link(u"file:///defs.htm#a");
    const Case cases[] = {
        { "link entered", 16383,
            [&](IFakeControlScript& s) {
                s.FireHyperlinkTransition(link.get(), com::VARIANT_TRUE);
            },
            { "HyperlinkTransition file:///defs.htm#a True" } },
        { "link left", 16383,
            [&](IFakeControlScript& s) {
                s.FireHyperlinkTransition(link.get(), com::VARIANT_FALSE);
            },
            { "HyperlinkTransition file:///defs.htm#a False" } },
        { "mouse move", 16383,
            [](IFakeControlScript& s) { s.FireMouse(DISPID_MOUSEMOVE, 1, 2, 30, 40); },
            { "MouseMove 1 2 30 40" } },
        { "mouse up", 16383,
            [](IFakeControlScript& s) { s.FireMouse(DISPID_MOUSEUP, 2, 0, -1, 7); },
            { "MouseUp 2 0 -1 7" } },
        { "object status", 16383,
            [&](IFakeControlScript& s) { s.FireObjectStatusChange(link.get(), 4); },
            { "ObjectStatusChange file:///defs.htm#a 4" } },
        { "mouse events off", 16383 & ~0x0300,
            [](IFakeControlScript& s) {
                // Both events are fired although nothing is expected: the cleared bits must stop
                // each of them.
                s.FireMouse(DISPID_MOUSEMOVE, 1, 0, 1, 1);
                s.FireMouse(DISPID_MOUSEUP, 1, 0, 1, 1);
            },
            {} },
    };
    for (const Case& c : cases) {
        frmSited::reset();
        // As a saved property the mask is in force before the site starts listening.
        frmSited::saved = { { u"EventEnableMask", Variant::i4(c.mask) } };
        frmSited& form = showSited();
        ActiveXSite& site = form.QuillonQuestion;
        auto record = [](std::string line) { frmSited::log.push_back(std::move(line)); };
        site.on(DISPID_HYPERLINKTRANSITION, [record](EventArgs& a) {
            record("HyperlinkTransition " + a.textCp1252(0) + (a.boolean(1) ? " True" : " False"));
        });
        // The two mouse events have the same arguments, so they share one handler body, each with
        // its own copy of the label.
        for (const auto& [id, label] : { std::pair { DISPID_MOUSEMOVE, "MouseMove " },
                 std::pair { DISPID_MOUSEUP, "MouseUp " } })
            site.on(id, [record, name = std::string(label)](EventArgs& a) {
                // The first two arguments are read as 16-bit integers and the last two as 32-bit
                // ones, in the order in which they were fired.
                record(name + std::to_string(a.i2(0)) + " " + std::to_string(a.i2(1)) + " "
                    + std::to_string(a.i4(2)) + " " + std::to_string(a.i4(3)));
            });
        site.on(DISPID_OBJECTSTATUSCHANGE, [record](EventArgs& a) {
            record("ObjectStatusChange " + a.textCp1252(0) + " " + std::to_string(a.i2(1)));
        });
        // Drops what loading the form logged, so that only the fired event is compared.
        takeFormLog();
        // The fake raises the event as a real control would, and the handler has returned before
        // the log is read.
        c.fire(*testsupport::fakeScript(site.Object()));
        EXPECT_EQ(takeFormLog(), c.handled) << c.what;
        form.Unload();
        destroyUnloaded();
    }
}

// What the program reads from a page comes from the fake's script, through the calls it makes.
TEST_F(ActiveXSiteTest, TheFakeAnswersFromItsScriptLateBound)
{
    frmSited::saved = { { u"PageURL", Variant::text(u"Quillon://Internal/315") } };
    frmSited& form = showSited();
    com::ComPtr<IFakeControlScript> script = testsupport::fakeScript(form.QuillonQuestion.Object());
    // Each poll takes the next number and the last one stays: four polls of "3,4,0" read 3, 4, 0,
    // 0.
    script->ScriptLoadStatus(com::Bstr(u"3,4,0").get());
    script->ScriptPageText(com::Bstr(u"Which dose is safe?").get());
    script->ScriptFormString(com::Bstr(u"1=On&3=On").get());
    script->ScriptCachedPages(com::Bstr(u"file:///a.htm\nfile:///b.htm").get());

    // Calls a member by name and turns whatever it returns into text, so numbers and strings can
    // be compared alike.
    auto value = [&form](std::u16string_view member, std::vector<Variant> arguments) {
        Variant result;
        EXPECT_EQ(form.call(member, std::move(arguments), &result), com::S_OK) << "member";
        Variant asText;
        com::VariantChangeType(&asText, &result, 0, com::VT_BSTR);
        return com::utf8FromBstr(asText.bstrVal);
    };
    Lines statuses;
    for (int poll = 0; poll < 4; ++poll)
        statuses.push_back(value(u"LoadStatus", {}));
    EXPECT_EQ(statuses, (Lines { "3", "4", "0", "0" }));
    // "Which dose is safe?" has 19 characters. Positions count from 0, so reading from 6 starts at
    // "dose", and asking for 100 characters gives just the 13 that are left.
    EXPECT_EQ(value(u"GetTextSize", { Variant::text(u"") }), "19");
    EXPECT_EQ(value(u"GetText", { Variant::text(u""), Variant::i4(6), Variant::i4(100) }),
        "dose is safe?");
    // The scripted text belongs to the current page; another address gives an empty text and no
    // error.
    EXPECT_EQ(value(u"GetText",
                  { Variant::text(u"file:///elsewhere.htm"), Variant::i4(0), Variant::i4(5) }),
        "");
    EXPECT_EQ(value(u"GetFormString", { Variant::i4(0), Variant::i4(0), Variant::text(u"") }),
        "1=On&3=On");
    EXPECT_EQ(value(u"GetFormString", { Variant::i4(0), Variant::i4(1), Variant::text(u"") }), "");

    // The cache as the study-aids form clears it: each item of an enumeration dismissed; the
    // enumeration walks its own copy.
    Variant pages;
    ASSERT_EQ(form.call(u"CachedPages", {}, &pages), com::S_OK);
    ASSERT_EQ(pages.vt, com::VT_DISPATCH);
    Variant enumerator;
    // This is the property that a For Each loop asks a collection for.
    ASSERT_EQ(com::getProperty(pages.pdispVal, com::DISPID_NEWENUM, enumerator), com::S_OK);
    com::ComPtr<com::IEnumVARIANT> items;
    ASSERT_EQ(
        enumerator.punkVal->QueryInterface(com::IEnumVARIANT::iid, items.putVoid()), com::S_OK);
    Lines dismissed;
    Variant item;
    com::ULONG fetched = 0;
    // Fetches one item at a time until the enumerator has no more. Each page is dismissed inside
    // the loop, which must not make the enumeration skip the next.
    while (items->Next(1, item.out(), &fetched) == com::S_OK && fetched == 1) {
        dismissed.push_back(
            com::utf8FromBstr(item.bstrVal) + " " + value(u"DismissPage", { Variant(item) }));
    }
    EXPECT_EQ(dismissed, (Lines { "file:///a.htm 0", "file:///b.htm 0" }));
    // The page has gone from the cache by now, so dismissing it again answers 1 instead of 0.
    EXPECT_EQ(value(u"DismissPage", { Variant::text(u"file:///a.htm") }), "1");
    Variant count;
    ASSERT_EQ(com::getProperty(pages.pdispVal, 1, count), com::S_OK);
    // Both pages are dismissed, yet the collection fetched earlier still counts 2.
    EXPECT_EQ(count.lVal, 2) << "the collection is a copy";
}

// The error boundary shows what escapes a handler; what the handler wrote back before stands.
TEST_F(ActiveXSiteTest, AnErrorInAHandlerIsShownAndTheControlGoesOn)
{
    frmSited& form = showSited();
    form.QuillonQuestion.on(DISPID_KEYDOWN, [](EventArgs& args) {
        // Written before the throw, so this is the value the control must get back.
        args.setI2(0, 0);
        throw platform::base::Error(5, "Invalid procedure call or argument");
    });
    // The answer is given beforehand because the message box comes up inside FireKeyDown, which
    // would otherwise have nobody to close it.
    presenter.answer(vbOK);
    com::ComPtr<IFakeControlScript> script = testsupport::fakeScript(form.QuillonQuestion.Object());
    com::SHORT after = 0;
    // The exception must not pass through the control: its call succeeds and the error turns up as
    // a message box.
    EXPECT_EQ(script->FireKeyDown(13, 0, &after), com::S_OK);
    EXPECT_EQ(after, 0);
    ASSERT_EQ(presenter.boxes().size(), 1u);
    EXPECT_EQ(presenter.boxes()[0].text, "Error: 5, Invalid procedure call or argument");
    // An error in a handler does not unload the form.
    EXPECT_TRUE(form.IsLoaded());
}

TEST_F(ActiveXSiteTest, KeyDownHandlerCanSwallowTheKey)
{
    frmSited& form = showSited();
    form.QuillonQuestion.on(DISPID_KEYDOWN, [](EventArgs& args) {
        frmSited::log.push_back(
            "KeyDown " + std::to_string(args.i2(0)) + " " + std::to_string(args.i2(1)));
        if (args.i2(0) == 13)
            args.setI2(0, 0);
    });
    com::ComPtr<IFakeControlScript> script = testsupport::fakeScript(form.QuillonQuestion.Object());
    takeFormLog();
    // Key, shift and the key expected back. 13 is swallowed whatever the shift value, while 9
    // comes back unchanged.
    for (auto [key, shift, after] : { std::tuple<com::SHORT, com::SHORT, com::SHORT> { 13, 0, 0 },
             { 9, 1, 9 }, { 13, 2, 0 } }) {
        // None of the expected values is -1, so a result that was never written fails.
        com::SHORT left = -1;
        ASSERT_EQ(script->FireKeyDown(key, shift, &left), com::S_OK);
        EXPECT_EQ(left, after) << key;
    }
    EXPECT_EQ(takeFormLog(), (Lines { "KeyDown 13 0", "KeyDown 9 1", "KeyDown 13 2" }));
}

// The question form leaves from inside BeforeNavigate (a submitted answer moves on, and the last
// one unloads the form): the form and its site go once the event has returned, never under it.
TEST_F(ActiveXSiteTest, AFormUnloadedInsideAnEventOfItsControlGoesAfterTheEvent)
{
    // The event is raised in two ways: from a Navigate call that comes through the form, and by
    // the control itself with no call of the form around it.
    for (bool fromNavigate : { true, false }) {
        frmSited& form = showSited();
        form.QuillonQuestion.on(DISPID_BEFORENAVIGATE, [&form](EventArgs& args) {
            // The form counts as unloaded at once but still exists, which is why the next lines
            // can ask it and can write to the event's arguments.
            form.Unload();
            frmSited::log.push_back(
                std::string("unloaded, loaded ") + (form.IsLoaded() ? "yes" : "no"));
            // A change made after the unload must still reach the control, as the "page" line
            // below shows.
            args.setText(kUrl, u"file:///after.htm");
        });
        // Taken before the event, because the form's own path to the control is gone once the form
        // is destroyed.
        com::ComPtr<IFakeControlScript> script
            = testsupport::fakeScript(form.QuillonQuestion.Object());
        takeLog(form);
        takeFormLog();
        if (fromNavigate) {
            Variant result;
            EXPECT_EQ(form.call(u"Navigate",
                          { Variant::text(u"file:///a.htm"), Variant::i4(4160), Variant::i4(0),
                              Variant::text(u""), Variant::text(u""), Variant::text(u"") },
                          &result),
                com::S_OK);
        } else {
            // Starts as true so that the false checked below must have been written by the call.
            com::VARIANT_BOOL cancel = com::VARIANT_TRUE;
            com::Bstr url(u"file:///a.htm");
            EXPECT_EQ(script->FireBeforeNavigate(url.get(), 4160, &cancel), com::S_OK);
            EXPECT_EQ(cancel, com::VARIANT_FALSE);
        }
        EXPECT_EQ(takeFormLog(), (Lines { "unloaded, loaded no" }));
        // The form has left the loaded ones already, before destroyUnloaded deletes it.
        EXPECT_EQ(LoadedForm<frmSited>(), nullptr);
        destroyUnloaded();
        Lines log = testsupport::takeFakeLog(script.get());
        // Stops the test before end() - 5 could reach in front of the first line.
        ASSERT_GE(log.size(), 5u);
        // Only the last five lines are compared, as the two ways of raising the event begin
        // differently. The page comes before Unadvise: the control finished its navigation before
        // the site took it down.
        EXPECT_EQ(std::vector<std::string>(log.end() - 5, log.end()),
            (Lines { "page file:///after.htm", "Unadvise", "DestroyInPlaceWindow",
                "SetClientSite null", "Close 1" }))
            << fromNavigate;
        // The test's own reference has to go first, or the module would still be in use.
        script.reset();
        EXPECT_EQ(registration.canUnloadNow(), com::S_OK);
    }
}

TEST_F(ActiveXSiteTest, AControlThatCannotBeCreatedLeavesAPanelAndTheFormLoads)
{
    struct Case {
        const char* progId;
        std::function<void()> prepare;
        QString panel;
    };
    // Registered below with a module path that does not exist, so the lookup of the name succeeds
    // and loading the module fails.
    const com::ClassRegistration gone { { 0x6A1D2C70, 0x1B2E, 0x4C3D, { 1, 2, 3, 4, 5, 6, 7, 8 } },
        "Tessaly.Gone.1", "Tessaly.Gone", "a class whose module is gone" };
    // Two ways to fail, told apart by the panel's text: a name that is not registered at all, and
    // one whose module is missing.
    const Case cases[] = {
        { "Tessaly.Missing.1", [] {},
            "The page viewer is not available: \"Tessaly.Missing.1\" is not registered (error "
            "0x800401F3)" },
        { "Tessaly.Gone.1",
            [&gone] { ASSERT_EQ(com::registerClass(gone, "/nonexistent/gone.so"), com::S_OK); },
            "The page viewer is not available: the module of \"Tessaly.Gone.1\" was not found "
            "(error 0x800401F8)" },
    };
    for (const Case& c : cases) {
        frmSited::reset();
        // Set after the reset and before the form is shown, since the site creates its control
        // while the form loads.
        frmSited::progId = c.progId;
        c.prepare();
        // Shown directly, because showSited expects a live control.
        ShowForm<frmSited>();
        frmSited& form = *LoadedForm<frmSited>();
        EXPECT_TRUE(form.IsLoaded());
        EXPECT_FALSE(form.QuillonQuestion.Live());
        // Callers get null here and must check Live or the pointer before they use the control.
        EXPECT_EQ(form.QuillonQuestion.Object(), nullptr);
        EXPECT_EQ(form.QuillonQuestion.PanelText(), c.panel);
        auto* panel = form.QuillonQuestion.widget()->findChild<QLabel*>();
        ASSERT_NE(panel, nullptr);
        EXPECT_TRUE(panel->isVisible());
        // The panel fills the site and so stands where the control would have been.
        EXPECT_EQ(panel->geometry(), form.QuillonQuestion.widget()->rect());
        // Finding the text at position 0 makes this a prefix test. The value after it is left
        // open; what counts is that Load ran to its log line without a control.
        EXPECT_EQ(takeFormLog().front().rfind("Load SetHiddenFlag", 0), 0u) << "Load ran";
        form.Unload();
        destroyUnloaded();
    }
}

} // namespace
} // namespace formstest
