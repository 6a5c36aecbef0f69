// The printing page through a real PDF: its picture loaded from a file beside the test, the page
// paginated and every page rendered into the print device's context mapped one logical unit to
// one screen pixel, then read back with poppler's tools: page count, the header and the words of
// each page, and at 96 dots per inch the cell's fill and the picture where the pagination put them.
#include "control/document/CDocumentStore.h"
#include "control/load/page/CEmbeddedObject.h"
#include "control/load/page/CObjectManager.h"
#include "control/parser/HtmlTables.h"
#include "control/render/CDisplayList.h"
#include "control/render/CPageView.h"
#include "control/render/CPrintCopy.h"
#include "control/render/CPrintPage.h"
#include "control/render/tests/BmpWriter.h"
#include "control/render/tests/FlowLayoutTesting.h"
#include "control/render/tests/PrintTesting.h"
#include "platform/base/FileUrl.h"
#include "platform/base/print/PrintToPdf.h"
#include "platform/win/PrintDevice.h"
#include "testsupport/PdfTools.h"
#include "testsupport/TempDir.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <thread>

namespace marvik::testing {
namespace {

namespace pdf = testsupport::pdf;
using platform::base::Rect;
using platform::win::Dc;

// The control with the real fonts and an object manager that loads the page's pictures on
// workers, polled by hand as the control's timer polls them.
class PrintingOwner : public LayoutPageOwner {
public:
    CObjectManager* GetObjectManager() override { return &objects; }

    // Last, so that it goes first.
    CObjectManager objects { this };
};

bool IsRed(const QColor& c)
{
    return c.red() > 200 && c.green() < 60 && c.blue() < 60;
}
bool IsBlue(const QColor& c)
{
    return c.blue() > 200 && c.red() < 60 && c.green() < 60;
}

class PdfPrinting : public testsupport::TempDirTest {
protected:
    void TearDown() override
    {
        unsetenv(platform::base::PrintToPdfVariable);
        owner.objects.CancelAll();
        owner.objects.RemoveAll();
        TempDirTest::TearDown();
    }

    // Polls the object manager until the condition holds, for 20 s at most.
    template <typename Condition> bool PollUntil(Condition condition)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        do {
            owner.objects.PollJobs();
            if (condition())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        } while (std::chrono::steady_clock::now() < end);
        return false;
    }

    // Where the logical origin of a page lands at 96 dots per inch: a job of one page with a
    // black square drawn at (0, 0) in the mapping of the printing tests.
    Rect Origin(CPageView& view)
    {
        const std::string file = (dir() / "origin.pdf").string();
        setenv(platform::base::PrintToPdfVariable, file.c_str(), 1);
        platform::win::PrintDevice device;
        EXPECT_GT(device.startDoc("Origin"), 0);
        EXPECT_GT(device.startPage(), 0);
        Dc& dc = device.dc();
        view.ComputeDCScale(dc, false);
        dc.fillRect({ 0, 0, 10, 10 }, platform::win::Brush::solid(0));
        EXPECT_GT(device.endDoc(), 0);
        const QImage image = pdf::renderPage(QString::fromStdString(file), 1, 96);
        return BoundsOf(
            image, [](const QColor& c) { return c.red() + c.green() + c.blue() < 100; });
    }

    PrintingOwner owner;
};

TEST_F(PdfPrinting, EveryPageLandsWherePaginationPutIt)
{
    registerHtmlTables();
    // A 24-bit picture of 60 x 30: its left half red, its right half blue.
    test::BmpFile bmp;
    bmp.width = 60;
    bmp.height = 30;
    bmp.bits = 24;
    std::vector<std::uint32_t> row(60, 0xFF0000);
    std::fill(row.begin() + 30, row.end(), 0x0000FF);
    bmp.pixels = test::PackRows(24, std::vector<std::vector<std::uint32_t>>(30, row));
    const std::vector<std::uint8_t> bytes = test::WriteBmp(bmp);
    const std::string picture
        = writeFile("pic.bmp", std::string(bytes.begin(), bytes.end())).string();
    const std::string url = platform::base::fileUrlFromPath(picture);

    PagePtr page = LoadInlinePage(owner, RealPageHtml(url));
    FixedLayoutHost host;
    host.page = page.get();
    host.printHeader = "Printed header";
    host.paint.printBackgroundColors = PaintProperties::BkgTableColorOn;
    CPageView view(host);
    // The screen's pass registers the picture, which starts its load.
    PagePass(host);
    CEmbeddedObject* object = owner.objects.FindObject(url);
    ASSERT_NE(object, nullptr);
    ASSERT_TRUE(PollUntil([&] { return object->IsLoadOver() && !object->GetJob(); }));
    const Rect origin = Origin(view);
    ASSERT_FALSE(origin.isEmpty());

    const std::string file = (dir() / "page.pdf").string();
    setenv(platform::base::PrintToPdfVariable, file.c_str(), 1);
    platform::win::PrintDevice device;
    ASSERT_GT(device.startDoc("Printed page"), 0);
    Dc& measuring = device.dc();
    view.ComputeDCScale(measuring, false);
    const Rect area { 40, 40, 740, 1040 };
    int total = 0;
    ASSERT_EQ(view.BeginPrinting(&measuring, measuring.lpToDp(area), &total), PrintOk);
    CPageList& pages = view.GetPageList();
    ASSERT_EQ(pages.GetPageRect(), area);
    CPrintCopy& source = *pages.GetSourcePage();
    for (int i = 0; i < total; ++i) {
        ASSERT_GT(device.startPage(), 0);
        Dc& dc = device.dc();
        view.ComputeDCScale(dc, false);
        ASSERT_EQ(view.RenderPage(&dc, i, source), PrintOk);
        ASSERT_GT(device.endPage(), 0);
    }
    ASSERT_GT(device.endDoc(), 0);

    // Three pages, as the page's dump in the FakeDc tests has them: the table runs over the first
    // two, the line with the picture goes to the second, the page break ends it.
    const QString path = QString::fromStdString(file);
    ASSERT_EQ(total, 3) << DumpPages(pages, page->GetDocument());
    EXPECT_EQ(pdf::pageCount(path), total);
    std::vector<QString> texts;
    for (int p = 1; p <= total; ++p)
        texts.push_back(pdf::text(path, p));
    CDocumentStore& document = page->GetDocument();
    int pictures = 0;
    int cells = 0;
    for (int p = 0; p < total; ++p) {
        SCOPED_TRACE("page " + std::to_string(p + 1));
        const CPrintPage& printed = *pages.GetAt(p);
        EXPECT_TRUE(texts[p].startsWith("Printed header")) << texts[p].toStdString();
        const QImage image = pdf::renderPage(path, p + 1, 96);
        ASSERT_FALSE(image.isNull());
        // Where an item of this page lands on the image, cut to the page rectangle.
        const auto place = [&](const CDisplayItem& item) {
            Rect box = item.rect;
            box.offset(area.left + origin.left, area.top - printed.originY + origin.top);
            Rect clip = area;
            clip.offset(origin.left, origin.top);
            return box.intersected(clip);
        };
        Rect red;
        Rect blue;
        Rect green;
        for (const CDisplayItem* item : printed.items) {
            const CHtmlElement* element = document.GetAt(item->element);
            if (item->textLength > 0) {
                ExpectTextOnlyOnPage(texts, document, *item, p);
            } else if (element->IsImage()) {
                const Rect box = place(*item);
                red = { box.left, box.top, box.left + 30, box.bottom };
                blue = { box.left + 30, box.top, box.right, box.bottom };
                ++pictures;
            } else if (element->IsTableCell() && item->element == CellWithFill(document)) {
                green = place(*item);
                ++cells;
            }
        }
        ExpectNear(BoundsOf(image, IsGreen), green, "the cell's fill");
        ExpectNear(BoundsOf(image, IsRed), red, "the picture's left half");
        ExpectNear(BoundsOf(image, IsBlue), blue, "the picture's right half");

        // White outside the page rectangle, but for the header's band above it, which holds ink.
        Rect inside = area;
        inside.offset(origin.left, origin.top);
        const Rect band { inside.left - 1, inside.top - 40, inside.right, inside.top };
        int ink = 0;
        int stray = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                const bool white = c.red() >= 250 && c.green() >= 250 && c.blue() >= 250;
                if (band.contains(x, y))
                    ink += white ? 0 : 1;
                else if (!Rect {
                             inside.left - 1, inside.top - 1, inside.right + 1, inside.bottom + 1 }
                              .contains(x, y))
                    stray += white ? 0 : 1;
            }
        }
        EXPECT_GT(ink, 0) << "the header";
        EXPECT_EQ(stray, 0);
    }
    EXPECT_EQ(pictures, 1);
    EXPECT_EQ(cells, 2);
}

} // namespace
} // namespace marvik::testing
