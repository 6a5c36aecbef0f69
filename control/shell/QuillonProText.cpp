// The members that read a page's pure text and its forms, and drive the focus page's text
// selection and find.
#include "control/shell/CQuillonPro.h"

#include "control/load/navigation/CNavigation.h"
#include "control/load/navigation/CPageManager.h"
#include "control/load/page/CHtmlPage.h"
#include "control/render/CPageView.h"
#include "control/render/CSelection.h"
#include "control/shell/CQuillonProWindow.h"
#include "platform/com/Bstr.h"
#include "platform/win/MessageBox.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <optional>
#include <string>

namespace marvik {

using namespace platform::com;

namespace {

// The longest text a find looks for.
constexpr std::size_t MaxFindText = 512;

// Null covers two cases, no page found for the URL and a found page that is not a CHtmlPage,
// because dynamic_cast returns null for both. Callers need only one test.
const CHtmlPage* pageOfUrl(CPageManager& manager, BSTR url)
{
    return dynamic_cast<CHtmlPage*>(manager.GetPageByUrl(cp1252FromBstr(url), false));
}

// Works as pageOfUrl does, with null for an unknown handle and for a page of another kind.
const CHtmlPage* pageOfHandle(CPageManager& manager, LONG handle)
{
    return dynamic_cast<CHtmlPage*>(manager.GetPageByHandle(handle, false));
}

// Accepts a null view, so callers can pass the result of FocusView() or ShownFocusView() straight
// in and test only the selection.
CSelection* selectionOf(CPageView* view)
{
    return view ? dynamic_cast<CSelection*>(&view->GetSelection()) : nullptr;
}

// A drag still in progress counts as a range, so the offsets and text can be read before the
// selection is finished.
bool hasRange(const CSelection& selection)
{
    const int state = selection.GetState();
    return state == ISelection::Dragging || state == ISelection::Selected;
}

// The length of the selection as the interface counts it: 0 while nothing is selected.
LONG selectedLength(const CSelection& selection)
{
    if (!hasRange(selection))
        return 0;
    // The end offset is inclusive, hence the + 1: a start of 10 and an end of 14 give a length of
    // 5.
    return selection.GetEnd().textOffset - selection.GetStart().textOffset + 1;
}

// Selects first .. last as a finished selection; the selected length, 0 when nothing of the range
// is laid out. The selection steps each end inward by one when it lies in no item, so the ends
// keep that room inside the int range.
LONG selectRange(CSelection& selection, std::int64_t first, std::int64_t last)
{
    // Takes 64 bits because SelectText can compute a last offset beyond int. A start of 2147483647
    // with length 10 gives 2147483656, which is cut to 2147483646.
    const auto bounded = [](std::int64_t offset) {
        return static_cast<int>(std::clamp<std::int64_t>(offset, INT_MIN + 1, INT_MAX - 1));
    };
    if (!selection.SetRange(ISelection::Selected, bounded(first), bounded(last)))
        return 0;
    // The length is read back from the selection, not computed from first and last, because
    // SetRange may have moved the ends inward.
    return selectedLength(selection);
}

} // namespace

HRESULT CQuillonPro::GetText(BSTR URL, LONG StartOffset, LONG Length, BSTR* pText) noexcept
{
    if (!pText)
        return E_POINTER;
    const CHtmlPage* page = pageOfUrl(*m_pageManager, URL);
    // The store answers "" for a start outside the text or a length below 1, and cuts at the end.
    const std::string text
        = page ? page->GetDocument().GetTextRange(StartOffset, Length) : std::string();
    *pText = bstrFromCp1252(text);
    // A null BSTR is taken as failed allocation. A page that is not found is no error here: it
    // gives an empty text and S_OK.
    return *pText ? S_OK : E_OUTOFMEMORY;
}

HRESULT CQuillonPro::GetTextSize(BSTR URL, LONG* pSize) noexcept
{
    if (!pSize)
        return E_POINTER;
    // A missing page reports 0, the same as a page without text, so the caller can't tell the two
    // apart from this result.
    const CHtmlPage* page = pageOfUrl(*m_pageManager, URL);
    *pSize = page ? page->GetDocument().GetTextLength() : 0;
    return S_OK;
}

HRESULT CQuillonPro::GetFormCount(LONG hObject, LONG* pCount) noexcept
{
    if (!pCount)
        return E_POINTER;
    // Here a missing page has a value of its own, -1, which keeps it distinct from a form count.
    const CHtmlPage* page = pageOfHandle(*m_pageManager, hObject);
    *pCount = page ? page->GetDocument().CountForms() : -1;
    return S_OK;
}

HRESULT CQuillonPro::GetFormString(
    LONG hObject, LONG FormIndex, BSTR SubmitName, BSTR* pFormString) noexcept
{
    if (!pFormString)
        return E_POINTER;
    const CHtmlPage* page = pageOfHandle(*m_pageManager, hObject);
    // A handle without an HTML page gives an empty query, still returned with S_OK.
    const std::string query = page
        ? page->GetDocument().GetFormQuery(FormIndex, cp1252FromBstr(SubmitName))
        : std::string();
    *pFormString = bstrFromCp1252(query);
    return *pFormString ? S_OK : E_OUTOFMEMORY;
}

// Without the dialog the last find text stays as it is: only the dialog changes it.
HRESULT CQuillonPro::FindString(
    LONG bShowFindDialog, BSTR StringToFind, LONG MatchCase, LONG Reverse, LONG* pResult) noexcept
{
    if (!pResult)
        return E_POINTER;
    *pResult = 0;
    // Not around the find dialog, whose searches are told as they happen.
    std::optional<CallScope> call;
    // The optional allows the scope to be opened on this condition only, yet keeps it open until
    // the method returns, so that it spans the Find call at the end.
    if (!bShowFindDialog)
        call.emplace(*this);
    CSelection* selection = selectionOf(FocusView());
    std::string text = cp1252FromBstr(StringToFind);
    // An empty search text is replaced by the selected text or, when nothing is selected, by the
    // last find text.
    if (text.empty()) {
        // Must come before the next statement, which reads the selection's state and text.
        if (selection)
            selection->Refresh();
        text = selection && hasRange(*selection) ? selection->GetSelectedText(CSelection::PlainText)
                                                 : m_lastFind;
    }
    // The cut follows the fallback, so it limits selected text too: with 2000 characters selected,
    // the first 512 are searched for.
    if (text.size() > MaxFindText)
        text.resize(MaxFindText);
    // The dialog runs even when there is no selection object to search with. Reverse is not passed
    // on to it.
    if (bShowFindDialog) {
        *pResult = RunFindDialog(text, MatchCase != 0);
        return S_OK;
    }
    // Without a focus view nothing is searched, and the result keeps the 0 written at the start.
    if (selection)
        *pResult = selection->Find(text, MatchCase != 0, Reverse != 0);
    return S_OK;
}

// Looks up the focus view on each call, so a repeated search follows a change of focus. Unlike
// FindString it opens no CallScope, and it neither reads nor changes the last find text.
int CQuillonPro::FindInFocusView(const std::string& text, bool matchCase, bool reverse)
{
    CSelection* selection = selectionOf(FocusView());
    return selection ? selection->Find(text, matchCase, reverse) : 0;
}

bool CQuillonPro::FocusViewHasSelection() const
{
    const CSelection* selection = selectionOf(FocusView());
    return selection && hasRange(*selection);
}

// Drops the selection and then scrolls through the property setter, which does nothing when no
// view is shown. Without a page, a jump to the bottom falls back to position 0.
void CQuillonPro::JumpFocusView(bool bottom)
{
    if (CSelection* selection = selectionOf(FocusView()))
        selection->Clear();
    CHtmlPage* page = m_navigation->focusOrCurrentPage();
    put_ScrollPosVertical(bottom && page ? page->GetVScrollMax() : 0);
}

void CQuillonPro::ScrollToFindSelection()
{
    if (CSelection* selection = selectionOf(FocusView()))
        selection->ScrollIntoView();
}

void CQuillonPro::ReportFindMiss(const std::string& text)
{
    platform::win::messageBox(m_window, "Cannot find the string \"" + text + "\".",
        CNavigation::DefaultTitle, platform::win::MB_OK | platform::win::MB_ICONINFORMATION);
}

// Length counts characters while selectRange wants an inclusive last offset: start 10 and length 5
// select 10 to 14. The sum is made in 64 bits, since a 32-bit one could overflow before
// selectRange bounds it.
HRESULT CQuillonPro::SelectText(LONG StartOffset, LONG Length, LONG* pResult) noexcept
{
    if (!pResult)
        return E_POINTER;
    const CallScope call(*this);
    CSelection* selection = selectionOf(FocusView());
    *pResult = selection
        ? selectRange(*selection, StartOffset, std::int64_t { StartOffset } + Length - 1)
        : 0;
    return S_OK;
}

HRESULT CQuillonPro::SelectAllText(LONG* pResult) noexcept
{
    if (!pResult)
        return E_POINTER;
    *pResult = 0;
    const CallScope call(*this);
    const CHtmlPage* page = m_navigation->focusOrCurrentPage();
    CSelection* selection = selectionOf(FocusView());
    // The order of the test matters: the page is dereferenced only once a selection, and with it a
    // focus view, is known to exist.
    if (!selection || page->GetDocument().GetTextLength() == 0)
        return S_OK;
    // A negative offset means there is nothing to select, and the result stays 0.
    const int last = selection->LastTextOffset();
    if (last >= 0)
        *pResult = selectRange(*selection, 0, last);
    return S_OK;
}

HRESULT CQuillonPro::CopySelectedText(LONG* pResult) noexcept
{
    if (!pResult)
        return E_POINTER;
    *pResult = CopySelection();
    return S_OK;
}

// The result is 0 whether or not there was anything to clear.
HRESULT CQuillonPro::ClearTextSelection(LONG* pResult) noexcept
{
    if (!pResult)
        return E_POINTER;
    const CallScope call(*this);
    if (CSelection* selection = selectionOf(FocusView()))
        selection->Clear();
    *pResult = 0;
    return S_OK;
}

HRESULT CQuillonPro::ScrollToSelectedText(LONG* pResult) noexcept
{
    if (!pResult)
        return E_POINTER;
    // A selection the layout no longer holds is cleared on the way.
    const CallScope call(*this);
    if (CSelection* selection = selectionOf(FocusView()))
        selection->ScrollIntoView();
    *pResult = 0;
    return S_OK;
}

// Maps the state to the interface's own numbers, 1 for dragging and 2 for selected, so they don't
// depend on the values of the ISelection enumeration. All else, including no shown view, gives 0.
HRESULT CQuillonPro::get_SelectionState(LONG* pVal) noexcept
{
    if (!pVal)
        return E_POINTER;
    const CSelection* selection = selectionOf(ShownFocusView());
    const int state = selection ? selection->GetState() : ISelection::None;
    *pVal = state == ISelection::Dragging ? 1 : state == ISelection::Selected ? 2 : 0;
    return S_OK;
}

// 0 is also the start of a selection beginning at the first character. A caller needs
// get_SelectionState or get_SelectionLength to tell that from no selection.
HRESULT CQuillonPro::get_SelectionStartOffset(LONG* pVal) noexcept
{
    if (!pVal)
        return E_POINTER;
    const CSelection* selection = selectionOf(ShownFocusView());
    *pVal = selection && hasRange(*selection) ? selection->GetStart().textOffset : 0;
    return S_OK;
}

HRESULT CQuillonPro::get_SelectionLength(LONG* pVal) noexcept
{
    if (!pVal)
        return E_POINTER;
    const CSelection* selection = selectionOf(ShownFocusView());
    *pVal = selection ? selectedLength(*selection) : 0;
    return S_OK;
}

} // namespace marvik
