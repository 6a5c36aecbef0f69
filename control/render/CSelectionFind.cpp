// Find: the search text in the page's main text, from the selection or the top of the view, in
// overlapping pieces.
#include "control/render/CSelection.h"

#include "control/document/CDocumentStore.h"
#include "control/render/CDisplayList.h"
#include "control/render/CTextSearcher.h"
#include "control/render/ILayoutPage.h"
#include "control/render/ISelectionView.h"
#include "platform/base/Cp1252.h"

#include <algorithm>
#include <array>
#include <mutex>

namespace marvik {

namespace {

// Keeps the step in FindMatch at 512 or more, so its loops always advance.
constexpr std::size_t MaxSearchLength = 512;
constexpr int PieceLength = 1024;

constexpr std::array<char, 256> LowerTable = [] {
    std::array<char, 256> table {};
    for (int b = 0; b < 256; ++b)
        table[b] = static_cast<char>(platform::base::cp1252ToLower(static_cast<unsigned char>(b)));
    return table;
}();

// One byte maps to one byte, so an offset found in folded text holds in the original. The cast
// keeps bytes from 128 up from becoming negative indexes where char is signed.
void Fold(std::string& text)
{
    for (char& c : text)
        c = LowerTable[static_cast<unsigned char>(c)];
}

} // namespace

// Returns the offset where the new selection starts, or -1 for an empty text, no display list, no
// match or a match that cannot be selected. The search does not wrap round.
int CSelection::Find(std::string_view text, bool matchCase, bool backwards)
{
    Refresh();
    if (text.empty() || !List())
        return -1;
    std::string search(text.substr(0, MaxSearchLength));
    if (!matchCase)
        Fold(search);
    const int position = FindStart(backwards, search, matchCase);
    if (position < 0)
        return -1;
    const int match = FindMatch(position, backwards, search, matchCase);
    return match < 0 ? -1 : SelectMatch(match, search);
}

// Forward: the first offset a match may begin at; backward: the offset a match must end before.
int CSelection::FindStart(bool backwards, std::string_view search, bool matchCase)
{
    CDocumentStore& document = m_page->GetDocument();
    if (HasRange()) {
        std::string selected = GetSelectedText(PlainText);
        if (!matchCase)
            Fold(selected);
        // m_found carries a repeated find past the last match even where SelectMatch left out a
        // blank, which makes the selected text shorter than the search. Any other selection is
        // ignored and the view decides.
        if (m_found || selected == search) {
            // Both ends are inclusive. With 10 to 14 selected, forward gives 15; backward checks
            // that 9 exists and returns 10, an exclusive end.
            const int next = backwards ? m_start.textOffset - 1 : m_end.textOffset + 1;
            if (next < 0 || next >= document.GetTextLength())
                return -1;
            return backwards ? next + 1 : next;
        }
    }
    const CDisplayList& list = *List();
    const int top = m_page->GetScrollPosition().y;
    const int bottom = top + m_view.GetViewPageRect().height();
    std::lock_guard guard(document.GetLock());
    const int count = list.GetCount();
    // Forward the first such item, backward the last: walked from the end.
    for (int n = 0; n < count; ++n) {
        const CDisplayItem& item = *list.GetAt(backwards ? count - 1 - n : n);
        if (!IsTextItem(item) || item.rect.top < top)
            continue;
        if (!backwards)
            return RunOffset(item);
        // Backward, the item must also end within the view; forward, it may lie below it.
        if (item.rect.bottom <= bottom)
            return RunOffset(item) + item.textLength;
    }
    return -1;
}

int CSelection::FindMatch(int position, bool backwards, std::string_view search, bool matchCase)
{
    const CDocumentStore& document = m_page->GetDocument();
    const CTextSearcher searcher(search);
    const int length = static_cast<int>(search.size());
    const int total = document.GetTextLength();
    // Neighbouring pieces share as many bytes as the search has, so a match across a boundary is
    // whole in one of them. For 5 bytes from offset 0 the pieces start at 0 and 1019: a match at
    // 1020 runs past the first and is found in the second.
    const int step = PieceLength - length;
    if (!backwards) {
        for (int p = position; total - p >= length; p += step) {
            std::string piece = document.GetTextRange(p, std::min(PieceLength, total - p));
            if (!matchCase)
                Fold(piece);
            if (const std::size_t m = searcher.FindFirst(piece); m != CTextSearcher::npos)
                return p + static_cast<int>(m);
        }
        return -1;
    }
    for (int end = std::min(position, total); end >= length; end -= step) {
        const int start = std::max(0, end - PieceLength);
        std::string piece = document.GetTextRange(start, end - start);
        if (!matchCase)
            Fold(piece);
        if (const std::size_t m = searcher.FindLast(piece); m != CTextSearcher::npos)
            return start + static_cast<int>(m);
        // This piece reached the start of the text; another step back would only search part of it
        // again.
        if (start == 0)
            break;
    }
    return -1;
}

// Selects the match, leaving out a blank at either end that no item shows (one dropped where a
// line wraps).
int CSelection::SelectMatch(int match, std::string_view search)
{
    const int length = static_cast<int>(search.size());
    TextPos start;
    start.textOffset = match;
    if (!ResolveTextPos(start, true)) {
        start.textOffset = match + 1;
        if (search.front() != ' ' || !ResolveTextPos(start, true))
            return -1;
    }
    TextPos end;
    end.textOffset = match + length - 1;
    if (!ResolveTextPos(end, false)) {
        // The end is inclusive: a 5-byte match at 40 ends at 44, or at 43 without its last blank.
        end.textOffset = match + length - 2;
        if (search.back() != ' ' || !ResolveTextPos(end, false))
            return -1;
    }
    // A match of nothing but a blank that no item shows.
    if (end.textOffset < start.textOffset)
        return -1;
    // The fields change only after both ends have resolved, so a failure above leaves them as they
    // were.
    SavePrevious();
    m_start = start;
    m_end = end;
    m_state = Selected;
    m_found = true;
    RepaintChanges();
    ScrollIntoView();
    return m_start.textOffset;
}

} // namespace marvik
