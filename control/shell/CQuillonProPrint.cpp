// Printing: the focus page (else the page on display) paginated and rendered into a drawing
// context that the container supplies, or printed whole through a print job.
#include "control/shell/CQuillonPro.h"

#include "control/load/navigation/CNavigation.h"
#include "control/load/page/CHtmlPage.h"
#include "control/load/page/CPageFrame.h"
#include "control/render/CFontCache.h"
#include "control/render/CHtmlFont.h"
#include "control/render/CPageList.h"
#include "control/render/CPageView.h"
#include "control/render/CPrintJob.h"
#include "control/shell/CQuillonProWindow.h"
#include "control/shell/HeldReferences.h"
#include "control/shell/PrintCodes.h"
#include "platform/win/CommonDialogs.h"
#include "platform/win/Dc.h"

#include <QPointer>

namespace marvik {

using namespace platform::com;
using platform::base::Rect;
using platform::win::Dc;

namespace {

CPageView* ViewOf(CHtmlPage* page)
{
    CPageFrame* frame = page ? page->GetFrame() : nullptr;
    return frame ? frame->GetView() : nullptr;
}

// The context a container's handle names; 0 and unknown handles name none.
Dc* ContextOf(LONG handle)
{
    return handle ? Dc::fromHandle(static_cast<OLE_HANDLE>(handle)) : nullptr;
}

// Runs step on the page's view prepared for dc (preview: the context's own scale kept), between a
// save and a restore of dc's state; PrintNoDc when either fails.
template <typename Step> int OnPreparedView(CHtmlPage* page, Dc& dc, bool preview, Step step)
{
    CPageView* view = ViewOf(page);
    if (!view)
        return PrintNoPage;
    const int level = dc.saveDc();
    if (level <= 0)
        return PrintNoDc;
    view->ComputeDCScale(dc, preview);
    const int result = step(*view);
    return dc.restoreDc(level) ? result : PrintNoDc;
}

} // namespace

int CQuillonPro::GetPrintPageBreakForTables()
{
    return m_props.PrintPageBreakForTables;
}

int CQuillonPro::GetPrintPageBreakForImages()
{
    return m_props.PrintPageBreakForImages;
}

std::string CQuillonPro::GetPrintHeaderText()
{
    return m_printHeader;
}

std::string CQuillonPro::GetPrintFooterText()
{
    return m_printFooter;
}

int CQuillonPro::PrintBandHeight(Dc& dc, const std::string& text)
{
    if (text.empty())
        return 0;
    const std::shared_ptr<IFontCache> cache = GetFontCache();
    CHtmlFont* font = cache ? static_cast<CFontCache*>(cache.get())->GetFont(FontNormal) : nullptr;
    if (!font || !font->font)
        return 0;
    const platform::win::FontPtr previous = dc.selectFont(font->font);
    const int height = dc.textExtent(text).cy;
    if (previous)
        dc.selectFont(previous);
    // Twice the text's height, in the device units the page rectangle comes in.
    return dc.lpToDp(platform::win::Point { 0, 2 * height }).y
        - dc.lpToDp(platform::win::Point { 0, 0 }).y;
}

int CQuillonPro::PaginatePage(CHtmlPage* page, Dc* dc, Rect rect)
{
    m_printPageCount = 0;
    if (!dc)
        return PrintNoDc;
    if (rect.left < 0 || rect.top < 0 || rect.left >= rect.right || rect.top >= rect.bottom)
        return PrintBadRect;
    return OnPreparedView(page, *dc, false, [&](CPageView& view) {
        // The header and footer are measured as they stand, codes and all.
        rect.top += PrintBandHeight(*dc, m_props.PrintHeader);
        rect.bottom -= PrintBandHeight(*dc, m_props.PrintFooter);
        int count = 0;
        const int result = view.BeginPrinting(dc, rect, &count);
        m_printPageCount = result == PrintOk ? count : 0;
        return result;
    });
}

int CQuillonPro::PrintPageTo(CHtmlPage* page, Dc* dc, int pageNumber, bool preview)
{
    if (!dc)
        return PrintNoDc;
    if (pageNumber < 1)
        return PrintBadIndex;
    return OnPreparedView(page, *dc, preview, [&](CPageView& view) {
        PrintCodeValues values;
        values.title = page->GetTitle();
        values.url = page->GetUrl().GetUrlString(false, true, true);
        values.page = pageNumber;
        values.pageCount = m_printPageCount;
        m_printHeader = ExpandPrintCodes(m_props.PrintHeader, values);
        m_printFooter = ExpandPrintCodes(m_props.PrintFooter, values);
        return view.PrintPage(dc, pageNumber - 1);
    });
}

std::unique_ptr<CPrintJob> CQuillonPro::CreatePrintJob(QWidget* owner)
{
    return std::make_unique<CPrintJob>(owner);
}

int CQuillonPro::PrintFocusPage(bool prompt, int fromPage, int toPage)
{
    HeldControl self(*static_cast<IDispatch*>(this));
    // The dialogs and the status window let events through: the page stays while it prints.
    CHtmlPage* page = m_navigation->focusOrCurrentPage();
    if (!ViewOf(page))
        return 0;
    HeldPage hold(page);
    const QPointer<QWidget> window = m_window;
    // The job disables the control's window, which loses the focus. Only a focus the control had
    // comes back to it; one elsewhere in the container stays there.
    const bool hadFocus = window && m_window->containsFocus();

    int printed = 0;
    const std::unique_ptr<CPrintJob> job = CreatePrintJob(window);
    bool showDialog = prompt;
    for (;;) {
        if (PaginatePage(page, job->GetPrinterDC(), job->GetPrintableRect()) != PrintOk
            || m_printPageCount == 0)
            break;
        if (!job->Start(page->GetTitle(), m_printPageCount, fromPage, toPage, showDialog))
            break;
        if (showDialog) {
            // The dialog chose the printer, the range and any file: the pages are dealt out again
            // for that printer, whose job keeps all three, so no dialog shows the second time.
            // The first round's document is dropped before any page; a file it was for stays.
            const platform::win::PrintDialogData& chosen = job->GetPrintDialogData();
            const bool range
                = (chosen.flags & (platform::win::PD_PAGENUMS | platform::win::PD_SELECTION)) != 0;
            fromPage = range ? chosen.fromPage : 0;
            toPage = range ? chosen.toPage : 0;
            job->End(true);
            showDialog = false;
            continue;
        }
        while (job->NextPage() == 1) {
            const int pageNumber = job->GetCurrentPage() - job->GetDirection();
            if (PrintPageTo(page, job->GetPrinterDC(), pageNumber, false) == PrintOk)
                ++printed;
        }
        break;
    }
    if (hadFocus && window)
        window->setFocus();
    return printed;
}

int CQuillonPro::PrintCommand()
{
    return PrintFocusPage(true, 0, 0);
}

HRESULT CQuillonPro::PrintToDC(LONG hDC, LONG lPageNumber, LONG bPreview, LONG* pResult) noexcept
{
    if (!pResult)
        return E_POINTER;
    *pResult = PrintPageTo(
        m_navigation->focusOrCurrentPage(), ContextOf(hDC), lPageNumber, bPreview != 0);
    return S_OK;
}

HRESULT CQuillonPro::Paginate(LONG hDC, LONG lPageLeft, LONG lPageTop, LONG lPageRight,
    LONG lPageBottom, LONG /*plTotalPages*/, LONG* pResult) noexcept
{
    if (!pResult)
        return E_POINTER;
    *pResult = PaginatePage(m_navigation->focusOrCurrentPage(), ContextOf(hDC),
        { lPageLeft, lPageTop, lPageRight, lPageBottom });
    return S_OK;
}

HRESULT CQuillonPro::Paginate2(LONG hDC, LONG lPageLeft, LONG lPageTop, LONG lPageRight,
    LONG lPageBottom, LONG* plTotalPages, LONG* pResult) noexcept
{
    if (!pResult || !plTotalPages)
        return E_POINTER;
    *pResult = PaginatePage(m_navigation->focusOrCurrentPage(), ContextOf(hDC),
        { lPageLeft, lPageTop, lPageRight, lPageBottom });
    *plTotalPages = m_printPageCount;
    return S_OK;
}

HRESULT CQuillonPro::EndPrint(LONG* pResult) noexcept
{
    if (!pResult)
        return E_POINTER;
    if (CPageView* view = ViewOf(m_navigation->focusOrCurrentPage()))
        view->GetPageList().RemoveAll();
    *pResult = 0;
    return S_OK;
}

HRESULT CQuillonPro::DoPrint(
    LONG bShowPrinterDialog, LONG fromPage, LONG toPage, LONG* pResult) noexcept
{
    if (!pResult)
        return E_POINTER;
    *pResult = PrintFocusPage(bShowPrinterDialog != 0, fromPage, toPage);
    return S_OK;
}

} // namespace marvik
