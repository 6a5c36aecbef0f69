/*
 * Tests the control's properties through its dispatch interface: defaults, stored values,
 * conversions, clamping and the internal work a put sets off. One table of cases, checked against
 * the control's own property table so that none is left out, feeds both the put test and the
 * InitNew test. A case usually makes a new control, puts a value, reads it back as text such as
 * "I4 2" and compares the names of the hooks that ran. Two settings belong to the process and not
 * to a control, so making another control in mid-test changes what the first one reads.
 */
#include "control/load/navigation/CPageManager.h"
#include "control/load/net/CCookieJar.h"
#include "control/shell/QuillonPropertyTable.h"
#include "control/shell/collections/CQuillonStringCollection.h"
#include "control/shell/tests/ControlFixture.h"
#include "control/shell/tests/SitedFixture.h"

#include "control/shell/QuillonIds.h"
#include "platform/com/LateBound.h"

#include <gtest/gtest.h>

#include <set>

namespace marvik::testing {
namespace {

using namespace platform::com;

// defaultValue and readBack are type and value as text, so the right number under the wrong
// VARTYPE still fails. hooks lists the hook names in the order they ran, parted by spaces, and is
// empty if none ran. putResult is left off where the put succeeds.
struct PropertyCase {
    const char* name;
    DISPID dispid;
    std::string defaultValue;
    Variant put;
    std::string readBack;
    std::string hooks;
    HRESULT putResult = S_OK;
};

Variant text(const char* value)
{
    return Variant::textCp1252(value);
}

// Every property that is not a font: its default by name and by dispid, a put read back, and the
// hooks the put called (no window, no page).
const std::vector<PropertyCase>& propertyCases()
{
    // Built once and shared by the tests below. In the BevelWidth row the property reads 2 at
    // first, takes 4, reads 4 and repaints. An option hook carries the property's dispid, as in
    // option 75 for ShortcutDir. PageTitle is the one row whose put is refused, so it reads its
    // default again afterwards.
    static const std::vector<PropertyCase> cases = {
        // Colours read back as VT_UI4; the stock ones and the bevel repaint.
        { "BackColor", -501, "UI4 0x00C0C0C0", Variant::i4(0x123456), "UI4 0x00123456", "repaint" },
        { "ForeColor", -513, "UI4 0x00000000", Variant::i4(0xFF), "UI4 0x000000FF", "repaint" },
        { "BevelStyleInner", 1, "I4 0", Variant::i4(2), "I4 2", "repaint" },
        { "BevelStyleOuter", 2, "I4 1", Variant::i4(0), "I4 0", "repaint" },
        { "BevelWidth", 3, "I4 2", Variant::i4(4), "I4 4", "repaint" },
        { "BevelColorTop", 4, "UI4 0x00C0C0C0", ui4(0x102030), "UI4 0x00102030", "repaint" },
        { "BevelColorDark", 5, "UI4 0x00606060", ui4(0x000001), "UI4 0x00000001", "repaint" },
        { "BevelColorLight", 6, "UI4 0x00E0E0E0", ui4(0xFFFFFF), "UI4 0x00FFFFFF", "repaint" },
        // Bars: arranged, the top page laid out again, repainted.
        { "UrlWindowStyle", 7, "I4 2", Variant::i4(1), "I4 1", "bars relayout repaint" },
        { "TitleWindowStyle", 8, "I4 1", Variant::i4(0), "I4 0", "bars relayout repaint" },
        // Without a window PageURL only stores its text.
        { "PageURL", 9, "''", text("http://web.test/a.htm"), "'http://web.test/a.htm'", "" },
        { "PageTitle", 10, "''", text("mine"), "''", "", DISP_E_MEMBERNOTFOUND },
        { "AnchorColor", 11, "UI4 0x00FF0000", Variant::i4(0x00AA00), "UI4 0x0000AA00",
            "relayout repaint" },
        { "HomePage", 12, "'http://quillon.invalid/'", text("http://home.test/"),
            "'http://home.test/'", "" },
        { "DownloadDir", 13, "''", text("/tmp/down"), "'/tmp/down'", "" },
        { "PagesToCache", 14, "I4 8", Variant::i4(3), "I4 3", "" },
        { "IgnoreBaseInFile", 15, "I4 0", Variant::i4(1), "I4 1", "" },
        { "MaxSockets", 16, "I4 12", Variant::i4(4), "I4 4", "" },
        { "MaxPageLoads", 17, "I4 12", Variant::i4(2), "I4 2", "" },
        { "MarginHorizontal", 18, "I4 5", Variant::i4(9), "I4 9", "relayout repaint" },
        { "MarginVertical", 19, "I4 5", Variant::i4(7), "I4 7", "relayout repaint" },
        { "LoadImages", 20, "I4 1", Variant::i4(0), "I4 0", "" },
        { "ShowReferer", 21, "I4 1", Variant::i4(0), "I4 0", "" },
        { "AuthenticName", 22, "''", text("ann"), "'ann'", "" },
        { "AuthenticPassword", 23, "''", text("secret"), "'secret'", "" },
        { "FromName", 24, "''", text("me@web.test"), "'me@web.test'", "" },
        { "BrowserName", 25, "'Quillon Pro V3.1'", text("Tester"), "'Tester'", "" },
        { "ButtonMask", 26, "I4 2147483647", Variant::i4(5), "I4 5", "titlebar" },
        { "ProxyServerHTTP", 27, "''", text("proxy.test"), "'proxy.test'", "" },
        { "ProxyPortHTTP", 28, "I4 0", Variant::i4(8080), "I4 8080", "" },
        { "ImageCacheKB", 29, "I4 64", Variant::i4(128), "I4 128", "" },
        { "ShortcutDir", 75, "''", text("/tmp/links"), "'/tmp/links'", "option 75" },
        // Scroll bars: repainted, applied to the views, laid out, repainted.
        { "ScrollbarStyleVertical", 82, "I4 2", Variant::i4(1), "I4 1",
            "repaint scrollbars relayout repaint" },
        { "ScrollbarStyleHorizontal", 83, "I4 2", Variant::i4(0), "I4 0",
            "repaint scrollbars relayout repaint" },
        { "ReloadIncludesObjects", 96, "I4 1", Variant::i4(0), "I4 0", "option 96" },
        { "PaletteForceBackground", 97, "I4 0", Variant::i4(1), "I4 1", "option 97" },
        { "KeepForwardHistory", 98, "I4 1", Variant::i4(0), "I4 0", "option 98" },
        { "CookiesDir", 100, "''", text("cookies/here"), "'cookies/here'", "" },
        { "CookieControl", 101, "I4 0", Variant::i4(2), "I4 2", "" },
        { "ProxyServerUserNameHTTP", 111, "''", text("ann"), "'ann'", "" },
        { "ProxyServerPasswordHTTP", 112, "''", text("pw"), "'pw'", "" },
        { "NoFrames", 114, "I4 0", Variant::i4(1), "I4 1", "" },
        { "MenuControl", 125, "I4 1", Variant::i4(0), "I4 0", "option 125" },
        // Without a window and a top page these only store.
        { "AnimationControl", 126, "I4 1", Variant::i4(3), "I4 3", "" },
        { "LayoutControl", 127, "I4 1", Variant::i4(0), "I4 0", "" },
        { "PaletteHandle", 128, "I4 0", Variant::i4(0), "I4 0", "" },
        { "PrintBackgroundColors", 129, "I4 2", Variant::i4(4), "I4 4", "" },
        { "ToolTipStyle", 131, "I4 7", Variant::i4(32767), "I4 32767", "" },
        { "CursorHandle", 132, "I4 0", Variant::i4(12), "I4 12", "" },
        { "PrintPageBreakForImages", 133, "I4 20", Variant::i4(50), "I4 50", "" },
        { "PrintPageBreakForTables", 134, "I4 20", Variant::i4(30), "I4 30", "" },
        { "TextCopyMode", 135, "I4 2", Variant::i4(0), "I4 0", "" },
        { "VisitedColor", 136, "UI4 0x00800080", Variant::i4(0x010203), "UI4 0x00010203",
            "relayout repaint" },
        { "StatusDisplay", 137, "I4 1", Variant::i4(0), "I4 0", "option 137" },
        { "ActiveColor", 138, "UI4 0x0000FFFF", Variant::i4(0x0A0B0C), "UI4 0x000A0B0C",
            "option 138" },
        { "HoverColor", 139, "UI4 0x000000FF", Variant::i4(0x0D0E0F), "UI4 0x000D0E0F",
            "option 139" },
        { "AnchorUnderline", 140, "I4 1", Variant::i4(2), "I4 2", "option 140" },
        { "SocketTimeout", 141, "I4 120", Variant::i4(30), "I4 30", "" },
        { "lfClipPrecision", 142, "I2 0", Variant::i2(3), "I2 3", "" },
        { "MaxPostTextInKey", 143, "I4 512", Variant::i4(100), "I4 100", "" },
        { "EventEnableMask", 146, "I4 16383", Variant::i4(1), "I4 1", "option 146" },
        { "PrintHeader", 149, "'&w'", text("Head"), "'Head'", "" },
        { "PrintFooter", 150, "'&u'", text("Foot"), "'Foot'", "" },
        { "ImageZoomFactor", 151, "I4 100", Variant::i4(150), "I4 150", "fonts repaint" },
        { "HyperlinkOnMouseDown", 152, "I4 0", Variant::i4(1), "I4 1", "option 152" },
    };
    return cases;
}

TEST(ControlProperties, EveryPropertyButTheFontsReadsItsDefaultTakesAPutAndCallsItsHooks)
{
    for (const PropertyCase& c : propertyCases()) {
        SCOPED_TRACE(c.name);
        // A new control for each row keeps the hooks and values of earlier rows out, and puts the
        // process-wide settings back to their defaults.
        ControlUnderTest t;
        DISPID dispid = 0;
        const std::string name(c.name);
        // Widens the name one char at a time, which is right for plain ASCII names alone.
        ASSERT_EQ(dispidOfName(t.dispatch.get(), std::u16string(name.begin(), name.end()), &dispid),
            S_OK);
        EXPECT_EQ(dispid, c.dispid);
        EXPECT_EQ(t.get(c.name), c.defaultValue);
        EXPECT_EQ(t.get(c.dispid), c.defaultValue);
        EXPECT_EQ(t.put(c.name, c.put), c.putResult);
        EXPECT_EQ(t.get(c.dispid), c.readBack);
        // The reads before and after the put must not add a hook, since rows that merely store a
        // value expect an empty list here.
        EXPECT_EQ(t.control->takeHooks(), c.hooks);
    }
}

// The table above leaves no property out: every row of the control's table but the fonts' is there.
TEST(ControlProperties, TheCasesCoverEveryPropertyThatIsNoFont)
{
    // Sets make the comparison independent of order and show a name that is missing on either
    // side.
    std::set<std::string> listed;
    for (const PropertyCase& c : propertyCases())
        listed.insert(c.name);
    std::set<std::string> properties;
    int fonts = 0;
    for (const PropertyRow& row : PropertyRows()) {
        if (row.isFont())
            ++fonts;
        else
            properties.insert(row.name);
    }
    // A new property changes one of two counts, the 15 fonts here or the 65 others below; one that
    // is no font also needs its row in the cases.
    EXPECT_EQ(fonts, 15);
    EXPECT_EQ(listed, properties);
    EXPECT_EQ(listed.size(), 65u);
}

// The font properties answer by name and dispid with no object until a client site brings the
// fonts; a put before then stores its font, and a null put empties the property again.
TEST(ControlProperties, FontsAnswerNoObjectBeforeTheSiteBringsThem)
{
    ControlUnderTest t;
    for (const char* name : { "Font", "FontHeading1", "FontNormal", "fontaddress" }) {
        SCOPED_TRACE(name);
        EXPECT_EQ(t.get(name), "null object");
        const ComPtr<IDispatch> font = makeFont(u"Verdana", 10).as<IDispatch>();
        EXPECT_EQ(t.put(name, Variant::dispatch(font.get())), S_OK);
        EXPECT_EQ(t.get(name), "object");
        // Null is a valid value here: the put succeeds and gives up the font, where a wrong type
        // would be refused.
        EXPECT_EQ(t.put(name, Variant::dispatch(nullptr)), S_OK);
        EXPECT_EQ(t.get(name), "null object");
    }
}

// Has no result field because a put outside the range still returns S_OK; what was really stored
// shows in readBack.
struct ClampCase {
    const char* name;
    Variant put;
    std::string readBack;
    std::string hooks;
};

TEST(ControlProperties, PutsClampInsteadOfFailing)
{
    // UrlWindowStyle runs from 0 to 2, so 5 is stored as 2 and -1 as 0. Its default is 2 as well,
    // so the put of 5 changes nothing and its hooks run all the same: they follow the put, not a
    // change of value. For TextCopyMode, 0x10002 loses bit 16 and leaves 2.
    const ClampCase cases[] = {
        { "UrlWindowStyle", Variant::i4(5), "I4 2", "bars relayout repaint" },
        { "UrlWindowStyle", Variant::i4(-1), "I4 0", "bars relayout repaint" },
        { "TitleWindowStyle", Variant::i4(9), "I4 2", "bars relayout repaint" },
        { "ScrollbarStyleVertical", Variant::i4(-7), "I4 0",
            "repaint scrollbars relayout repaint" },
        { "PagesToCache", Variant::i4(0), "I4 1", "" },
        { "MaxSockets", Variant::i4(0), "I4 1", "" },
        { "MaxPageLoads", Variant::i4(0), "I4 1", "" },
        { "MaxPageLoads", Variant::i4(-40), "I4 1", "" },
        { "MaxPostTextInKey", Variant::i4(-5), "I4 0", "" },
        // A zoom of 0 or below keeps the old one and rebuilds nothing.
        { "ImageZoomFactor", Variant::i4(0), "I4 100", "" },
        { "ImageZoomFactor", Variant::i4(-20), "I4 100", "" },
        // The title bar is invalidated before bit 31 goes.
        { "ButtonMask", Variant::i4(-1), "I4 2147483647", "titlebar" },
        { "PrintBackgroundColors", Variant::i4(250), "I4 100", "" },
        { "PrintBackgroundColors", Variant::i4(-3), "I4 0", "" },
        // A 16-bit field keeps the low 16 bits and reads back sign-extended.
        { "ToolTipStyle", Variant::i4(0xFFFF), "I4 -1", "" },
        { "TextCopyMode", Variant::i4(0x10002), "I4 2", "" },
        // SocketTimeout is stored as given.
        { "SocketTimeout", Variant::i4(-4), "I4 -4", "" },
    };
    for (const ClampCase& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + describe(c.put));
        ControlUnderTest t;
        EXPECT_EQ(t.put(c.name, c.put), S_OK);
        EXPECT_EQ(t.get(c.name), c.readBack);
        EXPECT_EQ(t.control->takeHooks(), c.hooks);
    }
}

struct ConversionCase {
    const char* name;
    Variant put;
    HRESULT result;
    std::string readBack;
    std::string hooks;
};

TEST(ControlProperties, DispatchConvertsWhatItCanAndRunsNoRuleForWhatItCannot)
{
    // Serves as an object that cannot be converted to a number. It is declared before the cases,
    // whose Variants carry its dispatch pointer, so it outlives them.
    ControlUnderTest other;
    // A failed conversion stops before the property's rule: the put returns DISP_E_TYPEMISMATCH,
    // the default stays and no hook runs. Text that reads as a number is accepted, so "42" gives
    // 42. Among the colours, -2147483643 is 0x80000005 in 32 bits, so the sign bit has to survive.
    const ConversionCase cases[] = {
        { "BevelWidth", text("42"), S_OK, "I4 42", "repaint" },
        { "MarginVertical", Variant::r8(6.0), S_OK, "I4 6", "relayout repaint" },
        { "BevelWidth", text("forty"), DISP_E_TYPEMISMATCH, "I4 2", "" },
        { "UrlWindowStyle", Variant::dispatch(other.dispatch.get()), DISP_E_TYPEMISMATCH, "I4 2",
            "" },
        { "BackColor", Variant::dispatch(other.dispatch.get()), DISP_E_TYPEMISMATCH,
            "UI4 0x00C0C0C0", "" },
        { "BackColor", text("blue"), DISP_E_TYPEMISMATCH, "UI4 0x00C0C0C0", "" },
        { "HomePage", Variant::text({}), S_OK, "''", "" },
        // Colours keep all 32 bits, whichever way they come.
        { "BackColor", Variant::i4(-2147483643), S_OK, "UI4 0x80000005", "repaint" },
        { "ForeColor", ui4(0x80000008), S_OK, "UI4 0x80000008", "repaint" },
        { "HoverColor", text("255"), S_OK, "UI4 0x000000FF", "option 139" },
        { "lfClipPrecision", Variant::i4(-2), S_OK, "I2 -2", "" },
    };
    for (const ConversionCase& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + describe(c.put));
        ControlUnderTest t;
        EXPECT_EQ(t.put(c.name, c.put), c.result);
        EXPECT_EQ(t.get(c.name), c.readBack);
        EXPECT_EQ(t.control->takeHooks(), c.hooks);
    }
}

// A null BSTR arrives as a VT_BSTR with no string: the text becomes empty.
TEST(ControlProperties, ANullTextStoresEmpty)
{
    ControlUnderTest t;
    Variant null;
    // Type and pointer are set by hand, as the null pointer itself is what this test is about.
    null.vt = VT_BSTR;
    null.bstrVal = nullptr;
    ASSERT_EQ(t.put("PrintHeader", null), S_OK);
    // The default is '&w', so an empty text shows that the put was carried out and not ignored.
    EXPECT_EQ(t.get("PrintHeader"), "''");
    EXPECT_EQ(t.control->properties().PrintHeader, "");
}

TEST(ControlProperties, NamesAreFoundWithoutRegardToCase)
{
    ControlUnderTest t;
    for (const char* name : { "backcolor", "BACKCOLOR", "pageurl", "LFCLIPPRECISION" }) {
        SCOPED_TRACE(name);
        // rfind from position 0 matches at the start alone, so npos means that the text is no
        // error report. The value itself is not looked at.
        EXPECT_EQ(t.get(name).rfind("error", 0), std::string::npos);
    }
    // 0x80020006 is DISP_E_UNKNOWNNAME: the lookup of the name fails, before a property is asked
    // for its value.
    EXPECT_EQ(t.get("NoSuchProperty"), "error 0x80020006");
}

// The last control made sets both process-wide settings back; every control reads the same.
TEST(ControlProperties, ProcessWideSettingsAreOneValueResetByEachNewControl)
{
    ControlUnderTest a;
    ASSERT_EQ(a.put("SocketTimeout", Variant::i4(30)), S_OK);
    ASSERT_EQ(a.put("MaxPostTextInKey", Variant::i4(100)), S_OK);
    EXPECT_EQ(a.get("SocketTimeout"), "I4 30");
    EXPECT_EQ(a.get("MaxPostTextInKey"), "I4 100");

    // Making b is the step under test: it resets the values that were put through a, though
    // nothing is called on a.
    ControlUnderTest b;
    EXPECT_EQ(a.get("SocketTimeout"), "I4 120");
    EXPECT_EQ(a.get("MaxPostTextInKey"), "I4 512");
    EXPECT_EQ(b.get("SocketTimeout"), "I4 120");
    EXPECT_EQ(b.get("MaxPostTextInKey"), "I4 512");

    // The sharing works the other way round too: what is put through b is what a reads from then
    // on.
    ASSERT_EQ(b.put("MaxPostTextInKey", Variant::i4(7)), S_OK);
    EXPECT_EQ(a.get("MaxPostTextInKey"), "I4 7");
}

// InitNew after puts: every property but the fonts back to its default, the copies too, and the
// control is clean.
TEST(ControlProperties, InitNewGivesEveryDefaultBackAndIsNotDirty)
{
    // Has to be made before the puts: a control made after them would itself reset the
    // process-wide settings and hide whether InitNew does.
    ControlUnderTest fresh;
    ControlUnderTest t;
    ComPtr<IPersistStreamInit> persist;
    ASSERT_EQ(t.dispatch->QueryInterface(IPersistStreamInit::iid, persist.putVoid()), S_OK);
    EXPECT_EQ(persist->IsDirty(), S_FALSE);

    for (const PropertyCase& c : propertyCases()) {
        // Leaves out PageTitle, whose put is refused and would end the test at the ASSERT_EQ.
        if (c.putResult == S_OK) {
            ASSERT_EQ(t.put(c.name, c.put), S_OK) << c.name;
        }
    }
    LONG count = 0;
    // The exclusions are no property in the table, so they are changed separately, for the check
    // of ProxyExclusions below.
    t.control->proxyExclusions().Add(Bstr(u"corp").get(), &count);
    EXPECT_EQ(persist->IsDirty(), S_OK);

    ASSERT_EQ(persist->InitNew(), S_OK);
    EXPECT_EQ(persist->IsDirty(), S_FALSE);
    for (const PropertyCase& c : propertyCases()) {
        SCOPED_TRACE(c.name);
        // For the process-wide settings both controls read the same value, so this comparison
        // holds whatever InitNew did; the one with the literal default tells.
        EXPECT_EQ(t.get(c.dispid), fresh.get(c.dispid));
        EXPECT_EQ(t.get(c.dispid), c.defaultValue);
    }
    // These members hold copies of property values, 3 for PagesToCache and 2 for CookieControl
    // after the puts. InitNew has to bring them back along with the properties, or the page
    // manager and the cookie jar would go on with the old values.
    EXPECT_EQ(t.control->pageManager().GetPagesToCache(), 8);
    EXPECT_EQ(t.control->GetCookieJar()->GetMode(), 0);
    // The puts above set a proxy user name and password, which must leave no trace in the request
    // settings.
    EXPECT_EQ(t.control->GetRequestSettings().ProxyCredentials, "");
    EXPECT_TRUE(t.control->GetRequestSettings().ProxyExclusions.empty());
    EXPECT_EQ(t.control->pageManager().GetTopPage(), nullptr);

    CLSID clsid {};
    EXPECT_EQ(persist->GetClassID(&clsid), S_OK);
    EXPECT_EQ(clsid, CLSID_QuillonPro);
}

// The copies a put makes into the members the loaders read.
TEST(ControlProperties, PutsReachThePageManagerAndTheCookieJar)
{
    ControlUnderTest t;
    ASSERT_EQ(t.put("PagesToCache", Variant::i4(0)), S_OK);
    // The page manager gets the clamped value 1, not the 0 that was put.
    EXPECT_EQ(t.control->pageManager().GetPagesToCache(), 1);
    ASSERT_EQ(t.put("PagesToCache", Variant::i4(5)), S_OK);
    EXPECT_EQ(t.control->pageManager().GetPagesToCache(), 5);
    ASSERT_EQ(t.put("CookieControl", Variant::i4(1)), S_OK);
    EXPECT_EQ(t.control->GetCookieJar()->GetMode(), 1);
    ASSERT_EQ(t.put("MaxPageLoads", Variant::i4(3)), S_OK);
    EXPECT_EQ(t.control->GetMaxPageLoads(), 3);
    ASSERT_EQ(t.put("KeepForwardHistory", Variant::i4(0)), S_OK);
    EXPECT_FALSE(t.control->GetKeepForwardHistory());
    // The two margins get different values, so a put that reached the wrong one would show.
    ASSERT_EQ(t.put("MarginHorizontal", Variant::i4(11)), S_OK);
    ASSERT_EQ(t.put("MarginVertical", Variant::i4(13)), S_OK);
    EXPECT_EQ(t.control->GetPageSettings().MarginHorizontal, 11);
    EXPECT_EQ(t.control->GetPageSettings().MarginVertical, 13);
    ASSERT_EQ(t.put("BevelColorDark", ui4(0x80000010)), S_OK);
    // A colour with bit 31 set reaches the getter unchanged; it is not turned into an RGB value on
    // the way.
    EXPECT_EQ(t.control->GetBevelColorDark(), 0x80000010u);
}

} // namespace
} // namespace marvik::testing
