// The control's font cache: made by the first navigation, not by the fonts the site brings before
// the window; made again when the zoom or a font changes; made on the screen's context for a
// navigation before the window.
#include "control/load/navigation/CNavigation.h"
#include "control/load/page/CHtmlPage.h"
#include "control/render/CFontCache.h"
#include "control/render/CHtmlFont.h"
#include "control/render/DocumentFonts.h"
#include "control/shell/tests/window/WindowTesting.h"
#include "platform/com/IFont.h"
#include "testsupport/ControlContainer.h"

#include <gtest/gtest.h>

namespace marvik::testing {
namespace {

using namespace platform::com;
using testsupport::ControlContainer;

CFontCache* CacheOf(const std::shared_ptr<IFontCache>& fonts)
{
    return static_cast<CFontCache*>(fonts.get());
}

class ControlFontCacheTest : public ::testing::Test {
protected:
    ControlContainer::Setup Made()
    {
        ControlContainer::Setup setup;
        setup.creator = InProcessControl(control);
        return setup;
    }

    WindowControl* control = nullptr;
    ControlContainer container;
};

// The container sites the control, which brings the fonts, before it makes the window: that
// builds nothing. The window's first navigation makes the cache, its fonts 0 to 13 the document
// fonts in their order.
TEST_F(ControlFontCacheTest, TheFirstNavigationMakesTheCacheOfTheFourteenFonts)
{
    bool cachedBeforeWindow = true;
    ControlContainer::Setup setup = Made();
    setup.beforeWindow
        = [&](ControlContainer&) { cachedBeforeWindow = control->GetFontCache() != nullptr; };
    ASSERT_EQ(container.create(setup), S_OK) << container.failure();
    EXPECT_FALSE(cachedBeforeWindow);

    const std::shared_ptr<IFontCache> fonts = control->GetFontCache();
    ASSERT_NE(fonts, nullptr);
    ASSERT_GE(CacheOf(fonts)->GetCount(), CFontCache::ClassCount);
    for (int i = 0; i < CFontCache::ClassCount; ++i) {
        SCOPED_TRACE(i);
        const FontDescription font = fonts->GetFontDescription(i);
        EXPECT_EQ(font.face, DocumentFonts[i].face);
        EXPECT_EQ(font.weight, DocumentFonts[i].bold ? 700 : 400);
        EXPECT_EQ(font.italic, DocumentFonts[i].italic);
        EXPECT_EQ(fonts->GetBaseIndex(i), i);
    }
    // The start page was parsed with it.
    ASSERT_NE(control->navigation().currentPage(), nullptr);
    EXPECT_EQ(control->navigation().currentPage()->GetFontCache(), fonts);
}

// A put of ImageZoomFactor, and a change of a font object, each make one new cache; the old one
// lives on while something holds it, and the new one has the changed font.
TEST_F(ControlFontCacheTest, ZoomAndFontChangesMakeANewCache)
{
    ASSERT_EQ(container.create(Made()), S_OK) << container.failure();
    const std::shared_ptr<IFontCache> first = control->GetFontCache();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(control->GetFontCache(), first);

    ASSERT_EQ(container.put(u"ImageZoomFactor", Variant::i4(150)), S_OK);
    const std::shared_ptr<IFontCache> zoomed = control->GetFontCache();
    ASSERT_NE(zoomed, nullptr);
    EXPECT_NE(zoomed, first);
    EXPECT_EQ(control->GetFontCache(), zoomed);
    EXPECT_EQ(first->GetFontDescription(12).face, DocumentFonts[12].face);

    IFont* normal = control->FontObject(12);
    ASSERT_NE(normal, nullptr);
    const int heightBefore = CacheOf(zoomed)->GetFont(12)->logFont.lfHeight;
    CY size { 30 * 10000LL };
    ASSERT_EQ(normal->put_Size(size), S_OK);
    const std::shared_ptr<IFontCache> resized = control->GetFontCache();
    ASSERT_NE(resized, nullptr);
    EXPECT_NE(resized, zoomed);
    EXPECT_EQ(control->GetFontCache(), resized);
    EXPECT_LT(CacheOf(resized)->GetFont(12)->logFont.lfHeight, heightBefore);
    EXPECT_EQ(CacheOf(zoomed)->GetFont(12)->logFont.lfHeight, heightBefore);
}

// A cache that has grown past 128 fonts is made again by the next navigation; one within the
// limit is kept.
TEST_F(ControlFontCacheTest, ANavigationRenewsACacheOfMoreThan128Fonts)
{
    ASSERT_EQ(container.create(Made()), S_OK) << container.failure();
    const std::shared_ptr<IFontCache> grown = control->GetFontCache();
    ASSERT_NE(grown, nullptr);
    const char* faces[] = { "Arial", "Courier New", "Times New Roman" };
    for (int i = 0; CacheOf(grown)->GetCount() <= CQuillonPro::MaxCachedFonts; ++i) {
        ASSERT_LT(i, 3 * 16 * 7);
        grown->FindFont(
            12, faces[i % 3], i / 3 & 1, i / 6 & 1, i / 12 & 1, i / 24 & 1, 1 + i / 48 % 7);
        if (CacheOf(grown)->GetCount() == CQuillonPro::MaxCachedFonts) {
            control->navigation().Navigate("Quillon://Internal/315", 0, 0, {}, {}, {});
            ASSERT_EQ(control->GetFontCache(), grown);
        }
    }
    control->navigation().Navigate("Quillon://Internal/315", 0, 0, {}, {}, {});
    const std::shared_ptr<IFontCache> renewed = control->GetFontCache();
    ASSERT_NE(renewed, grown);
    EXPECT_EQ(CacheOf(renewed)->GetCount(), CFontCache::ClassCount);
}

// A container that navigates before the control is active gets a cache all the same, made on the
// screen's context, and keeps it once the window comes.
TEST_F(ControlFontCacheTest, ANavigationBeforeTheWindowMakesOne)
{
    std::shared_ptr<IFontCache> made;
    ControlContainer::Setup setup = Made();
    setup.beforeWindow = [&](ControlContainer&) {
        control->navigation().Navigate("Quillon://Internal/315", 0, 0, {}, {}, {});
        made = control->GetFontCache();
    };
    ASSERT_EQ(container.create(setup), S_OK) << container.failure();
    ASSERT_NE(made, nullptr);
    EXPECT_GE(CacheOf(made)->GetCount(), CFontCache::ClassCount);
    EXPECT_GT(CacheOf(made)->GetFont(12)->textMetric.tmHeight, 0);
    EXPECT_EQ(control->GetFontCache(), made);
}

} // namespace
} // namespace marvik::testing
