// The control's fonts with a container around it: what the client site brings, how a change of a
// font object reaches the container, the font members' put and putref with the container's veto,
// and fonts that outlive the control.
#include "control/render/CFontCache.h"
#include "control/shell/tests/SitedFixture.h"
#include "platform/com/LateBound.h"
#include "platform/com/StdFont.h"

#include <gtest/gtest.h>

namespace marvik::testing {
namespace {

using namespace platform::com;

std::string describeFont(IFont* font)
{
    if (!font)
        return "none";
    SHORT weight = 0;
    SHORT charset = 0;
    BOOL italic = 0;
    BOOL underline = 0;
    BOOL strike = 0;
    font->get_Weight(&weight);
    font->get_Charset(&charset);
    font->get_Italic(&italic);
    font->get_Underline(&underline);
    font->get_Strikethrough(&strike);
    return faceAndSize(font) + " weight " + std::to_string(weight) + (italic ? " italic" : "")
        + (underline ? " underline" : "") + (strike ? " strike" : "") + " charset "
        + std::to_string(charset);
}

HRESULT putRef(ControlUnderTest& t, DISPID dispid, IUnknown* font)
{
    const ComPtr<IDispatch> object = font ? ComPtr<IUnknown>(font).as<IDispatch>() : nullptr;
    return invokeDispatch(t.dispatch.get(), dispid, DISPATCH_PROPERTYPUTREF,
        { Variant::dispatch(object.get()) }, nullptr);
}

HRESULT put(ControlUnderTest& t, DISPID dispid, IUnknown* font)
{
    const ComPtr<IDispatch> object = font ? ComPtr<IUnknown>(font).as<IDispatch>() : nullptr;
    return putProperty(t.dispatch.get(), dispid, Variant::dispatch(object.get()));
}

void resize(IFont* font, int points)
{
    CY size { points * 10000LL };
    ASSERT_EQ(font->put_Size(size), S_OK);
}

TEST(ControlFonts, FontIsACopyOfTheAmbientFontElseTheDefault)
{
    const ComPtr<IFont> ambient = makeFont(u"Verdana", 13);
    SitedHost offered(ambient.get());
    const ComPtr<IFont> font = offered.font("Font");
    ASSERT_TRUE(font);
    EXPECT_EQ(faceAndSize(font.get()), "Verdana 13pt");
    EXPECT_NE(ComPtr<IUnknown>(font.get()).as<IUnknown>().get(), ambient.as<IUnknown>().get());
    // No sink of the control sits on the container's own object.
    resize(ambient.get(), 20);
    EXPECT_TRUE(offered.notify->changed.empty());
    EXPECT_EQ(faceAndSize(offered.font("Font").get()), "Verdana 13pt");

    SitedHost plain;
    EXPECT_EQ(faceAndSize(plain.font("Font").get()), "Ms Sans Serif 9pt");
}

TEST(ControlFonts, TheDocumentFontsFollowTheTable)
{
    struct Row {
        const char* name;
        const char* font;
    };
    const Row rows[] = {
        { "FontHeading1", "Arial 16pt weight 700 charset 1" },
        { "FontHeading2", "Arial 14pt weight 700 charset 1" },
        { "FontHeading3", "Arial 12pt weight 700 charset 1" },
        { "FontHeading4", "Arial 11pt weight 700 charset 1" },
        { "FontHeading5", "Arial 10pt weight 700 charset 1" },
        { "FontHeading6", "Arial 9pt weight 700 charset 1" },
        { "FontMenu", "Times New Roman 11pt weight 0 charset 1" },
        { "FontDir", "Courier New 11pt weight 0 charset 1" },
        { "FontBlockQuote", "Arial 11pt weight 0 charset 1" },
        { "FontExample", "Arial 11pt weight 0 charset 1" },
        { "FontPreformatted", "Courier New 11pt weight 0 charset 1" },
        { "FontListing", "Courier New 11pt weight 0 charset 1" },
        { "FontNormal", "Times New Roman 11pt weight 0 charset 1" },
        { "FontAddress", "Arial 11pt weight 0 italic charset 1" },
    };
    SitedHost host;
    for (int i = 0; i < 14; ++i) {
        SCOPED_TRACE(rows[i].name);
        const ComPtr<IFont> font = host.font(rows[i].name);
        EXPECT_EQ(describeFont(font.get()), rows[i].font);
        // The font cache reads the same objects by class.
        EXPECT_EQ(host.t.control->FontObject(i), font.get());
    }
    // The fonts came with the site: the cache is made again, and nothing needs saving.
    EXPECT_EQ(host.t.control->takeHooks(), "fonts");
    EXPECT_EQ(host.t.control->IsDirty(), S_FALSE);
}

// A change of a font object reaches the container under the property's own dispid, not the font
// member's (a size is dispid 2, which is BevelStyleOuter).
TEST(ControlFonts, AChangeOfAFontObjectReachesTheContainerUnderThePropertysDispid)
{
    struct Case {
        const char* name;
        DISPID dispid;
    };
    for (const Case& c : { Case { "FontNormal", 42 }, Case { "Font", -512 },
             Case { "FontHeading1", 30 }, Case { "FontAddress", 43 } }) {
        SCOPED_TRACE(c.name);
        SitedHost host;
        host.t.control->takeHooks();
        resize(host.font(c.name).get(), 15);
        EXPECT_EQ(host.t.control->IsDirty(), S_OK);
        EXPECT_EQ(host.notify->changed, std::vector<DISPID> { c.dispid });
        EXPECT_EQ(host.t.control->takeHooks(), "repaint fonts");
        // StdFont never asks for edits.
        EXPECT_TRUE(host.notify->requested.empty());
    }
}

TEST(ControlFonts, TheWindowGoingTakesTheSinksOffEveryFont)
{
    SitedHost host;
    host.t.control->DetachFontSinks();
    for (const char* name : { "Font", "FontHeading1", "FontNormal", "FontAddress" })
        resize(host.font(name).get(), 18);
    EXPECT_TRUE(host.notify->changed.empty());
    EXPECT_EQ(host.t.control->IsDirty(), S_FALSE);
}

enum class Member { Put, PutRef };

struct MemberCase {
    const char* what;
    Member member;
    bool passFont; // else null
    bool refuse;
    HRESULT result;
    // What the property holds afterwards: "clone", "same", "old" (unchanged) or "none".
    const char* holds;
};

TEST(ControlFonts, PutStoresACloneAndPutRefTheObjectAfterTheContainerAgrees)
{
    const MemberCase cases[] = {
        { "put", Member::Put, true, false, S_OK, "clone" },
        { "putref", Member::PutRef, true, false, S_OK, "same" },
        { "put refused", Member::Put, true, true, S_FALSE, "old" },
        { "putref refused", Member::PutRef, true, true, S_FALSE, "old" },
        { "null put", Member::Put, false, false, S_OK, "none" },
        { "null putref", Member::PutRef, false, false, S_OK, "none" },
        { "null put refused", Member::Put, false, true, S_FALSE, "old" },
    };
    for (const MemberCase& c : cases) {
        SCOPED_TRACE(c.what);
        SitedHost host;
        const ComPtr<IFont> old = host.font("FontNormal");
        const ComPtr<IFont> given = makeFont(u"Verdana", 12);
        host.notify->refuse = c.refuse;
        host.t.control->takeHooks();
        const HRESULT hr = c.member == Member::Put
            ? put(host.t, 42, c.passFont ? given.get() : nullptr)
            : putRef(host.t, 42, c.passFont ? given.get() : nullptr);
        EXPECT_EQ(hr, c.result);
        EXPECT_EQ(host.notify->requested, std::vector<DISPID> { 42 });

        const ComPtr<IFont> now = host.font("FontNormal");
        const std::string holds = c.holds;
        if (holds == "old") {
            EXPECT_EQ(now.get(), old.get());
            EXPECT_EQ(host.t.control->IsDirty(), S_FALSE);
            EXPECT_EQ(host.t.control->takeHooks(), "");
            continue;
        }
        EXPECT_EQ(host.t.control->IsDirty(), S_OK);
        EXPECT_EQ(host.t.control->takeHooks(), "repaint fonts");
        // The old object no longer reaches the control.
        resize(old.get(), 30);
        EXPECT_TRUE(host.notify->changed.empty());
        if (holds == "none") {
            EXPECT_FALSE(now);
            continue;
        }
        ASSERT_TRUE(now);
        EXPECT_EQ(faceAndSize(now.get()), "Verdana 12pt");
        EXPECT_EQ(now.get() == given.get(), holds == "same");
        // The container changes its own object afterwards: a clone stays as it was; the same
        // object changes, and the control hears of it.
        resize(given.get(), 20);
        EXPECT_EQ(faceAndSize(host.font("FontNormal").get()),
            holds == "same" ? "Verdana 20pt" : "Verdana 12pt");
        EXPECT_EQ(host.notify->changed,
            holds == "same" ? std::vector<DISPID> { 42 } : std::vector<DISPID> {});
        // The control's own object is watched either way.
        host.notify->changed.clear();
        resize(now.get(), 9);
        EXPECT_EQ(host.notify->changed, std::vector<DISPID> { 42 });
    }
}

// A font property left empty never crashes: the font cache takes the class's default for it.
TEST(ControlFonts, AnEmptyFontPropertyGivesTheCacheTheClassDefault)
{
    CFontCache::SetInstalledFaces({ "Arial", "Times New Roman", "Courier New", "Verdana" });
    SitedHost host;
    const ComPtr<IFont> verdana = makeFont(u"Verdana", 12);
    ASSERT_EQ(put(host.t, 42, verdana.get()), S_OK);
    auto faceOfClass12 = [&] {
        auto* cache = new CFontCache(0);
        for (int i = 0; i < CFontCache::ClassCount; ++i)
            cache->SetFont(i, host.t.control->FontObject(i));
        const std::string face = cache->GetFontDescription(12).face;
        cache->Release();
        return face;
    };
    EXPECT_EQ(faceOfClass12(), "Verdana");
    ASSERT_EQ(put(host.t, 42, nullptr), S_OK);
    EXPECT_EQ(host.t.get("FontNormal"), "null object");
    EXPECT_EQ(host.t.control->FontObject(12), nullptr);
    EXPECT_EQ(faceOfClass12(), "Times New Roman");
}

// Fonts the container keeps after the control is gone: a putref'd one, and Font as read by a get.
// Changing them calls into nothing (AddressSanitizer watches the freed control).
TEST(ControlFonts, AFontThatOutlivesTheControlCallsNothing)
{
    for (const bool putRefd : { true, false }) {
        SCOPED_TRACE(putRefd ? "putref'd" : "read by get");
        ComPtr<IFont> kept;
        {
            SitedHost host;
            if (putRefd) {
                kept = makeFont(u"Verdana", 12);
                ASSERT_EQ(putRef(host.t, 42, kept.get()), S_OK);
            } else {
                kept = host.font("Font");
            }
            // The site goes before the control so that nothing else holds it.
            host.t.dispatch.as<IOleObject>()->SetClientSite(nullptr);
        }
        resize(kept.get(), 30);
        EXPECT_EQ(faceAndSize(kept.get()), putRefd ? "Verdana 30pt" : "Ms Sans Serif 30pt");
    }
}

} // namespace
} // namespace marvik::testing
