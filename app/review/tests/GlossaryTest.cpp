// The glossary screen: its activation (definitions page, glossary page, the click into the viewer),
// its keys, the link cursor and the ways out.
#include "app/core/Databases.h"
#include "app/core/Messages.h"
#include "app/core/TestState.h"
#include "app/core/frmMM.h"
#include "app/review/frmGlossary.h"
#include "app/review/tests/GlossaryFixture.h"
#include "platform/com/CursorHandles.h"
#include "platform/com/LateBound.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Screen.h"
#include "testsupport/FormDriver.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <fstream>

using namespace velmora;
using namespace platform::forms;
namespace com = platform::com;
namespace driver = testsupport::driver;

namespace {

// Press and release events that reach a widget, with the pointer's place and whether the form
// painted at that moment.
class ButtonWatcher : public QObject {
public:
    struct Seen {
        QEvent::Type type;
        Qt::MouseButton button;
        QPoint global;
        bool painting;
    };

    ButtonWatcher(QWidget* watched, QWidget* window)
        : window_(window)
    {
        watched->installEventFilter(this);
    }

    std::vector<Seen> seen;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress
            || event->type() == QEvent::MouseButtonRelease) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            seen.push_back({ event->type(), mouse->button(), mouse->globalPosition().toPoint(),
                window_->updatesEnabled() });
        }
        return false;
    }

private:
    QWidget* window_;
};

// The middle of a widget on the screen, hidden or not.
QPointF centreOf(const QWidget& widget)
{
    return QPointF(widget.mapToGlobal(QPoint(0, 0))) + QPointF(widget.width(), widget.height()) / 2;
}

bool near(const QPoint& point, const QPointF& centre)
{
    return std::abs(point.x() - centre.x()) <= 1 && std::abs(point.y() - centre.y()) <= 1;
}

class GlossaryTest : public GlossaryFormTest {
protected:
    // Loads the glossary, hands it the cache the viewer answers and shows it: activation runs.
    frmGlossary& show(const QString& cachedPages = {})
    {
        frmGlossary& form = LoadForm<frmGlossary>();
        EXPECT_TRUE(form.QuillonPro1.Live()) << form.QuillonPro1.PanelText().toStdString();
        script(form)->ScriptCachedPages(com::Bstr(cachedPages.toStdU16String()).get());
        takeLog(form);
        form.Show();
        return form;
    }

    void close(frmGlossary& form)
    {
        form.Unload();
        destroyUnloaded();
    }

    static com::ComPtr<testsupport::fake::IFakeControlScript> script(frmGlossary& form)
    {
        return testsupport::fakeScript(form.QuillonPro1.Object());
    }
    static Lines takeLog(frmGlossary& form)
    {
        return testsupport::takeFakeLog(form.QuillonPro1.Object());
    }

    std::string glossaryUrl() const
    {
        return "file://" + (folder() / "data" / "glossary.htm").string();
    }
    std::filesystem::path defsPath() const { return folder() / "data" / "defs.htm"; }
};

bool highlighted(const CommandButton& button)
{
    return button.Selected() && button.ForeColor() == 255;
}

} // namespace

TEST_F(GlossaryTest, ActivationShowsTheGlossaryPageAndClicksIntoTheViewer)
{
    // The windows and the pointer live on Qt's offscreen screen of 800 x 600 pixels; the runtime's
    // screen is made the same, so that the form is placed where the pointer can reach it.
    Screen.setSizeForTesting(800, 600);
    openGlossary({ { "edema", "Swelling." } });
    frmGlossary& form = LoadForm<frmGlossary>();
    ASSERT_TRUE(form.QuillonPro1.Live());
    script(form)->ScriptCachedPages(com::Bstr(u"file:///old/a.htm\nfile:///old/b.htm").get());
    std::vector<std::string> navigations;
    form.QuillonPro1.onBeforeNavigate(
        [&](QString& URL, int mFlags, int nHandle, QString& TargetName, QString& TextToPost,
            QString& ExtraHeaders, bool&) {
            navigations.push_back(URL.toStdString() + " " + std::to_string(mFlags) + " "
                + std::to_string(nHandle) + " [" + TargetName.toStdString() + "]["
                + TextToPost.toStdString() + "][" + ExtraHeaders.toStdString() + "]");
        });
    ButtonWatcher buttons(form.QuillonPro1.ControlWindow(), &form);
    takeLog(form);
    form.Show();

    EXPECT_EQ(form.Caption(), AppTitle());
    EXPECT_EQ(callsOf(takeLog(form), { "CachedPages", "DismissPage", "Navigate", "SetHiddenFlag" }),
        (Lines { "CachedPages", "DismissPage file:///old/a.htm", "DismissPage file:///old/b.htm",
            "Navigate " + glossaryUrl() + " 0", "SetHiddenFlag \"\" 0" }));
    // The control adds its container flag to every Navigate.
    EXPECT_EQ(navigations, (Lines { glossaryUrl() + " 128 0 [][][]" }));

    // One click, at butA's place over the viewer's lower right corner, while nothing painted.
    ASSERT_EQ(buttons.seen.size(), 2u);
    const QPointF butA = centreOf(*form.butA.widget());
    for (const auto& [event, type] : { std::pair { buttons.seen[0], QEvent::MouseButtonPress },
             std::pair { buttons.seen[1], QEvent::MouseButtonRelease } }) {
        EXPECT_EQ(event.type, type);
        EXPECT_EQ(event.button, Qt::LeftButton);
        EXPECT_TRUE(near(event.global, butA)) << event.global.x() << "," << event.global.y();
        EXPECT_FALSE(event.painting);
    }
    EXPECT_TRUE(form.updatesEnabled()) << "painting resumed";
    EXPECT_TRUE(near(QCursor::pos(), centreOf(*form.moveMouse.widget())));
    EXPECT_FALSE(form.butA.Visible());
    EXPECT_FALSE(form.moveMouse.Visible());

    EXPECT_EQ(form.ActiveControl(), &form.QuillonPro1);
    EXPECT_EQ(QApplication::focusWidget(), form.QuillonPro1.ControlWindow());
    EXPECT_FALSE(form.cmdHelp.Selected());
    EXPECT_FALSE(form.cmdMainMenu.Selected());
    EXPECT_TRUE(presenter.boxes().empty());

    // The Main Menu button's first focus after the activation leaves it plain; later ones not.
    form.cmdMainMenu.SetFocus();
    EXPECT_FALSE(form.cmdMainMenu.Selected());
    form.cmdHelp.SetFocus();
    EXPECT_TRUE(highlighted(form.cmdHelp));
    form.cmdMainMenu.SetFocus();
    EXPECT_TRUE(highlighted(form.cmdMainMenu));
    EXPECT_FALSE(form.cmdHelp.Selected());
    form.QuillonPro1.SetFocus();
    EXPECT_FALSE(form.cmdMainMenu.Selected());
}

// The definitions page: one anchor per run of first letters (upper-cased), the rows in the
// table's order, the page followed by CR LF in Windows-1252.
TEST_F(GlossaryTest, TheDefinitionsPageIsBuiltFromTheTableWhenMissing)
{
    const std::string start = "<html><head></head><body><font face=\"Arial\" size=\"3\">";
    const std::string end = "</font></body></html>\r\n";
    auto entry = [](const std::string& word, const std::string& definition) {
        return "<P ALIGN='left'><FONT FACE='arial' SIZE='2'><b>" + word
            + "</b></FONT><br><FONT FACE='arial' SIZE='2'>" + definition + "</FONT></P>";
    };
    const struct {
        const char* what;
        std::vector<Row> rows;
        std::string page;
    } cases[] = {
        { "two rows, a character above ASCII",
            { { "Pulse", "Beats per minute, 60 \u00B5s apart." }, { "Edema", "Swelling." } },
            start + "<A NAME=\"E\"></A>" + entry("Edema", "Swelling.") + "<A NAME=\"P\"></A>"
                + entry("Pulse", "Beats per minute, 60 \xB5s apart.") + end },
        { "letters compared upper-cased",
            { { "apnea", "No breathing." }, { "bradycardia", "Slow." }, { "Anemia", "Few." } },
            start + "<A NAME=\"A\"></A>" + entry("Anemia", "Few.") + entry("apnea", "No breathing.")
                + "<A NAME=\"B\"></A>" + entry("bradycardia", "Slow.") + end },
        { "a term that opens with a quote keeps its anchor whole",
            { { "\"Floppy\" infant", "Low tone." } },
            start + "<A NAME=\"&quot;\"></A>" + entry("\"Floppy\" infant", "Low tone.") + end },
        { "an empty table", {}, start + end },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(defsPath());
        openGlossary(c.rows);
        close(show());
        EXPECT_EQ(fileBytes(defsPath()), c.page);
        EXPECT_TRUE(presenter.boxes().empty());
        velmora::CloseDatabases();
    }
}

// A page that is there is kept and the table not read; a page that cannot be written is reported
// once and the glossary page is shown all the same.
TEST_F(GlossaryTest, TheDefinitionsPageIsKeptOrItsFailureReported)
{
    const struct {
        const char* what;
        std::function<void()> prepare;
        const char* box; // "" for none
    } cases[] = {
        { "the page there: the table, dropped, is not read",
            [this] {
                std::ofstream(defsPath()) << "kept";
                dropGlossary();
            },
            "" },
        { "a directory in the way", [this] { std::filesystem::create_directories(defsPath()); },
            "Error: 75, Path/File access error" },
        { "no data folder", [this] { std::filesystem::remove_all(folder() / "data"); },
            "Error: 76, Path not found" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(folder() / "data");
        std::filesystem::create_directories(folder() / "data");
        openGlossary({ { "edema", "Swelling." } });
        c.prepare();
        presenter.clear();
        if (*c.box)
            presenter.answer(vbOK);
        frmGlossary& form = show();
        const Lines calls = callsOf(takeLog(form), { "Navigate" });
        close(form);

        EXPECT_EQ(calls, (Lines { "Navigate " + glossaryUrl() + " 0" }));
        EXPECT_EQ(Screen.MousePointer(), vbDefault);
        if (!*c.box) {
            EXPECT_TRUE(presenter.boxes().empty());
            EXPECT_EQ(fileBytes(defsPath()), "kept");
        } else {
            ASSERT_EQ(presenter.boxes().size(), 1u);
            EXPECT_EQ(presenter.boxes()[0].text, c.box);
            EXPECT_EQ(presenter.boxes()[0].style, vbInformation | vbOKOnly);
            EXPECT_EQ(presenter.boxes()[0].title, AppTitle());
        }
        // A failed write leaves no temporary file behind.
        if (std::filesystem::exists(folder() / "data")) {
            for (const auto& entry : std::filesystem::directory_iterator(folder() / "data"))
                EXPECT_EQ(entry.path().filename(), "defs.htm");
        }
        velmora::CloseDatabases();
    }
}

// PageDown and PageUp scroll by 4000 from where the viewer is, with the focus anywhere.
TEST_F(GlossaryTest, PagingKeysScrollTheViewer)
{
    openGlossary({});
    frmGlossary& form = show();
    const struct {
        Control* focus;
        Qt::Key key;
        int from;
        int to;
    } cases[] = {
        { &form.QuillonPro1, Qt::Key_PageDown, 0, 4000 },
        { &form.QuillonPro1, Qt::Key_PageUp, 6500, 2500 },
        { &form.cmdHelp, Qt::Key_PageDown, 120, 4120 },
        { &form.cmdMainMenu, Qt::Key_PageUp, 100, -3900 }, // the viewer clamps
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.focus->Name().toStdString() << " " << c.key);
        c.focus->SetFocus();
        form.QuillonPro1.setScrollPosVertical(c.from);
        takeLog(form);
        QWidget* target
            = c.focus == &form.QuillonPro1 ? form.QuillonPro1.ControlWindow() : c.focus->widget();
        driver::keyDown(target, c.key);
        driver::keyUp(target, c.key);
        EXPECT_EQ(callsOf(takeLog(form), { "put ScrollPosVertical" }),
            (Lines { "put ScrollPosVertical " + std::to_string(c.to) }));
    }
}

// Typed characters reach no control; the keys that a control acts on at key down still act.
TEST_F(GlossaryTest, TypedCharactersAreDroppedButKeysThatActStillAct)
{
    openGlossary({});
    frmGlossary& form = show();
    QWidget* viewer = form.QuillonPro1.ControlWindow();
    const struct {
        Qt::Key key;
        const char* reaches; // what the viewer's window records, "" for nothing
    } cases[] = {
        { Qt::Key_A, "" },
        { Qt::Key_5, "" },
        { Qt::Key_Return, "window key Return" },
        { Qt::Key_PageDown, "window key PgDown" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        form.QuillonPro1.SetFocus();
        takeLog(form);
        driver::keyDown(viewer, c.key, Qt::NoModifier);
        driver::keyUp(viewer, c.key, Qt::NoModifier);
        const Lines keys = callsOf(takeLog(form), { "window key" });
        EXPECT_EQ(keys, *c.reaches ? Lines { c.reaches } : Lines {});
    }

    // Space presses the focused button.
    form.cmdMainMenu.SetFocus();
    presenter.answer(vbNo);
    driver::pressKey(form, &form.cmdMainMenu, Qt::Key_Space);
    ASSERT_EQ(presenter.boxes().size(), 1u);
    EXPECT_EQ(presenter.boxes()[0].text, "Are you sure you want to return to the Main Menu?");
}

// Tab in the viewer hands the focus to the Help button, whether the control reports it or a real
// Tab reaches its window.
TEST_F(GlossaryTest, TabInTheViewerMovesToHelp)
{
    openGlossary({});
    frmGlossary& form = show();
    const std::function<void()> tabs[] = {
        [&] {
            com::SHORT after = 0;
            script(form)->FireKeyDown(9, 0, &after);
        },
        [&] {
            driver::keyDown(form.QuillonPro1.ControlWindow(), Qt::Key_Tab);
            driver::keyUp(form.QuillonPro1.ControlWindow(), Qt::Key_Tab);
        },
    };
    for (const auto& tab : tabs) {
        form.QuillonPro1.SetFocus();
        ASSERT_EQ(form.ActiveControl(), &form.QuillonPro1);
        ASSERT_FALSE(form.cmdHelp.Selected());
        tab();
        EXPECT_EQ(form.ActiveControl(), &form.cmdHelp);
        EXPECT_TRUE(highlighted(form.cmdHelp));
    }
}

// Onto a link the viewer shows the hand of "images/handGlossary.cur", hot spot and all; off a link
// its own cursors. Without the file the viewer keeps its own cursors throughout.
TEST_F(GlossaryTest, TheLinkCursorFollowsTheLinks)
{
    for (const bool cursorFile : { true, false }) {
        SCOPED_TRACE(cursorFile);
        const std::filesystem::path file = folder() / "images" / "handGlossary.cur";
        std::filesystem::remove(file);
        if (cursorFile)
            std::filesystem::copy_file(
                std::filesystem::path(VELMORA_DATA_DIR) / "images" / "handGlossary.cur", file);
        openGlossary({});
        frmGlossary& form = show();
        takeLog(form);
        const com::Bstr link(u"defs.htm#A");
        for (const bool over : { true, false }) {
            script(form)->FireHyperlinkTransition(
                link.get(), over ? static_cast<com::VARIANT_BOOL>(1) : com::VARIANT_FALSE);
            com::Variant handle;
            ASSERT_EQ(com::getProperty(form.QuillonPro1.Object(), 132, handle), com::S_OK);
            ASSERT_EQ(handle.changeType(com::VT_I4), com::S_OK);
            if (!over || !cursorFile) {
                EXPECT_EQ(handle.lVal, 0);
                continue;
            }
            const QCursor* cursor
                = com::cursorFromHandle(static_cast<com::OLE_HANDLE>(handle.lVal));
            ASSERT_NE(cursor, nullptr);
            // The hot spot of the file's first image: its directory entry's fifth to eighth bytes.
            const std::string bytes = fileBytes(file);
            ASSERT_GE(bytes.size(), 14u);
            auto word = [&](std::size_t at) {
                return static_cast<unsigned char>(bytes[at])
                    | static_cast<unsigned char>(bytes[at + 1]) << 8;
            };
            EXPECT_EQ(cursor->hotSpot(), QPoint(word(10), word(12)));
        }
        EXPECT_EQ(callsOf(takeLog(form), { "put CursorHandle" }).size(), 2u);
        close(form);
        velmora::CloseDatabases();
    }
}

// Main Menu asks first; the close box asks the exit question and the glossary stays.
TEST_F(GlossaryTest, MainMenuAndTheCloseBoxAskFirst)
{
    openGlossary({});
    testState().giTestMode = kGlossary;
    frmGlossary& form = show();

    presenter.answer(vbNo);
    driver::click(form.cmdMainMenu);
    EXPECT_TRUE(form.IsLoaded());
    EXPECT_EQ(LoadedForm<frmMM>(), nullptr);
    EXPECT_EQ(testState().giTestMode, kGlossary);

    presenter.answer(vbNo);
    form.close();
    EXPECT_TRUE(form.IsLoaded());
    ASSERT_EQ(presenter.boxes().size(), 2u);
    EXPECT_EQ(presenter.boxes()[1].text, "           Are you sure you want to exit?");
    EXPECT_FALSE(testState().gbExiting);

    presenter.answer(vbYes);
    driver::click(form.cmdMainMenu);
    EXPECT_EQ(LoadedForm<frmGlossary>(), nullptr);
    EXPECT_NE(LoadedForm<frmMM>(), nullptr);
    EXPECT_EQ(testState().giTestMode, 0);
    EXPECT_EQ(presenter.boxes()[2].text, "Are you sure you want to return to the Main Menu?");
}
