/*
 * Lays a page's document out for paper and keeps the result in a display list apart from the
 * page's own. Layout wraps the frame in a host that names the copy as the page and the printable
 * size as the view, then runs the flow layout over the whole document. Questions about content,
 * links and colours go on to the page. Uses are counted on the page too, so holding the copy in
 * use keeps the page, while the copy's own life is up to its owner.
 */
#include "control/render/CPrintCopy.h"

#include "control/url/CUrl.h"

#include "control/document/CDocumentStore.h"
#include "control/render/CFlowLayout.h"
#include "control/render/CFontCache.h"
#include "control/render/ILayoutHost.h"
#include "platform/win/Dc.h"

namespace marvik {

namespace {

// The frame as the print pass sees it: the copy as its page and the printable size as its view;
// everything else is the frame's.
class PrintLayoutHost final : public ILayoutHost {
public:
    PrintLayoutHost(ILayoutHost& frame, CPrintCopy& copy, platform::win::Size size)
        : m_frame(frame)
        , m_copy(copy)
        , m_size(size)
    {
    }

    ILayoutPage* GetLayoutPage() override { return &m_copy; }
    platform::win::Size GetClientSize() override { return m_size; }
    std::unique_ptr<platform::win::Dc> CreateMeasuringDc() override
    {
        return m_frame.CreateMeasuringDc();
    }
    // Lines start at 0 because the place on the paper is added only when the items are drawn.
    int GetMarginHorizontal() override { return 0; }
    int GetMarginVertical() override { return 0; }
    QWidget* GetView() override { return m_frame.GetView(); }
    IFormFieldWindowFactory* GetFieldWindowFactory() override
    {
        return m_frame.GetFieldWindowFactory();
    }
    platform::com::IFont* GetControlFont() override { return m_frame.GetControlFont(); }
    int GetImageZoomFactor() override { return m_frame.GetImageZoomFactor(); }
    PaintProperties GetPaintProperties() override { return m_frame.GetPaintProperties(); }

private:
    ILayoutHost& m_frame;
    CPrintCopy& m_copy;
    platform::win::Size m_size;
};

} // namespace

CPrintCopy::CPrintCopy(ILayoutPage& page)
    : m_page(page)
{
    m_page.AddUse();
    // This takes a use of the fonts, which the destructor ends; a page without fonts gives null.
    m_fonts = m_page.UseFontCache();
}

CPrintCopy::~CPrintCopy()
{
    // Released in the reverse order of taking: the list goes while fonts and page are still held,
    // and the page's use goes last.
    m_list.reset();
    if (m_fonts)
        m_fonts->EndUse();
    m_page.ReleaseUse();
}

// The print host lives on the stack, which is enough because the whole pass ends within this call.
void CPrintCopy::Layout(ILayoutHost& host, platform::win::Dc& dc, platform::win::Size size)
{
    PrintLayoutHost printHost(host, *this, size);
    CFlowLayout layout;
    // ReplaceDisplayList can leave the copy without a list.
    if (!m_list)
        m_list = std::make_unique<CDisplayList>();
    layout.BeginRange(printHost, dc, *m_list, 0, m_page.GetDocument().GetLastIndex(), size.cx, 0,
        false, CFlowLayout::PassPage);
    layout.Layout();
}

CDocumentStore& CPrintCopy::GetDocument()
{
    return m_page.GetDocument();
}

// Takes a further use for the caller to end, whereas GetFontCache hands out the copy's own without
// counting.
CFontCache* CPrintCopy::UseFontCache()
{
    return m_page.UseFontCache();
}

void CPrintCopy::AddUse()
{
    m_page.AddUse();
}

void CPrintCopy::ReleaseUse()
{
    m_page.ReleaseUse();
}

// After the swap the caller owns the former list, which may be null.
std::unique_ptr<CDisplayList> CPrintCopy::ReplaceDisplayList(std::unique_ptr<CDisplayList> list)
{
    std::swap(m_list, list);
    return list;
}

LayoutObject CPrintCopy::RegisterObject(const std::string& url)
{
    return m_page.RegisterObject(url);
}

LayoutObject CPrintCopy::LookUpObject(const std::string& url)
{
    return m_page.LookUpObject(url);
}

LayoutObject CPrintCopy::GetBackgroundPicture(const std::string& url)
{
    return m_page.GetBackgroundPicture(url);
}

bool CPrintCopy::HasLoadEnded() const
{
    return m_page.HasLoadEnded();
}

PageColours CPrintCopy::GetPageColours() const
{
    return m_page.GetPageColours();
}

std::string CPrintCopy::ResolveUrl(const std::string& text) const
{
    return m_page.ResolveUrl(text);
}

std::int32_t CPrintCopy::GetLinkColor(const std::string& url)
{
    return m_page.GetLinkColor(url);
}

bool CPrintCopy::IsFrameset() const
{
    return m_page.IsFrameset();
}

CUrl CPrintCopy::GetResolutionBase() const
{
    return m_page.GetResolutionBase();
}

bool CPrintCopy::IsFramePage() const
{
    return m_page.IsFramePage();
}

bool CPrintCopy::IsLaidOutCompletely() const
{
    return m_page.IsLaidOutCompletely();
}

std::int32_t CPrintCopy::GetObjectHandle() const
{
    return m_page.GetObjectHandle();
}

} // namespace marvik
