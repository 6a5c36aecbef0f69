/*
 * Fills a type library with ids made up here and compares it with the published description. The
 * enumerations are flattened to one line of text each and matched against PublishedEnums by
 * position, so a changed name, value or order shows up as a text difference. The second test looks
 * up the alias and interfaces by name or id, and checks the classes in order: the control first,
 * then its eight property pages. Each test fills a fresh library, so they share no state.
 */
#include "control/shell/QuillonProLib.h"

#include "control/shell/IQuillonPro.h"
#include "control/shell/QuillonIds.h"
#include "control/shell/QuillonProTable.h"
#include "control/shell/collections/IDWordCollectQuillonPro3.h"
#include "control/shell/collections/IStringCollectQuillonPro3.h"
#include "platform/com/TypeLibrary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace marvik::testing {
namespace {

using namespace platform::com;

// Ids of the test's own: the library takes whatever ids the module gives it.
constexpr GUID id(std::uint32_t n)
{
    // Only the first field varies, so two ids are equal exactly when their numbers are.
    return { n, 0x1234, 0x5678, { 1, 2, 3, 4, 5, 6, 7, 8 } };
}

// The ids go in as library, control, then the eight pages. The numbers are spread out, 1, 2 and 10
// to 17, so an id put in the wrong place fails the comparison instead of matching by chance.
TypeLibrary filledLibrary()
{
    TypeLibrary lib;
    FillQuillonProLib(
        lib, { id(1), id(2), { id(10), id(11), id(12), id(13), id(14), id(15), id(16), id(17) } });
    return lib;
}

// The published enumerations, each value name with its value, in the library's order.
const std::vector<std::string> PublishedEnums = {
    "BarStyle: BarNone 0, BarTop 1, BarBottom 2",
    "BevelStyle: None 0, Indent 1, Outdent 2",
    "LoadStati: PageIsLoaded 0, ConnectingToHost 1, WaitingForResponse 2, LoadingText 3, "
    "LoadingImages 4, PageLoadFailed 5, PageLoadCanceled 6, LoadingFrames 7, PageIsNotInCache -1",
    "ButtonMasks: HomeButtonMask 1, OpenButtonMask 2, HistoryButtonMask 4, CheckButtonMask 8, "
    "SaveButtonMask 16, BackButtonMask 32, ForthButtonMask 64, StopGoButtonMask 128, "
    "MovieButtonMask 256, URLButtonMask 512, TitleVisibleMask 1024, PrintButtonMaskMask 2048, "
    "OpenShortcutButtonMask 4096, NewShortcutButtonMask 8192, CopyButtonMask 16384, "
    "FindButtonMask -32768",
    "ObjectMask: EmptySpaceMask 1, HyperlinkMask 2, TextMask 4, ImageMask 8, ImageMapMask 16, "
    "ImageInputMask 32, FormControlMask 64, TableMask 128, UseMapMask 256, FrameMask 512, "
    "FrameBorderMask 1024",
    "ScrollBarStyle: ScrollbarOff 0, ScrollbarOn 1, ScrollbarAuto 2",
    "CookieControls: SubmitCookies 0, SuppressCookies 1, SubmitFreshCookies 2",
    "MenuControls: SuppressMenu 0, AllowMenu 1",
    "SelectionStates: NoSelection 0, SelectionInProgress 1, SelectionPresent 2",
    "NavMasks: NavGet 0, NavPost 1, NavHead 2, NavHiddenLoad 4, NavNoReadFromCache 8, "
    "NavPresentInCache 16, NavInFrameContext 32, NavFormSubmit 64, NavContainerAction 128, "
    "NavPageBack 256, NavPageForth 512, NavDontMakeCurrent 1024, NavMetaRefresh 2048, "
    "NavUserHyperlink 4096, NavCreateFromText 8192, NavFrameSetLoad -2147483648",
    "PrintBackgroundColorOptions: BkgAllColorOff 0, BkgTableColorOn 1, BkgTableColorAuto 2, "
    "BkgColorOn 3, BkgColorAuto 4",
    "ToolTipStyles: ToolTipsOff 0, ToolTipsButtons 1, ToolTipsAltText 2, ToolTipsLinkTitle 4, "
    "ToolTipsALL 32767",
    "AnimationControls: PlaybackOff 0, PlaybackStart 1, PlaybackStop 2, PlaybackNever 3",
    "LayoutControls: SuppressLayout 0, AllowLayout 1",
    "TextCopyModes: TextCopyNormalized 0, TextCopyWithNewlines 1, TextCopyExpandedCRLF 2",
    "StatusDisplayStyles: StatusDisplayBarOnly 0, StatusDisplayPage 1",
    "AnchorUnderlineStyles: AnchorUnderlineNever 0, AnchorUnderlineAlways 1, "
    "AnchorUnderlineOnHover 2",
    "EventEnableFlags: EnableBeforeNavigate 1, EnableDoGetImage 2, EnableFocusPageChange 4, "
    "EnableHyperlinkTransition 8, EnableKeyDown 16, EnableKeyUp 32, EnableLayoutComputed 64, "
    "EnableMouseDown 128, EnableMouseMove 256, EnableMouseUp 512, EnableObjectStatusChange 1024, "
    "EnablePageShowing 2048, EnablePageStatusChange 4096, EnableTextSelectionChange 8192",
};

// Gives the form used in PublishedEnums, such as "BarStyle: BarNone 0, BarTop 1, BarBottom 2": a
// space before the first value, a comma and space before the others, and values in signed decimal.
std::string dump(const TypeLibEnum& e)
{
    std::string s = e.name + ":";
    for (std::size_t i = 0; i < e.values.size(); ++i)
        s += (i ? ", " : " ") + e.values[i].name + " " + std::to_string(e.values[i].value);
    return s;
}

// Position matters here: an enumeration added to the library needs its line at the same place in
// PublishedEnums.
TEST(QuillonProLib, HoldsThePublishedEnumerationsWithAHelpForEachValue)
{
    const TypeLibrary lib = filledLibrary();
    // Stops the test on a mismatch, because the loop indexes PublishedEnums by the library's
    // count.
    ASSERT_EQ(lib.enums.size(), PublishedEnums.size());
    for (std::size_t i = 0; i < lib.enums.size(); ++i) {
        EXPECT_EQ(dump(lib.enums[i]), PublishedEnums[i]);
        // Help texts are not part of the dump, so they are checked separately, and just for being
        // present; a few exact texts follow below.
        EXPECT_FALSE(lib.enums[i].help.empty()) << lib.enums[i].name;
        for (const TypeLibEnumValue& v : lib.enums[i].values)
            EXPECT_FALSE(v.help.empty()) << v.name;
    }
    // Values found by name, with their own help.
    const TypeLibEnumValue* find = lib.findEnum("ButtonMasks")->findValue("FindButtonMask");
    // The pointer is dereferenced next, so a missing value has to end the test here.
    ASSERT_NE(find, nullptr);
    // The bit after CopyButtonMask's 16384 is 32768, which as a signed 16-bit number is -32768;
    // the negative form is the published one.
    EXPECT_EQ(find->value, -32768);
    EXPECT_EQ(find->help, "The Find button.");
    const TypeLibEnumValue* frameSet = lib.findEnum("NavMasks")->findValue("NavFrameSetLoad");
    ASSERT_NE(frameSet, nullptr);
    // The published value is -2147483648. The cast shows it as the top bit of a 32-bit mask, the
    // form in which it is combined with the other flags.
    EXPECT_EQ(static_cast<std::uint32_t>(frameSet->value), 0x80000000u);
    EXPECT_EQ(lib.findEnum("LoadStati")->findValue("PageIsNotInCache")->help,
        "No such page is in the cache.");
}

// Looks up the parts of the library the way its users would, by name or by interface id, and pins
// the texts and versions they see.
TEST(QuillonProLib, NamesTheLibraryItsAliasInterfacesAndClasses)
{
    const TypeLibrary lib = filledLibrary();
    EXPECT_EQ(lib.name, "QuillonProLib");
    EXPECT_EQ(lib.libid, id(1));
    EXPECT_EQ(lib.majorVersion, 1);
    EXPECT_EQ(lib.minorVersion, 0);
    EXPECT_EQ(lib.help, "Quillon Pro 3.1 Browser Control (Norvan)");

    const TypeLibAlias* handle = lib.findAlias("ObjectHandle");
    // An assertion rather than an expectation, as the alias is read through this pointer below.
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(handle->type, VT_I4);
    EXPECT_EQ(handle->help,
        "The unique numeric identifier associated with each item (page, frame page, image).");

    // Compares addresses: the library must refer to the one shared table, not to an equal copy of
    // it.
    EXPECT_EQ(lib.findInterface(IQuillonPro::iid), &QuillonProTable());
    // Ends the test if the events interface is missing, since its help is read through the same
    // lookup next. The same holds for the string collection.
    ASSERT_NE(lib.findInterface(IID_IQuillonProEvents), nullptr);
    EXPECT_EQ(lib.findInterface(IID_IQuillonProEvents)->help(),
        "Quillon Pro 3.1 Events Interface (Norvan)");
    ASSERT_NE(lib.findInterface(IStringCollectQuillonPro3::iid), nullptr);
    ASSERT_NE(lib.findInterface(IDWordCollectQuillonPro3::iid), nullptr);
    EXPECT_EQ(
        lib.findInterface(IStringCollectQuillonPro3::iid)->name(), "IStringCollectQuillonPro3");

    // Every member of every interface carries a help.
    for (const DispatchTable* table : lib.interfaces) {
        // The names go into the failure message because the loop runs over all tables and would
        // not otherwise tell which member lacks its text.
        EXPECT_FALSE(table->help().empty()) << table->name();
        for (const DispatchMember& m : table->members())
            EXPECT_FALSE(m.help.empty()) << table->name() << "." << m.name;
    }

    // One control and eight pages. The loop at the end reads up to index 8, so a shorter list must
    // stop here.
    ASSERT_EQ(lib.classes.size(), 9u);
    const TypeLibClass& control = lib.classes[0];
    EXPECT_EQ(control.name, "QuillonPro");
    EXPECT_EQ(control.clsid, id(2));
    EXPECT_EQ(control.help, "Quillon Pro 3.1 Browser Control (Norvan)");
    // A client that names no interface gets this one, and one that listens for events connects to
    // the default source below, so both must be the control's own.
    EXPECT_EQ(control.defaultInterface, IQuillonPro::iid);
    EXPECT_EQ(control.defaultSource, IID_IQuillonProEvents);
    const char* const pages[]
        = { "General", "Dir", "Bevel", "Pages", "Misc", "Proxy", "Print", "Events" };
    // Page i is class i + 1, because the control holds index 0, and its id is 10 + i. For i = 0
    // that is CQuillonGeneralPropPage with id(10) and the help "CQuillonGeneralPropPage Class".
    for (std::size_t i = 0; i < 8; ++i) {
        const std::string name = std::string("CQuillon") + pages[i] + "PropPage";
        EXPECT_EQ(lib.classes[i + 1].name, name);
        EXPECT_EQ(lib.classes[i + 1].clsid, id(10 + static_cast<std::uint32_t>(i)));
        EXPECT_EQ(lib.classes[i + 1].help, name + " Class");
    }
}

} // namespace
} // namespace marvik::testing
