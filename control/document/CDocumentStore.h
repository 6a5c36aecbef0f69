#pragma once

#include "control/document/CElementPool.h"
#include "control/document/CHtmlElement.h"

#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class QWidget;

namespace marvik {

class CFormElement;
class CFormField;
class CInputElement;
class CMapElement;
class CTableCellElement;
class CUrl;
class IDocumentBuilder;

// The parsed document: the flat element array, the main and side text stores the elements index
// into, and the stacks and pending slots the builder needs while a parse runs.
//
// The parsing thread appends while the window thread lays out and reads. Every operation on the
// element array and the text stores takes the store's re-entrant lock; the lock is re-entrant so
// that an append may call the builder, which appends again; while the parsing thread holds it for
// a run of writes (HoldForWrites), that thread's operations do not take it again. The stacks, the
// template, the pending slots and the parse flags belong to the parsing thread and take no lock.
// Fields the window thread reads (document colours, base target, background and sound indexes,
// frameset and object flags) are written and read under the lock.
//
// While a table is built the store is frozen: GetLastIndex() is the last element readers may see.
// GetAt and GetCount ignore the freeze, so every walk of the window thread over the elements
// (layout, find, copy, scroll and media notices) stops at GetLastIndex().
class CDocumentStore {
public:
    enum DocumentColour {
        ColourBackground,
        ColourText,
        ColourLink,
        ColourActiveLink,
        ColourVisitedLink,
        DocumentColourCount,
    };

    // The elements the builder keeps while their tag is being parsed. An INPUT is appended only
    // when its attributes are complete, so until then this slot owns it.
    struct PendingElements {
        CHtmlElement* isIndex = nullptr;
        std::unique_ptr<CHtmlElement> input;
        CHtmlElement* select = nullptr;
        CHtmlElement* textArea = nullptr;
        CHtmlElement* form = nullptr;
        CHtmlElement* anchor = nullptr;
        CHtmlElement* image = nullptr;
        CHtmlElement* sound = nullptr;
        CHtmlElement* font = nullptr;
        CHtmlElement* meta = nullptr;
        CHtmlElement* map = nullptr;
        std::array<CHtmlElement*, 13> byKind {}; // paragraph-level entries by kind 0-12
    };

    CDocumentStore();
    virtual ~CDocumentStore();
    CDocumentStore(const CDocumentStore&) = delete;
    CDocumentStore& operator=(const CDocumentStore&) = delete;

    // The store's lock for one operation. The thread that holds the lock for a run of writes
    // (HoldForWrites) does not take it again: the parsing thread's every append would otherwise
    // lock and unlock the mutex once more.
    class Guard {
    public:
        explicit Guard(const CDocumentStore& store)
            : mutex(
                store.writer.load(std::memory_order_relaxed) == threadTag() ? nullptr : &store.lock)
        {
            if (mutex)
                mutex->lock();
        }
        ~Guard()
        {
            if (mutex)
                mutex->unlock();
        }
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;

    private:
        std::recursive_mutex* mutex;
    };

    // The builder that opens implicit cells and flushes pending fields; not owned.
    void SetBuilder(IDocumentBuilder* builder) { this->builder = builder; }
    std::recursive_mutex& GetLock() const { return lock; }
    // Takes the lock for a run of writes of this thread, until EndHoldForWrites; not nested.
    void HoldForWrites();
    void EndHoldForWrites();

    // Element array. The append operations return the new element's index.
    virtual int NewElement(int fontClass, int kind, int breakCode);
    virtual int AddElement(std::unique_ptr<CHtmlElement> element);
    int AddBreak(int breakCode);
    int AddCopy(const CHtmlElement& element, int breakCode);
    virtual CHtmlElement* GetAt(int index) const; // null outside the array
    CHtmlElement* GetLast() const; // parsing thread only
    int GetCount() const;
    // The last index readers may see: while frozen, the one before the element being built.
    int GetLastIndex() const;
    void Freeze(int index);
    int Unfreeze();
    int GetFreezeCount() const;
    // The first element of the kind at or after start that readers may see; 0 when none.
    int FindElementByKind(int kind, int start) const;
    StyleWord& GetCurrentStyle();
    void SetAlignment(int alignment);
    void SetCellAlignment(int alignment);
    int GetColour(bool inLink) const;

    // Text.
    void AppendText(std::string_view text, int length = 0);
    void AppendSpace();
    // The words of text, with each blank, tab and line feed between them appended as AppendSpace
    // does.
    void AppendCollapsed(std::string_view text);
    int GetTextLength() const;
    int GetSideTextLength() const;
    int GetTextEnd(int index) const;
    std::string GetElementText(int index) const;
    // Up to length bytes of the element's text from start (an offset into that text).
    std::string GetElementTextPart(int index, int start, int length) const;
    std::string GetTextRange(int start, int length) const;
    // The range with the blank at (or just before) each break turned into a newline.
    std::string GetTextRangeWithBreaks(int start, int length) const;
    // The range with CR LF for line breaks and cells and two for paragraph breaks.
    std::string GetTextForCopy(int start, int length) const;

    // Block stack of style contexts; its base entry is never popped.
    void EnsureBlockBase();
    void ClearBlockStack();
    int FindBlockKind(int kind) const;
    CHtmlElement* PushBlockCopy(const CHtmlElement& element);
    void PopBlockTop();
    void PopFont(int fontClass);
    void PopKind(int kind);
    CHtmlElement* BlockTop() const { return blockStack.back().get(); }
    int BlockDepth() const { return static_cast<int>(blockStack.size()); }
    CHtmlElement* BlockAt(int i) const { return blockStack[i].get(); }
    // The style context new text is created in; taken from the block stack's top.
    CHtmlElement* GetTemplate() const { return templateElement; }
    void SetTemplate(CHtmlElement* element) { templateElement = element; }

    // Open-element stack: the root, then open tables, rows, cells and captions.
    void PushOpen(CHtmlElement* element);
    CHtmlElement* PopOpen(); // never the root; null when only the root is left
    CHtmlElement* FindOpen(int kind) const;
    CHtmlElement* OpenTop() const { return openStack.back(); }
    int OpenDepth() const { return static_cast<int>(openStack.size()); }
    CHtmlElement* OpenAt(int i) const { return openStack[i]; } // 0 is the root
    bool IsInTable() const { return inTable; }

    void PushList(CHtmlElement* list) { listStack.push_back(list); }
    void PopList();
    CHtmlElement* ListTop() const { return listStack.empty() ? nullptr : listStack.back(); }
    int ListDepth() const { return static_cast<int>(listStack.size()); }
    CHtmlElement* ListAt(int i) const { return listStack[i]; }

    void PushFrameSet(CHtmlElement* frameSet) { frameSetStack.push_back(frameSet); }
    void PopFrameSet();
    CHtmlElement* FrameSetTop() const;
    int FrameSetDepth() const { return static_cast<int>(frameSetStack.size()); }
    CHtmlElement* FrameSetAt(int i) const { return frameSetStack[i]; } // 0 is the bottom

    void PushIndent(unsigned level) { indentStack.push_back(level); }
    void PopIndent();
    unsigned IndentTop() const { return indentStack.empty() ? 0 : indentStack.back(); }
    int IndentDepth() const { return static_cast<int>(indentStack.size()); }
    unsigned IndentAt(int i) const { return indentStack[i]; }
    void SetIndentTop(unsigned level);
    void IncreaseIndent() { SetIndentTop(IndentTop() + 1); }
    void DecreaseIndent();

    // Parse state of the parsing thread.
    PendingElements& Pending() { return pending; }
    const PendingElements& Pending() const { return pending; }
    bool IsTextSuppressed() const { return textSuppressed; }
    void SetTextSuppressed(bool on) { textSuppressed = on; }
    bool IsSkipToEnd() const { return skipToEnd; }
    void SetSkipToEnd(bool on) { skipToEnd = on; }
    bool IsSkipToFramesEnd() const { return skipToFramesEnd; }
    void SetSkipToFramesEnd(bool on) { skipToFramesEnd = on; }
    bool IsBlankSuppressed() const { return blankSuppress; }
    int GetCurrentColour() const { return currentColour; }
    bool IsColourSet() const { return colourSet; }
    void SetCurrentColour(int colour, bool setInLink);
    int GetLimit() const { return limit; }
    // The control id of the next form field window the layout makes: 1000, 1001, ... from each
    // Reset. A counter of its own, under the lock; the span limit above never moves with it.
    int TakeControlNumber();

    // Document state the window thread reads.
    int GetDocumentColour(DocumentColour which) const;
    void SetDocumentColour(DocumentColour which, int colour);
    std::string GetBaseTarget() const;
    void SetBaseTarget(std::string_view target);
    int GetBackgroundElementIndex() const;
    void SetBackgroundElementIndex(int index);
    bool IsFramesetDocument() const;
    void SetFramesetDocument(bool on);
    // Set once an element that loads an object of its own (a picture, an image button, a sound)
    // has been added.
    bool HasObjects() const;
    void SetHasObjects(bool on);
    // The BGSOUND element; -1 when there is none.
    int GetSoundIndex() const;
    void SetSoundIndex(int index);

    // MAP elements by NAME; a later map of the same name replaces the entry.
    void SetMapName(const std::string& name, CMapElement* map);
    CMapElement* FindMap(const std::string& name) const;

    // Tables, for the window thread. Clears the measured widths of every table part, and the
    // placed heights of the cells, of the outermost table that holds index (the first table for
    // 0), so that the next layout measures them again.
    void InvalidateTableLayout(int index);
    // The nearest cell before index that readers may see; null when none.
    CTableCellElement* FindPrevCell(int index) const;

    // Lifecycle.
    void Reset();
    CHtmlElement* FlushPending();
    QWidget* GetFormFieldWindow(int index) const;
    // Tells every visible element that painting or scrolling begins (hidden) or ends.
    void NotifyScroll(bool hidden);
    void SetMediaRunning(bool run);

    // Forms (CDocumentStoreForms.cpp). The window thread calls these while a worker may still
    // parse: each holds the lock for its whole walk, sees the elements up to GetLastIndex() only,
    // and never counts the FORM still being parsed (the pending one, written under the lock).
    CFormElement* FindFormOfElement(int index) const;
    int CountForms() const;
    CFormElement* GetForm(int n) const; // n from 0; null beyond the last
    // The first submit button of the form whose NAME equals name exactly (an empty name matches
    // an empty NAME), or the first of them when no name is given.
    CInputElement* FindSubmitButton(
        const CFormElement& form, std::optional<std::string_view> name) const;
    // The index of the field whose window has the control id; 0 when none.
    int FindFormFieldByWindow(int controlId) const;
    // Checks the radio button at index and unchecks the others of its group in the form.
    void CheckRadio(const CFormElement& form, int index);
    void ResetForm(const CFormElement& form);
    // Sets url from the form's ACTION with the query the fields and the submitter send (a click
    // point for an image button); returns the form's method.
    int SubmitForm(CUrl& url, const CFormElement& form, const CInputElement* submitter,
        int clickX = 0, int clickY = 0) const;
    // What submitting form n would send, without the "?". An empty submit name submits without a
    // button; a name that no submit button of the form has gives the empty text.
    std::string GetFormQuery(int n, std::string_view submitName) const;
    // The first ISINDEX's text as a query; returns its length (0 without an ISINDEX).
    int SubmitIsIndex(std::string& text) const;

private:
    // This thread's own address: unique among the threads alive.
    static const void* threadTag() { return __builtin_thread_pointer(); }

    // The builder runs on the parsing thread, the only writer of the text stores: it reads their
    // lengths without taking the lock once per element.
    friend class CDocumentBuilder;

    int appendLocked(CHtmlElement* element);
    int addElementLocked(CHtmlElement& element);
    // AddElement for an element of the pool; -1 for none.
    int addPooled(CHtmlElement* element);
    void appendTextLocked(std::string_view text);
    void appendCollapsedRun(std::string_view text);
    int appendStyleCopy(const CHtmlElement& source, int kind, int breakCode);
    bool needsImplicitCell(const CHtmlElement& element) const;
    int lastIndexLocked() const;
    std::vector<CFormField*> fieldsOfLocked(const CFormElement& form) const;
    std::vector<CFormElement*> formsLocked() const;
    std::string buildQuery(
        const CFormElement& form, const CInputElement* submitter, int clickX, int clickY) const;
    int nextMainOffset(std::size_t index) const;
    void pushBlock(std::unique_ptr<CHtmlElement> entry);
    std::vector<std::size_t>* blockPositionsOf(int kind);
    void removeBlockAt(std::size_t index);
    void updateInTable();

    // Every element in document order. Those handed in are owned one by one; those the store and
    // its builder make come from the pool. Both live until Reset.
    std::vector<CHtmlElement*> elements;
    std::vector<std::unique_ptr<CHtmlElement>> handedIn;
    CElementPool pool;
    std::array<int, DocumentColourCount> documentColours;
    std::string baseTarget;
    std::string mainText;
    std::string sideText;
    bool textSuppressed = false;
    bool skipToEnd = false;
    bool skipToFramesEnd = false;
    bool blankSuppress = false;
    CHtmlElement* templateElement = nullptr;
    int currentColour = -1;
    bool colourSet = false;
    PendingElements pending;
    std::vector<std::unique_ptr<CHtmlElement>> blockStack;
    // The kind of each block entry as it was pushed, and the positions of the entries of each
    // kind from the bottom up: FindBlockKind takes no walk down a deep stack of styles.
    std::vector<int> blockKinds;
    std::vector<std::vector<std::size_t>> blockPositions; // by kind
    // Entries popped off the stack, each a plain element, made again by the next push.
    std::vector<std::unique_ptr<CHtmlElement>> spareBlocks;
    std::vector<CHtmlElement*> listStack;
    std::unique_ptr<CHtmlElement> root;
    std::vector<CHtmlElement*> openStack;
    bool inTable = false;
    std::vector<CHtmlElement*> frameSetStack;
    int freezeCount = 0;
    int frozenLastIndex = 0;
    int backgroundElementIndex = 0;
    bool framesetDocument = false;
    bool hasObjects = false;
    int soundIndex = -1;
    int limit = 1000;
    int nextControlNumber = 1000;
    std::vector<unsigned> indentStack;
    std::unordered_map<std::string, CMapElement*> mapsByName;
    IDocumentBuilder* builder = nullptr;
    mutable std::recursive_mutex lock;
    // The thread holding the lock for a run of writes, or null. Only that thread writes its own
    // tag here, so a thread that reads its own tag holds the lock.
    std::atomic<const void*> writer { nullptr };
};

} // namespace marvik
