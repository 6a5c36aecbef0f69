#pragma once

#include <string>

namespace marvik {
class CDocumentStore;
}

// Readable dumps of a document store for tests that compare what a parse or a run of builder
// calls left behind with an expected text.
namespace marvik::testing {

// One line per element: index, kind, class, font class (f), break code (b), style bits in hex (s),
// indent level (i), list marker (m), main and side text offsets (t), the text, then the fields of
// its class that tie it to other elements (own, parent, table, first and last indexes, cell
// rectangles, option lists).
std::string DumpElements(const CDocumentStore& store);

// The parse state: what readers may see and the freeze, the open-element, block, list, frame and
// indent stacks, the pending slots, the current colour, the document flags and the named maps.
// Elements are named by kind and index ("TABLE#3").
std::string DumpState(const CDocumentStore& store);

// Both, the elements first.
std::string DumpDocument(const CDocumentStore& store);

} // namespace marvik::testing
