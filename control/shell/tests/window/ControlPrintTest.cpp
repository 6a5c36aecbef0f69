// Printing the control's page: paginated and rendered into a container's drawing context (an
// image here), and printed whole through the print job into the PDF file that the print switch
// names, read back with poppler's tools.
#include "control/load/jobs/LoadStates.h"
#include "control/load/navigation/CNavigation.h"
#include "control/load/page/CHtmlPage.h"
#include "control/load/page/CPageFrame.h"
#include "control/render/CFontCache.h"
#include "control/render/CHtmlFont.h"
#include "control/render/CPageList.h"
#include "control/render/CPageView.h"
#include "control/render/CPrintPage.h"
#include "control/render/CPrintStatusWindow.h"
#include "control/shell/tests/window/WindowTestFixture.h"
#include "platform/base/print/PrintToPdf.h"
#include "platform/win/ControlIds.h"
#include "platform/win/IPrintDevice.h"
#include "platform/win/PrintDevice.h"
#include "platform/win/QtDc.h"
#include "platform/win/testing/FakeDc.h"
#include "platform/win/testing/ScriptedCommonDialogs.h"
#include "testsupport/PdfTools.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace marvik::testing {
namespace {

namespace pdf = testsupport::pdf;
namespace win = platform::win;
using platform::base::Rect;
using testsupport::ControlContainer;

// Three printed pages, each its own paragraph, split by the printer's page breaks.
constexpr char ThreePages[] = "<HTML><HEAD><TITLE>Three of them</TITLE></HEAD><BODY>"
                              "<P>Alpha page text<QVPRINTER PAGEBREAK>"
                              "<P>Bravo page text<QVPRINTER PAGEBREAK>"
                              "<P>Charlie page text</BODY></HTML>";

// A printer that logs the job's calls and what each page draws, on a context that measures as a
// 300 dpi printer of 2400 x 3300 pixels; the page text of the status window comes with each page.
class RecordingPrinter final : public win::IPrintDevice {
public:
    RecordingPrinter(std::vector<std::string>& log, QWidget* control)
        : m_log(log)
        , m_control(control)
    {
        m_dc.setDeviceCaps(win::DeviceCap::LogPixelsX, 300);
        m_dc.setDeviceCaps(win::DeviceCap::LogPixelsY, 300);
        m_dc.setPrinting(true);
    }

    int startDoc(std::string_view name, std::string_view) override
    {
        m_log.push_back("StartDoc " + std::string(name));
        return 1;
    }
    int startPage() override
    {
        auto* status = m_control ? m_control->window()->findChild<CPrintStatusWindow*>() : nullptr;
        m_log.push_back(
            "StartPage " + (status ? status->GetItemText(CPrintStatusWindow::PageText) : "-"));
        m_dc.clearLog();
        return 1;
    }
    int endPage() override
    {
        // The body text the page drew, which names the page.
        std::string drawn;
        for (const std::string& line : m_dc.log()) {
            if (line.find("page text") != std::string::npos)
                drawn = line.substr(line.find('"'));
        }
        m_log.push_back("EndPage " + drawn);
        return 1;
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
    std::string printerName() const override { return "Recording printer"; }

private:
    std::vector<std::string>& m_log;
    QWidget* m_control;
    win::FakeDc m_dc { 2400, 3300 };
};

// DoPrint's number of pages printed.
LONG PrintedBy(WindowControl& control, LONG prompt, LONG from, LONG to)
{
    LONG printed = -99;
    EXPECT_EQ(control.DoPrint(prompt, from, to, &printed), platform::com::S_OK);
    return printed;
}

class ControlPrintTest : public ShownPageTest {
protected:
    void SetUp() override
    {
        // Before any load thread of the test starts.
        pdfPath = QDir::temp().filePath(
            QStringLiteral("control-print-%1.pdf").arg(QCoreApplication::applicationPid()));
        QFile::remove(pdfPath);
        setenv(platform::base::PrintToPdfVariable, pdfPath.toLocal8Bit().constData(), 1);
        ShownPageTest::SetUp();
    }
    void TearDown() override
    {
        ShownPageTest::TearDown();
        unsetenv(platform::base::PrintToPdfVariable);
        QFile::remove(pdfPath);
    }

    void PutText(const char16_t* name, const std::string& text)
    {
        ASSERT_EQ(
            container.put(name, platform::com::Variant::textCp1252(text)), platform::com::S_OK);
    }

    LONG DoPrint(LONG prompt, LONG from, LONG to) { return PrintedBy(*control, prompt, from, to); }

    // The words of every page of the PDF, a page's words joined by blanks.
    std::vector<std::string> PdfPages() const
    {
        std::vector<std::string> pages;
        const int count = pdf::pageCount(pdfPath);
        for (int page = 1; page <= count; ++page)
            pages.push_back(pdf::text(pdfPath, page).toStdString());
        return pages;
    }

    QString pdfPath;
};

// A context over an image that the container hands over by its handle, at twice the screen's
// resolution, so that device units are half logical ones.
struct ImageContext {
    static QImage WhiteImage()
    {
        QImage white(1600, 2400, QImage::Format_RGB32);
        white.setDotsPerMeterX(7559);
        white.setDotsPerMeterY(7559);
        white.fill(Qt::white);
        return white;
    }
    ImageContext()
    {
        dc = std::make_unique<win::QtDc>(painter);
        handle = static_cast<LONG>(dc->handle());
    }
    QImage image = WhiteImage();
    QPainter painter { &image };
    std::unique_ptr<win::QtDc> dc;
    LONG handle = 0;
};

// A handle that named a context once and names none now.
LONG StaleHandle()
{
    QImage image(10, 10, QImage::Format_RGB32);
    QPainter painter(&image);
    win::QtDc dc(painter);
    return static_cast<LONG>(dc.handle());
}

TEST_F(ControlPrintTest, PaginationAndPageRenderingCheckTheirArguments)
{
    ASSERT_NE(Show("three.htm", ThreePages), nullptr);
    ImageContext target;
    const LONG stale = StaleHandle();
    LONG result = 0;
    LONG total = -1;

    ASSERT_EQ(control->Paginate2(target.handle, 100, 100, 1500, 2300, &total, &result), 0);
    ASSERT_EQ(result, 0);
    ASSERT_EQ(total, 3);

    struct Case {
        const char* what;
        LONG handle, left, top, right, bottom;
        LONG expected;
    };
    const Case cases[] = {
        { "handle 0", 0, 100, 100, 1500, 2300, -1 },
        { "a handle of no context", stale, 100, 100, 1500, 2300, -1 },
        { "left equal to right", target.handle, 700, 100, 700, 2300, -2 },
        { "left beyond right", target.handle, 800, 100, 700, 2300, -2 },
        { "a negative top", target.handle, 100, -1, 1500, 2300, -2 },
        { "a negative left", target.handle, -5, 100, 1500, 2300, -2 },
        { "top equal to bottom", target.handle, 100, 900, 1500, 900, -2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        total = -1;
        ASSERT_EQ(
            control->Paginate2(c.handle, c.left, c.top, c.right, c.bottom, &total, &result), 0);
        EXPECT_EQ(result, c.expected);
        EXPECT_EQ(total, 0) << "the count of a pagination that failed";
        LONG alone = 1;
        ASSERT_EQ(control->Paginate(c.handle, c.left, c.top, c.right, c.bottom, 77, &alone), 0);
        EXPECT_EQ(alone, c.expected) << "Paginate gives what Paginate2 gives";
        EXPECT_EQ(control->GetPrintPageCount(), 0);
    }

    // Paginate keeps the count for the pages it prints but returns it nowhere.
    LONG byValue = 77;
    ASSERT_EQ(control->Paginate(target.handle, 100, 100, 1500, 2300, byValue, &result), 0);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(byValue, 77);
    EXPECT_EQ(control->GetPrintPageCount(), 3);

    const QImage blank = target.image.copy();
    ASSERT_EQ(control->PrintToDC(target.handle, 0, 0, &result), 0);
    EXPECT_EQ(result, -4);
    ASSERT_EQ(control->PrintToDC(0, 1, 0, &result), 0);
    EXPECT_EQ(result, -1);
    ASSERT_EQ(control->PrintToDC(stale, 1, 0, &result), 0);
    EXPECT_EQ(result, -1);
    ASSERT_EQ(control->PrintToDC(target.handle, 4, 0, &result), 0);
    EXPECT_EQ(result, -4) << "beyond the last page";
    EXPECT_EQ(target.image, blank) << "nothing drawn by a call that failed";

    ASSERT_EQ(control->PrintToDC(target.handle, 2, 0, &result), 0);
    EXPECT_EQ(result, 0);
    EXPECT_NE(target.image, blank);

    ASSERT_EQ(control->EndPrint(&result), 0);
    EXPECT_EQ(result, 0);
    ASSERT_EQ(control->PrintToDC(target.handle, 1, 0, &result), 0);
    EXPECT_EQ(result, -3) << "no page left to print after EndPrint";
}

// The header's band is twice its unexpanded text's height in font 12 above the page rectangle,
// the footer's below it; an empty text takes no room. The page list holds the rectangle that
// pagination got, in logical units, which are two device units each here.
TEST_F(ControlPrintTest, HeaderAndFooterTakeTheirBandsOffThePageRectangle)
{
    ASSERT_NE(Show("three.htm", ThreePages), nullptr);
    const std::shared_ptr<IFontCache> cache = control->GetFontCache();
    ASSERT_TRUE(cache);
    CHtmlFont* font = static_cast<CFontCache*>(cache.get())->GetFont(FontNormal);
    ASSERT_TRUE(font && font->font);
    const auto measuring = win::QtDc::forScreen();
    measuring->selectFont(font->font);
    const auto bandOf = [&](const std::string& text) {
        return text.empty() ? 0 : 2 * measuring->textExtent(text).cy;
    };

    struct Case {
        const char* header;
        const char* footer;
    };
    const Case cases[] = {
        { "&w", "" },
        { "", "&u" },
        { "Page &p of &P", "&d &t" },
        { "", "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.header) + " / " + c.footer);
        PutText(u"PrintHeader", c.header);
        PutText(u"PrintFooter", c.footer);
        ImageContext target;
        LONG total = 0;
        LONG result = -9;
        ASSERT_EQ(control->Paginate2(target.handle, 100, 200, 1500, 2200, &total, &result), 0);
        ASSERT_EQ(result, 0);
        const Rect rect = View()->GetPageList().GetPageRect();
        EXPECT_EQ(rect.left, 50);
        EXPECT_EQ(rect.right, 750);
        EXPECT_NEAR(rect.top, 100 + bandOf(c.header), 1);
        EXPECT_NEAR(rect.bottom, 1100 - bandOf(c.footer), 1);
        if (!*c.footer)
            EXPECT_EQ(rect.bottom, 1100) << "an empty footer leaves the bottom where it was";
    }
}

// The control's PrintPageBreakForTables reaches pagination: a table that crosses the page's
// bottom edge is split at 0 percent and starts the next page whole at 100.
TEST_F(ControlPrintTest, TheTablePageBreakPropertyDecidesWhereACrossingTableGoes)
{
    ASSERT_NE(Show("tables.htm",
                  "<TABLE HEIGHT=900><TR><TD>Spacer cell</TD></TR></TABLE>"
                  "<TABLE HEIGHT=500><TR><TD>Crossing cell</TD></TR></TABLE>"),
        nullptr);
    int pageHeight = 0;
    const auto secondPageOrigin = [&](int percent) {
        EXPECT_EQ(container.put(u"PrintPageBreakForTables", platform::com::Variant::i4(percent)),
            platform::com::S_OK);
        ImageContext target;
        LONG total = 0;
        LONG result = -9;
        EXPECT_EQ(control->Paginate2(target.handle, 100, 100, 1500, 2300, &total, &result), 0);
        EXPECT_EQ(result, 0);
        pageHeight = View()->GetPageList().GetPageRect().height();
        const CPrintPage* second = total > 1 ? View()->GetPageList().GetAt(1) : nullptr;
        return second ? second->originY : -1;
    };
    EXPECT_EQ(secondPageOrigin(0), pageHeight) << "split at the page's edge";
    ASSERT_GT(pageHeight, 900);
    ASSERT_LT(pageHeight, 1400);
    const int moved = secondPageOrigin(100);
    EXPECT_GE(moved, 900);
    EXPECT_LT(moved, 910) << "the crossing table starts the second page";
}

TEST_F(ControlPrintTest, DoPrintPrintsTheRangeOfThePageIntoThePdf)
{
    ASSERT_NE(Show("three.htm", ThreePages), nullptr);
    PutText(u"PrintHeader", "Page &p of &P");
    PutText(u"PrintFooter", "&w");
    struct Case {
        LONG from, to;
        std::vector<std::string> pages;
    };
    const Case cases[] = {
        { 0, 0,
            { "Page 1 of 3 Alpha page text Three of them",
                "Page 2 of 3 Bravo page text Three of them",
                "Page 3 of 3 Charlie page text Three of them" } },
        { 2, 3,
            { "Page 2 of 3 Bravo page text Three of them",
                "Page 3 of 3 Charlie page text Three of them" } },
        { 0, 9,
            { "Page 1 of 3 Alpha page text Three of them",
                "Page 2 of 3 Bravo page text Three of them",
                "Page 3 of 3 Charlie page text Three of them" } },
        { 3, 3, { "Page 3 of 3 Charlie page text Three of them" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        QFile::remove(pdfPath);
        EXPECT_EQ(DoPrint(0, c.from, c.to), static_cast<LONG>(c.pages.size()));
        EXPECT_EQ(pdf::pageCount(pdfPath), static_cast<int>(c.pages.size()));
        EXPECT_EQ(PdfPages(), c.pages);
    }
}

// The exam program empties both texts and prints: the pages hold the page's text alone.
TEST_F(ControlPrintTest, EmptyHeaderAndFooterPrintNoLines)
{
    ASSERT_NE(Show("three.htm", ThreePages), nullptr);
    PutText(u"PrintHeader", "");
    PutText(u"PrintFooter", "");
    EXPECT_EQ(DoPrint(0, 0, 0), 3);
    EXPECT_EQ(PdfPages(),
        (std::vector<std::string> { "Alpha page text", "Bravo page text", "Charlie page text" }));
}

TEST_F(ControlPrintTest, AFramesetPrintsItsFocusFramePage)
{
    writeFile("left.htm", "<P>Left frame words");
    writeFile("right.htm", "<P>Right frame words");
    ASSERT_NE(Show("frames.htm",
                  "<FRAMESET COLS=\"50%,50%\"><FRAME SRC=\"left.htm\" NAME=left>"
                  "<FRAME SRC=\"right.htm\" NAME=right></FRAMESET>"),
        nullptr);
    ASSERT_TRUE(ControlContainer::pumpUntil([&] {
        container.tick();
        const auto frames = Current()->GetFramePages();
        return frames.size() == 2 && frames[1]->GetPage()
            && frames[1]->GetPage()->GetState() == StateDone;
    }));
    PutText(u"PrintHeader", "");
    PutText(u"PrintFooter", "");
    const LONG right = Current()->GetFramePages()[1]->GetPage()->GetHandle();
    ASSERT_EQ(control->put_FocusPageObjectHandle(right), platform::com::S_OK);
    ASSERT_EQ(control->navigation().focusOrCurrentPage()->GetHandle(), right);
    EXPECT_EQ(DoPrint(0, 0, 0), 1);
    EXPECT_EQ(PdfPages(), std::vector<std::string> { "Right frame words" });
}

// The focus comes back to the control when it was there, and stays on the container's own
// widget when it was there.
TEST_F(ControlPrintTest, TheFocusStaysWhereItWas)
{
    ASSERT_NE(Show("three.htm", ThreePages), nullptr);
    auto* beside = new QLineEdit(&container.widget());
    beside->show();
    // The container's window is active again once the status window of the job has gone, as the
    // window system makes it; the offscreen container is not shown on a screen, so the test does.
    const auto Reactivate = [&] {
        RunPosted();
        QApplication::setActiveWindow(&container.widget());
    };
    Reactivate();

    Window()->setFocus();
    ASSERT_TRUE(Window()->hasFocus());
    EXPECT_EQ(DoPrint(0, 0, 0), 3);
    Reactivate();
    EXPECT_TRUE(Window()->hasFocus());

    beside->setFocus();
    ASSERT_TRUE(beside->hasFocus());
    EXPECT_EQ(DoPrint(0, 0, 0), 3);
    Reactivate();
    EXPECT_TRUE(beside->hasFocus());
    EXPECT_FALSE(Window()->hasFocus());
}

// With the dialog the pages are dealt out again for the printer and range chosen there: the first
// round's document is dropped before any page, and the second prints the range.
TEST_F(ControlPrintTest, ThePrintDialogsRangeIsPrintedInASecondRound)
{
    ASSERT_NE(Show("three.htm", ThreePages), nullptr);
    PutText(u"PrintHeader", "");
    PutText(u"PrintFooter", "");
    const auto chooseTwoToThree = [](win::PrintDialogData& data) {
        data.flags |= win::PD_PAGENUMS;
        data.fromPage = 2;
        data.toPage = 3;
    };
    {
        win::ScriptedCommonDialogs dialogs;
        dialogs.confirmPrint(chooseTwoToThree);
        EXPECT_EQ(DoPrint(1, 0, 0), 2);
        EXPECT_EQ(dialogs.printRequests().size(), 1u);
        EXPECT_EQ(
            PdfPages(), (std::vector<std::string> { "Bravo page text", "Charlie page text" }));
    }

    std::vector<std::string> log;
    control->printDevice
        = [&](std::string_view) { return std::make_unique<RecordingPrinter>(log, Window()); };
    win::ScriptedCommonDialogs dialogs;
    dialogs.confirmPrint(chooseTwoToThree);
    EXPECT_EQ(control->PrintCommand(), 2);
    EXPECT_EQ(log,
        (std::vector<std::string> { "StartDoc Three of them", "AbortDoc", "StartDoc Three of them",
            "StartPage Page 2", "EndPage \"Bravo page text\"", "StartPage Page 3",
            "EndPage \"Charlie page text\"", "EndDoc" }));

    // A cancelled dialog prints nothing.
    log.clear();
    dialogs.cancelPrint();
    EXPECT_EQ(DoPrint(1, 0, 0), 0);
    EXPECT_EQ(log, std::vector<std::string> {});
}

// The real printer, whose job the user cancels in the status window while page 1 prints: the click
// waits in the queue until the job looks at its window before the next page.
class CancelledPrinter final : public win::IPrintDevice {
public:
    CancelledPrinter(std::string_view printer, QWidget* control)
        : m_real(printer)
        , m_control(control)
    {
    }

    int startDoc(std::string_view name, std::string_view file) override
    {
        return m_real.startDoc(name, file);
    }
    int startPage() override
    {
        const int started = m_real.startPage();
        auto* status = m_control->window()->findChild<CPrintStatusWindow*>();
        QWidget* cancel
            = status ? win::childById(status, CPrintStatusWindow::CancelButton) : nullptr;
        EXPECT_NE(cancel, nullptr);
        if (cancel) {
            const QPointF at = QRectF(cancel->rect()).center();
            const QPointF global = cancel->mapToGlobal(at);
            QApplication::postEvent(cancel,
                new QMouseEvent(QEvent::MouseButtonPress, at, global, Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier));
            QApplication::postEvent(cancel,
                new QMouseEvent(QEvent::MouseButtonRelease, at, global, Qt::LeftButton,
                    Qt::NoButton, Qt::NoModifier));
        }
        return started;
    }
    int endPage() override { return m_real.endPage(); }
    int endDoc() override { return m_real.endDoc(); }
    int abortDoc() override { return m_real.abortDoc(); }
    win::Dc& dc() override { return m_real.dc(); }
    std::string printerName() const override { return m_real.printerName(); }

private:
    win::PrintDevice m_real;
    QWidget* m_control;
};

// Printing to a PDF file the print dialog chose, with the print switch off: the file is asked for
// once (not at all when the print dialog named it), the print dialog's range is printed once, and
// a file that was there is replaced only by a job that ends. The file is read back with poppler.
class PrintToFileTest : public ShownPageTest {
protected:
    void SetUp() override
    {
        platform::base::setPrinterQuestion([] { return true; });
        ShownPageTest::SetUp();
        ASSERT_NE(Show("three.htm", ThreePages), nullptr);
        ASSERT_EQ(container.put(u"PrintHeader", platform::com::Variant::textCp1252("")),
            platform::com::S_OK);
        ASSERT_EQ(container.put(u"PrintFooter", platform::com::Variant::textCp1252("")),
            platform::com::S_OK);
    }
    void TearDown() override
    {
        ShownPageTest::TearDown();
        platform::base::setPrinterQuestion(nullptr);
    }

    // The PDF files in the folder, hidden ones too.
    QStringList PdfFiles() const
    {
        return QDir(QString::fromStdString(dir().string()))
            .entryList({ QStringLiteral("*.pdf") }, QDir::Files | QDir::Hidden);
    }
};

TEST_F(PrintToFileTest, TheFileIsAskedForOnceAndReplacedOnlyByAJobThatEnds)
{
    const std::vector<std::string> all { "Alpha page text", "Bravo page text",
        "Charlie page text" };
    const std::string before = "%PDF-1.4 the user's own file\n";
    struct Case {
        const char* name; // of the file
        bool namedInPrintDialog; // else the save dialog names it
        bool range; // pages 2 to 3 chosen in the print dialog
        bool there; // the file was there before
        bool cancel; // Cancel in the status window while page 1 prints
        LONG printed;
        std::vector<std::string> pages; // none: the file as it was before, or none
    };
    const Case cases[] = {
        { "named.pdf", true, false, false, false, 3, all },
        { "saved.pdf", false, false, false, false, 3, all },
        { "range.pdf", true, true, false, false, 2, { "Bravo page text", "Charlie page text" } },
        { "replaced.pdf", true, false, true, false, 3, all },
        { "kept-named.pdf", true, false, true, true, 1, {} },
        { "kept-saved.pdf", false, false, true, true, 1, {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = (dir() / c.name).string();
        if (c.there)
            writeFile(c.name, before);
        if (c.cancel)
            control->printDevice = [this](std::string_view printer) {
                return std::make_unique<CancelledPrinter>(printer, Window());
            };
        else
            control->printDevice = nullptr;
        win::ScriptedCommonDialogs dialogs;
        dialogs.confirmPrint([&](win::PrintDialogData& data) {
            data.flags |= win::PD_PRINTTOFILE;
            if (c.namedInPrintDialog)
                data.outputFile = file;
            if (c.range) {
                data.flags |= win::PD_PAGENUMS;
                data.fromPage = 2;
                data.toPage = 3;
            }
        });
        if (!c.namedInPrintDialog)
            dialogs.confirmFile(file);

        EXPECT_EQ(PrintedBy(*control, 1, 0, 0), c.printed);
        EXPECT_EQ(dialogs.printRequests().size(), 1u);
        EXPECT_EQ(dialogs.fileRequests().size(), c.namedInPrintDialog ? 0u : 1u);
        const QString path = QString::fromStdString(file);
        if (c.pages.empty()) {
            std::ifstream in(file, std::ios::binary);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), before);
        } else {
            std::vector<std::string> pages;
            for (int page = 1; page <= pdf::pageCount(path); ++page)
                pages.push_back(pdf::text(path, page).toStdString());
            EXPECT_EQ(pages, c.pages);
        }
        EXPECT_EQ(PdfFiles(), QStringList { QString::fromLatin1(c.name) })
            << "one file, nothing beside it";
        QFile::remove(path);
    }
}

} // namespace
} // namespace marvik::testing
