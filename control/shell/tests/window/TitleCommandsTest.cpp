// The title bar's commands through the control window's WM_COMMAND, as the buttons, the keys and
// the page's ISINDEX line send them, and the automation members that run them: what each asks
// for, and the focus on the control window after each.
#include "control/load/host/NavFlags.h"
#include "control/load/jobs/LoadStates.h"
#include "control/load/navigation/CNavigation.h"
#include "control/load/navigation/CPageManager.h"
#include "control/load/page/CHtmlPage.h"
#include "control/shell/chrome/TitleButtonTable.h"
#include "control/shell/tests/window/TitleBarFixture.h"
#include "platform/base/print/PrintToPdf.h"
#include "platform/win/ControlIds.h"
#include "platform/win/PrivateEvent.h"
#include "platform/win/testing/ScriptedCommonDialogs.h"
#include "testsupport/PdfTools.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLineEdit>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

namespace marvik::testing {
namespace {

using namespace platform::com;
using testsupport::HttpStep;
namespace pdf = testsupport::pdf;

// Adds the means to send a command as a message and to see what the server was asked for. A
// command sent this way does not pass through its button, so it reaches the control even where the
// button would be disabled.
class TitleCommandsTest : public TitleBarTest {
protected:
    // Sends the command to the control window with the focus beside it; whether the focus is on
    // the control window afterwards.
    bool Run(int command)
    {
        // The focus starts outside the control, otherwise the result would say nothing about what
        // the command did.
        FocusBeside();
        requested.clear();
        platform::win::PrivateEvent event(
            platform::win::WM_COMMAND, static_cast<platform::win::WPARAM>(command));
        // sendEvent() returns after the window has handled the message, so requested and the focus
        // can be read at once.
        QCoreApplication::sendEvent(container.controlWindow(), &event);
        return ControlHasFocus();
    }

    // The method of each request the server got for the target, in the order the server lists
    // them: a request line that begins with GET and a space gives GET. The size of the list tells
    // how often the page was really fetched rather than taken from the cache.
    std::vector<std::string> Requests(const std::string& target) const
    {
        std::vector<std::string> lines;
        for (const auto& request : server.requests()) {
            if (request.target == target)
                lines.push_back(request.bytes.substr(0, request.bytes.find(' ')));
        }
        return lines;
    }

    // Waits, without running the window's events, until the page's load is over.
    static bool LoadEnds(const CHtmlPage& page)
    {
        // At most 1000 waits of 10 ms, about ten seconds. The load goes on while this thread
        // sleeps, so its state can be polled here.
        for (int i = 0; i < 1000 && page.GetState() < StateDone; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return page.GetState() >= StateDone;
    }
};

TEST_F(TitleCommandsTest, TheDialogCommandsAskForTheirDialogs)
{
    // Makes the URL longer than the 256 characters the Open URL dialog is expected to offer, so
    // that the cut shows.
    const std::string longQuery(300, 'q');
    const std::string url = serve("/long.htm?" + longQuery, "text/html", PageText("Long"));
    show(url);
    struct Row {
        int command;
        std::string shown;
        std::string offered; // the text of the control's own dialog
    };
    const std::vector<Row> rows {
        { OpenFileCommand, "file ", "" },
        { NavigateToUrlCommand, "dialog Open URL", url.substr(0, 256) },
        { OpenFavoriteCommand, "file Select URL from Favorites", "" },
        { SaveFavoriteCommand, "file Add To Favorites", "" },
        { FindTextCommand, "dialog Find", "" },
    };
    platform::win::ScriptedCommonDialogs dialogs;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.command);
        std::string offered;
        if (row.shown.starts_with("dialog"))
            dialogs.onDialog(CloseDialog(&offered));
        const std::size_t before = dialogs.shown().size();
        EXPECT_TRUE(Run(row.command));
        EXPECT_EQ(std::vector<std::string>(
                      dialogs.shown().begin() + static_cast<long>(before), dialogs.shown().end()),
            std::vector<std::string> { row.shown });
        EXPECT_EQ(offered, row.offered);
        EXPECT_EQ(requested, std::vector<std::string> {});
    }
}

// The blocks share one control, and what the command does depends on the page and the load it
// finds, so their order matters: the blank page can be tested only before the first show().
TEST_F(TitleCommandsTest, ReloadStopTakesTheFocusStopsReloadsOrAsksAgain)
{
    // A page in the cache is asked for with NavPresentInCache too.
    const std::string reload = std::to_string(NavNoReadFromCache | NavPresentInCache);
    {
        SCOPED_TRACE("the blank page: the focus only");
        EXPECT_TRUE(Run(ReloadStopCommand));
        EXPECT_EQ(requested, std::vector<std::string> {});
    }
    const std::string first = serve("/first.htm", "text/html", PageText("First"));
    show(first);
    {
        SCOPED_TRACE("a page that is done: read again past the cache");
        // Sent as MovieCommand, so that command is covered too: it reloads a page that is done.
        EXPECT_TRUE(Run(MovieCommand));
        EXPECT_EQ(requested, std::vector<std::string> { first + " " + reload });
        // One fetch came from show(), so a second one shows that the reload went past the cache to
        // the server.
        ASSERT_TRUE(tickUntil([&] { return Requests("/first.htm").size() == 2; }));
        ASSERT_TRUE(tickUntil([&] {
            return !control->navigation().pendingPage()
                && container.getNumber(u"LoadStatus") == PageIsLoaded;
        }));
    }
    {
        SCOPED_TRACE("a load that runs: stopped");
        server.setScript("/held.htm", { HttpStep::hold() });
        navigate(server.origin() + "/held.htm");
        CHtmlPage* held = control->pageManager().GetTopPage();
        ASSERT_TRUE(held && held->GetState() <= StateLoading);
        EXPECT_TRUE(Run(ReloadStopCommand));
        EXPECT_TRUE(held->IsCancelled());
        EXPECT_EQ(requested, std::vector<std::string> {});
    }
    {
        SCOPED_TRACE("a head that waits: asked again as a get");
        server.setScripts("/head.htm",
            { { HttpStep::send(Head("text/html", 0)), HttpStep::close() },
                { HttpStep::send(Head("text/html", -1) + "<P>Got"), HttpStep::close() } });
        EXPECT_EQ(call(u"Navigate",
                      { Text(server.origin() + "/head.htm"), Number(NavHead), Number(0), Text(""),
                          Text(""), Text("") })
                      .lVal,
            0);
        CHtmlPage* waiting = control->navigation().pendingPage();
        ASSERT_NE(waiting, nullptr);
        // If the window ran its events here, the control could move on from the finished HEAD, and
        // there would be no waiting page left to ask for again.
        ASSERT_TRUE(LoadEnds(*waiting));
        EXPECT_TRUE(Run(ReloadStopCommand));
        ASSERT_TRUE(server.waitForRequests(server.requests().size() + 0));
        ASSERT_TRUE(tickUntil([&] { return Requests("/head.htm").size() == 2; }));
        EXPECT_EQ(Requests("/head.htm"), (std::vector<std::string> { "HEAD", "GET" }));
    }
    {
        SCOPED_TRACE("the status page: the page it reports on, read again");
        ASSERT_EQ(container.put(u"StatusDisplay", Variant::i2(1)), S_OK);
        const std::string missing = "file://" + (dir() / "missing.htm").string();
        navigate(missing);
        ASSERT_TRUE(tickUntil([&] { return current() && current()->IsStatusPage(); }));
        EXPECT_TRUE(Run(ReloadStopCommand));
        // The request names the missing file, not the status page's own address.
        EXPECT_EQ(requested, std::vector<std::string> { missing + " " + reload });
    }
}

TEST_F(TitleCommandsTest, HistoryMovesHomeHistoryListAndPageInfo)
{
    const std::string first = serve("/first.htm", "text/html", PageText("First"));
    const std::string second = serve("/second.htm", "text/html", PageText("Second"));
    show(first);
    show(second);
    const auto shownUrl = [&] { return container.getText(u"PageURL"); };

    // The history holds first and second, with second shown, so back leads to first. The next
    // command is sent without waiting for that page to arrive and must still lead forward to
    // second.
    EXPECT_TRUE(Run(PreviousPageCommand));
    const std::string cached = " " + std::to_string(NavPresentInCache);
    EXPECT_EQ(requested,
        std::vector<std::string> { first + " " + std::to_string(NavPageBack | NavPresentInCache) });
    EXPECT_TRUE(Run(NextPageCommand));
    EXPECT_EQ(requested,
        std::vector<std::string> {
            second + " " + std::to_string(NavPageForth | NavPresentInCache) });
    ASSERT_TRUE(tickUntil([&] { return shownUrl() == second; }));

    ASSERT_EQ(container.put(u"HomePage", Text("")), S_OK);
    // Without a home page the command still moves the focus, which Run() reports, but asks for
    // nothing.
    EXPECT_TRUE(Run(HomePageCommand));
    EXPECT_EQ(requested, std::vector<std::string> {}) << "no home page";
    ASSERT_EQ(container.put(u"HomePage", Text(first)), S_OK);
    EXPECT_TRUE(Run(HomePageCommand));
    EXPECT_EQ(requested, std::vector<std::string> { first + cached });
    ASSERT_TRUE(tickUntil([&] { return shownUrl() == first; }));

    // Each toggles between the page and its internal page, both ways.
    const auto shows = [&](const char* url) {
        // The url is captured by value because the condition is called after shows() has returned;
        // a reference to the parameter would dangle.
        return [&, url] { return current() && CHtmlPage::UrlText(current()->GetUrl()) == url; };
    };
    struct Row {
        int command;
        std::string request;
        std::function<bool()> shown;
    };
    // Rows come in pairs: one opens the internal page, and the next sends the same command again
    // and returns to the first page, which is in the cache and so is asked for with
    // NavPresentInCache.
    const std::vector<Row> rows {
        { HistoryListCommand, "Quillon://Command/history 0",
            shows("Quillon://Internal/History.htm") },
        { HistoryListCommand, first + cached, [&] { return shownUrl() == first; } },
        { PageInfoCommand, "Quillon://Command/status 0",
            [&] { return current() && current()->IsStatusPage(); } },
        { PageInfoCommand, first + cached,
            [&] { return current() && !current()->IsStatusPage() && shownUrl() == first; } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.request);
        EXPECT_TRUE(Run(row.command));
        EXPECT_EQ(requested, std::vector<std::string> { row.request });
        // What the next row's command does depends on the page shown, so this one has to arrive
        // first.
        ASSERT_TRUE(tickUntil(row.shown));
    }
}

TEST_F(TitleCommandsTest, SaveAsFileCapturesThePageIntoTheDownloadFolder)
{
    const std::filesystem::path folder = dir() / "downloads";
    std::filesystem::create_directory(folder);
    ASSERT_EQ(container.put(u"DownloadDir", Text(folder.string())), S_OK);
    show(serve("/saved.htm", "text/html", PageText("Saved")));
    EXPECT_TRUE(Run(SaveAsFileCommand));
    EXPECT_EQ(requested,
        std::vector<std::string> {
            "Quillon://Command/capture " + std::to_string(NavContainerAction) });
    // Read right after Run() with no tick between: the capture has to have written the file by the
    // time the message returns. The file name is the last part of the URL, saved.htm.
    std::ifstream file(folder / "saved.htm");
    const std::string text((std::istreambuf_iterator<char>(file)), {});
    EXPECT_EQ(text, PageText("Saved"));
}

TEST_F(TitleCommandsTest, CopySelectionPutsTheSelectedTextOnTheClipboard)
{
    show(serve("/copied.htm", "text/html", "<P>Copy these words"));
    // The clipboard outlives a test, so text left by an earlier one would spoil the check that
    // nothing was copied.
    QApplication::clipboard()->clear();
    EXPECT_TRUE(Run(CopySelectionCommand));
    EXPECT_EQ(QApplication::clipboard()->text(), "") << "nothing selected";
    call(u"SelectAllText", {});
    EXPECT_TRUE(Run(CopySelectionCommand));
    EXPECT_EQ(QApplication::clipboard()->text().trimmed(), "Copy these words");
}

TEST_F(TitleCommandsTest, PrintPagePrintsAfterThePrinterDialog)
{
    // The process id keeps test runs at the same time from writing to one file.
    const QString pdfPath = QDir::temp().filePath(
        QStringLiteral("title-print-%1.pdf").arg(QCoreApplication::applicationPid()));
    QFile::remove(pdfPath);
    // Names the file that printing writes to. It is set for the whole process and so is unset at
    // the end, or later tests would print to it as well.
    setenv(platform::base::PrintToPdfVariable, pdfPath.toLocal8Bit().constData(), 1);
    show(serve("/printed.htm", "text/html", "<P>Printed words"));
    // With header and footer empty, the page's own text is the only text the last check finds in
    // the file.
    ASSERT_EQ(container.put(u"PrintHeader", Text("")), S_OK);
    ASSERT_EQ(container.put(u"PrintFooter", Text("")), S_OK);
    platform::win::ScriptedCommonDialogs dialogs;
    dialogs.confirmPrint([](platform::win::PrintDialogData&) {});
    // The result is ignored because the print job's status window can have taken the activation at
    // this point; the focus is checked below instead.
    Run(PrintPageCommand);
    // The container's window is active again once the job's status window has gone, as the
    // window system makes it; offscreen the test does.
    RunPosted();
    QApplication::setActiveWindow(&container.widget());
    EXPECT_TRUE(ControlHasFocus());
    EXPECT_EQ(dialogs.printRequests().size(), 1U);
    ASSERT_EQ(pdf::pageCount(pdfPath), 1);
    EXPECT_EQ(pdf::text(pdfPath, 1).toStdString(), "Printed words");
    unsetenv(platform::base::PrintToPdfVariable);
    QFile::remove(pdfPath);
}

TEST_F(TitleCommandsTest, TheIndexSearchSendsTheTypedTextAsTheQuery)
{
    const std::string url = serve("/index.htm", "text/html", "<ISINDEX PROMPT=\"Find:\">");
    show(url);
    // Finds the search line by its control id, which tells it from other line edits in the window,
    // and does so on each call because the page changes during the test and its line with it.
    const auto typeInto = [&](const std::string& text) {
        QLineEdit* search = nullptr;
        for (QLineEdit* line : container.controlWindow()->findChildren<QLineEdit*>()) {
            if (platform::win::controlId(line) == IndexSearchCommand)
                search = line;
        }
        ASSERT_NE(search, nullptr);
        search->setText(QString::fromStdString(text));
    };
    typeInto("a b+c");
    EXPECT_TRUE(Run(IndexSearchCommand));
    // The space becomes + and the typed + becomes %2b, so that the two stay apart in the query: a
    // b+c turns into a+b%2bc.
    EXPECT_EQ(requested, std::vector<std::string> { url + "?a+b%2bc 0" });

    // This page's address is itself a command, and the typed text is added to it as the query in
    // the same way.
    EXPECT_EQ(ask(u"ShowDir", {}), "0");
    ASSERT_TRUE(
        tickUntil([&] { return container.getText(u"PageURL") == "Quillon://Command/load"; }));
    typeInto("there.htm");
    EXPECT_TRUE(Run(IndexSearchCommand));
    EXPECT_EQ(requested, std::vector<std::string> { "Quillon://Command/load?there.htm 0" });
}

TEST_F(TitleCommandsTest, TheMembersRunTheirCommandsAndAnswerZero)
{
    const std::string home = serve("/home.htm", "text/html", PageText("Home"));
    ASSERT_EQ(container.put(u"HomePage", Text(home)), S_OK);
    struct Row {
        const char16_t* member;
        std::string request;
    };
    // GoHome asks with flags 0 where the home command above had NavPresentInCache: this page has
    // been served but not yet loaded, so it is not in the cache.
    const std::vector<Row> rows {
        { u"GoHome", home + " 0" },
        { u"ShowStatus", "Quillon://Command/status 0" },
        { u"ShowHistory", "Quillon://Command/history 0" },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.request);
        FocusBeside();
        requested.clear();
        EXPECT_EQ(ask(row.member, {}), "0");
        EXPECT_EQ(requested, std::vector<std::string> { row.request });
        EXPECT_TRUE(ControlHasFocus());
        ASSERT_TRUE(tickUntil([&] { return !control->navigation().pendingPage(); }));
    }
}

} // namespace
} // namespace marvik::testing
