#pragma once

#include "control/load/host/CPageHost.h"
#include "control/load/page/CHtmlPage.h"
#include "control/render/CFontCache.h"
#include "control/render/ILayoutHost.h"
#include "platform/com/ComPtr.h"
#include "platform/com/IFont.h"
#include "platform/win/Dc.h"

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

// Pages made from inline HTML through the page's own load, laid out by real passes in a frame of
// a fixed size, for the tests of layout and of everything that reads display lists.
namespace marvik::testing {

struct FontCacheRelease {
    void operator()(CFontCache* cache) const { cache->Release(); }
};
using FontCachePtr = std::unique_ptr<CFontCache, FontCacheRelease>;

// A font property as the control's font properties are: the face at the points given.
platform::com::ComPtr<platform::com::IFont> NewFontProperty(const char16_t* face, int points);

// A cache as the control makes it, with a fixed set of installed faces: FontNormal in the face at
// the points given, the other classes at their defaults, or all fourteen in the face when every is
// set. With FakeDc and the defaults (Times New Roman at 12 points, lfHeight -16) the unit is 16,
// every character of FontNormal 8 wide, its descent 4.
FontCachePtr NewLayoutFonts(
    const char16_t* face = u"Times New Roman", int points = 12, bool every = false);

// The control as a page sees it: its fonts, handed out with a use as the control does, and the
// parser tables. Any thread may ask.
class LayoutPageOwner : public CPageHost {
public:
    explicit LayoutPageOwner(FontCachePtr fonts = NewLayoutFonts());

    std::shared_ptr<IFontCache> GetFontCache() const override;
    HtmlTableSet GetHtmlTables() const override;
    CFontCache& Fonts() const { return *m_fonts; }

private:
    FontCachePtr m_fonts;
};

// Lets go of the page's content and of the test's reference.
struct PageRelease {
    void operator()(CHtmlPage* page) const;
};
using PagePtr = std::unique_ptr<CHtmlPage, PageRelease>;

// A page made from inline text and parsed on this thread, as NavCreateFromText makes it, under
// a URL in the folder "http://web.test/": the file "page.htm" takes it as HTML, "page.txt" sniffs
// it.
PagePtr LoadInlinePage(
    LayoutPageOwner& owner, const std::string& text, const std::string& file = "page.htm");

// A frame of a fixed size showing a page: 620 x 480 with margins of 10 unless a test says else, so
// that lines run from 10 to 610. Its measuring context is a FakeDc unless one is given.
class FixedLayoutHost : public ILayoutHost {
public:
    ILayoutPage* page = nullptr;
    platform::win::Size client { 620, 480 };
    int marginHorizontal = 10;
    int marginVertical = 10;
    std::function<std::unique_ptr<platform::win::Dc>()> makeDc;
    PaintProperties paint;
    bool hyperlinkOnMouseDown = false;
    // The control's print settings and the expanded header and footer.
    int pageBreakForTables = 20;
    int pageBreakForImages = 20;
    std::string printHeader;
    std::string printFooter;

    ILayoutPage* GetLayoutPage() override { return page; }
    platform::win::Size GetClientSize() override { return client; }
    std::unique_ptr<platform::win::Dc> CreateMeasuringDc() override;
    int GetMarginHorizontal() override { return marginHorizontal; }
    int GetMarginVertical() override { return marginVertical; }
    PaintProperties GetPaintProperties() override { return paint; }
    bool IsHyperlinkOnMouseDown() override { return hyperlinkOnMouseDown; }
    int GetPrintPageBreakForTables() override { return pageBreakForTables; }
    int GetPrintPageBreakForImages() override { return pageBreakForImages; }
    std::string GetPrintHeaderText() override { return printHeader; }
    std::string GetPrintFooterText() override { return printFooter; }
    // The selection hook's calls, one "handle state start length" line each.
    std::vector<std::string> selectionChanges;
    void OnSelectionChanged(std::int32_t page, int state, int start, int length) override
    {
        selectionChanges.push_back(SelectionNotice(page, state, start, length));
    }
    // One line of selectionChanges.
    static std::string SelectionNotice(std::int32_t page, int state, int start, int length)
    {
        return std::to_string(page) + " " + std::to_string(state) + " " + std::to_string(start)
            + " " + std::to_string(length);
    }
};

// A page pass over the host's page with its measuring context; the page's new display list.
std::string PagePass(FixedLayoutHost& host);

// The same for a page of its own made from the text, with the default fonts and frame.
std::string PagePassOf(const std::string& text, const std::string& file = "page.htm");

} // namespace marvik::testing

namespace platform::base {

// Rectangles in test failures as "left,top,right,bottom".
inline void PrintTo(const Rect& rect, std::ostream* out)
{
    *out << rect.left << "," << rect.top << "," << rect.right << "," << rect.bottom;
}

} // namespace platform::base
