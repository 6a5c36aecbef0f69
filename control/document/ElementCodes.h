#pragma once

#include <cstdint>

namespace marvik {

// The kind of an element: it says which element class serves it and what range it opens or closes.
// No other values are assigned.
enum ElementKind : std::int32_t {
    KindText = 0, // text run, heading, paragraph, list item, line or paragraph break
    KindPageBreak = 1,
    KindUnorderedList = 2,
    KindOrderedList = 3,
    KindDefinitionList = 4,
    KindDefinitionTerm = 5,
    KindDefinitionData = 6,
    KindCentredBlock = 7,
    KindAlignedBlock = 8,
    KindFont = 9,
    KindClearBreak = 11,
    KindRule = 12,
    KindTable = 14,
    KindCaption = 15,
    KindHeaderCell = 16,
    KindTableRow = 17,
    KindTableCell = 18, // TD, and the implicit cell for content standing directly in a table
    KindFrame = 19,
    KindFrameSet = 20,
    KindAnchor = 21,
    KindBase = 22,
    KindImage = 23,
    KindMap = 24,
    KindSound = 25,
    KindMeta = 26,
    KindIsIndex = 27,
    KindBackgroundImage = 28, // BODY BACKGROUND: no display item; layout registers its URL
    KindForm = 34,
    KindInput = 37,
    KindSelect = 38,
    KindOptionLabel = 39,
    KindTextArea = 40,
    KindRoot = 42,
};

// What comes before an element when it is laid out.
enum BreakCode : std::int32_t {
    BreakNone = 0,
    BreakLine = 1,
    BreakParagraph = 2,
};

// The control's fourteen document fonts; classes above FontAddress are derived fonts of the
// page's font cache.
enum FontClass : std::int32_t {
    FontHeading1 = 0,
    FontHeading2,
    FontHeading3,
    FontHeading4,
    FontHeading5,
    FontHeading6,
    FontMenu,
    FontDir, // keeps its blanks like preformatted text
    FontBlockQuote,
    FontExample,
    FontPreformatted,
    FontListing,
    FontNormal, // body text; the root entry and every table cell start with it
    FontAddress,
};

} // namespace marvik
