#pragma once

#include <string>

namespace marvik {
class CDocumentStore;
class CPageList;
} // namespace marvik

namespace marvik::testing {

// The printed pages, each as "page <n> at <origin y>" and its items in page order, one line each
// as DumpDisplayList writes them, with the item's index in the print copy's list:
//   page 2 at 990
//   7 e12/0 0,0,88,16 0+11 "Bravo words"
std::string DumpPages(const CPageList& pages, const CDocumentStore& document);

} // namespace marvik::testing
