// The print job against a recording printer and scripted dialogs: the page range it prints and in
// which direction, the status window and the owners while it runs, and every way out of it.
#include "control/render/CPrintJob.h"
#include "control/render/CPrintStatusWindow.h"
#include "platform/base/print/PrintToPdf.h"
#include "platform/win/ControlIds.h"
#include "platform/win/IPrintDevice.h"
#include "platform/win/testing/FakeDc.h"
#include "platform/win/testing/ScriptedCommonDialogs.h"
#include "platform/win/testing/ScriptedMessageBox.h"
#include "testsupport/TempDir.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace marvik::testing {
namespace {

namespace win = platform::win;
using platform::base::Rect;

// A printer of 300 dots per inch and 2400 x 3300 pixels that logs every call, each page start with
// the page text the status window shows at that moment. Results can be made to fail.
class RecordingDevice final : public win::IPrintDevice {
public:
    RecordingDevice(std::vector<std::string>& log, CPrintJob*& job)
        : m_log(log)
        , m_job(job)
    {
        m_dc.setDeviceCaps(win::DeviceCap::LogPixelsX, 300);
        m_dc.setDeviceCaps(win::DeviceCap::LogPixelsY, 300);
        m_dc.setPrinting(true);
    }

    int startDoc(std::string_view name, std::string_view output) override
    {
        m_log.push_back("StartDoc " + std::string(name)
            + (output.empty() ? std::string() : " to " + std::string(output)));
        return failStartDoc ? -1 : 1;
    }
    int startPage() override
    {
        const CPrintStatusWindow* status = m_job ? m_job->GetStatusWindow() : nullptr;
        m_log.push_back(
            "StartPage " + (status ? status->GetItemText(CPrintStatusWindow::PageText) : "-"));
        return ++m_pages == failStartPageAt ? -1 : 1;
    }
    int endPage() override
    {
        m_log.push_back("EndPage");
        return m_pages == failEndPageAt ? -1 : 1;
    }
    int endDoc() override
    {
        m_log.push_back("EndDoc");
        return 1;
    }
    int abortDoc() override
    {
        m_log.push_back("AbortDoc");
        return 1;
    }
    win::Dc& dc() override { return m_dc; }
    std::string printerName() const override { return "Test Printer"; }

    bool failStartDoc = false;
    int failStartPageAt = 0;
    int failEndPageAt = 0;

private:
    std::vector<std::string>& m_log;
    CPrintJob*& m_job;
    win::FakeDc m_dc { 2400, 3300 };
    int m_pages = 0;
};

class PrintJobTest : public testsupport::TempDirTest {
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        platform::base::setPrinterQuestion([this] { return systemHasPrinter; });
        owner = new QWidget(&top);
        top.resize(400, 300);
        top.show();
    }
    void TearDown() override
    {
        platform::base::setPrinterQuestion(nullptr);
        TempDirTest::TearDown();
    }

    // A job on the owner whose printers are recording devices, configured by configure.
    std::unique_ptr<CPrintJob> MakeJob()
    {
        auto made = std::make_unique<CPrintJob>(owner, [this](std::string_view printer) {
            made_for.emplace_back(printer);
            auto device = std::make_unique<RecordingDevice>(log, job);
            if (configure)
                configure(*device);
            return device;
        });
        job = made.get();
        return made;
    }

    // Runs the job's pages to the end; the number of pages started.
    static int RunPages(CPrintJob& printing)
    {
        int pages = 0;
        while (printing.NextPage() == 1)
            ++pages;
        return pages;
    }

    bool OwnersEnabled() const { return owner->isEnabled() && top.isEnabled(); }

    std::string Log() const
    {
        std::string out;
        for (const std::string& line : log)
            out += (out.empty() ? "" : "; ") + line;
        return out;
    }

    bool systemHasPrinter = true;
    QWidget top;
    QWidget* owner = nullptr;
    win::ScriptedCommonDialogs dialogs;
    win::ScriptedMessageBox boxes;
    std::vector<std::string> log;
    std::vector<std::string> made_for;
    std::function<void(RecordingDevice&)> configure;
    CPrintJob* job = nullptr;
};

// The pages printed for the range asked for, or for the range a print dialog answers, and the
// range offered to that dialog.
TEST_F(PrintJobTest, PrintsTheRangeAskedForInItsDirection)
{
    struct Case {
        const char* what;
        int maxPage, fromPage, toPage;
        // With a dialog: the range it answers, from and to (0, 0: all pages).
        bool dialog;
        int answerFrom, answerTo;
        bool offeredPageNumbers;
        int direction;
        const char* expected;
    };
    const Case cases[] = {
        { "a to page below the from page is the maximum", 5, 3, 1, false, 0, 0, true, 1,
            "StartDoc Doc; StartPage Page 3; EndPage; StartPage Page 4; EndPage; "
            "StartPage Page 5; EndPage; EndDoc" },
        { "from 0 is the first page", 2, 0, 2, false, 0, 0, false, 1,
            "StartDoc Doc; StartPage Page 1; EndPage; StartPage Page 2; EndPage; EndDoc" },
        { "pages 2 to 4 of 5", 5, 2, 4, false, 0, 0, true, 1,
            "StartDoc Doc; StartPage Page 2; EndPage; StartPage Page 3; EndPage; "
            "StartPage Page 4; EndPage; EndDoc" },
        { "a to page beyond the maximum is the maximum", 3, 2, 9, false, 0, 0, true, 1,
            "StartDoc Doc; StartPage Page 2; EndPage; StartPage Page 3; EndPage; EndDoc" },
        { "a dialog answering 4 to 2 prints downwards", 5, 1, 5, true, 4, 2, false, -1,
            "StartDoc Doc; StartPage Page 4; EndPage; StartPage Page 3; EndPage; "
            "StartPage Page 2; EndPage; EndDoc" },
        { "a dialog's range beyond the limits is held to them", 3, 2, 3, true, 0, 7, true, 1,
            "StartDoc Doc; StartPage Page 1; EndPage; StartPage Page 2; EndPage; "
            "StartPage Page 3; EndPage; EndDoc" },
        { "a dialog answering all pages", 3, 2, 2, true, 0, 0, true, 1,
            "StartDoc Doc; StartPage Page 1; EndPage; StartPage Page 2; EndPage; "
            "StartPage Page 3; EndPage; EndDoc" },
        // The first page of an unknown count is kept, not thrown away.
        { "an unknown page count prints its first page", CPrintJob::UnknownPageCount, 0, 0, false,
            0, 0, false, 1, "StartDoc Doc; StartPage Page 1; EndPage; EndDoc" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        if (c.dialog) {
            const bool all = c.answerFrom == 0 && c.answerTo == 0;
            dialogs.confirmPrint([all, &c](win::PrintDialogData& data) {
                data.flags &= ~win::PD_PAGENUMS;
                if (all)
                    return;
                data.flags |= win::PD_PAGENUMS;
                data.fromPage = c.answerFrom;
                data.toPage = c.answerTo;
            });
        }
        const std::size_t requests = dialogs.printRequests().size();
        auto printing = MakeJob();
        ASSERT_EQ(printing->Start("Doc", c.maxPage, c.fromPage, c.toPage, c.dialog), 1);
        EXPECT_EQ(printing->GetDirection(), c.direction);
        EXPECT_EQ(bool(printing->GetPrintDialogData().flags & win::PD_PAGENUMS),
            c.dialog ? c.answerTo != 0 : c.offeredPageNumbers);
        ASSERT_EQ(dialogs.printRequests().size(), requests + (c.dialog ? 1 : 0));
        if (c.dialog) {
            const win::PrintDialogData& offered = dialogs.printRequests().back();
            EXPECT_EQ(offered.minPage, 1);
            EXPECT_EQ(offered.maxPage, c.maxPage);
            EXPECT_EQ(bool(offered.flags & win::PD_PAGENUMS), c.offeredPageNumbers);
        }
        RunPages(*printing);
        EXPECT_EQ(Log(), c.expected);
        EXPECT_EQ(printing->NextPage(), 0) << "the job is over";
        EXPECT_EQ(printing->GetStatusWindow(), nullptr);
        EXPECT_TRUE(OwnersEnabled());
    }
    EXPECT_TRUE(boxes.boxes().empty());
}

// While pages print the owners are disabled and the status window names the document, the
// printer and the port; afterwards it is gone and the owners work again.
TEST_F(PrintJobTest, TheStatusWindowShowsOnTheOwnerWhileTheJobRuns)
{
    auto printing = MakeJob();
    ASSERT_EQ(printing->Start("Quarterly <b>report</b> & notes", 2, 0, 0, false), 1);
    const QPointer<CPrintStatusWindow> status = printing->GetStatusWindow();
    ASSERT_TRUE(status);
    EXPECT_FALSE(owner->isEnabled());
    EXPECT_FALSE(top.isEnabled());
    EXPECT_TRUE(status->isVisible());
    EXPECT_TRUE(status->isEnabled()) << "its Cancel must work";
    EXPECT_FALSE(status->isModal());
    EXPECT_EQ(status->parentWidget(), owner);
    EXPECT_EQ(status->windowTitle(), "Printing");
    EXPECT_EQ(
        status->GetItemText(CPrintStatusWindow::DocumentName), "Quarterly <b>report</b> & notes");
    EXPECT_EQ(status->GetItemText(CPrintStatusWindow::PrinterName), "Test Printer");
    EXPECT_EQ(status->GetItemText(CPrintStatusWindow::PortText), "on Test Printer");
    EXPECT_EQ(status->GetItemText(CPrintStatusWindow::PageText), "");
    // The fixed texts in order from the top, and the Cancel button below them.
    std::vector<std::pair<int, QString>> texts;
    for (const QLabel* label : status->findChildren<QLabel*>())
        texts.emplace_back(label->y(), label->text());
    std::sort(texts.begin(), texts.end(), [](auto& a, auto& b) { return a.first < b.first; });
    ASSERT_EQ(texts.size(), 6u);
    EXPECT_EQ(texts[0].second, "Printing");
    EXPECT_EQ(texts[1].second, "Quarterly <b>report</b> & notes");
    EXPECT_EQ(texts[2].second, "on the");
    const auto* cancel
        = qobject_cast<QPushButton*>(win::childById(status, CPrintStatusWindow::CancelButton));
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->text(), "Cancel");
    EXPECT_GT(cancel->y(), texts.back().first);
    EXPECT_TRUE(status->rect().contains(cancel->geometry()));
    for (const QLabel* label : status->findChildren<QLabel*>())
        EXPECT_EQ(label->textFormat(), Qt::PlainText);

    ASSERT_EQ(printing->NextPage(), 1);
    EXPECT_EQ(status->GetItemText(CPrintStatusWindow::PageText), "Page 1");
    // The page's rectangle: the whole sheet, in logical units of the printer.
    EXPECT_EQ(printing->GetPageRect(), (Rect { 0, 0, 2400, 3300 }));
    ASSERT_EQ(printing->NextPage(), 1);
    EXPECT_EQ(status->GetItemText(CPrintStatusWindow::PageText), "Page 2");
    EXPECT_FALSE(OwnersEnabled());
    EXPECT_EQ(printing->NextPage(), 0);
    EXPECT_FALSE(status) << "destroyed";
    EXPECT_TRUE(OwnersEnabled());
}

// Half an inch in from each side of the printer's page.
TEST_F(PrintJobTest, ThePrintableRectangleKeepsHalfAnInchFree)
{
    auto printing = MakeJob();
    EXPECT_EQ(printing->GetPrintableRect(), (Rect { 150, 150, 2250, 3150 }));
    EXPECT_EQ(made_for, std::vector<std::string> { "" }) << "the default printer";
    EXPECT_EQ(printing->GetPrinterDC()->deviceCaps(win::DeviceCap::HorzRes), 2400);
}

// Each way out before a page: nothing printed, no status window, the owners enabled.
TEST_F(PrintJobTest, CancelledDialogsAndAFailedStartLeaveNothingBehind)
{
    struct Case {
        const char* what;
        std::function<void()> script;
        bool dialog;
        std::size_t printDialogs;
        const char* expected;
        std::size_t boxes;
    };
    const Case cases[] = {
        { "the print dialog cancelled", [&] { dialogs.cancelPrint(); }, true, 1, "", 0 },
        { "no default printer: the dialog after all, cancelled",
            [&] {
                systemHasPrinter = false;
                dialogs.cancelPrint();
            },
            false, 1, "", 0 },
        { "the save dialog cancelled",
            [&] {
                dialogs.confirmPrint(
                    [](win::PrintDialogData& data) { data.flags |= win::PD_PRINTTOFILE; });
                dialogs.cancelFile();
            },
            true, 1, "", 0 },
        { "StartDoc fails", [&] { configure = [](RecordingDevice& d) { d.failStartDoc = true; }; },
            false, 0, "StartDoc Doc", 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        systemHasPrinter = true;
        configure = nullptr;
        const std::size_t boxesBefore = boxes.boxes().size();
        const std::size_t printRequests = dialogs.printRequests().size();
        c.script();
        auto printing = MakeJob();
        EXPECT_EQ(printing->Start("Doc", 3, 0, 0, c.dialog), 0);
        EXPECT_EQ(dialogs.printRequests().size(), printRequests + c.printDialogs);
        EXPECT_EQ(Log(), c.expected);
        EXPECT_EQ(printing->GetStatusWindow(), nullptr);
        EXPECT_TRUE(OwnersEnabled());
        EXPECT_EQ(printing->NextPage(), 0);
        ASSERT_EQ(boxes.boxes().size(), boxesBefore + c.boxes);
        if (c.boxes) {
            EXPECT_EQ(boxes.boxes().back().text, "The document could not be printed.");
            EXPECT_EQ(boxes.boxes().back().owner, owner);
        }
    }
    EXPECT_TRUE(top.findChildren<CPrintStatusWindow*>().isEmpty());
}

// A page that cannot start or end aborts the document.
TEST_F(PrintJobTest, APrinterFailingAPageAbortsTheDocument)
{
    struct Case {
        const char* what;
        int failStartPageAt, failEndPageAt;
        const char* expected;
    };
    const Case cases[] = {
        { "StartPage of page 2", 2, 0,
            "StartDoc Doc; StartPage Page 1; EndPage; StartPage Page 2; AbortDoc" },
        { "EndPage of page 1", 0, 1, "StartDoc Doc; StartPage Page 1; EndPage; AbortDoc" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        configure = [&](RecordingDevice& d) {
            d.failStartPageAt = c.failStartPageAt;
            d.failEndPageAt = c.failEndPageAt;
        };
        auto printing = MakeJob();
        ASSERT_EQ(printing->Start("Doc", 3, 0, 0, false), 1);
        RunPages(*printing);
        EXPECT_EQ(Log(), c.expected);
        EXPECT_EQ(printing->GetStatusWindow(), nullptr);
        EXPECT_TRUE(OwnersEnabled());
    }
}

// Printing to a file asks for the file, hands it to the document and names it as the port.
TEST_F(PrintJobTest, PrintingToAFileNamesTheFile)
{
    const std::string file = (dir() / "report.pdf").string();
    dialogs.confirmPrint([](win::PrintDialogData& data) { data.flags |= win::PD_PRINTTOFILE; });
    dialogs.confirmFile(file);
    auto printing = MakeJob();
    ASSERT_EQ(printing->Start("Doc", 1, 0, 0, true), 1);
    ASSERT_EQ(dialogs.fileRequests().size(), 1u);
    const win::FileDialogData& asked = dialogs.fileRequests().front();
    EXPECT_TRUE(asked.save);
    EXPECT_EQ(asked.flags, win::OFN_HIDEREADONLY | win::OFN_OVERWRITEPROMPT);
    EXPECT_EQ(asked.title, "Print to File");
    EXPECT_EQ(asked.filter, "PDF files (*.pdf)|*.pdf||");
    EXPECT_EQ(asked.defaultExtension, "pdf");
    EXPECT_EQ(asked.fileName, "output.pdf");
    EXPECT_EQ(dialogs.owners(), (std::vector<QWidget*> { owner, owner }));
    EXPECT_EQ(
        printing->GetStatusWindow()->GetItemText(CPrintStatusWindow::PortText), "to report.pdf");
    EXPECT_EQ(RunPages(*printing), 1);
    EXPECT_EQ(Log(), "StartDoc Doc to " + file + "; StartPage Page 1; EndPage; EndDoc");
}

// The file is asked for once per job: the print dialog's own name needs no save dialog, and a start
// of the same job without the dialog (the control's second round) writes the file chosen before.
TEST_F(PrintJobTest, APrintToFileJobAsksForItsFileOnce)
{
    const std::string named = (dir() / "named.pdf").string();
    const std::string saved = (dir() / "saved.pdf").string();
    struct Case {
        const char* what;
        std::string inPrintDialog; // the name typed in the print dialog
        std::string inSaveDialog; // the file the save dialog answers, when it shows
        std::size_t saveDialogs;
        std::string written;
    };
    const Case cases[] = {
        { "named in the print dialog", named, "", 0, named },
        { "named in the save dialog", "", saved, 1, saved },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        const std::size_t before = dialogs.fileRequests().size();
        dialogs.confirmPrint([&](win::PrintDialogData& data) {
            data.flags |= win::PD_PRINTTOFILE;
            data.outputFile = c.inPrintDialog;
        });
        if (!c.inSaveDialog.empty())
            dialogs.confirmFile(c.inSaveDialog);
        auto printing = MakeJob();
        ASSERT_EQ(printing->Start("Doc", 2, 0, 0, true), 1);
        printing->End(true);
        ASSERT_EQ(printing->Start("Doc", 2, 0, 0, false), 1);
        EXPECT_EQ(RunPages(*printing), 2);
        EXPECT_EQ(dialogs.fileRequests().size() - before, c.saveDialogs);
        EXPECT_EQ(Log(),
            "StartDoc Doc to " + c.written + "; AbortDoc; StartDoc Doc to " + c.written
                + "; StartPage Page 1; EndPage; StartPage Page 2; EndPage; EndDoc");
    }
}

// Cancel in the status window while page 2 prints: the next page is not started, the document is
// aborted and the owners work again.
TEST_F(PrintJobTest, CancelDuringAPageAbortsTheJob)
{
    auto printing = MakeJob();
    ASSERT_EQ(printing->Start("Doc", 4, 0, 0, false), 1);
    ASSERT_EQ(printing->NextPage(), 1);
    ASSERT_EQ(printing->NextPage(), 1);
    // The user's click waits in the queue while the page renders.
    QWidget* cancel = win::childById(printing->GetStatusWindow(), CPrintStatusWindow::CancelButton);
    ASSERT_NE(cancel, nullptr);
    const QPointF at = QRectF(cancel->rect()).center();
    QApplication::postEvent(cancel,
        new QMouseEvent(QEvent::MouseButtonPress, at, cancel->mapToGlobal(at), Qt::LeftButton,
            Qt::LeftButton, Qt::NoModifier));
    QApplication::postEvent(cancel,
        new QMouseEvent(QEvent::MouseButtonRelease, at, cancel->mapToGlobal(at), Qt::LeftButton,
            Qt::NoButton, Qt::NoModifier));
    EXPECT_EQ(printing->NextPage(), 0);
    EXPECT_EQ(
        Log(), "StartDoc Doc; StartPage Page 1; EndPage; StartPage Page 2; EndPage; AbortDoc");
    EXPECT_EQ(printing->GetStatusWindow(), nullptr);
    EXPECT_TRUE(OwnersEnabled());
    EXPECT_EQ(printing->NextPage(), 0);
}

// A job ended by its caller: with abort before any page nothing is written and the owners work
// again; a job dropped while it runs is aborted.
TEST_F(PrintJobTest, EndingAJobEarlyAbortsItAndRestoresTheOwners)
{
    {
        auto printing = MakeJob();
        ASSERT_EQ(printing->Start("First", 3, 0, 0, false), 1);
        printing->End(true);
        EXPECT_EQ(Log(), "StartDoc First; AbortDoc");
        EXPECT_TRUE(OwnersEnabled());
        EXPECT_EQ(printing->NextPage(), 0);
    }
    log.clear();
    {
        auto printing = MakeJob();
        ASSERT_EQ(printing->Start("Second", 3, 0, 0, false), 1);
        ASSERT_EQ(printing->NextPage(), 1);
    }
    EXPECT_EQ(Log(), "StartDoc Second; StartPage Page 1; AbortDoc");
    EXPECT_TRUE(OwnersEnabled());
    EXPECT_TRUE(top.findChildren<CPrintStatusWindow*>().isEmpty());
}

// The printer a confirmed dialog chose is the one later jobs take without a dialog, until a dialog
// chooses another.
TEST_F(PrintJobTest, APrinterChosenInTheDialogServesLaterJobs)
{
    dialogs.confirmPrint([](win::PrintDialogData& data) { data.printerName = "Second Floor"; });
    ASSERT_EQ(MakeJob()->Start("Doc", 1, 0, 0, true), 1);
    auto later = MakeJob();
    ASSERT_EQ(later->Start("Doc", 1, 0, 0, false), 1);
    EXPECT_EQ(later->GetPrintDialogData().printerName, "Second Floor");
    later.reset();
    // Back to the system's default printer.
    dialogs.confirmPrint([](win::PrintDialogData& data) { data.printerName.clear(); });
    ASSERT_EQ(MakeJob()->Start("Doc", 1, 0, 0, true), 1);
    ASSERT_EQ(MakeJob()->Start("Doc", 1, 0, 0, false), 1);
    EXPECT_EQ(made_for, (std::vector<std::string> { "Second Floor", "Second Floor", "", "" }));
}

} // namespace
} // namespace marvik::testing
