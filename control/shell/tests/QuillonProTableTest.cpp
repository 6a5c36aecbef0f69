/*
 * Checks the control's dispatch table against two written-out descriptions. PublishedMembers is
 * parsed into one entry per name and call kind and compared with the table position by position;
 * Signatures is compared with text produced from the table's parameters, methods first and
 * properties after. The remaining tests ask the table for ids by name and send it calls of the
 * wrong kind. No control is created: the table is examined and called without an object, so a
 * failure here points at the declarations and not at the control's behaviour.
 */
#include "control/shell/QuillonProTable.h"

#include "platform/com/Bstr.h"
#include "platform/com/DispatchTable.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace marvik::testing {
namespace {

using namespace platform::com;

// The interface's published member list, as written for its users: each name with its dispid and
// g, p, r for get, put and putref (no letter: a method), separated by semicolons.
constexpr const char* PublishedMembers
    = "hWnd -515 g; BackColor -501 g p; Font -512 g p r; ForeColor -513 g p; AboutBox -552; "
      "BevelStyleInner 1 g p; BevelStyleOuter 2 g p; BevelWidth 3 g p; BevelColorTop 4 g p; "
      "BevelColorDark 5 g p; BevelColorLight 6 g p; UrlWindowStyle 7 g p; "
      "TitleWindowStyle 8 g p; PageURL 9 g p; PageTitle 10 g; AnchorColor 11 g p; "
      "HomePage 12 g p; DownloadDir 13 g p; PagesToCache 14 g p; IgnoreBaseInFile 15 g p; "
      "MaxSockets 16 g p; MaxPageLoads 17 g p; MarginHorizontal 18 g p; MarginVertical 19 g p; "
      "LoadImages 20 g p; ShowReferer 21 g p; AuthenticName 22 g p; AuthenticPassword 23 g p; "
      "FromName 24 g p; BrowserName 25 g p; ButtonMask 26 g p; ProxyServerHTTP 27 g p; "
      "ProxyPortHTTP 28 g p; ImageCacheKB 29 g p; "
      "FontHeading1 30, FontHeading2 31, FontHeading3 32, FontHeading4 33, FontHeading5 34, "
      "FontHeading6 35, FontMenu 36, FontDir 37, FontBlockQuote 38, FontExample 39, "
      "FontPreformatted 40, FontListing 41, FontNormal 42, FontAddress 43 (each g p r); "
      "LoadStatus 44 g; SaveToDisk 45; Cancel 46; GetContentSize 47; GetContentSizeRead 48; "
      "GetContentType 49; GetRedirectedURL 50; GetHiddenFlag 51; SetHiddenFlag 52; "
      "DismissPage 53; GetLinkCount 54; GetLinkURL 55; GetContent 56; GetStatus 57; "
      "GetTitle 58; GetText 59; LoadPage 60; GetTextSize 61; GoHome 62; ShowHistory 63; "
      "ShowStatus 64; PageBack 65; PageForth 66; Reload 67; ShowDir 68; ShowOpenFileDialog 69; "
      "ShowURLDialog 70; PrintToDC 71; Paginate 72; EndPrint 73; DoPrint 74; "
      "ShortcutDir 75 g p; GetHTTPHeader 76; AddToFavorites 77; ShowFavoritesDialog 78; "
      "LoadHeader 79; PostText 80; ProxyExclusionsHTTP 81 g; ScrollbarStyleVertical 82 g p; "
      "ScrollbarStyleHorizontal 83 g p; ScrollPosVertical 84 g p; ScrollPosHorizontal 85 g p; "
      "PageWidth 86 g; PageHeight 87 g; DisplayLeft 88 g; DisplayTop 89 g; DisplayWidth 90 g; "
      "DisplayHeight 91 g; CachedPages 92 g; HistoryPages 93 g; GetEmbeddedObjectURLs 94; "
      "GetObjectAtXY 95; ReloadIncludesObjects 96 g p; PaletteForceBackground 97 g p; "
      "KeepForwardHistory 98 g p; CookiesDir 100 g p; CookieControl 101 g p; FindString 102; "
      "SelectText 103; SelectAllText 104; CopySelectedText 105; ClearTextSelection 106; "
      "ScrollToSelectedText 107; SelectionState 108 g; SelectionStartOffset 109 g; "
      "SelectionLength 110 g; ProxyServerUserNameHTTP 111 g p; "
      "ProxyServerPasswordHTTP 112 g p; SaveObjectToFile 113; NoFrames 114 g p; "
      "GetFrameURLs 115; GetSingleObjectHandle 116; GetURLByObjectHandle 117; "
      "GetObjecthWnd 118; GethWndByObjectHandle 119; GetFrameObjectHandles 120; "
      "PageObjectHandle 121 g p; FocusPageObjectHandle 122 g p; Navigate 123; "
      "ButtonEnabledMask 124 g; MenuControl 125 g p; AnimationControl 126 g p; "
      "LayoutControl 127 g p; PaletteHandle 128 g p; PrintBackgroundColors 129 g p; "
      "Paginate2 130; ToolTipStyle 131 g p; CursorHandle 132 g p; "
      "PrintPageBreakForImages 133 g p; PrintPageBreakForTables 134 g p; TextCopyMode 135 g p; "
      "VisitedColor 136 g p; StatusDisplay 137 g p; ActiveColor 138 g p; HoverColor 139 g p; "
      "AnchorUnderline 140 g p; SocketTimeout 141 g p; lfClipPrecision 142 g p; "
      "MaxPostTextInKey 143 g p; GetVerticalPosInLayout 144; GetHorizontalPosInLayout 145; "
      "EventEnableMask 146 g p; GetFormCount 147; GetFormString 148; PrintHeader 149 g p; "
      "PrintFooter 150 g p; ImageZoomFactor 151 g p; HyperlinkOnMouseDown 152 g p; "
      "GetLinkTextStart 153; GetLinkTextLength 154.";

// One call kind of one member, as the table stores it. A property with get, put and putref becomes
// three entries with the same name and dispid; kind holds a single DISPATCH_ flag.
struct Entry {
    std::string name;
    DISPID dispid;
    WORD kind;
};

// Whatever is not g or p counts as putref, so the list may hold no other letters. A stray
// character would not be reported here but would show up as an extra entry.
WORD kindOf(char letter)
{
    return letter == 'g' ? DISPATCH_PROPERTYGET
        : letter == 'p'  ? DISPATCH_PROPERTYPUT
                         : DISPATCH_PROPERTYPUTREF;
}

// One name and dispid with its letters ("Navigate 123", "Font -512 g p r").
void addEntries(std::istringstream in, const std::string& letters, std::vector<Entry>& out)
{
    // Extraction skips leading blanks, so the space left after a semicolon or comma does no harm.
    std::string name;
    DISPID dispid = 0;
    in >> name >> dispid;
    std::string letter;
    // The letters are gathered before anything is stored, because having none at all is what marks
    // a method.
    std::vector<std::string> own;
    while (in >> letter)
        own.push_back(letter);
    // Letters given to the whole group come after the item's own. In the list an item has one or
    // the other: "Font -512 g p r" has its own, "FontMenu 36" gets those of its group.
    std::istringstream shared(letters);
    while (shared >> letter)
        own.push_back(letter);
    // "Navigate 123" arrives here without letters and gives one method entry; the loop below then
    // has nothing to do.
    if (own.empty())
        out.push_back({ name, dispid, DISPATCH_METHOD });
    // Entries follow the order of the letters, so the list has to name them in the order the table
    // declares the kinds. "Font -512 g p r" gives a get, a put and a putref, all with -512.
    for (const std::string& l : own)
        out.push_back({ name, dispid, kindOf(l[0]) });
}

// The list expanded into entries; a group "A 30, B 31 (each g p r)" gives its letters to each.
std::vector<Entry> publishedEntries()
{
    // A copy, as the text is shortened before it is split.
    std::string text = PublishedMembers;
    // Left in place, it would be read as a letter after 154, and GetLinkTextLength would turn from
    // a method into a putref.
    text.pop_back(); // the closing full stop
    std::vector<Entry> entries;
    std::istringstream items(text);
    std::string item;
    while (std::getline(items, item, ';')) {
        std::string letters;
        // The 6 is the length of "(each ", so "(each g p r)" leaves "g p r". Items without a
        // bracket keep letters empty.
        if (const auto open = item.find("(each "); open != std::string::npos) {
            letters = item.substr(open + 6, item.find(')') - open - 6);
            // The bracket is cut off before the split at commas; otherwise the last font of the
            // group would take "(each" for a letter of its own.
            item.erase(open);
        }
        // An item without a comma is a group of one and goes the same way.
        std::istringstream group(item);
        std::string one;
        while (std::getline(group, one, ','))
            addEntries(std::istringstream(one), letters, entries);
    }
    return entries;
}

// The written-out argument lists: a method with its parameters (an out pointer marked out, the
// trailing one retval), a property with the type its get returns and its put and putref take.
const std::vector<std::string> Signatures = {
    "AboutBox()",
    "SaveToDisk(BSTR FileName, retval I4 pResult)",
    "Cancel(retval I4 pResult)",
    "GetContentSize(BSTR URL, retval I4 pSize)",
    "GetContentSizeRead(BSTR URL, retval I4 pSize)",
    "GetContentType(BSTR URL, retval BSTR pContentType)",
    "GetRedirectedURL(BSTR URL, retval BSTR pRedirectedURL)",
    "GetHiddenFlag(BSTR URL, retval I4 pHiddenFlag)",
    "SetHiddenFlag(BSTR URL, I4 HiddenFlag)",
    "DismissPage(BSTR URL, retval I4 pResult)",
    "GetLinkCount(BSTR URL, retval I4 pCount)",
    "GetLinkURL(BSTR URL, I4 Index, retval BSTR pLinkURL)",
    "GetContent(BSTR URL, I4 StartOffset, I4 Length, retval BSTR pContent)",
    "GetStatus(BSTR URL, retval I4 pStatus)",
    "GetTitle(BSTR URL, retval BSTR pTitle)",
    "GetText(BSTR URL, I4 StartOffset, I4 Length, retval BSTR pText)",
    "LoadPage(BSTR URL, I4 Hidden)",
    "GetTextSize(BSTR URL, retval I4 pSize)",
    "GoHome(retval I4 pResult)",
    "ShowHistory(retval I4 pResult)",
    "ShowStatus(retval I4 pResult)",
    "PageBack(retval I4 pResult)",
    "PageForth(retval I4 pResult)",
    "Reload(retval I4 pResult)",
    "ShowDir(retval I4 pResult)",
    "ShowOpenFileDialog(BSTR DefaultFile, retval I4 pResult)",
    "ShowURLDialog(BSTR DefaultURL, retval I4 pResult)",
    "PrintToDC(I4 hDC, I4 lPageNumber, I4 bPreview, retval I4 pResult)",
    "Paginate(I4 hDC, I4 lPageLeft, I4 lPageTop, I4 lPageRight, I4 lPageBottom, I4 plTotalPages, "
    "retval I4 pResult)",
    "EndPrint(retval I4 pResult)",
    "DoPrint(I4 bShowPrinterDialog, I4 fromPage, I4 toPage, retval I4 pResult)",
    "GetHTTPHeader(BSTR URL, retval BSTR pHeader)",
    "AddToFavorites(BSTR URL, I4 bShowSaveDialog, retval I4 pResult)",
    "ShowFavoritesDialog(retval I4 pResult)",
    "LoadHeader(BSTR URL, I4 Hidden, retval I4 pResult)",
    "PostText(BSTR URL, BSTR TextToPost, I4 Hidden, retval I4 pResult)",
    "GetEmbeddedObjectURLs(BSTR URL, retval DISPATCH ppCollection)",
    "GetObjectAtXY(I4 x, I4 y, out BSTR pObjectURL, out BSTR pHyperlinkURL, out I4 plReserved1, "
    "retval I4 pResult)",
    "FindString(I4 bShowFindDialog, BSTR StringToFind, I4 MatchCase, I4 Reverse, retval I4 "
    "pResult)",
    "SelectText(I4 StartOffset, I4 Length, retval I4 pResult)",
    "SelectAllText(retval I4 pResult)",
    "CopySelectedText(retval I4 pResult)",
    "ClearTextSelection(retval I4 pResult)",
    "ScrollToSelectedText(retval I4 pResult)",
    "SaveObjectToFile(BSTR ObjectUrl, BSTR FileName, I4 bShowSaveDialog, retval I4 pResult)",
    "GetFrameURLs(BSTR URL, retval DISPATCH ppCollection)",
    "GetSingleObjectHandle(BSTR URL, retval I4 pHandle)",
    "GetURLByObjectHandle(I4 hObject, retval BSTR pURL)",
    "GetObjecthWnd(BSTR URL, retval I4 pHWND)",
    "GethWndByObjectHandle(I4 hObject, retval I4 pHWND)",
    "GetFrameObjectHandles(I4 hObject, retval DISPATCH ppCollection)",
    "Navigate(BSTR URL, I4 NavFlags, I4 nHandle, BSTR TargetName, BSTR TextToPost, BSTR "
    "ExtraHeaders, retval I4 pResult)",
    "Paginate2(I4 hDC, I4 lPageLeft, I4 lPageTop, I4 lPageRight, I4 lPageBottom, out I4 "
    "plTotalPages, retval I4 pResult)",
    "GetVerticalPosInLayout(I4 hObject, I4 OffsetInPureText, retval I4 pResult)",
    "GetHorizontalPosInLayout(I4 hObject, I4 OffsetInPureText, retval I4 pResult)",
    "GetFormCount(I4 hObject, retval I4 pCount)",
    "GetFormString(I4 hObject, I4 FormIndex, BSTR SubmitName, retval BSTR pFormString)",
    "GetLinkTextStart(BSTR URL, I4 Index, retval I4 pResult)",
    "GetLinkTextLength(BSTR URL, I4 Index, retval I4 pResult)",
    "hWnd I4",
    "BackColor UI4",
    "Font DISPATCH",
    "ForeColor UI4",
    "BevelStyleInner I4",
    "BevelStyleOuter I4",
    "BevelWidth I4",
    "BevelColorTop UI4",
    "BevelColorDark UI4",
    "BevelColorLight UI4",
    "UrlWindowStyle I4",
    "TitleWindowStyle I4",
    "PageURL BSTR",
    "PageTitle BSTR",
    "AnchorColor UI4",
    "HomePage BSTR",
    "DownloadDir BSTR",
    "PagesToCache I4",
    "IgnoreBaseInFile I4",
    "MaxSockets I4",
    "MaxPageLoads I4",
    "MarginHorizontal I4",
    "MarginVertical I4",
    "LoadImages I4",
    "ShowReferer I4",
    "AuthenticName BSTR",
    "AuthenticPassword BSTR",
    "FromName BSTR",
    "BrowserName BSTR",
    "ButtonMask I4",
    "ProxyServerHTTP BSTR",
    "ProxyPortHTTP I4",
    "ImageCacheKB I4",
    "FontHeading1 DISPATCH",
    "FontHeading2 DISPATCH",
    "FontHeading3 DISPATCH",
    "FontHeading4 DISPATCH",
    "FontHeading5 DISPATCH",
    "FontHeading6 DISPATCH",
    "FontMenu DISPATCH",
    "FontDir DISPATCH",
    "FontBlockQuote DISPATCH",
    "FontExample DISPATCH",
    "FontPreformatted DISPATCH",
    "FontListing DISPATCH",
    "FontNormal DISPATCH",
    "FontAddress DISPATCH",
    "LoadStatus I4",
    "ShortcutDir BSTR",
    "ProxyExclusionsHTTP DISPATCH",
    "ScrollbarStyleVertical I4",
    "ScrollbarStyleHorizontal I4",
    "ScrollPosVertical I4",
    "ScrollPosHorizontal I4",
    "PageWidth I4",
    "PageHeight I4",
    "DisplayLeft I4",
    "DisplayTop I4",
    "DisplayWidth I4",
    "DisplayHeight I4",
    "CachedPages DISPATCH",
    "HistoryPages DISPATCH",
    "ReloadIncludesObjects I4",
    "PaletteForceBackground I4",
    "KeepForwardHistory I4",
    "CookiesDir BSTR",
    "CookieControl I4",
    "SelectionState I4",
    "SelectionStartOffset I4",
    "SelectionLength I4",
    "ProxyServerUserNameHTTP BSTR",
    "ProxyServerPasswordHTTP BSTR",
    "NoFrames I4",
    "PageObjectHandle I4",
    "FocusPageObjectHandle I4",
    "ButtonEnabledMask I4",
    "MenuControl I4",
    "AnimationControl I4",
    "LayoutControl I4",
    "PaletteHandle I4",
    "PrintBackgroundColors I4",
    "ToolTipStyle I4",
    "CursorHandle I4",
    "PrintPageBreakForImages I4",
    "PrintPageBreakForTables I4",
    "TextCopyMode I4",
    "VisitedColor UI4",
    "StatusDisplay I4",
    "ActiveColor UI4",
    "HoverColor UI4",
    "AnchorUnderline I4",
    "SocketTimeout I4",
    "lfClipPrecision I2",
    "MaxPostTextInKey I4",
    "EventEnableMask I4",
    "PrintHeader BSTR",
    "PrintFooter BSTR",
    "ImageZoomFactor I4",
    "HyperlinkOnMouseDown I4",
};

// The by-reference bit is masked off, so a pointer to a long and a long both read I4; direction
// tells them apart. A type outside the list prints its full number, bit included: VT_BOOL gives
// vt11, and vt16395 by reference. Such a text matches nothing in Signatures and so names the
// culprit.
std::string typeName(VARTYPE type)
{
    switch (type & ~VT_BYREF) {
    case VT_I4:
        return "I4";
    case VT_UI4:
        return "UI4";
    case VT_I2:
        return "I2";
    case VT_BSTR:
        return "BSTR";
    case VT_DISPATCH:
        return "DISPATCH";
    default:
        return "vt" + std::to_string(type);
    }
}

// Gives the word in front of a parameter's type. No line of Signatures contains "in-out", so a
// parameter that lands there fails the comparison. Paginate and Paginate2 show the difference it
// makes: the first takes plTotalPages as a plain I4, the second as an out pointer.
std::string direction(const DispatchParam& p)
{
    // Asked before the out test, so a parameter that answers to both is printed as retval.
    if (p.isRetval())
        return "retval ";
    if (p.isOutOnly())
        return "out ";
    // A plain input carries the in flag alone and is passed by value. Any other flag, or a
    // reference marked as input, makes it in-out.
    return p.flags == PARAMFLAG_FIN && !(p.type & VT_BYREF) ? "" : "in-out ";
}

// Writes a method the way Signatures does, such as "GetLinkURL(BSTR URL, I4 Index, retval BSTR
// pLinkURL)". Parameter names are part of the text, so renaming one fails the test too.
std::string methodSignature(const DispatchMember& m)
{
    std::string s = m.name + "(";
    for (std::size_t i = 0; i < m.params.size(); ++i) {
        const DispatchParam& p = m.params[i];
        s += (i ? ", " : "") + direction(p) + typeName(p.type) + " " + p.name;
    }
    return s + ")";
}

// A property's get has one retval, its put and putref one input, all of one type.
std::string propertySignature(const DispatchTable& table, const std::string& name)
{
    // Empty until the first entry of this name is seen; from then on the later entries are held
    // against it. A name that is not in the table would end up with no type after it.
    std::string type;
    for (const DispatchMember& m : table.members()) {
        if (m.name != name)
            continue;
        // Faults are returned as text in place of the signature, so the comparison in the test
        // fails and prints the reason.
        if (m.params.size() != 1)
            return name + " takes " + std::to_string(m.params.size()) + " parameters";
        const DispatchParam& p = m.params[0];
        const bool get = m.kind == DISPATCH_PROPERTYGET;
        // A get must have both marks, retval and by-reference, and a put or putref neither. A put
        // whose value is passed by reference is therefore reported even though its type name would
        // match.
        if (get != p.isRetval() || get != bool(p.type & VT_BYREF))
            return name + " has a parameter of the wrong direction";
        // The names are compared without the by-reference bit, so a get returning a pointer to I4
        // and a put taking an I4 agree.
        if (!type.empty() && type != typeName(p.type))
            return name + " mixes " + type + " and " + typeName(p.type);
        type = typeName(p.type);
    }
    return name + " " + type;
}

// Order is part of what is checked: a member moved within the table fails here even if its name,
// dispid and kind are unchanged.
TEST(QuillonProTable, ListsThePublishedMembersInOrder)
{
    const std::vector<Entry> expected = publishedEntries();
    const std::vector<DispatchMember>& members = QuillonProTable().members();
    // Checks the parsed list itself, so a slip in its punctuation is caught before the table is
    // blamed. The number counts call kinds, not names, and changes with each kind added to the
    // list.
    ASSERT_EQ(expected.size(), 256u);
    // The loop indexes both lists with one counter, so unequal lengths must end the test.
    ASSERT_EQ(members.size(), expected.size());
    for (std::size_t i = 0; i < members.size(); ++i) {
        // Without the trace a failed comparison would not tell which member it belongs to.
        SCOPED_TRACE("entry " + std::to_string(i) + " " + expected[i].name);
        EXPECT_EQ(members[i].name, expected[i].name);
        EXPECT_EQ(members[i].dispid, expected[i].dispid);
        EXPECT_EQ(members[i].kind, expected[i].kind);
        EXPECT_FALSE(members[i].help.empty());
        // An entry needs a function to call; a missing one would otherwise go unnoticed until
        // somebody invoked the member.
        EXPECT_NE(members[i].thunk, nullptr);
    }
    EXPECT_EQ(QuillonProTable().help(), "Quillon Pro 3.1 Interface (Norvan)");
}

// Builds the texts in the order of Signatures: the methods in table order, then one line for each
// property in table order. A new member needs its line at the matching place in its half of the
// list.
TEST(QuillonProTable, DeclaresEachParameterWithItsTypeAndDirection)
{
    const DispatchTable& table = QuillonProTable();
    std::vector<std::string> actual;
    for (const DispatchMember& m : table.members()) {
        if (m.kind == DISPATCH_METHOD)
            actual.push_back(methodSignature(m));
    }
    // Each property is wanted once, although it has up to three entries.
    std::vector<std::string> names;
    for (const DispatchMember& m : table.members()) {
        // Looking at the last name alone is enough because the entries of a property stand next to
        // each other, which the test above establishes through the published order.
        if (m.kind != DISPATCH_METHOD && (names.empty() || names.back() != m.name))
            names.push_back(m.name);
    }
    for (const std::string& name : names)
        actual.push_back(propertySignature(table, name));
    // Guards the indexing below; a member missing from either side stops the test here.
    ASSERT_EQ(actual.size(), Signatures.size());
    for (std::size_t i = 0; i < actual.size(); ++i)
        EXPECT_EQ(actual[i], Signatures[i]);
}

// Looks up a single name with no parameter names. The result code goes out through hr so that a
// caller can check it along with the id.
DISPID idOf(const std::u16string& name, HRESULT& hr)
{
    // Holds the string for the length of the call; the array below just points into it.
    Bstr text(name);
    OLECHAR* names[] = { text.get() };
    // Starts as neither a wanted id nor DISPID_UNKNOWN, so the value a test sees has to have been
    // written by the table.
    DISPID id = 0;
    hr = QuillonProTable().getIDsOfNames(names, 1, &id);
    return id;
}

// Widens an ASCII name and changes its letter case as asked; with neither flag it stays as it is.
// Digits pass unchanged, so "FontHeading1" becomes "FONTHEADING1".
std::u16string wide(const std::string& s, bool upper, bool lower)
{
    std::u16string w;
    for (char c : s) {
        // Going through unsigned char keeps a negative char from being sign-extended into a
        // different code unit.
        char16_t ch = static_cast<unsigned char>(c);
        // ASCII capitals lie 32 below the small letters: 'n' is 110 and 'N' is 78.
        if (upper && ch >= u'a' && ch <= u'z')
            ch -= 32;
        if (lower && ch >= u'A' && ch <= u'Z')
            ch += 32;
        w += ch;
    }
    return w;
}

// Each published name is tried as written, in capitals and in small letters. A property comes up
// once for each of its kinds, and all of them must lead to the same dispid.
TEST(QuillonProTable, FindsEveryNameInAnyLetterCase)
{
    for (const Entry& e : publishedEntries()) {
        for (const auto& name :
            { wide(e.name, false, false), wide(e.name, true, false), wide(e.name, false, true) }) {
            // Starts as a failure, so the success expected below must come from the call.
            HRESULT hr = E_FAIL;
            EXPECT_EQ(idOf(name, hr), e.dispid) << e.name;
            EXPECT_EQ(hr, S_OK) << e.name;
        }
    }
    // Parameter names come back as their positions.
    Bstr navigate(u"NAVIGATE"), post(u"texttopost"), flags(u"NavFlags");
    // The member's name comes first, and the others are looked up among that member's parameters.
    // Two of the three are in a different letter case from the declaration.
    OLECHAR* names[] = { navigate.get(), post.get(), flags.get() };
    DISPID ids[3] = {};
    EXPECT_EQ(QuillonProTable().getIDsOfNames(names, 3, ids), S_OK);
    // The first id is the dispid of Navigate. The others count its parameters from zero, left to
    // right: URL 0, NavFlags 1, nHandle 2, TargetName 3, TextToPost 4.
    EXPECT_EQ(ids[0], 123);
    EXPECT_EQ(ids[1], 4);
    EXPECT_EQ(ids[2], 1);
}

// The published dispids go from KeepForwardHistory at 98 straight to CookiesDir at 100.
TEST(QuillonProTable, HasNoDispid99AndNoUnknownName)
{
    // A lookup goes by dispid and kind together, so the gap has to be tried with each of the four
    // kinds.
    for (WORD kind :
        { DISPATCH_METHOD, DISPATCH_PROPERTYGET, DISPATCH_PROPERTYPUT, DISPATCH_PROPERTYPUTREF })
        EXPECT_EQ(QuillonProTable().find(99, kind), nullptr);
    // Starts as success, so the error has to be set by the lookup.
    HRESULT hr = S_OK;
    // The name begins with that of a real member, so a lookup that matched by prefix would wrongly
    // answer 123.
    EXPECT_EQ(idOf(u"NavigateTo", hr), DISPID_UNKNOWN);
    EXPECT_EQ(hr, DISP_E_UNKNOWNNAME);
}

// A call of a kind the member does not have never reaches an object (none is given here).
TEST(QuillonProTable, AnswersAWrongKindWithMemberNotFound)
{
    // The flags are those of the call being made, not those the member has.
    struct Case {
        const char* what;
        DISPID dispid;
        WORD flags;
    };
    // Each dispid but the last belongs to a real member, so what must be refused is the kind. The
    // last one combines method and get, as a caller does that cannot tell the two apart, and the
    // dispid itself is unknown.
    const Case cases[] = {
        { "put of read-only PageTitle", 10, DISPATCH_PROPERTYPUT },
        { "put of read-only hWnd", -515, DISPATCH_PROPERTYPUT },
        { "put of read-only LoadStatus", 44, DISPATCH_PROPERTYPUT },
        { "putref of a colour", -501, DISPATCH_PROPERTYPUTREF },
        { "put of method Navigate", 123, DISPATCH_PROPERTYPUT },
        { "get of method Navigate", 123, DISPATCH_PROPERTYGET },
        { "method call of property PageURL", 9, DISPATCH_METHOD },
        { "putref of CachedPages", 92, DISPATCH_PROPERTYPUTREF },
        { "any call of dispid 99", 99, DISPATCH_METHOD | DISPATCH_PROPERTYGET },
    };
    for (const Case& c : cases) {
        // Puts are given a proper value, so the refusal cannot be put down to a missing argument.
        VARIANT arg;
        arg.vt = VT_I4;
        arg.lVal = 1;
        // In Automation a put passes its new value as an argument carrying this reserved id, and a
        // putref does the same.
        DISPID named = DISPID_PROPERTYPUT;
        const bool put = c.flags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF);
        DISPPARAMS params;
        params.rgvarg = &arg;
        // A get or method call has no arguments, and then the pointer to the named ids is null
        // with a count of zero.
        params.cArgs = put ? 1 : 0;
        params.rgdispidNamedArgs = put ? &named : nullptr;
        params.cNamedArgs = put ? 1 : 0;
        VARIANT result;
        // The null first argument stands where the object would be. The kind therefore has to be
        // settled before the member's function is called, since that function would have nothing
        // to work on.
        EXPECT_EQ(QuillonProTable().invoke(nullptr, c.dispid, c.flags, &params, &result, nullptr),
            DISP_E_MEMBERNOTFOUND)
            << c.what;
    }
}

} // namespace
} // namespace marvik::testing
