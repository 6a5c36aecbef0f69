#include "platform/base/Error.h"
#include "platform/com/ClassRegistration.h"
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
        ASSERT_EQ(registration.result(), com::S_OK);
        frmSited::reset();
    }
    void TearDown() override
    {
        FormsTest::TearDown();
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
        QCoreApplication::processEvents();
        EXPECT_TRUE(form.isActiveWindow());
        return form;
    }

    static Lines takeLog(frmSited& form)
    {
        return testsupport::takeFakeLog(form.QuillonQuestion.Object());
    }
    static Lines takeFormLog()
    {
        Lines taken;
        taken.swap(frmSited::log);
        return taken;
    }

    testsupport::FakeControlRegistration registration { FAKE_CONTROL_MODULE };
};

com::ComPtr<com::IDispatch> fontOf(const char16_t* face, double points)
{
    com::FONTDESC desc;
    desc.name = face;
    desc.size.int64 = static_cast<std::int64_t>(points * 10000);
    com::ComPtr<com::IDispatch> font;
    com::OleCreateFontIndirect(desc, com::IDispatch::iid, font.putVoid());
    return font;
}

TEST_F(ActiveXSiteTest, CreatesTheControlInOrderBeforeLoadAndTearsItDownInReverse)
{
    frmSited::saved = {
        { u"PageURL", Variant::text(u"Quillon://Internal/315") },
        { u"EventEnableMask", Variant::i4(16383) },
        { u"ScrollbarStyleVertical", Variant::i4(2) },
        { u"BackColor", Variant::i4(0xFAFFFF) },
        { u"FontNormal", Variant::dispatch(fontOf(u"Arial", 11.25).get()) },
    };
    frmSited& form = showSited();
    EXPECT_EQ(takeLog(form),
        (Lines { "create",
            "SetClientSite UserMode=True Font=Arial 9 BackColor=16777215 ForeColor=8388608",
            "InitNew", "put PageURL Quillon://Internal/315", "put EventEnableMask 16383",
            "put ScrollbarStyleVertical 2", "put BackColor 16449535", "put FontNormal Arial 11.25",
            "Advise", "SetExtent 5292 2646", "CreateInPlaceWindow 0 0 200 100",
            "page Quillon://Internal/315", "SetHiddenFlag \"\" 0" }));
    EXPECT_EQ(takeFormLog(), (Lines { "Load SetHiddenFlag 0", "cmdOne_GotFocus" }));

    // The test's own reference keeps the fake alive, so its record of the teardown can be read.
    com::ComPtr<IFakeControlScript> script = testsupport::fakeScript(form.QuillonQuestion.Object());
    form.Unload();
    destroyUnloaded();
    EXPECT_EQ(testsupport::takeFakeLog(script.get()),
        (Lines { "Unadvise", "DestroyInPlaceWindow", "SetClientSite null", "Close 1" }));
    EXPECT_EQ(registration.canUnloadNow(), com::S_FALSE);
    script.reset();
    EXPECT_EQ(registration.canUnloadNow(), com::S_OK) << "the site let go of every reference";
}

TEST_F(ActiveXSiteTest, TheControlGetsTheSitesRectangleAndExtentOnTwipsAndPixelForms)
{
    struct Case {
        int scale;
        QRectF place;
        float wider, lower; // the next Width and Height
        Lines created, resized;
    };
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
        frmSited::scaleMode = c.scale;
        frmSited::siteRect = c.place;
        frmSited& form = showSited();
        Lines log = takeLog(form);
        std::erase_if(log, [](const std::string& line) {
            return line.starts_with("SetExtent") == false && line.starts_with("Create") == false;
        });
        EXPECT_EQ(log, c.created) << c.scale;
        ActiveXSite& site = form.QuillonQuestion;
        EXPECT_EQ(QRectF(site.Left(), site.Top(), site.Width(), site.Height()), c.place);
        site.setWidth(c.wider);
        site.setHeight(c.lower);
        EXPECT_EQ(takeLog(form), c.resized) << c.scale;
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
    takeFormLog();
    takeLog(form);

    site.SetFocus();
    EXPECT_EQ(QApplication::focusWidget(), window);
    EXPECT_EQ(form.ActiveControl(), &site);
    EXPECT_EQ(takeFormLog(), (Lines { "cmdOne_LostFocus", "QuillonQuestion_GotFocus" }));
    EXPECT_EQ(takeLog(form), (Lines { "window focus in" }));

    driver::click(form.cmdTwo);
    EXPECT_EQ(takeFormLog(), (Lines { "QuillonQuestion_LostFocus", "cmdTwo_GotFocus" }));
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    EXPECT_EQ(QApplication::focusWidget(), window);
    EXPECT_EQ(takeFormLog(), (Lines { "cmdTwo_LostFocus", "QuillonQuestion_GotFocus" }));
    driver::click(form.cmdOne);
    EXPECT_EQ(takeFormLog(), (Lines { "QuillonQuestion_LostFocus", "cmdOne_GotFocus" }));

    // Tab reaches the control in tab order; there the control keeps Tab for its own fields.
    driver::pressKey(form, &form.cmdOne, Qt::Key_Tab);
    EXPECT_EQ(takeFormLog(), (Lines { "cmdOne_LostFocus", "QuillonQuestion_GotFocus" }));
    driver::keyDown(window, Qt::Key_Tab);
    driver::keyUp(window, Qt::Key_Tab);
    EXPECT_EQ(takeFormLog(), Lines {});
    EXPECT_EQ(QApplication::focusWidget(), window);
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
    const Case cases[] = {
        { "no preview", false, false, {}, { "window key A" } },
        { "preview", true, false, { "Form_KeyDown 65" }, { "window key A" } },
        { "preview consumes", true, true, { "Form_KeyDown 65" }, {} },
    };
    for (const Case& c : cases) {
        frmSited::reset();
        frmSited::onKeyDown = [&c](int& KeyCode) {
            if (c.consume)
                KeyCode = 0;
        };
        frmSited& form = showSited();
        form.setKeyPreview(c.keyPreview);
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
    QWidget other;
    other.show();
    other.activateWindow();
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), nullptr);
    takeFormLog();
    takeLog(form);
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
    long result; // what Navigate answers
    Lines control, form;
};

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
    form.QuillonQuestion.on(DISPID_BEFORENAVIGATE, [&form, &c](EventArgs& args) {
        frmSited::log.push_back(
            "BeforeNavigate " + args.textCp1252(kUrl) + " " + std::to_string(args.i4(kFlags)));
        c.handler(form, args);
    });
    takeLog(form);
    takeFormLog();
    Variant result;
    ASSERT_EQ(form.call(u"Navigate",
                  { Variant::text(u"file:///a.htm"), Variant::i4(c.flags), Variant::i4(0),
                      Variant::text(u""), Variant::text(u"<p>a</p>"), Variant::text(u"") },
                  &result),
        com::S_OK);
    EXPECT_EQ(result.lVal, c.result);
    EXPECT_EQ(takeLog(form), c.control);
    EXPECT_EQ(takeFormLog(), c.form);
}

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
                args.setText(kUrl, u"file:///b.htm");
                args.setText(kTextToPost, u"<p>b</p>");
            },
            0, { "Navigate file:///a.htm 8192", "page file:///b.htm [<p>b</p>]" },
            { "BeforeNavigate file:///a.htm 8320" } },
        NavigateCase { "navigates elsewhere from inside", 0,
            [](frmSited& form, EventArgs& args) {
                if (args.textCp1252(kUrl) != "file:///a.htm")
                    return;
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
        std::string name = info.param.what;
        for (char& ch : name)
            ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

// The error boundary shows what escapes a handler; what the handler wrote back before stands.
TEST_F(ActiveXSiteTest, AnErrorInAHandlerIsShownAndTheControlGoesOn)
{
    frmSited& form = showSited();
    form.QuillonQuestion.on(DISPID_KEYDOWN, [](EventArgs& args) {
        args.setI2(0, 0);
        throw platform::base::Error(5, "Invalid procedure call or argument");
    });
    presenter.answer(vbOK);
    com::ComPtr<IFakeControlScript> script = testsupport::fakeScript(form.QuillonQuestion.Object());
    com::SHORT after = 0;
    EXPECT_EQ(script->FireKeyDown(13, 0, &after), com::S_OK);
    EXPECT_EQ(after, 0);
    ASSERT_EQ(presenter.boxes().size(), 1u);
    EXPECT_EQ(presenter.boxes()[0].text, "Error: 5, Invalid procedure call or argument");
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
    for (auto [key, shift, after] : { std::tuple<com::SHORT, com::SHORT, com::SHORT> { 13, 0, 0 },
             { 9, 1, 9 }, { 13, 2, 0 } }) {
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
    for (bool fromNavigate : { true, false }) {
        frmSited& form = showSited();
        form.QuillonQuestion.on(DISPID_BEFORENAVIGATE, [&form](EventArgs& args) {
            form.Unload();
            frmSited::log.push_back(
                std::string("unloaded, loaded ") + (form.IsLoaded() ? "yes" : "no"));
            args.setText(kUrl, u"file:///after.htm");
        });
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
            com::VARIANT_BOOL cancel = com::VARIANT_TRUE;
            com::Bstr url(u"file:///a.htm");
            EXPECT_EQ(script->FireBeforeNavigate(url.get(), 4160, &cancel), com::S_OK);
            EXPECT_EQ(cancel, com::VARIANT_FALSE);
        }
        EXPECT_EQ(takeFormLog(), (Lines { "unloaded, loaded no" }));
        EXPECT_EQ(LoadedForm<frmSited>(), nullptr);
        destroyUnloaded();
        Lines log = testsupport::takeFakeLog(script.get());
        ASSERT_GE(log.size(), 5u);
        EXPECT_EQ(std::vector<std::string>(log.end() - 5, log.end()),
            (Lines { "page file:///after.htm", "Unadvise", "DestroyInPlaceWindow",
                "SetClientSite null", "Close 1" }))
            << fromNavigate;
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
    const com::ClassRegistration gone { { 0x6A1D2C70, 0x1B2E, 0x4C3D, { 1, 2, 3, 4, 5, 6, 7, 8 } },
        "Tessaly.Gone.1", "Tessaly.Gone", "a class whose module is gone" };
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
        frmSited::progId = c.progId;
        c.prepare();
        ShowForm<frmSited>();
        frmSited& form = *LoadedForm<frmSited>();
        EXPECT_TRUE(form.IsLoaded());
        EXPECT_FALSE(form.QuillonQuestion.Live());
        EXPECT_EQ(form.QuillonQuestion.Object(), nullptr);
        EXPECT_EQ(form.QuillonQuestion.PanelText(), c.panel);
        auto* panel = form.QuillonQuestion.widget()->findChild<QLabel*>();
        ASSERT_NE(panel, nullptr);
        EXPECT_TRUE(panel->isVisible());
        EXPECT_EQ(panel->geometry(), form.QuillonQuestion.widget()->rect());
        EXPECT_EQ(takeFormLog().front().rfind("Load SetHiddenFlag", 0), 0u) << "Load ran";
        form.Unload();
        destroyUnloaded();
    }
}

} // namespace
} // namespace formstest
