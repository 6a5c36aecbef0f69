#pragma once

#include "control/document/CHtmlElement.h"
#include "control/document/IDocumentBuilder.h"

#include <memory>

namespace marvik {

class CAnchorElement;
class CCaptionElement;
class CContainerElement;
class CDocumentStore;
class CFontElement;
class CFormElement;
class CFrameElement;
class CFrameSetElement;
class CImageElement;
class CInputElement;
class CIsIndexElement;
class CListElement;
class CMapElement;
class CMetaElement;
class COrderedListElement;
class CRuleElement;
class CSelectElement;
class CSoundElement;
class CTableCellElement;
class CTableElement;
class CTableGrid;
class CTableRowElement;
class CTextAreaElement;
class CTextElement;

// Creates the elements of one document store and ties them together while a page is parsed: the
// grammar actions never make an element themselves, they call these operations. It binds itself
// to the store as its builder for as long as it lives, so the store's appends and its
// FlushPending call back into it.
//
// Runs on the parsing thread. The window thread may read the store meanwhile and sees every
// element from its append on (up to GetLastIndex()), so an element's fields are set before it is
// appended or else under the store's lock. An element that is still being built when appended
// (IMG, SELECT, TEXTAREA, TABLE, FRAMESET) is appended and frozen under one hold of the lock, so
// no reader sees it, nor anything after it, before its Take or End operation.
//
// Each Open operation returns the pending element of its kind, making and appending it when there
// is none; each Take operation returns it (null when none was pending) and clears the slot.
class CDocumentBuilder final : public IDocumentBuilder {
public:
    explicit CDocumentBuilder(CDocumentStore& store);
    ~CDocumentBuilder();
    CDocumentBuilder(const CDocumentBuilder&) = delete;
    CDocumentBuilder& operator=(const CDocumentBuilder&) = delete;

    CDocumentStore& GetStore() const { return store; }

    // Paragraph level. The pending entries by kind hold headings, paragraphs, definition lists,
    // terms and data (kinds 0, 4, 5, 6), lists (2, 3), BR with CLEAR (11) and HR (12).
    // Alignment AlignUnchanged (8) leaves the alignment as it is.
    CHtmlElement* OpenElementOfKind(int fontClass, int kind, bool paragraph, int alignment);
    // Opens the entry (or takes the pending one) and finishes it: the element is no longer pending.
    CHtmlElement* NewElementOfKind(int fontClass, int kind, bool paragraph);
    CRuleElement* OpenRule();
    CRuleElement* TakeRule();
    // A new list goes one indent level deeper and onto the list stack (OL and UL alike); the
    // list's end tag pops both.
    COrderedListElement* OpenOrderedList();
    COrderedListElement* TakeOrderedList();
    CListElement* OpenList();
    CListElement* TakeList();
    CTextElement* OpenClearBreak();
    CTextElement* TakeClearBreak();
    // A DIV: reuses the aligned block on the block stack's top while that one still auto-closes.
    CHtmlElement* OpenAlignedBlock(int alignment);
    // Closes the topmost aligned block (or a cell's block entry) with what was opened above it.
    void PopBlock();
    // Closes the topmost aligned block only when it is a DIV's, not a cell's own entry.
    void PopAutoBlock();
    void SetBlockAlignment(int alignment);

    // Inline elements and objects.
    CAnchorElement* OpenAnchor();
    CAnchorElement* TakeAnchor();
    CFontElement* OpenFont();
    CFontElement* TakeFont();
    CImageElement* OpenImage();
    CImageElement* TakeImage();
    CSoundElement* OpenSound();
    CSoundElement* TakeSound();
    CMetaElement* OpenMeta();
    CMetaElement* TakeMeta();
    CMapElement* OpenMap();
    // Enters the map under its NAME; a later map of the same name replaces the entry.
    CMapElement* TakeMap();

    // Forms. The current FORM stays open until CloseForm; a second FORM start reuses it.
    CFormElement* OpenForm();
    void CloseForm();
    // An INPUT is appended only at its take, once its attributes are complete.
    CInputElement* OpenInput();
    CInputElement* TakeInput();
    CIsIndexElement* OpenIsIndex();
    // Hands out the pending ISINDEX (the pending object) and forgets it.
    CHtmlElement* DetachPendingObject();
    CSelectElement* OpenSelect();
    CSelectElement* TakeSelect();
    // Ends the current option, whose label is the text of its label holder, and with newOption
    // starts another: every option list gets an entry for it, for its VALUE and SELECTED.
    void AddOption(CSelectElement& select, bool newOption);
    CTextAreaElement* OpenTextArea();
    CTextAreaElement* TakeTextArea();
    // Closes the open SELECT with its options, the TEXTAREA and the INPUT; returns the pending
    // object.
    CHtmlElement* FlushPending() override;

    // Frames. The frame stack holds the open FRAMESETs and the FRAME whose tag is being parsed.
    CFrameSetElement* GetFrameSet();
    // The FRAMESET's start tag is complete: it counts in its parent, and a further FRAMESET start
    // nests a new one.
    CFrameSetElement* StartFrameSet();
    // Closes the innermost FRAMESET; 1 when that was the outermost one.
    int EndFrameSet();
    CFrameElement* GetFrame();
    void EndFrame();
    void CloseFrameSets();

    // Tables. A table is frozen from its start to its end; rows, cells and captions need an open
    // TABLE and return null without one. Alignment AlignUnchanged leaves the alignment as it is
    // (a table's stays "none given").
    CTableElement* OpenTable(int alignment);
    void EndTable();
    CCaptionElement* OpenCaption(int alignment);
    void CloseCaption();
    // An implicit row is the open one if any; an explicit one reuses only a row without cells.
    CTableRowElement* OpenRow(bool implicit);
    CTableRowElement* StartRow();
    void CloseRow();
    // The attribute calls of one cell tag reuse the open cell until its tag is complete.
    CTableCellElement* OpenCell(int kind, int alignment);
    // The cell tag is complete: the next cell, row or table end closes the cell.
    CTableCellElement* OpenAutoCell(int kind);
    void CloseAutoCell();
    // Pops the open-element stack's top, which is element, and closes its range.
    void PopElement(CContainerElement& element);
    // Gives a closed cell its place in the grid of its table.
    void PlaceCell(CTableCellElement& cell);
    // Content arrived directly in a TABLE or TR: it goes into a new cell.
    void OpenImplicitCell() override;

    // Ends a parse, also of cut-off markup: the pending fields and IMG are closed, then every open
    // table, FRAMESET and FRAME, and the FORM; nothing stays frozen. Returns the pending object,
    // which is detached.
    CHtmlElement* FinishDocument();

private:
    // An element of the class that serves the kind, with the current style, text offsets and
    // indent level.
    // The store's pool owns it.
    CHtmlElement* create(int fontClass, int kind, int breakCode) const;
    ElementArgs elementArgs(int fontClass, int kind, int breakCode) const;
    // Where the next element's text begins in the main and side text stores.
    int textOffset() const;
    int sideTextOffset() const;
    int templateFont() const;
    CHtmlElement* openEntry(int kind, int breakCode);
    CHtmlElement* takeEntry(int kind);
    CHtmlElement* openList(int kind);
    // PopBlock and PopAutoBlock for the topmost aligned block at, as FindBlockKind gave it; the
    // latter returns the topmost one left.
    void popBlockAt(int at);
    int popAutoBlockAt(int at);
    CHtmlElement* openSlot(CHtmlElement*& slot, int kind);
    CHtmlElement* openFrozen(CHtmlElement*& slot, int kind);
    CHtmlElement* takeFrozen(CHtmlElement*& slot);
    CTableElement* openTable() const;
    // The element at index; null outside the array.
    CHtmlElement* elementAt(int index) const;
    void closeOpenTables();

    CDocumentStore& store;
    // The grid of the last table that ended, kept for the next one.
    std::unique_ptr<CTableGrid> spareGrid;
};

} // namespace marvik
