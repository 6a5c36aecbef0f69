// The print job end to end on the real print device writing the PDF that the switch names: a page
// laid out, paginated into the job's printable rectangle and printed page after page as the
// control's print loop does, then read back with poppler's tools.
#include "control/document/CDocumentStore.h"
#include "control/render/CDisplayList.h"
#include "control/render/CFontCache.h"
#include "control/render/CHtmlFont.h"
#include "control/render/CPageView.h"
#include "control/render/CPrintCopy.h"
#include "control/render/CPrintJob.h"
#include "control/render/CPrintPage.h"
#include "control/render/CPrintStatusWindow.h"
#include "control/render/tests/FlowLayoutTesting.h"
#include "control/render/tests/PrintTesting.h"
#include "platform/base/print/PrintToPdf.h"
#include "platform/win/ControlIds.h"
#include "platform/win/Dc.h"
#include "testsupport/PdfTools.h"
#include "testsupport/TempDir.h"

#include <QApplication>
#include <QColor>
#include <QFileInfo>
#include <QImage>
#include <QMouseEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdlib>

namespace marvik::testing {
namespace {

namespace pdf = testsupport::pdf;
using platform::base::Rect;
using platform::win::Dc;

// A table taller than a page with a filled cell, between two paragraphs, and a last page.
constexpr char PageHtml[]
    = "<p>Alpha paragraph of the first page."
      "<table border=2 height=1400><tr><td>Plain cell<td bgcolor=#00C000>Green cell</table>"
      "<p>Closing paragraph after the table.<qvprinter pagebreak><p>Delta paragraph alone.";
constexpr char Header[] = "Printed header";

// Clicks the status window's Cancel button through the event queue, as the user's click waits
// while a page renders.
void PostCancel(CPrintJob& job)
{
    QWidget* cancel
        = platform::win::childById(job.GetStatusWindow(), CPrintStatusWindow::CancelButton);
    ASSERT_NE(cancel, nullptr);
    const QPointF at = QRectF(cancel->rect()).center();
    const QPointF global = cancel->mapToGlobal(at);
    QApplication::postEvent(cancel,
        new QMouseEvent(
            QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    QApplication::postEvent(cancel,
        new QMouseEvent(
            QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
}

class PrintJobPdf : public testsupport::TempDirTest {
protected:
    void SetUp() override
    {
        TempDirTest::SetUp();
        file = (dir() / "job.pdf").string();
        setenv(platform::base::PrintToPdfVariable, file.c_str(), 1);
        window = new QWidget(&top);
        top.show();
        page = LoadInlinePage(owner, PageHtml);
        host.page = page.get();
        host.printHeader = Header;
        host.paint.printBackgroundColors = PaintProperties::BkgTableColorOn;
        view = std::make_unique<CPageView>(host);
        PagePass(host);
    }
    void TearDown() override
    {
        view.reset();
        unsetenv(platform::base::PrintToPdfVariable);
        TempDirTest::TearDown();
    }

    // The control's print loop: the page paginated into the printable rectangle less the
    // header's band, the job started for all pages, and each page it yields printed into its
    // context; Cancel is clicked while page cancelAt prints. The number of pages printed.
    int PrintThroughJob(CPrintJob& job, int cancelAt = 0)
    {
        Dc& measuring = *job.GetPrinterDC();
        view->ComputeDCScale(measuring, false);
        Rect area = job.GetPrintableRect();
        measuring.selectFont(owner.Fonts().GetFont(FontNormal)->font);
        const int band = 2 * measuring.textExtent(Header).cy;
        area.top += measuring.lpToDp(Rect { 0, 0, 1, band }).height();
        EXPECT_EQ(view->BeginPrinting(&measuring, area, &total), PrintOk);
        if (job.Start("Printed page", total, 0, 0, false) != 1)
            return 0;
        int printed = 0;
        while (job.NextPage() == 1) {
            const int number = job.GetCurrentPage() - job.GetDirection();
            if (number == cancelAt)
                PostCancel(job);
            Dc& dc = *job.GetPrinterDC();
            view->ComputeDCScale(dc, false);
            printed += view->PrintPage(&dc, number - 1) == PrintOk ? 1 : 0;
        }
        return printed;
    }

    std::string file;
    QWidget top;
    QWidget* window = nullptr;
    LayoutPageOwner owner;
    PagePtr page;
    FixedLayoutHost host;
    std::unique_ptr<CPageView> view;
    int total = 0;
};

TEST_F(PrintJobPdf, EveryPageLandsInThePrintableRectangle)
{
    CPrintJob job(window);
    // Half an inch at 96 pixels per inch, from each edge of the sheet.
    const Rect printable = job.GetPrintableRect();
    const int dpi = job.GetPrinterDC()->deviceCaps(platform::win::DeviceCap::LogPixelsX);
    ASSERT_EQ(PrintThroughJob(job), total);
    ASSERT_EQ(total, 3) << "the table runs over two pages, the page break makes a third";
    EXPECT_TRUE(window->isEnabled() && top.isEnabled());

    const QString path = QString::fromStdString(file);
    EXPECT_EQ(pdf::pageCount(path), total);
    std::vector<QString> texts;
    for (int p = 1; p <= total; ++p)
        texts.push_back(pdf::text(path, p));
    EXPECT_TRUE(texts[1].startsWith(Header)) << texts[1].toStdString();
    CPageList& pages = view->GetPageList();
    const Rect area = pages.GetPageRect();
    CDocumentStore& document = pages.GetSourcePage()->GetDocument();
    const int cell = CellWithFill(document);
    int cellPages = 0;
    for (int p = 0; p < total; ++p) {
        SCOPED_TRACE("page " + std::to_string(p + 1));
        const CPrintPage& printed = *pages.GetAt(p);
        EXPECT_TRUE(texts[p].startsWith(Header)) << texts[p].toStdString();
        const QImage image = pdf::renderPage(path, p + 1, 96);
        ASSERT_FALSE(image.isNull());
        // The sheet's corner is the page's logical origin: one logical unit is one pixel here.
        Rect green;
        for (const CDisplayItem* item : printed.items) {
            if (item->textLength > 0) {
                ExpectTextOnlyOnPage(texts, document, *item, p);
            } else if (item->element == cell) {
                Rect box = item->rect;
                box.offset(area.left, area.top - printed.originY);
                green = box.intersected(area);
                ++cellPages;
            }
        }
        ExpectNear(BoundsOf(image, IsGreen), green, "the cell's fill");

        // Nothing outside the printable rectangle, within a pixel.
        const int margin = printable.left * 96 / dpi;
        const Rect inside { margin - 1, margin - 1, image.width() - margin + 1,
            image.height() - margin + 1 };
        int stray = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (!inside.contains(x, y) && (c.red() < 250 || c.green() < 250 || c.blue() < 250))
                    ++stray;
            }
        }
        EXPECT_EQ(margin, 48);
        EXPECT_EQ(stray, 0);
    }
    EXPECT_EQ(cellPages, 2);
}

// Cancel while page 2 prints: the job is aborted and no finished PDF is left.
TEST_F(PrintJobPdf, CancelDuringPageTwoLeavesNoFinishedFile)
{
    CPrintJob job(window);
    EXPECT_EQ(PrintThroughJob(job, 2), 2);
    ASSERT_GE(total, 3) << "a page is left to print after the second";
    EXPECT_EQ(job.GetStatusWindow(), nullptr);
    EXPECT_TRUE(window->isEnabled() && top.isEnabled());
    const QString path = QString::fromStdString(file);
    EXPECT_TRUE(!QFileInfo::exists(path) || pdf::pageCount(path) == -1);
}

} // namespace
} // namespace marvik::testing
