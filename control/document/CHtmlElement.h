#pragma once

#include "control/document/ElementCodes.h"
#include "control/document/StyleWord.h"

#include <string>

class QWidget;

namespace marvik {

// What every element is created with, in the order the builder knows them.
struct ElementArgs {
    int fontClass = FontNormal;
    int kind = KindText;
    StyleWord style = 0;
    int mainOffset = 0; // where the element's text begins in the main text store
    int sideOffset = 0; // the same in the side text store
    int indentLevel = 0;
    int breakCode = BreakNone;
};

// One node of a document's flat element array. Nesting is expressed by kinds that open and close
// ranges and by indexes back to owners; the text lives in the document store, the element records
// only where its run begins (it ends where the next element's begins).
class CHtmlElement {
public:
    // Inline: a page makes one element per tag and run of text, and copies as many.
    explicit CHtmlElement(const ElementArgs& args)
        : fontClass(args.fontClass)
        , kind(args.kind)
        , style(args.style)
        , indentLevel(args.indentLevel)
        , mainOffset(args.mainOffset)
        , sideOffset(args.sideOffset)
        , breakCode(args.breakCode)
    {
    }
    // Block-stack entries and breaks are copies of a style context: look, place and colour, but
    // never the original's list marker or break.
    CHtmlElement(const CHtmlElement& other)
        : fontClass(other.fontClass)
        , kind(other.kind)
        , style(other.style)
        , indentLevel(other.indentLevel)
        , mainOffset(other.mainOffset)
        , sideOffset(other.sideOffset)
        , colour(other.colour)
        , breakCode(BreakNone)
    {
    }
    CHtmlElement& operator=(const CHtmlElement&) = delete;
    virtual ~CHtmlElement();

    virtual std::string GetText() const;
    virtual bool IsFloat() const { return false; }
    virtual bool IsFloatLeft() const { return false; }
    virtual bool IsFloatRight() const { return false; }
    virtual bool GetFloatPlaced() const { return false; }
    virtual bool IsFormField() const { return false; }
    bool IsMedia() const { return IsVideo() || IsSound(); }
    virtual bool IsVideo() const { return false; }
    virtual bool IsSound() const { return false; }
    virtual bool IsImage() const { return false; }
    virtual bool IsImageInput() const { return false; }
    virtual bool IsContainer() const { return false; }
    virtual bool IsTable() const { return false; }
    virtual bool IsTableRow() const { return false; }
    virtual bool IsTableCell() const { return false; }
    virtual bool IsCaption() const { return false; }
    virtual bool IsCentred() const;
    virtual void OnPaletteChanged(QWidget* changedBy);
    virtual void OnQueryNewPalette();
    virtual void OnVisibilityChange(bool hidden);

    // Takes the inheritable bits of a style word; bits 16-31 of this element's word stay.
    void CopyStyle(StyleWord source);
    bool HasStyle(StyleWord bits) const { return (style & bits) != 0; }
    // The store that holds this element's text run.
    bool UsesSideText() const { return HasStyle(StyleHiddenText); }

    int fontClass;
    int kind;
    StyleWord style;
    int indentLevel;
    // 1 for an item of an ordered list, -1 for one of an unordered list; an ordered list keeps its
    // item counter here.
    int listMarker = 0;
    int mainOffset;
    int sideOffset;
    int colour = -1; // -1: the page's text colour, or the link colour inside a link
    int breakCode;
};

// Whether the element pool runs an element's destructor when it lets go of it. A class whose
// members all go without destruction says so below its definition, so a document's many plain
// elements cost nothing to drop; a class derived from one needs its own line.
template <class T> inline constexpr bool NeedsDestruction = true;
template <> inline constexpr bool NeedsDestruction<CHtmlElement> = false;

} // namespace marvik
