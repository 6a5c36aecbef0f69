/*
 * Builds what a layout test needs: fonts, an owner that lends them, a page loaded from inline
 * text, and a pass over that page. The text travels inside a URL through a source into the page,
 * CFlowLayout then lays the page out, and its display list comes back as a dump. A page is given a
 * plain pointer to its owner, so the owner has to outlive it.
 */
#include "control/render/tests/FlowLayoutTesting.h"

#include "control/load/net/CreateUrlSource.h"
#include "control/parser/HtmlTableSet.h"
#include "control/render/CDisplayList.h"
#include "control/render/CFlowLayout.h"
#include "control/render/tests/DisplayListDump.h"
#include "platform/com/ComPtr.h"
#include "platform/com/StdFont.h"
#include "platform/win/testing/FakeDc.h"

#include <stdexcept>

namespace marvik::testing {

platform::com::ComPtr<platform::com::IFont> NewFontProperty(const char16_t* face, int points)
{
    platform::com::FONTDESC desc;
    desc.name = face;
    // The size is a fixed-point currency value counted in ten-thousandths, so 12 points are stored
    // as 120000.
    desc.size.int64 = static_cast<long long>(points) * 10000;
    platform::com::ComPtr<platform::com::IFont> font;
    if (platform::com::OleCreateFontIndirect(desc, platform::com::IFont::iid, font.putVoid())
        != platform::com::S_OK)
        throw std::invalid_argument("no font property for the face and size");
    return font;
}

FontCachePtr NewLayoutFonts(const char16_t* face, int points, bool every)
{
    CFontCache::SetInstalledFaces(
        { "Arial", "Times New Roman", "Courier New", "DejaVu Sans", "DejaVu Sans Mono" });
    FontCachePtr cache(new CFontCache(0));
    const auto property = NewFontProperty(face, points);
    // Classes that get no property are set to null explicitly; only FontNormal has one unless
    // every is set.
    for (int i = 0; i < CFontCache::ClassCount; ++i)
        cache->SetFont(i, every || i == FontNormal ? property.get() : nullptr);
    return cache;
}

LayoutPageOwner::LayoutPageOwner(FontCachePtr fonts)
    : m_fonts(std::move(fonts))
{
}

std::shared_ptr<IFontCache> LayoutPageOwner::GetFontCache() const
{
    // The shared pointer stands for one use of the cache and doesn't own it: the use begins here,
    // and the deleter ends it when the last copy goes.
    m_fonts->BeginUse();
    return std::shared_ptr<IFontCache>(
        m_fonts.get(), [](IFontCache* cache) { static_cast<CFontCache*>(cache)->EndUse(); });
}

HtmlTableSet LayoutPageOwner::GetHtmlTables() const
{
    static const HtmlTableSet tables = loadHtmlTables();
    return tables;
}

void PageRelease::operator()(CHtmlPage* page) const
{
    if (!page)
        return;
    // The content goes first, because Release may give up the last reference and the page can't be
    // touched after that.
    page->ReleaseContent();
    page->Release();
}

PagePtr LoadInlinePage(LayoutPageOwner& owner, const std::string& text, const std::string& file)
{
    PagePtr page(new CHtmlPage(&owner));
    CUrl url("http://web.test/" + file);
    url.query = text;
    url.flags |= CUrl::FlagInlineText;
    const UrlSourcePtr source = CreateUrlSource(url, &owner);
    page->SetUrl(url);
    source->Open(false);
    page->Load(*source);
    return page;
}

std::unique_ptr<platform::win::Dc> FixedLayoutHost::CreateMeasuringDc()
{
    if (makeDc)
        return makeDc();
    return std::make_unique<platform::win::FakeDc>();
}

std::string PagePass(FixedLayoutHost& host)
{
    // Declared before the layout, which is given a reference to it, so that it is destroyed after
    // the layout.
    const std::unique_ptr<platform::win::Dc> dc = host.CreateMeasuringDc();
    CFlowLayout layout;
    layout.Begin(host, *dc);
    layout.Layout();
    const CDisplayList* list = host.page ? host.page->GetDisplayList() : nullptr;
    return list ? DumpDisplayList(*list, host.page->GetDocument()) : std::string();
}

std::string PagePassOf(const std::string& text, const std::string& file)
{
    // Locals are destroyed in reverse order, so the page goes before the owner it points to.
    LayoutPageOwner owner;
    PagePtr page = LoadInlinePage(owner, text, file);
    FixedLayoutHost host;
    host.page = page.get();
    return PagePass(host);
}

} // namespace marvik::testing
