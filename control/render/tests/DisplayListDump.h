#pragma once

#include <string>

namespace marvik {
class CDisplayList;
class CDocumentStore;
} // namespace marvik

namespace marvik::testing {

// One line per item of a display list, for tests of layout, selection and pagination: its index,
// element and the element's kind, rectangle (left, top, right, bottom), text start and length,
// and for a text run the run's text:
//   4 e7/0 10,26,58,42 0+6 "Hello "
std::string DumpDisplayList(const CDisplayList& list, const CDocumentStore& document);

} // namespace marvik::testing
