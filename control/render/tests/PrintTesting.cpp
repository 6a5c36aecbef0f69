/*
 * Gives the printing tests a shared page and ways to check how it was printed. DumpPages turns a
 * page list into text by matching each page's items to the lines of the source list's dump.
 * BoundsOf and IsGreen find a coloured area in a rendered image, and ExpectNear compares it with a
 * layout rectangle. The text check and CellWithFill go back to the document store for an element's
 * words and place.
 */
#include "control/render/tests/PrintTesting.h"

#include "control/document/CDocumentStore.h"
#include "control/render/CDisplayList.h"
#include "control/render/CPageList.h"
#include "control/render/CPrintCopy.h"
#include "control/render/CPrintPage.h"
#include "control/render/tests/DisplayListDump.h"

#include <QColor>
#include <QImage>
#include <QString>

#include <gtest/gtest.h>

#include <algorithm>

#include <map>
#include <sstream>
#include <vector>

namespace marvik::testing {

std::string DumpPages(const CPageList& pages, const CDocumentStore& document)
{
    // Without a source page or its display list the dump is an empty string, not a failure.
    const CDisplayList* list
        = pages.GetSourcePage() ? pages.GetSourcePage()->GetDisplayList() : nullptr;
    if (!list)
        return {};
    // The whole list's dump, line by line, looked up by the items' indexes.
    std::vector<std::string> lines;
    std::istringstream all(DumpDisplayList(*list, document));
    for (std::string line; std::getline(all, line);)
        lines.push_back(line);
    // Items are looked up by address, so the pages have to hold the very objects of the source
    // list. A different object, even an equal one, makes index.at throw.
    std::map<const CDisplayItem*, int> index;
    for (int i = 0; i < list->GetCount(); ++i)
        index[list->GetAt(i)] = i;

    std::string out;
    for (int p = 0; p < pages.GetPageCount(); ++p) {
        const CPrintPage* page = pages.GetAt(p);
        if (!page)
            continue;
        // Page numbers in the dump count from 1. A null page prints nothing but still uses up its
        // number, so the pages after it keep theirs.
        out += "page " + std::to_string(p + 1) + " at " + std::to_string(page->originY) + "\n";
        for (const CDisplayItem* item : page->items)
            out += lines.at(static_cast<std::size_t>(index.at(item))) + "\n";
    }
    return out;
}

std::string RealPageHtml(const std::string& pictureUrl)
{
    return "<p>Alpha paragraph of the first page.<p>Bravo paragraph before the table."
           "<table border=2 height=1400><tr><td>Plain cell<td bgcolor=#00C000>Green cell</table>"
           "<p>Charlie paragraph <img src=\""
        + pictureUrl
        + "\" width=60 height=30> after the table."
          "<qvprinter pagebreak><p>Delta paragraph on its own page.";
}

platform::base::Rect BoundsOf(const QImage& image, const std::function<bool(const QColor&)>& test)
{
    // The rectangle starts inside out, so the first match sets all four edges. A single match at
    // 3,5 gives 3,5,4,6.
    platform::base::Rect bounds { image.width(), image.height(), 0, 0 };
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (!test(image.pixelColor(x, y)))
                continue;
            bounds.left = std::min(bounds.left, x);
            bounds.top = std::min(bounds.top, y);
            bounds.right = std::max(bounds.right, x + 1);
            bounds.bottom = std::max(bounds.bottom, y + 1);
        }
    }
    // With no match, left is still the image width and right still 0, which gives the empty
    // rectangle.
    return bounds.left < bounds.right ? bounds : platform::base::Rect {};
}

bool IsGreen(const QColor& c)
{
    // The fill #00C000 is red 0, green 192, blue 0 and passes with room for slight colour shifts.
    // White fails on red and blue.
    return c.green() > 150 && c.red() < 60 && c.blue() < 60;
}

void ExpectNear(
    const platform::base::Rect& found, const platform::base::Rect& expected, const char* what)
{
    SCOPED_TRACE(what);
    EXPECT_NEAR(found.left, expected.left, 1);
    EXPECT_NEAR(found.top, expected.top, 1);
    EXPECT_NEAR(found.right, expected.right, 1);
    EXPECT_NEAR(found.bottom, expected.bottom, 1);
}

void ExpectTextOnlyOnPage(const std::vector<QString>& pageTexts, const CDocumentStore& document,
    const CDisplayItem& item, int page)
{
    // Runs of white space become single spaces and the ends are trimmed, so the page texts must be
    // spaced the same way. An item of spaces alone becomes empty, which every page contains.
    const QString run = QString::fromStdString(
        document.GetElementText(item.element).substr(item.textStart, item.textLength))
                            .simplified();
    for (int other = 0; other < static_cast<int>(pageTexts.size()); ++other)
        EXPECT_EQ(pageTexts[other].contains(run), other == page) << run.toStdString();
}

int CellWithFill(const CDocumentStore& document)
{
    int cells = 0;
    for (int i = 0; i <= document.GetLastIndex(); ++i) {
        // The count goes up only at table cells, because the right side runs only when the left is
        // true. In RealPageHtml "Plain cell" is 1 and "Green cell" is 2.
        if (document.GetAt(i)->IsTableCell() && ++cells == 2)
            return i;
    }
    return -1;
}

} // namespace marvik::testing
