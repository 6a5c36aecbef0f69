#pragma once

#include "control/document/StyleWord.h"
#include "control/render/CFloatList.h"
#include "platform/base/Rect.h"
#include "platform/win/DcTypes.h"
#include "platform/win/Font.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace platform::win {
class Dc;
}

namespace marvik {

class CDisplayItem;
class CDisplayList;
class CDocumentStore;
class CFontCache;
class CFormField;
class CHtmlFont;
class CTableLayout;
class ILayoutHost;
class ILayoutPage;

// One layout pass: turns a range of a page's elements into display items, line by line. The page
// pass (Begin) lays the whole page out into a new display list that replaces the page's; the
// other passes (BeginRange) lay a range out into a list of the caller's: a cell's final layout, a
// measuring pass for cell widths, and the print pass, which measures like a page pass but leaves
// the page's flags alone and answers with its list's bounding rectangle.
//
// Text is measured through the device context: words wrap at blanks, preformatted text keeps its
// lines and tabs, list items get their markers, rules their boxes, and each finished line its
// common baseline and alignment. The unit of the engine is the text height of FontNormal.
//
// Threads: a pass runs on the window thread, from Begin or BeginRange to the end of Layout, while
// a worker may still parse into the page's document. It reads elements and their text only under
// the store's lock and never past the last index it saw when it began; a page pass stops before
// that element, which the parse may still be growing. The page and its fonts are held for the
// whole pass.
class CFlowLayout {
public:
    enum PassKind {
        PassPage = 0, // the page, or a copy of it for printing
        PassCell = 1, // the final layout of a table cell or caption
        PassMeasure = 2, // the widths of a cell's content
    };

    CFlowLayout();
    CFlowLayout(const CFlowLayout&) = delete;
    CFlowLayout& operator=(const CFlowLayout&) = delete;
    // Gives back what a pass that never ran took.
    ~CFlowLayout();

    // Starts a page pass over the host's page at the view's width, less its margins, from element
    // 0 up to (not including) the document's last index. Nothing is laid out when the host has no
    // page or the page no fonts.
    void Begin(ILayoutHost& host, platform::win::Dc& dc);
    // Starts a pass of the kind over elements first through last (the last capped at the
    // document's last index) into list, emptied first: lines from margin to width - margin,
    // starting margin down. A range that ends before it starts lays out nothing; one that ends
    // where it starts gives the list only its first, zero-size item.
    void BeginRange(ILayoutHost& host, platform::win::Dc& dc, CDisplayList& list, int first,
        int last, int width, int margin, bool noWrap, int passKind);
    // Runs the pass and gives back the page and fonts. A page pass answers with the rectangle
    // that changed against the page's previous list, the other passes with their list's bounding
    // rectangle; empty when nothing was laid out.
    platform::base::Rect Layout();
    // The largest right edge of any line, plus the margin; set by Layout.
    int GetContentWidth() const { return m_contentWidth; }
    // The document's last index when the pass began (-1 for an empty document, or when nothing
    // was laid out): a page pass reads the elements before it only.
    int GetLastIndex() const { return m_lastIndex; }
    // The cell whose content a cell pass lays out, given by the table layout after BeginRange: a
    // picture's HEIGHT in percent is of the cell's inner height.
    void SetEnclosingCell(int cellIndex) { m_cell = cellIndex; }

    // Closes the current line: pictures and fields by their alignment, the common baseline,
    // subscripts and superscripts, the alignment of the line's first item, the line's floats beside
    // the lines, and the next line's top, edges and indent.
    void FinishLine();
    // Appends the current item for the current element, from the item start to the cursor and
    // height high above a baseline at 0 (FinishLine places it); the next item starts at the cursor.
    void AddItem(int height);
    // AddItem, and the line's text height and descent take the item's.
    void AddTextItem(int height);
    // Whether a box of the width goes past the right edge; never at the start of a line. The first
    // time a no-wrap element asks, the last item before it is kept as the place to go back to.
    bool Overflows(int width);
    bool CanWrap() const;
    // Moves a no-wrap run that does not fit to a line of its own: when the place to go back to
    // lies on this line, the items after it go, the line ends there and the pass goes on after
    // that item's element. False when there is no such place.
    bool BacktrackLine();
    // The edges of a box of the height at the current line, beside the floats.
    int GetLeftEdge(int height) const;
    int GetRightEdge(int height) const;

    // Divides the rectangle among the frames of the FRAMESET that is the current element, by its
    // ROWS and COLS, row by row: an item for each FRAME, nested FRAMESETs laid out in their cells.
    // The current element becomes the frameset's last. See CFlowLayoutFrameSet.cpp.
    void LayoutFrameSet(int x, int y, int width, int height);

    // What a page pass repaints: the union of both rectangles of every item pair, from index 1,
    // that differs in rectangle, element or text run, and of every item that only one list has.
    static platform::base::Rect GetChangedRect(
        const CDisplayList& previous, const CDisplayList& current);

private:
    friend class CTableLayout;

    // An element as the pass reads it under the store's lock.
    struct ElementView {
        int fontClass = 0;
        int kind = 0;
        StyleWord style = 0;
        int indentLevel = 0;
        int listMarker = 0;
        int breakCode = 0;
        bool centred = false;
        std::string text;
        int textEnd = 0;
        int ruleSize = 0;
        int ruleWidth = 0;
        int rulePercent = 0;
    };
    // What FinishLine needs of each item of the open line.
    struct LineItem {
        const CHtmlFont* font = nullptr;
        StyleWord style = 0;
        bool text = false;
        bool centred = false;
        int alignment = 0;
        bool picture = false; // a picture or an image input, placed by its image alignment code
        int imageAlignment = 0;
        bool field = false; // any other form field
        bool floating = false; // placed beside the lines when the line is finished
        bool table = false; // its cells placed when the line is finished
    };
    // A picture's attributes and source, as the pass reads them under the store's lock.
    struct ImageView;

    bool Take(ILayoutHost& host, platform::win::Dc& dc);
    void Finish(bool laidOut);
    bool ReadElement(int index, ElementView& element) const;
    int ReadIndent(int index) const;
    int LastItemFontClass() const;
    void LayoutElement(const ElementView& element);
    void BreakBefore(const ElementView& element);
    void LayoutText(const ElementView& element);
    void PlaceMarker(const ElementView& element, std::size_t& pos);
    void LayoutLines(const ElementView& element, std::size_t pos);
    // False when the line went back to before this element.
    bool LayoutWords(const ElementView& element, std::size_t pos);
    bool BlankIsBreak(const ElementView& element, std::size_t pos) const;
    void PlaceRule(const ElementView& element);
    void SelectFont(int fontClass);
    void StartItem();
    // Adds the open item when it holds text; else drops it.
    void CloseItem(int height);

    // A FRAMESET met in the flow: the whole view for its frames when nothing precedes it.
    void PlaceFrameSet();
    void LayoutFrameSetAt(int x, int y, int width, int height, int depth, int limit);

    // Tables (CFlowLayoutTables.cpp). A TABLE with content is laid out by the table layout,
    // which adds its item; one nested too deep adds nothing and its content flows as text.
    void PlaceTable();
    // The cells of the line's tables, after each table's item, once the line is placed.
    void PlaceLineTables();

    // Pictures, sounds, page background pictures and form fields (CFlowLayoutObjects.cpp).
    // An IMG, inline or floating; the page background picture is only registered.
    void PlaceObject();
    // A background sound: registered, and a zero-height item where it stands.
    void StartRun();
    void PlaceFormField();
    bool ReadImage(ImageView& image) const;
    platform::win::Size ImageSize(
        const ImageView& image, platform::win::Size natural, bool placeholder) const;
    int EnclosingCellHeight() const;
    void PlaceFloat(bool left, int width, int height);
    // An inline box of the size at the cursor, on this line or the next; false when the line went
    // back to before this element instead.
    bool PlaceBox(platform::win::Size size);
    void PlaceIsIndex(CFormField& field);
    platform::win::Size FieldSize(CFormField& field);
    void CreateFieldWindow(CFormField& field, int controlId);
    // The floats of the line just finished, beside the lines from its top or below its baseline.
    void PlaceLineFloats(int base);

    int m_passKind = PassPage;
    bool m_pagePass = false; // started by Begin: the page's list and flags
    int m_left = 0;
    int m_right = 0;
    int m_itemStartX = 0;
    int m_cursor = 0;
    int m_y = 0;
    int m_firstItem = 1;
    int m_current = 0;
    int m_first = 0;
    int m_end = 0;
    int m_lastIndex = -1; // the document's, when the pass began
    int m_rangeTextEnd = -1;
    int m_unit = 0;
    int m_available = 0;
    int m_margin = 0;
    int m_lineHeight = 0;
    int m_lineDescent = 0;
    int m_contentWidth = 0;
    bool m_afterBlank = true;
    bool m_wrap = true;
    bool m_marker = false;
    bool m_word = false;
    bool m_placeholderSeen = false;
    bool m_loadEndedAtStart = false; // the page's load had ended when the pass began
    int m_breakItem = -1;
    int m_cell = -1; // the enclosing cell of a cell pass
    int m_tableDepth = 0; // how many tables this pass lies inside
    // A picture of the pass, or of a pass nested in it, took its height from its cell.
    bool m_heightFromCell = false;
    // The tables of the open line, laid out and waiting for their cells to be placed.
    std::vector<std::unique_ptr<CTableLayout>> m_tables;
    platform::win::FontPtr m_controlFont; // for field windows, made when first needed

    // The current element's, for the items it adds and the line it ends.
    StyleWord m_style = 0;
    bool m_textElement = false;
    bool m_centred = false;
    int m_indent = 0;

    ILayoutHost* m_host = nullptr; // from Take to Finish
    ILayoutPage* m_page = nullptr; // with a use, from Take to Finish
    CDocumentStore* m_document = nullptr;
    CFontCache* m_fonts = nullptr; // with a use, from Take to Finish
    platform::win::Dc* m_dc = nullptr;
    platform::win::FontPtr m_previousFont;
    const CHtmlFont* m_font = nullptr; // selected in the context; null: not known
    std::unique_ptr<CDisplayItem> m_item;
    std::unique_ptr<CDisplayList> m_previous;
    CDisplayList* m_list = nullptr;
    std::vector<LineItem> m_lineItems; // from the line's first item on
    CFloatList m_leftFloats;
    CFloatList m_rightFloats;
    platform::base::Rect m_result;
};

} // namespace marvik
