/*
 * Builds the description of the control's COM type library: its interfaces, enumerations, alias
 * and classes. Small builder functions each return a piece of it as plain data, enumerations() and
 * classes() join the pieces, and FillQuillonProLib writes the whole into a TypeLibrary under the
 * ids its caller passes. quillonProLib does this once with the module's own ids and then hands out
 * that same object. The builders share no changing state, but order counts: entries stand in the
 * library in the order they are appended, and the page ids are matched to their names by position
 * alone.
 */
#include "control/shell/QuillonProLib.h"

#include "control/shell/IQuillonPro.h"
#include "control/shell/QuillonEvents.h"
#include "control/shell/QuillonIds.h"
#include "control/shell/QuillonProTable.h"
#include "control/shell/collections/CQuillonDWordCollection.h"
#include "control/shell/collections/CQuillonStringCollection.h"
#include "platform/com/TypeLibrary.h"

#include <limits>
#include <string>
#include <vector>

namespace marvik {

using namespace platform::com;

namespace {

// Serves twice: as the help text of the library itself and as that of the control's class.
constexpr const char* LibraryHelp = "Quillon Pro 3.1 Browser Control (Norvan)";

// Both are plain choices, one value at a time, not bits to combine. They come first in the list
// that enumerations() builds.
std::vector<TypeLibEnum> barAndBevelEnums()
{
    return {
        { "BarStyle",
            { { "BarNone", 0, "The bar is not shown." },
                { "BarTop", 1, "The bar stands at the top of the control." },
                { "BarBottom", 2, "The bar stands at the bottom of the control." } },
            "Where a bar of the control stands." },
        { "BevelStyle",
            { { "None", 0, "No bevel." }, { "Indent", 1, "The bevel looks pressed in." },
                { "Outdent", 2, "The bevel looks raised." } },
            "How a bevel of the control looks." },
    };
}

// The numbers do not follow the course of a load: LoadingFrames is 7, above the end states 5 and
// 6, so a comparison such as "below 5" does not tell whether a page is still loading.
// PageIsNotInCache is -1 to keep it apart from 0, which means fully loaded; the status getters of
// CQuillonPro answer with it when there is no page to report on.
TypeLibEnum loadStati()
{
    return { "LoadStati",
        { { "PageIsLoaded", 0, "The page and everything it embeds are loaded." },
            { "ConnectingToHost", 1, "Connecting to the host." },
            { "WaitingForResponse", 2, "Waiting for the host's response." },
            { "LoadingText", 3, "Loading the page's text." },
            { "LoadingImages", 4, "Loading the page's pictures and embedded objects." },
            { "PageLoadFailed", 5, "The load failed." },
            { "PageLoadCanceled", 6, "The load was cancelled." },
            { "LoadingFrames", 7, "Loading the page's frames." },
            { "PageIsNotInCache", -1, "No such page is in the cache." } },
        "Load status of a page." };
}

// One bit for each button, to be or-ed together. FindButtonMask is bit 15 written as a negative
// number, as a signed 16-bit value would hold it; widened to a 32-bit LONG it is 0xFFFF8000, with
// the bits above 15 set too. The fifteen other masks add up to 32767, so all sixteen together give
// 32767 | -32768 = -1.
TypeLibEnum buttonMasks()
{
    return { "ButtonMasks",
        { { "HomeButtonMask", 1, "The Home button." }, { "OpenButtonMask", 2, "The Open button." },
            { "HistoryButtonMask", 4, "The History button." },
            { "CheckButtonMask", 8, "The status button." },
            { "SaveButtonMask", 16, "The Save button." },
            { "BackButtonMask", 32, "The Back button." },
            { "ForthButtonMask", 64, "The Forth button." },
            { "StopGoButtonMask", 128, "The Stop/Go button." },
            { "MovieButtonMask", 256, "The animated button." },
            { "URLButtonMask", 512, "The URL button." },
            { "TitleVisibleMask", 1024, "The page title in the title bar." },
            { "PrintButtonMaskMask", 2048, "The Print button." },
            { "OpenShortcutButtonMask", 4096, "The Open Shortcut button." },
            { "NewShortcutButtonMask", 8192, "The New Shortcut button." },
            { "CopyButtonMask", 16384, "The Copy button." },
            { "FindButtonMask", -32768, "The Find button." } },
        "Buttons of the title bar." };
}

// Separate bits from 1 to 1024, so several kinds fit in one value: a picture that is also a
// hyperlink would be 8 | 2 = 10. A new kind needs the next free power of two, 2048.
TypeLibEnum objectMask()
{
    return { "ObjectMask",
        { { "EmptySpaceMask", 1, "Empty space of the page." },
            { "HyperlinkMask", 2, "A hyperlink." }, { "TextMask", 4, "Text." },
            { "ImageMask", 8, "A picture." }, { "ImageMapMask", 16, "An image map." },
            { "ImageInputMask", 32, "A picture input of a form." },
            { "FormControlMask", 64, "A form field." }, { "TableMask", 128, "A table." },
            { "UseMapMask", 256, "A picture with a client-side image map." },
            { "FrameMask", 512, "A frame." }, { "FrameBorderMask", 1024, "A frame border." } },
        "What lies at a point of the page." };
}

// Choices counted from 0, not bits. Zero does not mean "off" throughout: it turns off the scroll
// bar and the menu, but for CookieControls it is the setting that stores and sends cookies.
std::vector<TypeLibEnum> optionEnums()
{
    return {
        { "ScrollBarStyle",
            { { "ScrollbarOff", 0, "The scroll bar is never shown." },
                { "ScrollbarOn", 1, "The scroll bar is always shown." },
                { "ScrollbarAuto", 2, "The scroll bar is shown when the page needs it." } },
            "When a scroll bar is shown." },
        { "CookieControls",
            { { "SubmitCookies", 0, "Cookies are stored and sent." },
                { "SuppressCookies", 1, "Cookies are neither stored nor sent." },
                { "SubmitFreshCookies", 2, "Only cookies of this session are sent." } },
            "How cookies are handled." },
        { "MenuControls",
            { { "SuppressMenu", 0, "No pop-up menu." },
                { "AllowMenu", 1, "The right mouse button opens the pop-up menu." } },
            "Whether the pop-up menu is offered." },
        { "SelectionStates",
            { { "NoSelection", 0, "No text is selected." },
                { "SelectionInProgress", 1, "A selection is being made." },
                { "SelectionPresent", 2, "Text is selected." } },
            "State of the text selection." },
    };
}

// Bits to be or-ed, except NavGet: as 0 it cannot be tested for and only means that neither
// NavPost nor NavHead is set. A hidden header load asked for by the container is 2 | 4 | 128 =
// 134. NavFrameSetLoad is the lowest LONG, which is bit 31 alone; CQuillonPro::Navigate casts the
// flags to unsigned, where it becomes 0x80000000. The numbers are spelled out here, so a flag
// changed elsewhere has to be changed here as well.
TypeLibEnum navMasks()
{
    return { "NavMasks",
        { { "NavGet", 0, "A plain load." }, { "NavPost", 1, "Post the text to the URL." },
            { "NavHead", 2, "Load only the HTTP header." },
            { "NavHiddenLoad", 4, "Load without showing the page." },
            { "NavNoReadFromCache", 8, "Load afresh rather than from the cache." },
            { "NavPresentInCache", 16, "A page of the URL is in the cache." },
            { "NavInFrameContext", 32, "The request comes from inside a frame." },
            { "NavFormSubmit", 64, "The request submits a form." },
            { "NavContainerAction", 128, "The container asked for the request." },
            { "NavPageBack", 256, "The request goes back in the history." },
            { "NavPageForth", 512, "The request goes forth in the history." },
            { "NavDontMakeCurrent", 1024, "The page does not become the current page." },
            { "NavMetaRefresh", 2048, "A refresh of the page asked for the request." },
            { "NavUserHyperlink", 4096, "The user followed a hyperlink or submitted a form." },
            { "NavCreateFromText", 8192, "The page is built from the given HTML text." },
            { "NavFrameSetLoad", std::numeric_limits<LONG>::min(),
                "The request loads a frame of a frameset." } },
        "Flags of a navigation request." };
}

// Only ToolTipStyles holds bits: 1 | 2 = 3 asks for tips on buttons and ALT texts, and
// ToolTipsALL, 32767, sets the fifteen lowest bits, these three kinds among them. The other
// enumerations are choices of one value.
std::vector<TypeLibEnum> displayEnums()
{
    return {
        { "PrintBackgroundColorOptions",
            { { "BkgAllColorOff", 0, "No background colour is printed." },
                { "BkgTableColorOn", 1, "Table background colours are printed." },
                { "BkgTableColorAuto", 2, "Table background colours are printed when light." },
                { "BkgColorOn", 3, "All background colours are printed." },
                { "BkgColorAuto", 4, "All background colours are printed when light." } },
            "Which background colours are printed." },
        { "ToolTipStyles",
            { { "ToolTipsOff", 0, "No tool tips." },
                { "ToolTipsButtons", 1, "Tool tips for the buttons." },
                { "ToolTipsAltText", 2, "Tool tips with the ALT text of pictures." },
                { "ToolTipsLinkTitle", 4, "Tool tips with the title of hyperlinks." },
                { "ToolTipsALL", 32767, "Every kind of tool tip." } },
            "Which tool tips are shown." },
        { "AnimationControls",
            { { "PlaybackOff", 0, "Animations stay still." },
                { "PlaybackStart", 1, "Animations play." },
                { "PlaybackStop", 2, "Animations stop where they are." },
                { "PlaybackNever", 3, "Animations never play." } },
            "How animated pictures play." },
        { "LayoutControls",
            { { "SuppressLayout", 0, "Pages are not laid out." },
                { "AllowLayout", 1, "Pages are laid out." } },
            "Whether pages are laid out." },
        { "TextCopyModes",
            { { "TextCopyNormalized", 0, "Copied text has its blanks normalized." },
                { "TextCopyWithNewlines", 1, "Copied text keeps its line breaks." },
                { "TextCopyExpandedCRLF", 2, "Copied text ends its lines with CR LF." } },
            "Form of copied text." },
        { "StatusDisplayStyles",
            { { "StatusDisplayBarOnly", 0, "Load failures show in the status bar only." },
                { "StatusDisplayPage", 1, "Load failures show the status page." } },
            "Where load failures are shown." },
        { "AnchorUnderlineStyles",
            { { "AnchorUnderlineNever", 0, "Hyperlinks are never underlined." },
                { "AnchorUnderlineAlways", 1, "Hyperlinks are always underlined." },
                { "AnchorUnderlineOnHover", 2, "Hyperlinks are underlined under the pointer." } },
            "When hyperlinks are underlined." },
    };
}

// Unlike the other enumerations this one takes its numbers from named constants, so the library
// follows them when they change. Only the event's bare name is listed; the loop derives the rest
// from it.
TypeLibEnum eventEnableFlags()
{
    const std::pair<const char*, LONG> events[] = {
        { "BeforeNavigate", EnableBeforeNavigate },
        { "DoGetImage", EnableDoGetImage },
        { "FocusPageChange", EnableFocusPageChange },
        { "HyperlinkTransition", EnableHyperlinkTransition },
        { "KeyDown", EnableKeyDown },
        { "KeyUp", EnableKeyUp },
        { "LayoutComputed", EnableLayoutComputed },
        { "MouseDown", EnableMouseDown },
        { "MouseMove", EnableMouseMove },
        { "MouseUp", EnableMouseUp },
        { "ObjectStatusChange", EnableObjectStatusChange },
        { "PageShowing", EnablePageShowing },
        { "PageStatusChange", EnablePageStatusChange },
        { "TextSelectionChange", EnableTextSelectionChange },
    };
    TypeLibEnum e { "EventEnableFlags", {}, "Events that are fired." };
    // Each pair becomes one value: "KeyDown" gives the name "EnableKeyDown" and the help "The
    // KeyDown event is fired."
    for (const auto& [name, bit] : events)
        e.values.push_back(
            { std::string("Enable") + name, bit, std::string("The ") + name + " event is fired." });
    return e;
}

// Joins the builders' results into one list of eighteen: 2 + 1 + 1 + 1 + 4 + 1 + 7 + 1. An
// enumeration added to one of the builders that return a vector is picked up without a change
// here; a new builder has to be called here.
std::vector<TypeLibEnum> enumerations()
{
    std::vector<TypeLibEnum> all = barAndBevelEnums();
    all.push_back(loadStati());
    all.push_back(buttonMasks());
    all.push_back(objectMask());
    // The returned vector lives until the loop ends and is then dropped, so its elements can be
    // moved out instead of copied with all their strings.
    for (TypeLibEnum& e : optionEnums())
        all.push_back(std::move(e));
    all.push_back(navMasks());
    for (TypeLibEnum& e : displayEnums())
        all.push_back(std::move(e));
    all.push_back(eventEnableFlags());
    return all;
}

// Gives nine classes, the control first and then the eight property pages.
std::vector<TypeLibClass> classes(const QuillonProLibIds& ids)
{
    // The control is the one class listed with its own interface and its event interface; the
    // pages below name plain IUnknown.
    std::vector<TypeLibClass> all { { "QuillonPro", ids.control, LibraryHelp, IQuillonPro::iid,
        IID_IQuillonProEvents } };
    // Must stand in the order of QuillonProLibIds::pages, since the loop pairs name and id by
    // index. Two names swapped here would still compile and would register each page's name under
    // the other's class id.
    const char* const pages[] = { "CQuillonGeneralPropPage", "CQuillonDirPropPage",
        "CQuillonBevelPropPage", "CQuillonPagesPropPage", "CQuillonMiscPropPage",
        "CQuillonProxyPropPage", "CQuillonPrintPropPage", "CQuillonEventsPropPage" };
    // The bound is the size of the id array, so a page added there needs its name in the list
    // above at the same position. The help text is made from the name, as in "CQuillonDirPropPage
    // Class".
    for (std::size_t i = 0; i < ids.pages.size(); ++i)
        all.push_back({ pages[i], ids.pages[i], std::string(pages[i]) + " Class",
            platform::com::IUnknown::iid, GUID {} });
    return all;
}

} // namespace

// Assigns each field it fills instead of adding to it, so what `lib` held there before is
// replaced.
void FillQuillonProLib(TypeLibrary& lib, const QuillonProLibIds& ids)
{
    lib.name = "QuillonProLib";
    lib.libid = ids.library;
    // The version of the library, which is separate from the 3.1 that the help text gives for the
    // control.
    lib.majorVersion = 1;
    lib.minorVersion = 0;
    lib.help = LibraryHelp;
    // The library keeps the addresses of these tables, not copies, so the tables have to live as
    // long as the library does.
    lib.interfaces = { &CQuillonStringCollection::table(), &CQuillonDWordCollection::table(),
        &QuillonProTable(), &QuillonEventsTable() };
    lib.enums = enumerations();
    // VT_I4 is a signed 32-bit integer, matching the LONG in which the control's methods take and
    // return handles.
    lib.aliases = { { "ObjectHandle", VT_I4,
        "The unique numeric identifier associated with each item (page, frame page, image)." } };
    lib.classes = classes(ids);
}

const TypeLibrary& quillonProLib()
{
    // A static local is built on the first call, and the language guards that against threads
    // arriving together. The ids are therefore read then and not at program start, and later calls
    // get the same const object.
    static const TypeLibrary library = [] {
        TypeLibrary made;
        // The braces follow the members of QuillonProLibIds: library, control, then the pages in
        // the order that classes() expects.
        FillQuillonProLib(made,
            { LIBID_QuillonProLib, CLSID_QuillonPro,
                { CLSID_CQuillonGeneralPropPage, CLSID_CQuillonDirPropPage,
                    CLSID_CQuillonBevelPropPage, CLSID_CQuillonPagesPropPage,
                    CLSID_CQuillonMiscPropPage, CLSID_CQuillonProxyPropPage,
                    CLSID_CQuillonPrintPropPage, CLSID_CQuillonEventsPropPage } });
        return made;
    }();
    return library;
}

} // namespace marvik
