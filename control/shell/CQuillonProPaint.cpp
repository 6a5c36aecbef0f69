// The control's frame, bars and texts, its font cache and the repaint helpers.
#include "control/shell/CQuillonPro.h"

#include "control/load/host/CPageLayout.h"
#include "control/load/jobs/LoadStates.h"
#include "control/load/navigation/CNavigation.h"
#include "control/load/page/CHtmlPage.h"
#include "control/render/CFontCache.h"
#include "control/render/CPageView.h"
#include "control/render/DocumentFonts.h"
#include "control/shell/CQuillonProWindow.h"
#include "control/shell/QuillonPropertyTable.h"
#include "control/shell/chrome/CBevelPainter.h"
#include "control/url/CUrl.h"
#include "platform/com/FontToQFont.h"
#include "platform/com/OleColor.h"
#include "platform/win/Dc.h"
#include "platform/win/FontFaces.h"
#include "platform/win/QtDc.h"

#include <QFont>
#include <QString>

namespace marvik {

using platform::base::Rect;
using platform::win::Dc;

namespace {

// ButtonMask's bit for the title text, which belongs to no button.
constexpr std::int32_t TitleVisibleMask = 0x400;
// The system button face, which fills the bars and the frame.
constexpr platform::com::OLE_COLOR ButtonFace = 0x8000000F;

// Turns an OLE colour, which may name a system colour by index, into plain RGB. A value that can't
// be translated gives the fallback.
platform::win::COLORREF Translated(std::int32_t color, platform::win::COLORREF fallback)
{
    platform::win::COLORREF rgb = fallback;
    if (platform::com::OleTranslateColor(static_cast<platform::com::OLE_COLOR>(color), &rgb)
        != platform::com::S_OK)
        return fallback;
    return rgb;
}

// The control's Font, or the table's default for Font when it holds none.
platform::win::FontPtr BarFont(platform::com::IFont* font)
{
    if (font)
        return platform::win::Font::create(platform::win::logFontOf(platform::com::toQFont(font)));
    QFont fallback;
    for (const PropertyRow& row : PropertyRows()) {
        // The row with a negative fontIndex is the control's own Font, matching FontObject(-1) in
        // PaintBarText. If the table has no default for it, Qt's default font remains.
        if (row.isFont() && row.fontIndex < 0 && row.defaultFont) {
            fallback = QFont(QString::fromLatin1(row.defaultFont->face));
            fallback.setPointSize(row.defaultFont->points);
            fallback.setBold(row.defaultFont->bold);
            fallback.setItalic(row.defaultFont->italic);
        }
    }
    return platform::win::Font::create(platform::win::logFontOf(fallback));
}

} // namespace

// Frame and placement
// ------------------------------------------------------------------------------

ControlFrame CQuillonPro::GetFrame() const
{
    // Without a window there is no client area to divide, so callers get an empty frame.
    if (!m_window)
        return {};
    FrameStyle style;
    style.outer = m_props.BevelStyleOuter;
    style.inner = m_props.BevelStyleInner;
    style.width = m_props.BevelWidth;
    style.title = m_props.TitleWindowStyle;
    style.url = m_props.UrlWindowStyle;
    ControlFrame frame = computeFrame(m_window->clientRect(), style);
    // The buttons are placed inside the computed title bar, so this must follow computeFrame.
    LayOutTitleButtons(frame);
    return frame;
}

Rect CQuillonPro::GetViewRect()
{
    return GetFrame().display;
}

void CQuillonPro::ArrangeBars()
{
    if (!m_window)
        return;
    m_frame = GetFrame();
    // The page's view fills what the bars and bevels leave over, so it has to move whenever the
    // frame changes.
    if (CHtmlPage* page = m_navigation->currentPage())
        page->SetRect(m_frame.display);
    UpdateButtons();
}

// Painting ----------------------------------------------------------------------------------------

void CQuillonPro::OnPaint(Dc& dc, const Rect& update)
{
    if (!m_window)
        return;
    // The frame is computed anew for the paint, so the bevels and texts follow the current
    // properties and window size.
    m_frame = GetFrame();
    const Rect client = m_window->clientRect();
    const platform::win::COLORREF face
        = Translated(static_cast<std::int32_t>(ButtonFace), 0xC0C0C0);
    // The face colour goes down first, limited to the update area; bevels, grooves and texts are
    // drawn over it.
    dc.fillRect(update.intersected(client), platform::win::Brush::solid(face));
    {
        CBevelPainter::Colours colours;
        colours.dark = Translated(m_props.BevelColorDark, DefaultBevelColorDark);
        colours.light = Translated(m_props.BevelColorLight, DefaultBevelColorLight);
        colours.surface = Translated(m_props.BevelColorTop, face);
        CBevelPainter painter(dc, colours);
        painter.PaintBevels(m_frame);
        // The grooves in the order the bars were carved.
        const bool titleFirst = m_props.TitleWindowStyle == 1;
        if (titleFirst)
            painter.PaintGroove(m_frame.titleGroove, m_frame);
        painter.PaintGroove(m_frame.urlGroove, m_frame);
        if (!titleFirst)
            painter.PaintGroove(m_frame.titleGroove, m_frame);
    }
    // Style 0 means that there is no title bar. A bar outside the update area is skipped, which
    // spares its text and buttons when only the URL bar changed.
    if (m_props.TitleWindowStyle != 0 && !m_frame.titleBar.intersected(update).isEmpty()) {
        if (m_props.ButtonMask & TitleVisibleMask)
            PaintBarText(dc, m_props.PageTitle, m_frame.titleText);
        RedrawTitleButtons();
    }
    if (m_props.UrlWindowStyle != 0 && !m_frame.urlBar.intersected(update).isEmpty())
        PaintBarText(dc, ShownStatusText(), m_frame.urlBar);
}

void CQuillonPro::PaintBarText(Dc& dc, const std::string& text, const Rect& rect)
{
    if (text.empty() || rect.isEmpty())
        return;
    // Font, text colour and background mode are put back at the end, so later drawing on the same
    // Dc is not affected.
    const int saved = dc.saveDc();
    dc.selectFont(BarFont(FontObject(-1)));
    dc.setTextColor(Translated(m_props.ForeColor, 0));
    dc.setBkMode(platform::win::BkMode::Transparent);
    // DT_NOPREFIX matters for URLs: without it, "?a=1&b=2" would lose its ampersand and show an
    // underlined b.
    dc.drawText(text, rect,
        platform::win::DT_SINGLELINE | platform::win::DT_VCENTER | platform::win::DT_NOPREFIX);
    dc.restoreDc(saved);
}

// Chooses the line for the URL bar: a set text wins, then the URL of the pending page, then that
// of the current page while it is still loading. Once the current page has reached StateDone the
// line is empty.
std::string CQuillonPro::ShownStatusText()
{
    if (!m_statusText.empty())
        return m_statusText;
    const CHtmlPage* page = m_navigation->pendingPage();
    if (!page) {
        page = m_navigation->currentPage();
        if (page && page->GetState() >= StateDone)
            page = nullptr;
    }
    return page ? page->GetUrl().GetUrlString(false, true, true) : std::string();
}

// Texts -------------------------------------------------------------------------------------------

void CQuillonPro::SetStatusText(const std::string& text)
{
    // The text is stored even when the bar is hidden, so it is there if the bar is shown later.
    m_statusText = text;
    if (m_window && m_props.UrlWindowStyle != 0)
        m_window->invalidate(GetFrame().urlBar);
}

void CQuillonPro::SetPageTitle(const std::string& title)
{
    {
        // The lock covers only the comparison and the assignment and is gone before the window is
        // invalidated. An unchanged title returns early and causes no repaint.
        std::lock_guard hold(m_lock);
        if (m_props.PageTitle == title)
            return;
        m_props.PageTitle = title;
    }
    InvalidateTitleBar();
}

void CQuillonPro::InvalidateTitleBar()
{
    if (m_window && m_props.TitleWindowStyle != 0)
        m_window->invalidate(GetFrame().titleBar);
}

// Repaint helpers ---------------------------------------------------------------------------------

// The bevel puts repaint only; their new frame moves the page's view here, not in the paint.
void CQuillonPro::RequestRepaint()
{
    if (!m_window)
        return;
    ArrangeBars();
    m_window->invalidate(true);
}

void CQuillonPro::RequestRelayout()
{
    if (!m_window)
        return;
    if (CHtmlPage* page = m_navigation->currentPage()) {
        // Both marks must be set before UpdateIfDirty, which would otherwise find nothing to do.
        page->SetLayoutDirty(true);
        page->SetRepaintAll(true);
        page->GetLayout().UpdateIfDirty();
    }
}

void CQuillonPro::RefreshViews()
{
    RequestRepaint();
    RedrawTitleButtons();
    if (CPageView* view = GetView()) {
        view->invalidate(true);
        // The view paints at once instead of waiting for the event loop.
        view->updateNow();
    }
}

// Font cache --------------------------------------------------------------------------------------

void CQuillonPro::FontCacheRelease::operator()(CFontCache* cache) const
{
    // The owner gives up its use instead of deleting the cache, since readers that got it from
    // GetFontCache may still be using it.
    cache->EndUse();
}

std::shared_ptr<IFontCache> CQuillonPro::GetFontCache() const
{
    std::lock_guard hold(m_fontLock);
    CFontCache* cache = m_fontCache.get();
    if (!cache)
        return nullptr;
    // The use is counted while m_fontLock is held. Otherwise CreateFontCache could swap the cache
    // out and end its last use between reading the pointer and counting.
    cache->BeginUse();
    // The custom deleter pairs with BeginUse: when the last copy of this pointer goes, the use
    // ends and nothing is deleted here.
    return std::shared_ptr<IFontCache>(
        cache, [](IFontCache* used) { static_cast<CFontCache*>(used)->EndUse(); });
}

void CQuillonPro::RenewFontCacheIfNeeded()
{
    bool renew = false;
    {
        std::lock_guard hold(m_fontLock);
        // A cache holding exactly MaxCachedFonts fonts is kept; one more triggers the renewal.
        renew = !m_fontCache || m_fontCache->GetCount() > MaxCachedFonts;
    }
    // The creation runs outside the block above because CreateFontCache takes m_fontLock itself.
    if (renew)
        CreateFontCache();
}

void CQuillonPro::CreateFontCache()
{
    // The new cache is filled and measured before it is published, so readers get either the old
    // one or a complete new one.
    std::unique_ptr<CFontCache, FontCacheRelease> cache(new CFontCache(m_props.lfClipPrecision));
    cache->EnumInstalledFaces();
    for (int index = 0; index < CFontCache::ClassCount; ++index)
        cache->SetFont(index, FontObject(index));
    // Before the window exists the fonts are measured against the screen.
    const std::unique_ptr<Dc> dc
        = m_window ? m_window->measuringDc() : platform::win::QtDc::forScreen();
    if (dc)
        cache->MeasureFonts(*dc);
    std::lock_guard hold(m_fontLock);
    // After the swap the local variable owns the old cache. It was declared before the lock guard
    // and is destroyed after it, so the old cache's use ends with the lock already released.
    m_fontCache.swap(cache);
}

void CQuillonPro::RebuildFonts()
{
    // Without a window there is nothing to refresh; RenewFontCacheIfNeeded creates a missing cache
    // when it is called.
    if (!m_hasWindow || !m_window)
        return;
    CreateFontCache();
    RequestRepaint();
}

} // namespace marvik
