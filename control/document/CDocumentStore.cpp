/*
 * Builds a parsed document as one flat array of elements over two growing text buffers and serves
 * it to readers while it is still growing. An element records only where its text begins; the text
 * ends where the next element begins, so appended text falls to the last element. Styles for new
 * elements come from the top of the open stack, while a break copies the template, which follows
 * the block stack. Appending to a table outside a cell may first call the builder, which can
 * append elements of its own. The constructor and destructor both go through Reset, which drops
 * borrowed pointers together with the elements they point to.
 */
#include "control/document/CDocumentStore.h"

#include "control/document/CObjectElement.h"
#include "control/document/CTableCellElement.h"
#include "control/document/CTableElement.h"
#include "control/document/IDocumentBuilder.h"
#include "control/document/IFormField.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>

namespace marvik {

namespace {

// Block entries of kinds up to this one are indexed by kind; no element class has a larger kind.
constexpr int MaxIndexedKind = KindRoot;

// No element's main-text run grows past this by appends; a longer run continues in a new element.
constexpr std::size_t MaxRunLength = 0x4000;
// Matters for small arrays only: from sizes 0, 512 and 1024 the requested capacities are 512, 1024
// and 2048, doubling having taken over.
constexpr std::size_t ElementGrowStep = 512;

std::unique_ptr<CHtmlElement> makeBaseEntry()
{
    return std::make_unique<CHtmlElement>(ElementArgs { FontNormal, KindText });
}

// A carriage return does not count and stays in the text. The block test in appendCollapsedRun
// looks for the same three characters, so a change here must be made there too.
bool isCollapsible(char c)
{
    return c == ' ' || c == '\t' || c == '\n';
}

// The top bit of each byte of block that equals c, and no other bit.
std::uint64_t bytesEqual(std::uint64_t block, char c)
{
    // Adding 0x7F to the low seven bits sets a byte's top bit unless those bits are all zero, and
    // 0x7F + 0x7F = 0xFE never carries into the next byte. An x byte of 0x00 ends as 0x80; 0x01
    // and 0x80 both end as 0.
    constexpr std::uint64_t Low7 = 0x7F7F7F7F7F7F7F7Full;
    const std::uint64_t x = block ^ (0x0101010101010101ull * static_cast<unsigned char>(c));
    return ~(((x & Low7) + Low7) | x | Low7);
}

const IFormField* asFormField(const CHtmlElement& element)
{
    return element.IsFormField() ? dynamic_cast<const IFormField*>(&element) : nullptr;
}

} // namespace

CDocumentStore::CDocumentStore()
    : root(std::make_unique<CHtmlElement>(ElementArgs { FontNormal, KindRoot }))
{
    // Needs the root to exist already. It also makes the first block entry, puts the root on the
    // open stack and gives documentColours their first values.
    Reset();
}

CDocumentStore::~CDocumentStore()
{
    Reset();
}

void CDocumentStore::HoldForWrites()
{
    lock.lock();
    // Stored only once the lock is held; set earlier, it would let this thread's Guards skip the
    // mutex while another thread owned it. Relaxed order is enough, as a thread compares the value
    // only with its own tag and sees its own writes in order.
    writer.store(threadTag(), std::memory_order_relaxed);
}

void CDocumentStore::EndHoldForWrites()
{
    // Cleared before the unlock: afterwards another thread could already have stored its own tag,
    // which this would wipe out.
    writer.store(nullptr, std::memory_order_relaxed);
    lock.unlock();
}

// Element array ---------------------------------------------------------------------------------

bool CDocumentStore::needsImplicitCell(const CHtmlElement& element) const
{
    // inTable means that the innermost open element is neither a cell nor a caption, so content
    // added now has no cell to go into.
    if (!inTable || !builder)
        return false;
    if (element.kind == KindTableRow || element.kind == KindCaption || element.kind == KindForm
        || element.IsTableCell())
        return false;
    // A hidden field shows nothing, so it is added between cells without opening one.
    const IFormField* field = asFormField(element);
    return !(field && field->GetTypeCode() == IFormField::TypeHidden);
}

// The caller holds the lock and has settled who owns the element; the array keeps a bare pointer.
int CDocumentStore::appendLocked(CHtmlElement* element)
{
    // Grows by at least the step, and by doubling once larger, so that a long document does not
    // copy the array once per step.
    if (elements.size() == elements.capacity())
        elements.reserve(std::max(elements.size() + ElementGrowStep, elements.size() * 2));
    elements.push_back(element);
    return static_cast<int>(elements.size()) - 1;
}

int CDocumentStore::AddElement(std::unique_ptr<CHtmlElement> element)
{
    if (!element)
        return -1;
    Guard guard(*this);
    // Ownership is taken before the builder can run. The reference is to the element and not to
    // its unique_ptr, so it stays good if a nested AddElement makes handedIn grow.
    CHtmlElement& added = *handedIn.emplace_back(std::move(element));
    return addElementLocked(added);
}

int CDocumentStore::addPooled(CHtmlElement* element)
{
    if (!element)
        return -1;
    Guard guard(*this);
    return addElementLocked(*element);
}

int CDocumentStore::addElementLocked(CHtmlElement& element)
{
    // Comes first because the builder may append elements and change the open stack: the style,
    // the colour and the returned index must reflect the state after it. The index can therefore
    // be higher than the count before the call.
    if (needsImplicitCell(element))
        builder->OpenImplicitCell();
    // A complete cell start belongs to the cell alone: a table or FRAMESET born inside it must
    // still take its own attributes.
    element.style = OpenTop()->style & ~StyleClosed;
    // Needs the style from the line above, since the link flag decides whether the colour may be
    // left at -1.
    element.colour = GetColour(element.HasStyle(StyleInLink));
    return appendLocked(&element);
}

// Both offsets are set to the present ends of the stores, so the element starts out empty and
// gathers whatever is appended next.
int CDocumentStore::NewElement(int fontClass, int kind, int breakCode)
{
    Guard guard(*this);
    CHtmlElement& element = *pool.Make<CHtmlElement>(
        ElementArgs { fontClass, kind, 0, static_cast<int>(mainText.size()),
            static_cast<int>(sideText.size()), static_cast<int>(IndentTop()), breakCode });
    element.CopyStyle(OpenTop()->style);
    return addElementLocked(element);
}

// Appends a copy of source that keeps its other attributes but takes kind, break, indent, style,
// colour and offsets from the arguments and the present state. Unlike addElementLocked it never
// asks for an implicit cell, so appendTextLocked can call it through AddBreak without entering the
// builder again.
int CDocumentStore::appendStyleCopy(const CHtmlElement& source, int kind, int breakCode)
{
    Guard guard(*this);
    CHtmlElement& element = *pool.Make<CHtmlElement>(source);
    element.kind = kind;
    element.breakCode = breakCode;
    element.indentLevel = static_cast<int>(IndentTop());
    element.CopyStyle(OpenTop()->style);
    element.colour = GetColour(element.HasStyle(StyleInLink));
    element.mainOffset = static_cast<int>(mainText.size());
    element.sideOffset = static_cast<int>(sideText.size());
    return appendLocked(&element);
}

int CDocumentStore::AddBreak(int breakCode)
{
    // The front entry exists from the constructor on and is never removed, so there is a source
    // even with no template set.
    const CHtmlElement* source = templateElement ? templateElement : blockStack.front().get();
    return appendStyleCopy(*source, KindText, breakCode);
}

int CDocumentStore::AddCopy(const CHtmlElement& element, int breakCode)
{
    return appendStyleCopy(element, element.kind, breakCode);
}

CHtmlElement* CDocumentStore::GetAt(int index) const
{
    Guard guard(*this);
    if (index < 0 || index >= static_cast<int>(elements.size()))
        return nullptr;
    return elements[index];
}

CHtmlElement* CDocumentStore::GetLast() const
{
    return elements.empty() ? nullptr : elements.back();
}

int CDocumentStore::GetCount() const
{
    Guard guard(*this);
    return static_cast<int>(elements.size());
}

// Gives -1 for an empty store, so that loops running to and including the last index do not start.
int CDocumentStore::lastIndexLocked() const
{
    return freezeCount > 0 ? frozenLastIndex : static_cast<int>(elements.size()) - 1;
}

int CDocumentStore::GetLastIndex() const
{
    Guard guard(*this);
    return lastIndexLocked();
}

// Calls nest, and only the outermost sets the limit. With ten elements, Freeze(7) lets readers see
// up to index 6, and a nested Freeze(9) leaves it at 6 until both are undone. Freeze(0) hides
// everything, and Freeze(20) is clamped to index 9.
void CDocumentStore::Freeze(int index)
{
    Guard guard(*this);
    // The readers walk up to the frozen index without checking it against the array.
    if (freezeCount++ == 0)
        frozenLastIndex = std::clamp(index, 0, static_cast<int>(elements.size())) - 1;
}

int CDocumentStore::Unfreeze()
{
    Guard guard(*this);
    // A surplus call leaves the count at 0, so it cannot cancel a later Freeze.
    if (freezeCount > 0)
        --freezeCount;
    return freezeCount;
}

int CDocumentStore::GetFreezeCount() const
{
    Guard guard(*this);
    return freezeCount;
}

int CDocumentStore::FindElementByKind(int kind, int start) const
{
    Guard guard(*this);
    const int last = lastIndexLocked();
    for (int i = std::max(start, 0); i <= last; ++i) {
        if (elements[i]->kind == kind)
            return i;
    }
    // A match at index 0 gives the same result, so 0 alone does not tell a caller that nothing was
    // found.
    return 0;
}

// Writing through the reference changes the innermost open element, and elements added later
// inherit it. It stays tied to that element even after another one is pushed or popped.
StyleWord& CDocumentStore::GetCurrentStyle()
{
    return OpenTop()->style;
}

void CDocumentStore::SetAlignment(int alignment)
{
    StyleWord& style = GetCurrentStyle();
    if (alignment != AlignUnchanged)
        setBlockAlignment(style, alignment);
    // Runs for AlignUnchanged too: the current alignment then falls back to the one the block
    // already has.
    SetCellAlignment(blockAlignment(style));
}

void CDocumentStore::SetCellAlignment(int alignment)
{
    if (alignment != AlignUnchanged)
        setCurrentAlignment(GetCurrentStyle(), alignment);
    // Text is let through again on each call, even one that leaves the alignment as it was.
    textSuppressed = false;
}

// A link without a colour of its own gets -1 and not the surrounding text colour. With
// currentColour 5 and colourSet false, text gets 5 and a link -1; once colourSet is true both get
// 5.
int CDocumentStore::GetColour(bool inLink) const
{
    return inLink && !colourSet ? -1 : currentColour;
}

void CDocumentStore::SetCurrentColour(int colour, bool setInLink)
{
    currentColour = colour;
    colourSet = setInLink;
}

// Text ------------------------------------------------------------------------------------------

void CDocumentStore::AppendText(std::string_view text, int length)
{
    // Only a positive length shorter than the text cuts it; 0, the default, and negative values
    // append the whole text.
    if (length > 0 && static_cast<std::size_t>(length) < text.size())
        text = text.substr(0, length);
    Guard guard(*this);
    appendTextLocked(text);
}

void CDocumentStore::appendTextLocked(std::string_view text)
{
    // Text that starts with a blank does not open a cell, so the blanks between the tags of a
    // table add no cells.
    if (inTable && builder && !text.empty() && text.front() != ' ')
        builder->OpenImplicitCell();
    // Looked up after the builder call, which may have appended a new last element.
    const CHtmlElement* last = GetLast();
    if (last && last->UsesSideText()) {
        sideText.append(text);
        return;
    }
    blankSuppress = false;
    if (text.empty())
        return;
    // The run so far is the store's size less this offset. If it starts at 1000 and the store
    // holds 17000 bytes, 500 more would make 16500, above 16384, so a new element is begun at
    // 17000.
    const std::size_t runStart = last ? static_cast<std::size_t>(last->mainOffset) : 0;
    if (mainText.size() + text.size() - std::min(runStart, mainText.size()) > MaxRunLength)
        AddBreak(BreakNone);
    mainText.append(text);
}

void CDocumentStore::AppendSpace()
{
    if (blankSuppress)
        return;
    // The flag is set after this call, not before, because appending to the main text clears it.
    AppendText(" ");
    blankSuppress = true;
}

void CDocumentStore::AppendCollapsed(std::string_view text)
{
    Guard guard(*this);
    const CHtmlElement* last = GetLast();
    const std::size_t runStart = last ? static_cast<std::size_t>(last->mainOffset) : 0;
    // Outside a table's cell structure, into the main text and within the run's length, nothing
    // else can happen between the words: they go in at once. Collapsing only shortens the text.
    if (!inTable && !(last && last->UsesSideText())
        && mainText.size() + text.size() - std::min(runStart, mainText.size()) <= MaxRunLength) {
        appendCollapsedRun(text);
        return;
    }
    std::size_t start = 0;
    // Goes word by word, since any append here may open a cell, go to the side text or start a new
    // element. With no blank pending, "a \tb" is appended as "a", " " and "b".
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!isCollapsible(text[i]))
            continue;
        if (i > start)
            appendTextLocked(text.substr(start, i - start));
        if (!blankSuppress) {
            appendTextLocked(" ");
            blankSuppress = true;
        }
        start = i + 1;
    }
    // The last word has no blank after it to trigger the append inside the loop.
    if (start < text.size())
        appendTextLocked(text.substr(start));
}

void CDocumentStore::appendCollapsedRun(std::string_view text)
{
    // The run goes in as it stands and is collapsed in place, in one pass: most runs have no
    // blank to drop, and an append per word costs more than the words themselves. Collapsing only
    // shortens, so what is written never overtakes what is still to be read.
    const std::size_t start = mainText.size();
    mainText.append(text);
    // Taken after the append, which may have moved the buffer.
    char* const begin = mainText.data();
    char* out = begin + start;
    const char* in = out;
    const char* const end = begin + mainText.size();
    bool blank = blankSuppress;
    while (in != end) {
        const char* stop = end;
        // The shift below relies on the first character being the lowest byte, which holds on
        // little-endian machines only. Others, and the last seven bytes or fewer, use the byte
        // loop.
        if (std::endian::native == std::endian::little && end - in >= 8) {
            // Most blocks of eight hold neither a tab, a line feed nor a blank after a blank:
            // they stay as they stand. The others go byte by byte.
            std::uint64_t block;
            std::memcpy(&block, in, sizeof block);
            const std::uint64_t blanks = bytesEqual(block, ' ');
            // Shifting by eight moves each blank's mark onto the character after it, so a bit
            // survives only where a blank follows a blank. The 0x80 stands for a blank just before
            // the block: for a block starting with a blank after one, the lowest byte is marked.
            const std::uint64_t collapsing = (blanks & ((blanks << 8) | (blank ? 0x80u : 0u)))
                | bytesEqual(block, '\t') | bytesEqual(block, '\n');
            if (collapsing == 0) {
                // The block was read into a local first, so the write may overlap the bytes it
                // came from once out lags behind in.
                std::memcpy(out, &block, sizeof block);
                out += sizeof block;
                in += sizeof block;
                // The highest byte is the block's last character; the next block or the byte loop
                // needs to know whether it was a blank.
                blank = (blanks >> 63) != 0;
                continue;
            }
            stop = in + sizeof block;
        }
        // Branch-free: which of text and blank comes next is unforeseeable.
        for (; in != stop; ++in) {
            const char c = *in;
            const bool collapsible = isCollapsible(c);
            *out = collapsible ? ' ' : c;
            // A surplus blank is written but not stepped over, so the next character overwrites
            // it. In "a \tb" the tab lands at offset 2, then b replaces it, giving "a b".
            out += !(collapsible && blank);
            blank = collapsible;
        }
    }
    // Carries the state into the next append, so a blank ending this run and one starting the next
    // still make a single blank. For empty text it keeps its value.
    blankSuppress = blank;
    if (out != end)
        mainText.resize(static_cast<std::size_t>(out - begin));
}

int CDocumentStore::GetTextLength() const
{
    Guard guard(*this);
    return static_cast<int>(mainText.size());
}

int CDocumentStore::GetSideTextLength() const
{
    Guard guard(*this);
    return static_cast<int>(sideText.size());
}

// The last element has no successor to bound it, so its run reaches the end of the store.
int CDocumentStore::nextMainOffset(std::size_t index) const
{
    if (index + 1 < elements.size())
        return elements[index + 1]->mainOffset;
    return static_cast<int>(mainText.size());
}

int CDocumentStore::GetTextEnd(int index) const
{
    Guard guard(*this);
    if (index < 0 || index >= static_cast<int>(elements.size()))
        return -1;
    // The index of the run's last byte, not one past it. Offsets 10 and 15 give 14; an empty run
    // at 10 gives 9, one before its start.
    return nextMainOffset(index) - 1;
}

std::string CDocumentStore::GetElementText(int index) const
{
    return GetElementTextPart(index, 0, std::numeric_limits<int>::max());
}

std::string CDocumentStore::GetElementTextPart(int index, int start, int length) const
{
    Guard guard(*this);
    if (index < 0 || index >= static_cast<int>(elements.size()) || start < 0 || length <= 0)
        return {};
    const CHtmlElement& element = *elements[index];
    const bool side = element.UsesSideText();
    const std::string& store = side ? sideText : mainText;
    const bool isLast = static_cast<std::size_t>(index) + 1 == elements.size();
    const CHtmlElement* next = isLast ? nullptr : elements[index + 1];
    const int size = static_cast<int>(store.size());
    const int begin = side ? element.sideOffset : element.mainOffset;
    // An element records an offset into both stores whichever it uses, so the next one bounds this
    // run even when it writes to the other store.
    const int end = next ? (side ? next->sideOffset : next->mainOffset) : size;
    const int from = std::clamp(begin, 0, size);
    const int to = std::clamp(end, 0, size);
    // Also covers an empty run and one whose end lies before its beginning. For a run from 10 to
    // 20 with start 4, the result is at most the six bytes from 14.
    if (to - from <= start)
        return {};
    return store.substr(from + start, std::min(length, to - from - start));
}

std::string CDocumentStore::GetTextRange(int start, int length) const
{
    Guard guard(*this);
    if (start < 0 || length <= 0 || start >= static_cast<int>(mainText.size()))
        return {};
    // A length beyond the end is cut off by substr, so callers may ask for more than there is.
    return mainText.substr(start, length);
}

std::string CDocumentStore::GetTextRangeWithBreaks(int start, int length) const
{
    Guard guard(*this);
    // Takes the lock a second time; the outer guard keeps the text and the elements matched until
    // the walk is done. If the range is empty, end equals start and no element passes the test
    // below.
    std::string text = GetTextRange(start, length);
    const int end = start + static_cast<int>(text.size());
    const int last = lastIndexLocked();
    for (int i = 0; i <= last; ++i) {
        const CHtmlElement& element = *elements[i];
        if (element.mainOffset < start || element.mainOffset >= end || element.breakCode == 0)
            continue;
        // Blanks are replaced in place, so the length and later positions hold. For "one two" from
        // 100 with a break element at 104, pos is 4 and the blank at 3 becomes the newline. Where
        // neither position holds a blank, the break leaves no mark.
        const std::size_t pos = element.mainOffset - start;
        if (text[pos] == ' ')
            text[pos] = '\n';
        else if (pos > 0 && text[pos - 1] == ' ')
            text[pos - 1] = '\n';
    }
    return text;
}

std::string CDocumentStore::GetTextForCopy(int start, int length) const
{
    Guard guard(*this);
    std::string out;
    if (start < 0 || length <= 0)
        return out;
    const int storeLength = static_cast<int>(mainText.size());
    // Compares before adding, because start + length would overflow for a very large length.
    const int end = length > storeLength - start ? storeLength : start + length;
    bool wroteText = false;
    bool afterEmptyParagraph = false;
    const int last = lastIndexLocked();
    for (int i = 0; i <= last; ++i) {
        const CHtmlElement& element = *elements[i];
        const int begin = element.mainOffset;
        if (begin >= end)
            break;
        const int next = nextMainOffset(i);
        // Skips runs wholly before the range, but keeps an empty element right at start. For a
        // range from 5, a run from 0 to 8 goes on and gives bytes 5 to 7.
        if (next <= start && begin < start)
            continue;
        const int from = std::max(begin, start);
        const int to = std::min(next, end);
        const bool empty = to <= from;
        // Breaks only separate copied text: none before the first, and a paragraph break after
        // an empty one would only stack blank lines.
        if (wroteText) {
            if (element.breakCode == BreakParagraph) {
                if (!afterEmptyParagraph)
                    out += "\r\n\r\n";
            } else if (element.breakCode == BreakLine || element.IsTableCell()) {
                out += "\r\n";
            }
        }
        // For "A", an empty paragraph and a paragraph "B", the empty one writes its two line ends
        // and B's break is then left out, so one blank line separates them.
        afterEmptyParagraph = element.breakCode == BreakParagraph && empty;
        if (!empty) {
            out.append(mainText, from, to - from);
            wroteText = true;
        }
    }
    return out;
}

// Stacks ----------------------------------------------------------------------------------------

void CDocumentStore::EnsureBlockBase()
{
    if (blockStack.empty())
        pushBlock(makeBaseEntry());
    // A template already set is left alone, even if it is not a block entry.
    if (!templateElement)
        templateElement = blockStack.back().get();
}

void CDocumentStore::pushBlock(std::unique_ptr<CHtmlElement> entry)
{
    // The position is noted before the push, when the stack's size is still the index the entry
    // will get. blockPositions, blockKinds and blockStack must change together, or FindBlockKind
    // returns wrong indexes.
    if (std::vector<std::size_t>* positions = blockPositionsOf(entry->kind))
        positions->push_back(blockStack.size());
    blockKinds.push_back(entry->kind);
    blockStack.push_back(std::move(entry));
}

// The pointer is good only until the next call, which may enlarge the outer vector and move the
// lists. Kinds outside the indexed range give null and are found through blockKinds alone.
std::vector<std::size_t>* CDocumentStore::blockPositionsOf(int kind)
{
    if (kind < 0 || kind > MaxIndexedKind)
        return nullptr;
    if (static_cast<std::size_t>(kind) >= blockPositions.size())
        blockPositions.resize(kind + 1);
    return &blockPositions[kind];
}

void CDocumentStore::removeBlockAt(std::size_t index)
{
    // Keeps the base entry in place: popping at depth 1 arrives here with index 0 and does
    // nothing.
    if (index == 0 || index >= blockStack.size())
        return;
    if (templateElement == blockStack[index].get())
        templateElement = nullptr;
    // The entry leaves its kind's positions and every entry above it moves down by one: only the
    // top or the one below it is ever removed, so this touches one or two positions.
    auto forget = [&](std::size_t at, bool moveDown) {
        // Uses the kind noted at the push, since callers can reach the entry itself and change its
        // kind later.
        std::vector<std::size_t>* positions = blockPositionsOf(blockKinds[at]);
        if (!positions)
            return;
        // Positions rise from bottom to top, so a search from the back meets one near the top at
        // once. The base of the next reverse iterator is the forward iterator to this same
        // position, which erase needs.
        const auto found = std::find(positions->rbegin(), positions->rend(), at);
        if (moveDown)
            --*found;
        else
            positions->erase(std::next(found).base());
    };
    // With kinds 0, 2 and 5 on the stack, removing index 1 takes 1 out of the list for kind 2 and
    // turns the 2 in the list for kind 5 into 1.
    forget(index, false);
    for (std::size_t i = index + 1; i < blockStack.size(); ++i)
        forget(i, true);
    // Only after the position lists are corrected, as forget reads blockKinds by the old indexes.
    blockKinds.erase(blockKinds.begin() + static_cast<std::ptrdiff_t>(index));
    // The entry is kept for the next push: entries come and go with every style tag.
    spareBlocks.push_back(std::move(blockStack[index]));
    blockStack.erase(blockStack.begin() + static_cast<std::ptrdiff_t>(index));
    // A template that went with its entry would leave breaks copying freed memory.
    if (!templateElement)
        templateElement = blockStack.back().get();
}

void CDocumentStore::ClearBlockStack()
{
    // Goes from the top down, so no entry has to move; the base entry stays with whatever style it
    // has.
    while (blockStack.size() > 1)
        removeBlockAt(blockStack.size() - 1);
    EnsureBlockBase();
}

int CDocumentStore::FindBlockKind(int kind) const
{
    if (kind >= 0 && static_cast<std::size_t>(kind) < blockPositions.size()) {
        const std::vector<std::size_t>& positions = blockPositions[kind];
        // The last position is the entry nearest the top: positions 0, 3 and 5 give 5. A kind held
        // by the base entry alone gives 0, the same as none.
        return positions.empty() ? 0 : static_cast<int>(positions.back());
    }
    if (kind >= 0 && kind <= MaxIndexedKind)
        return 0; // no entry of the kind was ever pushed
    // A kind no element class has: its entries are not indexed.
    for (std::size_t i = blockKinds.size(); i-- > 1;) {
        if (blockKinds[i] == kind)
            return static_cast<int>(i);
    }
    return 0; // 0 when only the base entry has the kind
}

// The source may be a live entry such as the present top, but not one already popped: the spare
// destroyed below could be that very object.
CHtmlElement* CDocumentStore::PushBlockCopy(const CHtmlElement& element)
{
    if (spareBlocks.empty()) {
        pushBlock(std::make_unique<CHtmlElement>(element));
        return blockStack.back().get();
    }
    // Every entry is a plain element: a spare one is made again in place as the copy.
    std::unique_ptr<CHtmlElement> entry = std::move(spareBlocks.back());
    spareBlocks.pop_back();
    std::destroy_at(entry.get());
    std::construct_at(entry.get(), element);
    pushBlock(std::move(entry));
    return blockStack.back().get();
}

void CDocumentStore::PopBlockTop()
{
    removeBlockAt(blockStack.size() - 1);
}

void CDocumentStore::PopFont(int fontClass)
{
    // Looks no deeper than the top two entries. An aligned block at either stops the pop, except
    // that a matching top above one is still removed.
    const std::size_t top = blockStack.size() - 1;
    if (top == 0 || blockStack[top]->kind == KindAlignedBlock)
        return;
    // Closing tags may come in the wrong order: if the entry below matches instead, it is taken
    // out from under the top, which stays open. If neither matches, the top goes.
    if (blockStack[top]->fontClass == fontClass) {
        removeBlockAt(top);
        return;
    }
    const CHtmlElement& below = *blockStack[top - 1];
    if (below.kind == KindAlignedBlock)
        return;
    // The base entry is never removed: a match there pops the top instead.
    if (top - 1 > 0 && below.fontClass == fontClass)
        removeBlockAt(top - 1);
    else
        removeBlockAt(top);
}

void CDocumentStore::PopKind(int kind)
{
    const std::size_t top = blockStack.size() - 1;
    if (top == 0)
        return;
    if (blockStack[top]->kind == kind) {
        removeBlockAt(top);
        return;
    }
    // With two entries the one below is the base, which must stay. An aligned block is closed only
    // when it is itself the top.
    if (blockStack.size() <= 2 || kind == KindAlignedBlock)
        return;
    // Neither of the two matches, so the closing tag takes the top entry whatever its kind.
    if (blockStack[top - 1]->kind != kind) {
        removeBlockAt(top);
        return;
    }
    // A centred block closed under an open style: the style continues without the centring.
    if (kind == KindCentredBlock)
        blockStack[top]->style = blockStack[top - 2]->style;
    removeBlockAt(top - 1);
}

void CDocumentStore::updateInTable()
{
    const CHtmlElement* top = openStack.back();
    // Kept as a flag because each append tests it. Any change to openStack must refresh it, and
    // the size test keeps the bare root from counting as a table.
    inTable = openStack.size() > 1 && !top->IsTableCell() && top->kind != KindCaption;
}

void CDocumentStore::PushOpen(CHtmlElement* element)
{
    if (!element)
        return;
    openStack.push_back(element);
    updateInTable();
}

CHtmlElement* CDocumentStore::PopOpen()
{
    if (openStack.size() <= 1)
        return nullptr;
    CHtmlElement* popped = openStack.back();
    openStack.pop_back();
    updateInTable();
    return popped;
}

CHtmlElement* CDocumentStore::FindOpen(int kind) const
{
    // Searches from the innermost element outwards and includes the root, so asking for the root's
    // kind always succeeds.
    for (std::size_t i = openStack.size(); i-- > 0;) {
        if (openStack[i]->kind == kind)
            return openStack[i];
    }
    return nullptr;
}

void CDocumentStore::PopList()
{
    if (!listStack.empty())
        listStack.pop_back();
}

void CDocumentStore::PopFrameSet()
{
    if (!frameSetStack.empty())
        frameSetStack.pop_back();
}

CHtmlElement* CDocumentStore::FrameSetTop() const
{
    return frameSetStack.empty() ? nullptr : frameSetStack.back();
}

void CDocumentStore::PopIndent()
{
    if (!indentStack.empty())
        indentStack.pop_back();
}

void CDocumentStore::SetIndentTop(unsigned level)
{
    // PopIndent may have emptied the stack, which reads as level 0; the level then needs a new
    // entry.
    if (indentStack.empty())
        indentStack.push_back(level);
    else
        indentStack.back() = level;
}

void CDocumentStore::DecreaseIndent()
{
    // The level is unsigned, so going below 0 would wrap to a huge indent.
    if (IndentTop() > 0)
        SetIndentTop(IndentTop() - 1);
}

// Document state --------------------------------------------------------------------------------

int CDocumentStore::GetDocumentColour(DocumentColour which) const
{
    Guard guard(*this);
    // The value is used as an index without a check, so DocumentColourCount must not be passed. A
    // colour not set since the last Reset is -1.
    return documentColours[which];
}

void CDocumentStore::SetDocumentColour(DocumentColour which, int colour)
{
    Guard guard(*this);
    documentColours[which] = colour;
}

std::string CDocumentStore::GetBaseTarget() const
{
    Guard guard(*this);
    // The copy is made under the lock, so the caller's string is unaffected by a later
    // SetBaseTarget.
    return baseTarget;
}

void CDocumentStore::SetBaseTarget(std::string_view target)
{
    Guard guard(*this);
    baseTarget = target;
}

int CDocumentStore::GetBackgroundElementIndex() const
{
    Guard guard(*this);
    return backgroundElementIndex;
}

void CDocumentStore::SetBackgroundElementIndex(int index)
{
    Guard guard(*this);
    backgroundElementIndex = index;
}

bool CDocumentStore::IsFramesetDocument() const
{
    Guard guard(*this);
    return framesetDocument;
}

void CDocumentStore::SetFramesetDocument(bool on)
{
    Guard guard(*this);
    framesetDocument = on;
}

bool CDocumentStore::HasObjects() const
{
    Guard guard(*this);
    return hasObjects;
}

void CDocumentStore::SetHasObjects(bool on)
{
    Guard guard(*this);
    hasObjects = on;
}

int CDocumentStore::GetSoundIndex() const
{
    Guard guard(*this);
    return soundIndex;
}

void CDocumentStore::SetSoundIndex(int index)
{
    Guard guard(*this);
    soundIndex = index;
}

void CDocumentStore::SetMapName(const std::string& name, CMapElement* map)
{
    Guard guard(*this);
    mapsByName[name] = map;
}

CMapElement* CDocumentStore::FindMap(const std::string& name) const
{
    Guard guard(*this);
    // Uses find, as operator[] would insert an empty entry for each unknown name.
    auto it = mapsByName.find(name);
    return it == mapsByName.end() ? nullptr : it->second;
}

// Tables ----------------------------------------------------------------------------------------

void CDocumentStore::InvalidateTableLayout(int index)
{
    Guard guard(*this);
    // A table still being built has no layout yet, and its fields are the parsing thread's.
    const int last = lastIndexLocked();
    // A table holding index begins at or before it, so the search need go no further. For 0 the
    // first table may be anywhere, so all visible elements are searched.
    const int searchEnd = index == 0 ? last : std::min(index, last);
    for (int i = 0; i <= searchEnd; ++i) {
        const auto* table = elements[i]->IsTable()
            ? dynamic_cast<const CTableElement*>(elements[i])
            : nullptr;
        // An outer table precedes those nested in it, so the first one reaching index is the
        // outermost. With tables over 5 to 40 and 10 to 20 and index 15, the one at 5 is taken and
        // elements 5 to 39 are visited.
        if (!table || table->lastIndex < index)
            continue;
        const int end = std::min(table->lastIndex - 1, last);
        for (int j = i; j <= end; ++j) {
            auto* container = elements[j]->IsContainer()
                ? dynamic_cast<CContainerElement*>(elements[j])
                : nullptr;
            if (!container)
                continue;
            // -1 marks the width as not measured; the table itself is included, since the walk
            // starts at its own index.
            container->minWidth = -1;
            if (auto* cell = dynamic_cast<CTableCellElement*>(container))
                cell->innerHeight = 0;
        }
        return;
    }
}

CTableCellElement* CDocumentStore::FindPrevCell(int index) const
{
    Guard guard(*this);
    // An index past the visible end starts at the last visible element, and an index of 0 or less
    // finds nothing.
    for (int i = std::min(index - 1, lastIndexLocked()); i >= 0; --i) {
        if (elements[i]->IsTableCell())
            return dynamic_cast<CTableCellElement*>(elements[i]);
    }
    return nullptr;
}

// Lifecycle -------------------------------------------------------------------------------------

void CDocumentStore::Reset()
{
    // Held throughout, so a reader under the lock sees the old document or the empty one. Element
    // pointers taken earlier must not be used afterwards.
    Guard guard(*this);
    pending = PendingElements {};
    textSuppressed = skipToEnd = skipToFramesEnd = blankSuppress = false;
    // The root carries the style at the top level; a style left open by the last parse must not
    // leak into the next one.
    root->style = 0;
    openStack.assign(1, root.get());
    // Set by hand, because the open stack was reassigned without PushOpen or PopOpen.
    inTable = false;
    frameSetStack.clear();
    // The list stack points into the array, which is about to be emptied.
    listStack.clear();
    indentStack.assign(1, 0);
    currentColour = -1;
    colourSet = false;
    freezeCount = 0;
    frozenLastIndex = 0;
    framesetDocument = false;
    hasObjects = false;
    soundIndex = -1;
    backgroundElementIndex = 0;
    documentColours.fill(-1);
    baseTarget.clear();
    // The array of bare pointers is emptied before handedIn and the pool release the elements
    // behind it.
    elements.clear();
    handedIn.clear();
    pool.Clear();
    limit = 1000;
    nextControlNumber = 1000;
    ClearBlockStack();
    // ClearBlockStack changes the template only if it was a removed entry or null; one pointing to
    // a document element would now refer to freed memory. The base entry exists by this point,
    // even on the constructor's first call.
    templateElement = blockStack.front().get();
    mapsByName.clear();
    mainText.clear();
    sideText.clear();
}

int CDocumentStore::TakeControlNumber()
{
    Guard guard(*this);
    return nextControlNumber++;
}

CHtmlElement* CDocumentStore::FlushPending()
{
    return builder ? builder->FlushPending() : nullptr;
}

QWidget* CDocumentStore::GetFormFieldWindow(int index) const
{
    Guard guard(*this);
    // GetAt takes the lock again; the outer guard keeps the element alive until its window has
    // been read.
    const CHtmlElement* element = GetAt(index);
    const IFormField* field = element ? asFormField(*element) : nullptr;
    return field ? field->GetFieldWindow() : nullptr;
}

void CDocumentStore::NotifyScroll(bool hidden)
{
    // The elements are called with the lock held, so one that calls back into the store on this
    // thread can take it again, while appends from other threads wait.
    Guard guard(*this);
    const int last = lastIndexLocked();
    for (int i = 0; i <= last; ++i)
        elements[i]->OnVisibilityChange(hidden);
}

void CDocumentStore::SetMediaRunning(bool run)
{
    Guard guard(*this);
    const int last = lastIndexLocked();
    for (int i = 0; i <= last; ++i) {
        if (!elements[i]->IsMedia())
            continue;
        auto* media = dynamic_cast<CObjectElement*>(elements[i]);
        // The media flag alone is not enough, since Resume and Pause belong to CObjectElement;
        // media of another class is passed over.
        if (!media)
            continue;
        if (run)
            media->Resume();
        else
            media->Pause();
    }
}

} // namespace marvik
