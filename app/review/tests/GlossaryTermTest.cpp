// The glossary-term pop-up: its look-up, the page of the term shown at activation and again by the
// timer, and its ways out.
#include "app/core/Messages.h"
#include "app/core/TestState.h"
#include "app/review/frmGlossaryTerm.h"
#include "app/review/tests/GlossaryFixture.h"
#include "platform/base/TempFolder.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Screen.h"
#include "testsupport/FormDriver.h"

#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

using namespace velmora;
using namespace platform::forms;
namespace com = platform::com;
namespace driver = testsupport::driver;

namespace {

class GlossaryTermTest : public GlossaryFormTest {
protected:
    // What an opening of the pop-up for a term came to.
    struct Opening {
        frmGlossaryTerm* popUp = nullptr; // null when it unloaded itself at load
        Lines log; // the viewer's calls from activation on
    };

    // Loads the pop-up for the term, scripts the viewer's cache and shows it (modeless, so that
    // the test can look on); returns once the timer has stopped.
    Opening open(const QString& term, const QString& cachedPages = {})
    {
        testState().gsFormParam = term;
        Opening opening;
        frmGlossaryTerm& popUp = LoadForm<frmGlossaryTerm>();
        if (!popUp.IsLoaded())
            return opening;
        opening.popUp = &popUp;
        com::ComPtr<testsupport::fake::IFakeControlScript> script
            = testsupport::fakeScript(popUp.QuillonPro1.Object());
        EXPECT_TRUE(script) << popUp.QuillonPro1.PanelText().toStdString();
        if (!script)
            return opening;
        script->ScriptCachedPages(com::Bstr(cachedPages.toStdU16String()).get());
        testsupport::takeFakeLog(script.get());
        popUp.Show();
        // The timer shows the term once more about a millisecond after the activation.
        auto log = [&] {
            for (std::string& line : testsupport::takeFakeLog(script.get()))
                opening.log.push_back(std::move(line));
            return opening.log;
        };
        EXPECT_TRUE(waitFor([&] { return callsOf(log(), { "Navigate" }).size() >= 2; }))
            << "the timer showed the term";
        return opening;
    }

    void closeAll()
    {
        UnloadForm<frmGlossaryTerm>();
        destroyUnloaded();
    }

    static std::filesystem::path pagePath()
    {
        return platform::base::privateTempFolder() / "PTA.html";
    }
    static std::string pageUrl() { return "file://" + pagePath().string(); }
    static std::string pageOf(const std::string& word, const std::string& definition)
    {
        return "<html><head></head><body><font face=\"Arial\" size=\"3\"><P ALIGN='left'>"
               "<FONT FACE='arial' SIZE='2'><b>"
            + word + "</b></FONT><br><FONT FACE='arial' SIZE='2' COLOR='#003366'>" + definition
            + "</FONT></P></font></body></html>\r\n";
    }
};

} // namespace

// Found without regard to case; the page written twice, each time after the cache was emptied,
// and the timer stopped after its one showing.
TEST_F(GlossaryTermTest, ActivationAndTheTimerShowTheTermsPage)
{
    openGlossary({ { "edema", "Swelling of \u00B5-sized spaces." }, { "apnea", "No breath." } });
    const Opening opening = open("Edema", "file:///tmp/old.html\nfile:///tmp/older.html");
    ASSERT_NE(opening.popUp, nullptr);
    frmGlossaryTerm& popUp = *opening.popUp;

    EXPECT_EQ(popUp.Caption(), AppTitle());
    EXPECT_EQ(fileBytes(pagePath()), pageOf("edema", "Swelling of \xB5-sized spaces."));
    const Lines showing = { "CachedPages", "Navigate " + pageUrl() + " 0", "page " + pageUrl(),
        "SetHiddenFlag \"\" 0" };
    Lines expected = { "CachedPages", "DismissPage file:///tmp/old.html",
        "DismissPage file:///tmp/older.html" };
    expected.insert(expected.end(), showing.begin() + 1, showing.end());
    expected.insert(expected.end(), showing.begin(), showing.end());
    EXPECT_EQ(
        callsOf(opening.log, { "CachedPages", "DismissPage", "Navigate", "page", "SetHiddenFlag" }),
        expected);
    EXPECT_EQ(popUp.Timer1.Interval(), 0);
    EXPECT_EQ(Screen.MousePointer(), vbDefault);
    EXPECT_TRUE(presenter.boxes().empty());
    closeAll();
}

// The term is a bound parameter: quotes of either kind are found like any other character.
TEST_F(GlossaryTermTest, TheTermIsLookedUpAsItStands)
{
    const struct {
        const char* term;
        const char* row; // the row found, "" for none
    } cases[] = {
        { "Homans' sign", "Homans' sign" },
        { "\"floppy\" infant", "\"Floppy\" infant" },
        { "floppy", "" },
        { "edema\" OR \"1\"=\"1", "" },
    };
    openGlossary({ { "Homans' sign", "Calf pain." }, { "\"Floppy\" infant", "Low tone." },
        { "edema", "Swelling." } });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.term);
        presenter.clear();
        if (!*c.row)
            presenter.answer(vbOK);
        const Opening opening = open(QString::fromUtf8(c.term));
        if (*c.row) {
            ASSERT_NE(opening.popUp, nullptr);
            EXPECT_TRUE(opening.popUp->Visible());
            EXPECT_NE(
                fileBytes(pagePath()).find(std::string("<b>") + c.row + "</b>"), std::string::npos);
            EXPECT_TRUE(presenter.boxes().empty());
            closeAll();
            continue;
        }
        EXPECT_EQ(opening.popUp, nullptr);
        EXPECT_EQ(LoadedForm<frmGlossaryTerm>(), nullptr);
        ASSERT_EQ(presenter.boxes().size(), 1u);
        EXPECT_EQ(presenter.boxes()[0].text,
            QStringLiteral("The glossary term '") + QString::fromUtf8(c.term)
                + QStringLiteral("' cannot be found."));
        EXPECT_EQ(presenter.boxes()[0].style, vbInformation | vbOKOnly);
        EXPECT_EQ(presenter.boxes()[0].title, AppTitle());
    }
}

// A glossary that cannot be read: the query's own box, and the pop-up goes at once.
TEST_F(GlossaryTermTest, AFailedLookUpUnloadsThePopUp)
{
    openGlossary({ { "edema", "Swelling." } });
    dropGlossary();
    presenter.answer(vbOK);
    EXPECT_EQ(open("edema").popUp, nullptr);
    EXPECT_EQ(LoadedForm<frmGlossaryTerm>(), nullptr);
    ASSERT_EQ(presenter.boxes().size(), 1u);
    EXPECT_EQ(presenter.boxes()[0].title, "Querying database");
}

// A second opening shows its own term only: the page is rewritten.
TEST_F(GlossaryTermTest, ASecondOpeningShowsTheSecondTerm)
{
    openGlossary({ { "edema", "Swelling." }, { "apnea", "No breath." } });
    ASSERT_NE(open("edema").popUp, nullptr);
    closeAll();
    const Opening second = open("apnea");
    ASSERT_NE(second.popUp, nullptr);
    EXPECT_EQ(fileBytes(pagePath()), pageOf("apnea", "No breath."));
    EXPECT_EQ(callsOf(second.log, { "Navigate" }),
        (Lines { "Navigate " + pageUrl() + " 0", "Navigate " + pageUrl() + " 0" }));
    closeAll();
}

// "PTA.html" lies in a shared folder: a link left under that name is replaced, never followed.
TEST_F(GlossaryTermTest, ALinkInPlaceOfThePageIsReplaced)
{
    openGlossary({ { "edema", "Swelling." } });
    const std::filesystem::path target = folder() / "elsewhere.txt";
    std::ofstream(target) << "not the page's";
    std::filesystem::create_symlink(target, pagePath());
    ASSERT_NE(open("edema").popUp, nullptr);
    closeAll();
    EXPECT_EQ(fileBytes(target), "not the page's");
    EXPECT_FALSE(std::filesystem::is_symlink(pagePath()));
    EXPECT_EQ(fileBytes(pagePath()), pageOf("edema", "Swelling."));
}

// A page that cannot be written: one box, the timer stopped, and the pop-up still closes.
TEST_F(GlossaryTermTest, APageThatCannotBeWrittenIsReportedOnce)
{
    openGlossary({ { "edema", "Swelling." } });
    std::filesystem::create_directories(pagePath());
    testState().gsFormParam = QStringLiteral("edema");
    frmGlossaryTerm& popUp = LoadForm<frmGlossaryTerm>();
    presenter.answer(vbOK);
    popUp.Show();
    // Time for a timer that was armed to fire.
    const auto shown = std::chrono::steady_clock::now();
    waitFor(
        [&] { return std::chrono::steady_clock::now() - shown > std::chrono::milliseconds(50); });

    ASSERT_EQ(presenter.boxes().size(), 1u);
    EXPECT_EQ(presenter.boxes()[0].text, "Error: 75, Path/File access error");
    EXPECT_EQ(presenter.boxes()[0].style, vbInformation | vbOKOnly);
    EXPECT_EQ(
        callsOf(testsupport::takeFakeLog(popUp.QuillonPro1.Object()), { "Navigate" }), Lines {});
    EXPECT_EQ(popUp.Timer1.Interval(), 0);
    EXPECT_EQ(Screen.MousePointer(), vbDefault);
    EXPECT_TRUE(popUp.Visible());
    driver::click(popUp.cmdClose);
    EXPECT_EQ(LoadedForm<frmGlossaryTerm>(), nullptr);
}

// Close, Escape wherever the focus is and the close box end the modal show without a question; the
// pop-up's window has a close box and no maximise button.
TEST_F(GlossaryTermTest, CloseAndTheCloseBoxUnloadWithoutAQuestion)
{
    openGlossary({ { "edema", "Swelling." } });
    const std::function<void(frmGlossaryTerm&)> ways[] = {
        [](frmGlossaryTerm& popUp) { driver::click(popUp.cmdClose); },
        [](frmGlossaryTerm& popUp) { driver::pressKey(popUp, &popUp.cmdClose, Qt::Key_Escape); },
        [](frmGlossaryTerm& popUp) {
            driver::keyDown(popUp.QuillonPro1.ControlWindow(), Qt::Key_Escape);
        },
        [](frmGlossaryTerm& popUp) { popUp.close(); },
    };
    for (const auto& way : ways) {
        testState().gsFormParam = QStringLiteral("edema");
        bool modal = false;
        Qt::WindowFlags flags;
        QTimer::singleShot(0, [&] {
            if (frmGlossaryTerm* popUp = LoadedForm<frmGlossaryTerm>()) {
                modal = popUp->isModal();
                flags = popUp->windowFlags();
                way(*popUp);
            }
        });
        ShowForm<frmGlossaryTerm>(vbModal);
        EXPECT_TRUE(modal);
        EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
        EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
        EXPECT_EQ(LoadedForm<frmGlossaryTerm>(), nullptr);
        destroyUnloaded();
    }
    EXPECT_TRUE(presenter.boxes().empty());
}
