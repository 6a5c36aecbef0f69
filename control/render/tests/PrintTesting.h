#pragma once

#include "platform/base/Rect.h"

#include <functional>
#include <string>
#include <vector>

class QColor;
class QImage;
class QString;

namespace marvik {
class CDisplayItem;
class CDocumentStore;
class CPageList;
} // namespace marvik

namespace marvik::testing {

// Helpers of the printing tests.
//
// The printed pages, each as "page <n> at <origin y>" and its items in page order, one line each
// as DumpDisplayList writes them, with the item's index in the print copy's list:
//   page 2 at 990
//   7 e12/0 0,0,88,16 0+11 "Bravo words"
std::string DumpPages(const CPageList& pages, const CDocumentStore& document);

// A page for printing tests: paragraphs, a table taller than a page of 1000 with a filled cell
// (#00C000), a 60 x 30 picture from the URL in a line of text, a page break and a last paragraph.
std::string RealPageHtml(const std::string& pictureUrl);

// The smallest rectangle (in pixels, right and bottom left out) of the pixels that pass the test;
// empty when none does.
platform::base::Rect BoundsOf(const QImage& image, const std::function<bool(const QColor&)>& test);
bool IsGreen(const QColor& c);

// Each edge within a pixel.
void ExpectNear(
    const platform::base::Rect& found, const platform::base::Rect& expected, const char* what);

// The words of a text item on the page (0-based) whose text pdftotext gave, and on no other.
void ExpectTextOnlyOnPage(const std::vector<QString>& pageTexts, const CDocumentStore& document,
    const CDisplayItem& item, int page);

// The element index of the page's second table cell, the filled one of RealPageHtml; -1 when
// there is none.
int CellWithFill(const CDocumentStore& document);

} // namespace marvik::testing
