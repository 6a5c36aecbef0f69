#pragma once

#include <string>

namespace marvik {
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

} // namespace marvik::testing
