/*
 * Shows HTML pages in the host form's browser control and checks what reaches the page file and
 * the control. ShowHtmlInControl writes the page to temp.html in the program's folder, passes its
 * URL and text to the control, and then reads the load state until it is final or time runs out. A
 * fake control logs its calls and plays back scripted load states. Tests that compare the log
 * empty it after showing the form, so that only the calls for the page remain.
 */
#include "app/core/modLibrary.h"
#include "app/core/tests/HtmlHostTest.h"
#include "platform/base/Error.h"
#include "platform/base/ProgramFolder.h"

#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>

using namespace velmora;
using platform::com::Bstr;

namespace {

// Binary mode keeps the bytes as they are on disk, which the code page test needs. A file that
// cannot be opened gives an empty string.
std::string fileBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The blank after the name belongs to the prefix, so only lines that carry a state value are
// counted.
long readsOf(const std::vector<std::string>& log)
{
    return std::ranges::count_if(
        log, [](const std::string& line) { return line.starts_with("LoadStatus "); });
}

// The page's URL names the file in the program's folder, blanks and letters beyond ASCII escaped;
// the control gets the page's text with it and builds the page from that.
TEST_F(HtmlHostTest, ThePageIsWrittenAndHandedToTheControlWithTheFilesUrl)
{
    // The folder name holds a blank and an accented letter. In the URL they become %20 and %C3%A9,
    // the letter's two UTF-8 bytes.
    const std::filesystem::path program = folder() / "a b \u00E9";
    std::filesystem::create_directories(program);
    platform::base::setProgramFolder(program);
    frmHtmlHost& form = showHost();
    Lines navigations;
    form.QuillonPro1.onBeforeNavigate(
        [&](QString& URL, int mFlags, int nHandle, QString& TargetName, QString& TextToPost,
            QString& ExtraHeaders, bool&) {
            navigations.push_back(URL.toStdString() + " " + std::to_string(mFlags) + " "
                + std::to_string(nHandle) + " [" + TargetName.toStdString() + "] ["
                + TextToPost.toStdString() + "] [" + ExtraHeaders.toStdString() + "]");
        });
    takeLog(form);
    takeLookups(form);

    ShowHtmlInControl(QStringLiteral("<p>one</p>"), form.QuillonPro1);

    const std::string url = "file://" + folder().string() + "/a%20b%20%C3%A9/temp.html";
    EXPECT_EQ(navigations, (Lines { url + " 8320 0 [] [<p>one</p>] []" }));
    Lines calls = takeLog(form);
    std::erase_if(calls, [](const std::string& line) { return line.starts_with("window "); });
    EXPECT_EQ(calls,
        (Lines { "Navigate " + url + " 8192", "page " + url + " [<p>one</p>]", "LoadStatus 0" }));
    EXPECT_EQ(takeLookups(form), (Lines { "Navigate", "LoadStatus" }));
    EXPECT_EQ(fileBytes(program / "temp.html"), "<p>one</p>");
}

TEST_F(HtmlHostTest, ThePageFileIsInTheSystemCodePageAndHoldsTheLastPage)
{
    frmHtmlHost& form = showHost();
    // The micro sign and the curly quotes become the single bytes B5 and 92. The smiley has no
    // place in the code page and turns into a question mark.
    ShowHtmlInControl(QStringLiteral("<p>5 \u00B5g \u2019a\u2019 \u263A</p>"), form.QuillonPro1);
    // The literal is split because the letter a is a hex digit and would otherwise be read as part
    // of the \x92 escape.
    EXPECT_EQ(fileBytes(folder() / "temp.html"),
        "<p>5 \xB5g \x92"
        "a\x92 ?</p>");

    // The second page is shorter than the first, so bytes left over from an overwrite without
    // truncation would show.
    ShowHtmlInControl(QStringLiteral("<p>two</p>"), form.QuillonPro1);
    EXPECT_EQ(fileBytes(folder() / "temp.html"), "<p>two</p>");
    Lines log = takeLog(form);
    std::erase_if(log, [](const std::string& line) { return !line.starts_with("page "); });
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(log.back().ends_with("/temp.html [<p>two</p>]")) << log.back();
}

// The wait reads the load state until it is final; a state that never becomes final ends at the
// time limit.
TEST_F(HtmlHostTest, TheWaitEndsOnceTheLoadHasEnded)
{
    using namespace std::chrono_literals;
    struct Case {
        const char* script;
        long reads; // 0: until the time limit
    };
    // States 3 and 4 keep the wait going, while 0, 5, 6 and -1 end it. So "3,4,4,0" takes four
    // reads and "3,5" takes two. The last state of a script repeats, which makes a lone 3 endless.
    const Case cases[] = {
        { "3,4,4,0", 4 },
        { "3,5", 2 },
        { "6", 1 },
        { "-1", 1 },
        { "3", 0 },
    };
    const auto limit = 300ms;
    SetPageLoadTimeLimit(limit);
    frmHtmlHost& form = showHost();
    for (const Case& c : cases) {
        script(form).ScriptLoadStatus(Bstr::fromCp1252(c.script).get());
        takeLog(form);
        const auto started = std::chrono::steady_clock::now();
        ShowHtmlInControl(QStringLiteral("<p>a</p>"), form.QuillonPro1);
        const auto waited = std::chrono::steady_clock::now() - started;
        const long reads = readsOf(takeLog(form));
        if (c.reads > 0) {
            EXPECT_EQ(reads, c.reads) << c.script;
            continue;
        }
        EXPECT_GT(reads, 1) << c.script;
        // Only a lower bound is checked, as a busy machine may take longer than the limit.
        EXPECT_GE(waited, limit) << c.script;
    }
}

TEST_F(HtmlHostTest, TheWaitEndsWhenTheFormIsUnloadedMeanwhile)
{
    SetPageLoadTimeLimit(std::chrono::seconds(2));
    frmHtmlHost& form = showHost();
    // A state that stays at 3 would keep the wait going up to the two-second limit, so only the
    // unloading can end it after one read.
    script(form).ScriptLoadStatus(Bstr(u"3").get());
    // The unloading runs with the first events of the wait.
    form.QuillonPro1.onBeforeNavigate(
        [&form](QString&, int, int, QString&, QString&, QString&, bool&) {
            // A zero timer puts the unloading off until events are next processed, so the form
            // does not go away inside its own navigation handler.
            QTimer::singleShot(0, [&form] { form.Unload(); });
        });
    takeLog(form);
    // The form is unloaded by the time the log is read, so the test holds its own reference to the
    // fake control.
    platform::com::ComPtr<testsupport::fake::IFakeControlScript> fake
        = testsupport::fakeScript(form.QuillonPro1.Object());
    ShowHtmlInControl(QStringLiteral("<p>a</p>"), form.QuillonPro1);
    EXPECT_EQ(readsOf(testsupport::takeFakeLog(fake.get())), 1);
    destroyUnloaded();
}

TEST_F(HtmlHostTest, APageFileThatCannotBeWrittenRaisesAnError)
{
    // A folder with the page file's name makes opening the file for writing fail.
    std::filesystem::create_directory(folder() / "temp.html");
    frmHtmlHost& form = showHost();
    takeLog(form);
    try {
        ShowHtmlInControl(QStringLiteral("<p>a</p>"), form.QuillonPro1);
        FAIL() << "no error";
    } catch (const platform::base::Error& error) {
        EXPECT_EQ(error.number(), 75);
    }
    // The empty log shows that the file is written before the control is called, so a failed write
    // leaves the displayed page as it was.
    EXPECT_EQ(takeLog(form), Lines {}) << "nothing was shown";
}

} // namespace
