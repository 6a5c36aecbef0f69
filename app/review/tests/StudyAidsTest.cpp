// The study-aids screen: loading in both modes, the page file and its display, switching to the
// complete list, printing, help, going back to the results, failures and the ways out.
#include "app/core/Messages.h"
#include "app/core/TestState.h"
#include "app/core/frmMM.h"
#include "app/core/frmPleaseWait.h"
#include "app/review/frmStudyAids.h"
#include "app/review/frmTestResults.h"
#include "app/review/tests/GlossaryFixture.h"
#include "app/review/tests/StudyAidsFixture.h"
#include "platform/com/Bstr.h"
#include "platform/forms/Forms.h"
#include "platform/forms/Screen.h"
#include "testsupport/FormDriver.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

using namespace velmora;
using namespace platform::forms;
namespace com = platform::com;
namespace driver = testsupport::driver;

namespace {

const std::string kPageStart = "<html><head></head><body><font face=\"Arial\" size=\"2\">";
const std::string kPageEnd = "</font></body></html>\r\n";
const QString kAllSuggested = QStringLiteral("We suggest the following references for review:");
const QString kCustomSuggested
    = QStringLiteral("Based on your performance, we suggest the following references for review:");

const std::vector<std::string> kDisplayCalls
    = { "CachedPages", "DismissPage", "Navigate", "SetHiddenFlag" };

bool highlighted(const CommandButton& button)
{
    return button.Selected() && button.ForeColor() == 255;
}

class StudyAidsTest : public StudyAidsFormTest {
protected:
    void TearDown() override
    {
        for (const auto& [name, value] : savedVariables_)
            setenv(name.c_str(), value.c_str(), 1);
        StudyAidsFormTest::TearDown();
    }

    // Sets (or, with null, unsets) an environment variable for the rest of the test.
    void setVariable(const char* name, const char* value)
    {
        if (const char* old = std::getenv(name))
            savedVariables_.emplace_back(name, old);
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }

    void close(frmStudyAids& form)
    {
        form.Unload();
        destroyUnloaded();
    }

private:
    std::vector<std::pair<std::string, std::string>> savedVariables_;
};

} // namespace

// The form builds its list and shows it before it takes input; the mode decides the label and
// whether the complete list can still be asked for.
TEST_F(StudyAidsTest, LoadingInBothModes)
{
    openSampleBank();
    scored(10, 20, { "Pediatric Nursing" });
    const struct {
        bool showAll;
        const QString& label;
        bool buttonEnabled;
    } cases[] = { { true, kAllSuggested, false }, { false, kCustomSuggested, true } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.showAll);
        frmStudyAids& form = show(c.showAll);
        EXPECT_EQ(form.Caption(), AppTitle());
        EXPECT_EQ(form.lblTestResults.Caption(), "Study Aids");
        EXPECT_EQ(form.lblSuggested.Caption(), c.label);
        EXPECT_EQ(form.cmdShowAllStudyAids.Enabled(), c.buttonEnabled);
        EXPECT_TRUE(form.Enabled());
        EXPECT_TRUE(form.QuillonPro1.Visible());
        EXPECT_FALSE(form.rtfStudyAids.Visible());
        EXPECT_EQ(form.rtfStudyAids.FontName(), "Times New Roman");
        EXPECT_EQ(form.rtfStudyAids.FontSize(), 10.0f);
        EXPECT_EQ(testState().gbShowAllStudyAids, c.showAll);
        EXPECT_EQ(Screen.MousePointer(), vbDefault);
        EXPECT_EQ(LoadedForm<frmPleaseWait>(), nullptr);
        EXPECT_TRUE(presenter.boxes().empty());
        close(form);
    }
}

// The page file: the page and CR LF in Windows-1252, written anew for every list; a long list is
// shown and fixed like a short one.
TEST_F(StudyAidsTest, ThePageFileHoldsTheListInWindows1252)
{
    const QString late = QString(33000, QLatin1Char('a'));
    const QString rest = QString(7000, QLatin1Char('b'));
    const struct {
        const char* what;
        std::vector<Row> studyAids;
        std::vector<QString> weak;
        std::string bytes;
    } cases[] = {
        { "a short list", { { "H002", "Dosing in \u00B5g/kg" } }, { "Pediatric Nursing" },
            kPageStart + "<p><b>Pediatric Nursing</b><br><br>Dosing in \xB5g/kg" + kPageEnd },
        { "an empty list", {}, {}, kPageStart + kPageEnd },
        { "a fix past 33,000 characters", { { "H002", late }, { "H002", " <i>late</i>" + rest } },
            { "Pediatric Nursing" },
            kPageStart + "<p><b>Pediatric Nursing</b><br><br>" + late.toStdString()
                + "<br><br><i> late</i>" + rest.toStdString() + kPageEnd },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        openBank({ { "Pediatric Nursing", "H002" } }, c.studyAids);
        scored(149, 175, c.weak);
        frmStudyAids& form = show(false);
        EXPECT_EQ(fileBytes(pagePath()), c.bytes);
        EXPECT_EQ(
            callsOf(takeLog(form), { "Navigate" }), (Lines { "Navigate " + pageUrl() + " 0" }));
        EXPECT_TRUE(presenter.boxes().empty());
        close(form);
    }
}

// All Study Aids replaces the custom page by the complete one: the cache is dropped, the file
// navigated to with nothing else, the page revealed; the button stays disabled.
TEST_F(StudyAidsTest, AllStudyAidsShowsTheCompleteListAfresh)
{
    openSampleBank();
    scored(149, 175, { "Pediatric Nursing" });
    frmStudyAids& form = show(false);
    ASSERT_EQ(form.rtfStudyAids.Text(), kPediatric);
    script(form)->ScriptCachedPages(com::Bstr(u"file:///tmp/a.htm\nhttp://example.test/b.htm\n"
        + QString::fromStdString(pageUrl()).toStdU16String())
                                        .get());
    std::vector<std::string> navigations;
    form.QuillonPro1.onBeforeNavigate(
        [&](QString& URL, int mFlags, int nHandle, QString& TargetName, QString& TextToPost,
            QString& ExtraHeaders, bool&) {
            navigations.push_back(URL.toStdString() + " " + std::to_string(mFlags) + " "
                + std::to_string(nHandle) + " [" + TargetName.toStdString() + "]["
                + TextToPost.toStdString() + "][" + ExtraHeaders.toStdString() + "]");
        });
    takeLog(form);

    driver::click(form.cmdShowAllStudyAids);

    EXPECT_EQ(callsOf(takeLog(form), kDisplayCalls),
        (Lines { "CachedPages", "DismissPage file:///tmp/a.htm",
            "DismissPage http://example.test/b.htm", "DismissPage " + pageUrl(),
            "Navigate " + pageUrl() + " 0", "SetHiddenFlag \"\" 0" }));
    // The control adds its container flag to every Navigate.
    EXPECT_EQ(navigations, (Lines { pageUrl() + " 128 0 [][][]" }));
    EXPECT_TRUE(form.QuillonPro1.Visible());
    EXPECT_EQ(form.rtfStudyAids.Text(), kCompleteList);
    const std::string page = fileBytes(pagePath());
    for (const char* heading : { "<p><b>Pediatric Nursing</b><br><br>Growth and development<p>",
             "<p><b>Women's Health</b>", "<br><br><p><b>Client Needs</b>",
             "<br><br><p><b>The Nursing Process</b><br><br>The nursing process in practice" })
        EXPECT_NE(page.find(heading), std::string::npos) << heading;
    EXPECT_TRUE(page.starts_with(kPageStart));
    EXPECT_EQ(form.lblSuggested.Caption(), kAllSuggested);
    EXPECT_FALSE(form.cmdShowAllStudyAids.Enabled());
    EXPECT_TRUE(testState().gbShowAllStudyAids);
    EXPECT_EQ(Screen.MousePointer(), vbDefault);
    EXPECT_EQ(LoadedForm<frmPleaseWait>(), nullptr);
    EXPECT_TRUE(presenter.boxes().empty());
}

// Print empties the header and footer and prints every page without a dialog; the box says that
// pages went to the printer, nothing more is said when none did (the viewer tells why itself), and
// a failing control gives the failure box.
TEST_F(StudyAidsTest, PrintReportsWhatHappened)
{
    openSampleBank();
    scored(20, 20, {});
    frmStudyAids& form = show(true);
    const struct {
        com::LONG pages;
        com::HRESULT result;
        const char* box;
    } cases[] = {
        { 3, com::S_OK, "The document has been sent to the printer." },
        { 0, com::S_OK, nullptr },
        { 0, com::E_FAIL, "Error: -2147467259, Method 'DoPrint' of object 'IQuillonPro' failed" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box ? c.box : "no box");
        script(form)->ScriptDoPrint(c.pages, c.result);
        takeLog(form);
        presenter.clear();
        if (c.box)
            presenter.answer(vbOK);
        driver::click(form.cmdPrint);

        EXPECT_EQ(callsOf(takeLog(form), { "put PrintHeader", "put PrintFooter", "DoPrint" }),
            (Lines { "put PrintHeader ", "put PrintFooter ", "DoPrint 0 0 0" }));
        ASSERT_EQ(presenter.boxes().size(), c.box ? 1u : 0u);
        if (c.box) {
            EXPECT_EQ(presenter.boxes()[0].text, c.box);
            EXPECT_EQ(presenter.boxes()[0].style, vbInformation | vbOKOnly);
            EXPECT_EQ(presenter.boxes()[0].title, AppTitle());
        }
        EXPECT_EQ(Screen.MousePointer(), vbDefault);
        EXPECT_TRUE(form.Enabled());
        EXPECT_TRUE(highlighted(form.cmdPrint)) << "the button keeps its look";
        EXPECT_FALSE(testState().gbSkipHighlight);
    }
}

// F1 opens the help for this form when it is released, wherever the focus is.
TEST_F(StudyAidsTest, F1OnItsReleaseOpensHelp)
{
    openSampleBank();
    scored(20, 20, {});
    frmStudyAids& form = show(true);
    const struct {
        const char* where;
        Control* focus;
        QWidget* target;
    } cases[] = {
        { "a button", &form.cmdPrint, form.cmdPrint.widget() },
        { "the viewer", &form.QuillonPro1, form.QuillonPro1.ControlWindow() },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.where);
        c.focus->SetFocus();
        ASSERT_EQ(form.ActiveControl(), c.focus);
        const std::size_t before = help.calls().size();
        driver::keyDown(c.target, Qt::Key_F1);
        EXPECT_EQ(help.calls().size(), before) << "pressing alone opens nothing";
        driver::keyUp(c.target, Qt::Key_F1);
        ASSERT_EQ(help.calls().size(), before + 1);
        EXPECT_EQ(help.calls().back().form, &form);
        EXPECT_TRUE(help.calls().back().file.endsWith("PRAVORN5281.chm"));
        EXPECT_EQ(help.calls().back().context, 1);
    }
}

// Results loads the results form afresh, which rebuilds its report from the test state.
TEST_F(StudyAidsTest, ResultsShowsTheResultsFormAgain)
{
    openSampleBank();
    finishTest(2);
    scored(0, 3, { "Stale group" });
    frmStudyAids& form = show(false);

    driver::click(form.cmdResults);
    destroyUnloaded();

    EXPECT_EQ(LoadedForm<frmStudyAids>(), nullptr);
    const frmTestResults* results = LoadedForm<frmTestResults>();
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(results->lblResultsOutOF.Caption(), "You scored 2 out of 3 (67%)");
    EXPECT_EQ(testState().gsWeakCategories, (TextArray { "", "Fundamentals of Nursing" }));
    EXPECT_TRUE(results->Enabled());
    EXPECT_EQ(Screen.MousePointer(), vbDefault);
    EXPECT_TRUE(presenter.boxes().empty());
}

// A page that cannot be written is reported once and the viewer is left alone; the form stays
// usable. Without TEMP the page goes to a folder of the program's own inside TMPDIR.
TEST_F(StudyAidsTest, FailuresLeaveTheFormUsable)
{
    openSampleBank();
    scored(10, 20, { "Pediatric Nursing" });
    std::filesystem::create_directories(pagePath());
    const std::function<void(frmStudyAids*&)> displays[] = {
        [this](frmStudyAids*& form) { form = &show(false); },
        [](frmStudyAids*& form) { driver::click(form->cmdShowAllStudyAids); },
    };
    frmStudyAids* blocked = nullptr;
    for (const auto& display : displays) {
        presenter.clear();
        presenter.answer(vbOK);
        display(blocked);

        ASSERT_EQ(presenter.boxes().size(), 1u);
        EXPECT_EQ(presenter.boxes()[0].text, "Error: 75, Path/File access error");
        EXPECT_EQ(presenter.boxes()[0].style, vbInformation | vbOKOnly);
        EXPECT_EQ(presenter.boxes()[0].title, AppTitle());
        EXPECT_TRUE(callsOf(takeLog(*blocked), { "Navigate", "SetHiddenFlag" }).empty());
        EXPECT_FALSE(blocked->QuillonPro1.Visible());
        EXPECT_TRUE(blocked->Enabled());
        EXPECT_EQ(Screen.MousePointer(), vbDefault);
        EXPECT_EQ(LoadedForm<frmPleaseWait>(), nullptr);
        EXPECT_TRUE(std::filesystem::is_directory(pagePath()));
    }
    close(*blocked);

    const std::filesystem::path tmpdir = folder() / "tmpdir";
    std::filesystem::create_directories(tmpdir);
    setVariable("TMPDIR", tmpdir.c_str());
    setVariable("TEMP", nullptr);
    const std::filesystem::path elsewhere = pagePath();
    EXPECT_EQ(elsewhere.parent_path().parent_path(), tmpdir);
    presenter.clear();
    frmStudyAids& form = show(true);
    EXPECT_TRUE(fileBytes(elsewhere).starts_with(kPageStart));
    EXPECT_EQ(callsOf(takeLog(form), { "Navigate" }),
        (Lines { "Navigate file://" + elsewhere.string() + " 0" }));
    EXPECT_TRUE(presenter.boxes().empty());
}

// Main Menu asks first; the close box asks the exit question and the form stays. The Main Menu
// button's first focus after an activation leaves it plain.
TEST_F(StudyAidsTest, MainMenuAndTheCloseBoxAskFirst)
{
    openSampleBank();
    scored(20, 20, {});
    testState().giTestMode = kTest;
    frmStudyAids& form = show(true);

    form.cmdMainMenu.SetFocus();
    EXPECT_FALSE(form.cmdMainMenu.Selected());
    form.cmdHelp.SetFocus();
    EXPECT_TRUE(highlighted(form.cmdHelp));
    form.cmdMainMenu.SetFocus();
    EXPECT_TRUE(highlighted(form.cmdMainMenu));
    EXPECT_FALSE(form.cmdHelp.Selected());

    presenter.answer(vbNo);
    driver::click(form.cmdMainMenu);
    EXPECT_TRUE(form.IsLoaded());
    EXPECT_EQ(LoadedForm<frmMM>(), nullptr);
    EXPECT_EQ(testState().giTestMode, kTest);

    presenter.answer(vbNo);
    form.close();
    EXPECT_TRUE(form.IsLoaded());
    ASSERT_EQ(presenter.boxes().size(), 2u);
    EXPECT_EQ(presenter.boxes()[1].text, "           Are you sure you want to exit?");
    EXPECT_FALSE(testState().gbExiting);

    presenter.answer(vbYes);
    driver::click(form.cmdMainMenu);
    EXPECT_EQ(LoadedForm<frmStudyAids>(), nullptr);
    EXPECT_NE(LoadedForm<frmMM>(), nullptr);
    EXPECT_EQ(testState().giTestMode, 0);
    EXPECT_EQ(presenter.boxes()[2].text, "Are you sure you want to return to the Main Menu?");
}
