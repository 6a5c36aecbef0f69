#pragma once

#include <functional>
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
// rectangles, option lists) or that its tag's attributes set (list numbering; FONT size and face,
// and every other attribute field where it differs from its class's default: links, areas,
// objects, fields, forms, frames and table parts).
std::string DumpElements(const CDocumentStore& store);

// The parse state: what readers may see and the freeze, the open-element, block, list, frame and
// indent stacks, the pending slots, the current colour, the document flags, the named maps, the
// five document colours and the base target.
// Elements are named by kind and index ("TABLE#3").
std::string DumpState(const CDocumentStore& store);

// Only the lines of DumpState that differ from a fresh store's: what is left open, pending or set.
std::string DumpStateChanges(const CDocumentStore& store);

// Describes a derived font class (above FontAddress) of the page's font cache for a dump: its
// base class, face, weight, italic, underline, strike-out and size.
using FontDescriber = std::function<std::string(int fontClass)>;

// One line per derived font class that an element or a block-stack entry uses, in increasing
// order: "f14 = " and its description. Empty when none is used.
std::string DumpFonts(const CDocumentStore& store, const FontDescriber& describe);

// Both, the elements first.
std::string DumpDocument(const CDocumentStore& store);
// The elements, the state that differs from a fresh store's, and the derived fonts.
std::string DumpDocument(const CDocumentStore& store, const FontDescriber& describe);

} // namespace marvik::testing
