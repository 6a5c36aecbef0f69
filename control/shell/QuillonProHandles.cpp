// The object handles that name pages, frame pages and pictures, and the windows of their views.
#include "control/shell/CQuillonPro.h"

#include "control/load/jobs/CLoadable.h"
#include "control/load/page/CHtmlPage.h"
#include "control/load/page/CPageFrame.h"
#include "control/render/CPageView.h"
#include "platform/com/WindowHandles.h"

#include <string>
#include <vector>

namespace marvik {

using namespace platform::com;

namespace {

// The handle of the page's view window; 0 without a view.
LONG ViewWindowOf(const CHtmlPage* page)
{
    // Each step falls back to null, so a missing page, a page without a frame and a frame without
    // a view all reach windowHandle as a null view.
    CPageFrame* frame = page ? page->GetFrame() : nullptr;
    CPageView* view = frame ? frame->GetView() : nullptr;
    return static_cast<LONG>(windowHandle(view));
}

} // namespace

HRESULT CQuillonPro::GetSingleObjectHandle(BSTR URL, LONG* pHandle) noexcept
{
    if (!pHandle)
        return E_POINTER;
    // The lookup gives a CLoadable, not a CHtmlPage, so the URL may name an object other than a
    // page. Nothing found is answered with 0 and S_OK, not with a failure.
    const CLoadable* item = FindPageOrObject(URL);
    *pHandle = item ? item->GetHandle() : 0;
    return S_OK;
}

HRESULT CQuillonPro::GetURLByObjectHandle(LONG hObject, BSTR* pURL) noexcept
{
    if (!pURL)
        return E_POINTER;
    const CHtmlPage* page = FindPageByHandle(hObject);
    // The text handed out is the page's key. A handle without a page passes on an empty string
    // instead, and TextResult's HRESULT is the answer in both cases.
    return TextResult(page ? page->GetKey() : std::string(), pURL);
}

HRESULT CQuillonPro::GetObjecthWnd(BSTR URL, LONG* pHWND) noexcept
{
    if (!pHWND)
        return E_POINTER;
    *pHWND = ViewWindowOf(FindPageByUrl(URL));
    return S_OK;
}

HRESULT CQuillonPro::GethWndByObjectHandle(LONG hObject, LONG* pHWND) noexcept
{
    if (!pHWND)
        return E_POINTER;
    *pHWND = ViewWindowOf(FindPageByHandle(hObject));
    return S_OK;
}

HRESULT CQuillonPro::GetFrameObjectHandles(LONG hObject, IDispatch** ppCollection) noexcept
{
    if (!ppCollection)
        return E_POINTER;
    const CHtmlPage* page = FindPageByHandle(hObject);
    // Without a page an empty vector is passed, so the caller cannot tell an unknown handle from a
    // page that has no frame handles.
    return NewHandleList(
        page ? page->GetFrameHandles() : std::vector<ObjectHandle>(), ppCollection);
}

} // namespace marvik
