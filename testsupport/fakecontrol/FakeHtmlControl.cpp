/*
 * Plays an HTML control for tests: calls arrive through a dispatch table, leave lines in a log,
 * and get answers from scripted values and a little page state. Typed members go straight to their
 * methods, while saved properties share one pair of thunks that read and write a map keyed by
 * DISPID. Navigation runs through a cancellable event first and then makes the URL the current
 * page, and the reading methods answer according to which pages have been shown. Events pass
 * through one gate that checks the enable mask. Scripts are set before the calls they answer, and
 * taking the log empties it.
 */
#include "testsupport/fakecontrol/FakeHtmlControl.h"

#include "platform/com/IFont.h"
#include "platform/com/LateBound.h"
#include "platform/com/WindowHandles.h"
#include "testsupport/fakecontrol/FakeStringCollection.h"

#include <QString>

#include <algorithm>
#include <cstdio>

namespace testsupport::fake {
namespace {

using platform::base::Rect;

// The top bit is set, so FAILED() is true for this value and callers see an error.
constexpr HRESULT kNoSuchPage = static_cast<HRESULT>(0xFFFFFFFF);
// Added to the flags that Navigate passes to the event; FireBeforeNavigate passes its flags
// unchanged. A call with flags 2 reaches the handler as 130.
constexpr LONG kNavContainerAction = 128;

// Enable bits of EventEnableMask.
constexpr LONG kEnableBeforeNavigate = 0x0001;
constexpr LONG kEnableHyperlinkTransition = 0x0008;
constexpr LONG kEnableKeyDown = 0x0010;
constexpr LONG kEnableMouseMove = 0x0100;
constexpr LONG kEnableMouseUp = 0x0200;
constexpr LONG kEnableObjectStatusChange = 0x0400;

constexpr DISPID DISPID_PAGEURL = 9;
constexpr DISPID DISPID_EVENTENABLEMASK = 146;

// The pointer must have been an IFakeHtmlControl* before it became void*. The control has several
// bases, so casting from void* straight to FakeHtmlControl would skip the offset between base and
// object.
FakeHtmlControl* self(void* object)
{
    return static_cast<FakeHtmlControl*>(static_cast<IFakeHtmlControl*>(object));
}

// The DISPID is a template argument, so each property gets its own plain function whose address
// can sit in the member table without extra data.
template <DISPID Id> HRESULT getStored(void* object, DispatchArgs& args)
{
    return self(object)->readStored(Id, args.result());
}

template <DISPID Id> HRESULT putStored(void* object, DispatchArgs& args)
{
    return self(object)->writeStored(Id, args[0]);
}

// A stored property: get, put, and for an object property putref.
template <DISPID Id>
void addStored(std::vector<DispatchMember>& members, const char* name, VARTYPE type)
{
    // The getter's value is an output, so its type is the property's type with VT_BYREF added:
    // VT_I4 (3) becomes 0x4003.
    members.push_back({ name, Id, DISPATCH_PROPERTYGET,
        { { "value", static_cast<VARTYPE>(type | VT_BYREF), PARAMFLAG_FOUT | PARAMFLAG_FRETVAL } },
        &getStored<Id> });
    members.push_back({ name, Id, DISPATCH_PROPERTYPUT, { { "value", type } }, &putStored<Id> });
    // Late-bound callers assign an object either by put or by putref. Both entries use the same
    // thunk, so a font is stored the same way whichever one is called.
    if (type == VT_DISPATCH)
        members.push_back(
            { name, Id, DISPATCH_PROPERTYPUTREF, { { "value", type } }, &putStored<Id> });
}

// A member missing here cannot be reached by name through the table, even if the class implements
// it. The parameter names are listed in the order of the method's parameters.
std::vector<DispatchMember> members()
{
    std::vector<DispatchMember> m = {
        memberEntry<&IFakeHtmlControl::Navigate>("Navigate", 123, DISPATCH_METHOD,
            { "URL", "NavFlags", "nHandle", "TargetName", "TextToPost", "ExtraHeaders",
                "pResult" }),
        memberEntry<&IFakeHtmlControl::get_LoadStatus>(
            "LoadStatus", 44, DISPATCH_PROPERTYGET, { "pStatus" }),
        memberEntry<&IFakeHtmlControl::SetHiddenFlag>(
            "SetHiddenFlag", 52, DISPATCH_METHOD, { "URL", "HiddenFlag" }),
        memberEntry<&IFakeHtmlControl::GetTextSize>(
            "GetTextSize", 61, DISPATCH_METHOD, { "URL", "pSize" }),
        memberEntry<&IFakeHtmlControl::GetText>(
            "GetText", 59, DISPATCH_METHOD, { "URL", "StartOffset", "Length", "pText" }),
        memberEntry<&IFakeHtmlControl::GetFormString>("GetFormString", 148, DISPATCH_METHOD,
            { "hObject", "FormIndex", "SubmitName", "pText" }),
        memberEntry<&IFakeHtmlControl::get_CachedPages>(
            "CachedPages", 92, DISPATCH_PROPERTYGET, { "pPages" }),
        memberEntry<&IFakeHtmlControl::DismissPage>(
            "DismissPage", 53, DISPATCH_METHOD, { "URL", "pResult" }),
        memberEntry<&IFakeHtmlControl::DoPrint>("DoPrint", 74, DISPATCH_METHOD,
            { "bShowPrinterDialog", "fromPage", "toPage", "pPages" }),
    };
    // The saved properties of the program's forms and the ones it writes.
    addStored<-501>(m, "BackColor", VT_I4);
    addStored<1>(m, "BevelStyleInner", VT_I2);
    addStored<2>(m, "BevelStyleOuter", VT_I2);
    addStored<3>(m, "BevelWidth", VT_I4);
    addStored<7>(m, "UrlWindowStyle", VT_I2);
    addStored<8>(m, "TitleWindowStyle", VT_I2);
    addStored<DISPID_PAGEURL>(m, "PageURL", VT_BSTR);
    addStored<11>(m, "AnchorColor", VT_I4);
    addStored<12>(m, "HomePage", VT_BSTR);
    addStored<14>(m, "PagesToCache", VT_I4);
    addStored<18>(m, "MarginHorizontal", VT_I4);
    addStored<19>(m, "MarginVertical", VT_I4);
    addStored<20>(m, "LoadImages", VT_I4);
    addStored<30>(m, "FontHeading1", VT_DISPATCH);
    addStored<31>(m, "FontHeading2", VT_DISPATCH);
    addStored<32>(m, "FontHeading3", VT_DISPATCH);
    addStored<33>(m, "FontHeading4", VT_DISPATCH);
    addStored<34>(m, "FontHeading5", VT_DISPATCH);
    addStored<35>(m, "FontHeading6", VT_DISPATCH);
    addStored<36>(m, "FontMenu", VT_DISPATCH);
    addStored<37>(m, "FontDir", VT_DISPATCH);
    addStored<38>(m, "FontBlockQuote", VT_DISPATCH);
    addStored<39>(m, "FontExample", VT_DISPATCH);
    addStored<40>(m, "FontPreformatted", VT_DISPATCH);
    addStored<41>(m, "FontListing", VT_DISPATCH);
    addStored<42>(m, "FontNormal", VT_DISPATCH);
    addStored<43>(m, "FontAddress", VT_DISPATCH);
    addStored<82>(m, "ScrollbarStyleVertical", VT_I2);
    addStored<83>(m, "ScrollbarStyleHorizontal", VT_I2);
    addStored<84>(m, "ScrollPosVertical", VT_I4);
    addStored<98>(m, "KeepForwardHistory", VT_I4);
    addStored<101>(m, "CookieControl", VT_I2);
    addStored<125>(m, "MenuControl", VT_I2);
    addStored<126>(m, "AnimationControl", VT_I2);
    addStored<131>(m, "ToolTipStyle", VT_I2);
    addStored<132>(m, "CursorHandle", VT_I4);
    addStored<136>(m, "VisitedColor", VT_I4);
    addStored<137>(m, "StatusDisplay", VT_I2);
    addStored<138>(m, "ActiveColor", VT_I4);
    addStored<139>(m, "HoverColor", VT_I4);
    addStored<140>(m, "AnchorUnderline", VT_I2);
    addStored<DISPID_EVENTENABLEMASK>(m, "EventEnableMask", VT_I4);
    addStored<149>(m, "PrintHeader", VT_BSTR);
    addStored<150>(m, "PrintFooter", VT_BSTR);
    return m;
}

std::string utf8(std::u16string_view text)
{
    // The length is passed along, so the view needs no terminating null.
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())).toStdString();
}

std::u16string text(BSTR b)
{
    return std::u16string(bstrView(b));
}

// CY is a 64-bit integer scaled by 10000, so 82500 prints as "8.25". %g drops trailing zeros, so
// 120000 prints as "12" and not "12.0000".
std::string decimal(CY value)
{
    char out[32];
    std::snprintf(out, sizeof out, "%g", static_cast<double>(value.int64) / 10000.0);
    return out;
}

// A value as the log shows it: texts as they are, numbers in decimal, a font by face, size and
// style.
std::string describe(const VARIANT& value)
{
    if (value.vt == VT_DISPATCH) {
        ComPtr<IFont> font;
        if (!value.pdispVal || FAILED(value.pdispVal->QueryInterface(IFont::iid, font.putVoid())))
            return "(object)";
        // The results of the getters are not checked; the starting values stand in the log if a
        // getter fails without writing.
        Bstr name;
        CY size {};
        BOOL bold = FALSE, italic = FALSE;
        font->get_Name(name.out());
        font->get_Size(&size);
        font->get_Bold(&bold);
        font->get_Italic(&italic);
        return utf8(name.view()) + " " + decimal(size) + (bold ? " bold" : "")
            + (italic ? " italic" : "");
    }
    // VARIANT_ALPHABOOL makes a boolean read "True" or "False" instead of "-1" or "0". A type that
    // has no text form ends up as "(?)".
    Variant asText;
    if (FAILED(VariantChangeType(&asText, &value, VARIANT_ALPHABOOL, VT_BSTR)))
        return "(?)";
    return utf8(bstrView(asText.bstrVal));
}

// An ambient property of the client site, described; "-" when the site does not offer it.
std::string ambient(IOleClientSite* site, DISPID id)
{
    ComPtr<IDispatch> properties;
    if (FAILED(site->QueryInterface(IDispatch::iid, properties.putVoid())))
        return "-";
    Variant value;
    if (FAILED(getProperty(properties.get(), id, value)))
        return "-";
    return describe(value);
}

// Hands over the lines joined by line feeds and forgets them.
HRESULT takeLines(std::vector<std::string>& lines, BSTR* joined) noexcept
{
    // A null target is refused before the lines are touched, so the log is still there for the
    // next call.
    if (!joined)
        return E_POINTER;
    try {
        std::string text;
        for (const std::string& line : lines)
            text += (text.empty() ? "" : "\n") + line;
        lines.clear();
        *joined = bstrFromUtf8(text);
        return S_OK;
    } catch (...) {
        return E_OUTOFMEMORY;
    }
}

// Empty parts are dropped: "0,,2" split at commas gives "0" and "2", and an empty list gives no
// parts.
std::vector<std::u16string> split(std::u16string_view list, char16_t separator)
{
    std::vector<std::u16string> parts;
    while (!list.empty()) {
        // find returns npos when no separator is left; the min turns that into the length of the
        // rest, which becomes the last part.
        const std::size_t end = std::min(list.find(separator), list.size());
        if (end > 0)
            parts.emplace_back(list.substr(0, end));
        // Skips the part and its separator. The last part has no separator, and without the min
        // the call would remove more characters than the view has.
        list.remove_prefix(std::min(end + 1, list.size()));
    }
    return parts;
}

// The event point, recording connections as the control's other calls are.
class RecordingPoint : public ConnectionPoint {
public:
    RecordingPoint(
        IConnectionPointContainer* container, std::function<void(const std::string&)> record)
        : ConnectionPoint(container, DIID_FakeHtmlControlEvents, true)
        , record_(std::move(record))
    {
    }

    HRESULT Advise(IUnknown* sink, DWORD* cookie) noexcept override
    {
        // The base class does the connecting first, so a refused sink leaves no line in the log.
        const HRESULT hr = ConnectionPoint::Advise(sink, cookie);
        if (SUCCEEDED(hr))
            record_("Advise");
        return hr;
    }

    HRESULT Unadvise(DWORD cookie) noexcept override
    {
        const HRESULT hr = ConnectionPoint::Unadvise(cookie);
        if (SUCCEEDED(hr))
            record_("Unadvise");
        return hr;
    }

private:
    // Calls back into the control through a plain pointer, not a counted reference, so it may run
    // only while the control is alive.
    std::function<void(const std::string&)> record_;
};

// Gives position and size, not the four edges: left 10, top 20, right 110, bottom 70 reads "10 20
// 100 50".
std::string rectText(const Rect& rect)
{
    return std::to_string(rect.left) + " " + std::to_string(rect.top) + " "
        + std::to_string(rect.width()) + " " + std::to_string(rect.height());
}

} // namespace

// The callback given to the event point captures this but is not run during construction. The mask
// starts as 0x3FFF, which contains all six enable bits above, so events fire until a container
// puts a narrower mask.
FakeHtmlControl::FakeHtmlControl()
    : events_(makeObject<RecordingPoint>(static_cast<IConnectionPointContainer*>(this),
        [this](const std::string& line) { record(line); }))
{
    // Defaults as the control has them.
    stored_[DISPID_EVENTENABLEMASK] = Variant::i4(0x3FFF);
    stored_[DISPID_PAGEURL] = Variant::text(u"");
    stored_[98] = Variant::i4(1);
    stored_[14] = Variant::i4(8);
    stored_[149] = Variant::text(u"&w");
    stored_[150] = Variant::text(u"&u");
    record("create");
}

FakeHtmlControl::~FakeHtmlControl()
{
    // A client may hold its own reference to the event point and so keep it beyond the control;
    // the point is told here that its container is going.
    if (events_)
        events_->detachContainer();
    // The QPointer is null if the Qt parent has already destroyed the window, and deleting null
    // does nothing.
    delete window_.data();
}

const DispatchTable& FakeHtmlControl::table()
{
    // Built on the first call and then shared by all controls in the process.
    static const DispatchTable t("IQuillonPro", IFakeHtmlControl::iid, members());
    return t;
}

HRESULT FakeHtmlControl::GetIDsOfNames(
    REFIID riid, OLECHAR** names, UINT count, LCID lcid, DISPID* ids) noexcept
{
    try {
        // The names go to a list of their own, not the call log, so tests can check lookups
        // separately. They are noted before the lookup, so unknown names are listed too. A null
        // array is skipped and a null name counts as empty.
        for (UINT i = 0; names && i < count; ++i)
            nameLookups_.push_back(utf8(names[i] ? std::u16string_view(names[i]) : u""));
    } catch (...) {
        return E_OUTOFMEMORY;
    }
    return DispatchObject::GetIDsOfNames(riid, names, count, lcid, ids);
}

HRESULT FakeHtmlControl::readStored(DISPID id, VARIANT& value)
{
    auto found = stored_.find(id);
    if (found == stored_.end())
        return S_OK; // the declared type's zero, preset by the table
    // VariantCopy duplicates a text and adds a reference to an object, so the caller owns the
    // result and must clear it.
    return VariantCopy(&value, &found->second);
}

HRESULT FakeHtmlControl::writeStored(DISPID id, const VARIANT& value)
{
    // Looks up the getter's entry merely to get a readable name for the log, such as "put
    // BevelWidth 3"; an id without an entry is logged as its number.
    const DispatchMember* member = table().find(id, DISPATCH_PROPERTYGET);
    record("put " + (member ? member->name : std::to_string(id)) + " " + describe(value));
    // The value is kept without a range check. fire() reads the event mask straight from lVal, so
    // that property has to hold a VT_I4.
    stored_[id] = Variant(value);
    // As the control does: a start page put while the window exists is shown at once.
    if (id == DISPID_PAGEURL && window_ && value.vt == VT_BSTR && SysStringLen(value.bstrVal))
        showPage(text(value.bstrVal), u"");
    return S_OK;
}

// Returns an empty text both for a property that was never stored and for one that holds something
// other than a string.
std::u16string FakeHtmlControl::storedText(DISPID id) const
{
    auto found = stored_.find(id);
    if (found == stored_.end() || found->second.vt != VT_BSTR)
        return {};
    return text(found->second.bstrVal);
}

std::u16string FakeHtmlControl::pageOf(BSTR url) const
{
    // After showing "a" and then "b", asking for "a" gives "a", an empty URL gives "b", and "c"
    // gives an empty text. Callers take the empty result as "no such page", which is also the
    // answer to an empty URL before anything was shown.
    const std::u16string wanted = text(url);
    if (wanted.empty())
        return currentPage_;
    return std::find(pagesShown_.begin(), pagesShown_.end(), wanted) != pagesShown_.end()
        ? wanted
        : std::u16string();
}

void FakeHtmlControl::showPage(const std::u16string& url, const std::u16string& content)
{
    currentPage_ = url;
    // A page shown again becomes current but is listed once.
    if (std::find(pagesShown_.begin(), pagesShown_.end(), url) == pagesShown_.end())
        pagesShown_.push_back(url);
    // Posted content is added in brackets, as in "page a [x=1]"; without content the line ends
    // after the URL.
    record("page " + utf8(url) + (content.empty() ? "" : " [" + utf8(content) + "]"));
}

void FakeHtmlControl::fire(DISPID id, LONG enableBit, std::span<const VARIANT> arguments)
{
    // The mask is read anew for each event, so a put of EventEnableMask takes effect from the next
    // one. A masked event leaves by-reference arguments as the caller set them.
    Variant mask;
    readStored(DISPID_EVENTENABLEMASK, mask);
    if (!(mask.lVal & enableBit))
        return;
    // A handler may let go of the last reference to the control while its event runs.
    ComPtr<IFakeHtmlControl> keepAlive(this);
    ComPtr<ConnectionPoint> point = events_;
    point->fire(id, arguments);
}

bool FakeHtmlControl::beforeNavigate(std::u16string& url, LONG flags, LONG handle,
    std::u16string& target, std::u16string& content, std::u16string& headers)
{
    Bstr u(url), t(target), p(content), h(headers);
    VARIANT_BOOL cancel = VARIANT_FALSE;
    // The strings are detached because a handler may free one and put another in its place.
    // Afterwards these four pointers are whatever the handler left, and this method owns them.
    BSTR us = u.detach(), ts = t.detach(), ps = p.detach(), hs = h.detach();
    // Plain VARIANTs are not cleared at the end of the scope. That suits references and integers,
    // which own no memory; a text passed by value would need freeing.
    const VARIANT args[] = { Variant::ref(VT_BSTR, &us), Variant::i4(flags), Variant::i4(handle),
        Variant::ref(VT_BSTR, &ts), Variant::ref(VT_BSTR, &ps), Variant::ref(VT_BSTR, &hs),
        Variant::ref(VT_BOOL, &cancel) };
    fire(DISPID_BEFORENAVIGATE, kEnableBeforeNavigate, args);
    // Copied back before the strings are freed, and also when the handler cancelled, so the caller
    // sees the changed URL either way.
    url = bstrView(us), target = bstrView(ts), content = bstrView(ps), headers = bstrView(hs);
    for (BSTR s : { us, ts, ps, hs })
        SysFreeString(s);
    return cancel != VARIANT_FALSE;
}

// The result is 0 when the page was shown, 1 when a handler cancelled and 2 when the URL was
// empty. All three return S_OK, so callers have to look at the result.
HRESULT FakeHtmlControl::Navigate(BSTR url, LONG navFlags, LONG handle, BSTR targetName,
    BSTR textToPost, BSTR extraHeaders, LONG* result) noexcept
{
    if (!result)
        return E_POINTER;
    try {
        // Logged before any check, so a refused or cancelled navigation still leaves its line,
        // with the URL as the caller gave it.
        record("Navigate " + utf8(bstrView(url)) + " " + std::to_string(navFlags));
        std::u16string u = text(url), target = text(targetName), content = text(textToPost),
                       headers = text(extraHeaders);
        // An empty URL ends here without raising the event.
        if (u.empty()) {
            *result = 2;
            return S_OK;
        }
        // The handler may rewrite the texts. The URL and content are used below as it left them;
        // changes to the target and headers have no further effect here.
        if (beforeNavigate(u, navFlags | kNavContainerAction, handle, target, content, headers)) {
            record("dropped " + utf8(u));
            *result = 1;
            return S_OK;
        }
        showPage(u, content);
        *result = 0;
        return S_OK;
    } catch (...) {
        return E_OUTOFMEMORY;
    }
}

HRESULT FakeHtmlControl::get_LoadStatus(LONG* status) noexcept
{
    if (!status)
        return E_POINTER;
    // Without a script the status is 0 once there is both a window and a current page, and -1
    // before that.
    if (!loadStatusScript_.empty()) {
        // Each read moves one value on and the last one repeats: a script of "2,1,0" gives 2, 1,
        // 0, 0 and so on.
        const std::size_t at = std::min(loadStatusReads_++, loadStatusScript_.size() - 1);
        *status = loadStatusScript_[at];
    } else {
        *status = window_ && !currentPage_.empty() ? 0 : -1;
    }
    record("LoadStatus " + std::to_string(*status));
    return S_OK;
}

HRESULT FakeHtmlControl::SetHiddenFlag(BSTR url, LONG hiddenFlag) noexcept
{
    record("SetHiddenFlag \"" + utf8(bstrView(url)) + "\" " + std::to_string(hiddenFlag));
    // The flag itself is only logged; the result depends on whether the page has been shown.
    return pageOf(url).empty() ? kNoSuchPage : S_OK;
}

HRESULT FakeHtmlControl::GetTextSize(BSTR url, LONG* size) noexcept
{
    if (!size)
        return E_POINTER;
    // There is one scripted text for all shown pages. Its size counts UTF-16 units, not bytes, and
    // is 0 for an unknown page.
    record("GetTextSize \"" + utf8(bstrView(url)) + "\"");
    *size = pageOf(url).empty() ? 0 : static_cast<LONG>(pageText_.size());
    return S_OK;
}

HRESULT FakeHtmlControl::GetText(BSTR url, LONG startOffset, LONG length, BSTR* result) noexcept
{
    if (!result)
        return E_POINTER;
    record("GetText \"" + utf8(bstrView(url)) + "\" " + std::to_string(startOffset) + " "
        + std::to_string(length));
    std::u16string_view all = pageOf(url).empty() ? std::u16string_view() : pageText_;
    // substr throws when the start lies beyond the end, and an exception leaving a noexcept method
    // ends the process, so the start is clamped. With 10 units of text, start 8 and length 5 give
    // the last 2; a negative length gives an empty text.
    const std::size_t start = std::clamp<LONG>(startOffset, 0, static_cast<LONG>(all.size()));
    *result = bstrFromUtf16(all.substr(start, static_cast<std::size_t>(std::max<LONG>(length, 0))));
    return S_OK;
}

HRESULT FakeHtmlControl::GetFormString(
    LONG handle, LONG formIndex, BSTR submitName, BSTR* result) noexcept
{
    if (!result)
        return E_POINTER;
    record("GetFormString " + std::to_string(handle) + " " + std::to_string(formIndex) + " \""
        + utf8(bstrView(submitName)) + "\"");
    // There is one form, at handle 0 and index 0, and it needs a current page. Anything else gives
    // an empty text with S_OK, and the submit name is only logged.
    const bool found = !currentPage_.empty() && handle == 0 && formIndex == 0;
    *result = bstrFromUtf16(found ? formString_ : std::u16string());
    return S_OK;
}

HRESULT FakeHtmlControl::get_CachedPages(IDispatch** pages) noexcept
{
    if (!pages)
        return E_POINTER;
    record("CachedPages");
    // The reference held here passes to the caller through detach, so the caller has to release
    // the collection.
    ComPtr<FakeStringCollection> made = makeObject<FakeStringCollection>(cachedPages_);
    if (!made)
        return E_OUTOFMEMORY;
    *pages = static_cast<IFakeStringCollection*>(made.detach());
    return S_OK;
}

HRESULT FakeHtmlControl::DismissPage(BSTR url, LONG* result) noexcept
{
    if (!result)
        return E_POINTER;
    record("DismissPage " + utf8(bstrView(url)));
    // Without a URL the current page is meant. The result is 0 if it was in the cached list and 1
    // if not. Only that list changes: the page stays current and still counts as shown.
    const std::u16string wanted = SysStringLen(url) ? text(url) : currentPage_;
    auto found = std::find(cachedPages_.begin(), cachedPages_.end(), wanted);
    *result = found == cachedPages_.end() ? 1 : 0;
    if (found != cachedPages_.end())
        cachedPages_.erase(found);
    return S_OK;
}

HRESULT FakeHtmlControl::DoPrint(
    LONG showPrinterDialog, LONG fromPage, LONG toPage, LONG* pages) noexcept
{
    if (!pages)
        return E_POINTER;
    record("DoPrint " + std::to_string(showPrinterDialog) + " " + std::to_string(fromPage) + " "
        + std::to_string(toPage));
    // Until a result is scripted, printing reports one page if a page is current and none
    // otherwise. The range and the dialog flag are logged but do not change the count.
    if (!printScripted_) {
        *pages = currentPage_.empty() ? 0 : 1;
        return S_OK;
    }
    // A scripted failure returns before the page count is written, so the caller's variable keeps
    // its old value.
    if (FAILED(printResult_))
        return printResult_;
    *pages = printPages_;
    return S_OK;
}

HRESULT FakeHtmlControl::TakeLog(BSTR* lines) noexcept
{
    return takeLines(log_, lines);
}

HRESULT FakeHtmlControl::TakeNameLookups(BSTR* names) noexcept
{
    return takeLines(nameLookups_, names);
}

HRESULT FakeHtmlControl::ScriptLoadStatus(BSTR values) noexcept
{
    // Old values and the read count go first, so a new script starts from its first value and an
    // empty one restores the unscripted status.
    loadStatusScript_.clear();
    loadStatusReads_ = 0;
    try {
        for (const std::u16string& value : split(bstrView(values), u','))
            loadStatusScript_.push_back(std::stoi(utf8(value)));
    } catch (...) {
        // std::stoi throws on text that is no number or is out of range. Values before the bad one
        // stay: "2,x" fails but leaves a script of 2.
        return E_INVALIDARG;
    }
    return S_OK;
}

HRESULT FakeHtmlControl::ScriptPageText(BSTR value) noexcept
{
    pageText_ = text(value);
    return S_OK;
}

HRESULT FakeHtmlControl::ScriptFormString(BSTR value) noexcept
{
    formString_ = text(value);
    return S_OK;
}

HRESULT FakeHtmlControl::ScriptCachedPages(BSTR urls) noexcept
{
    // Replaces the whole list. URLs are separated by line feeds, so a comma inside one stays part
    // of it.
    cachedPages_ = split(bstrView(urls), u'\n');
    return S_OK;
}

HRESULT FakeHtmlControl::ScriptDoPrint(LONG pages, HRESULT result) noexcept
{
    // Stays set for the life of the control, so DoPrint uses the scripted values from now on.
    printScripted_ = true;
    printPages_ = pages;
    printResult_ = result;
    return S_OK;
}

HRESULT FakeHtmlControl::FireBeforeNavigate(BSTR url, LONG flags, VARIANT_BOOL* cancel) noexcept
{
    if (!cancel)
        return E_POINTER;
    // Plays a navigation started inside the page: handle 0, and no "Navigate" line in the log. A
    // cancelled one leaves no "dropped" line either.
    std::u16string u = text(url), target, content, headers;
    *cancel = beforeNavigate(u, flags, 0, target, content, headers) ? VARIANT_TRUE : VARIANT_FALSE;
    if (!*cancel)
        showPage(u, content);
    return S_OK;
}

HRESULT FakeHtmlControl::FireKeyDown(SHORT keyCode, SHORT shift, SHORT* keyCodeAfter) noexcept
{
    if (!keyCodeAfter)
        return E_POINTER;
    *keyCodeAfter = keyCode;
    // The key goes by reference to the caller's own variable, so a handler's change is the result.
    // It was preset to the original key, which is what comes back if the event is masked.
    const VARIANT args[] = { Variant::ref(VT_I2, keyCodeAfter), Variant::i2(shift) };
    fire(DISPID_KEYDOWN, kEnableKeyDown, args);
    return S_OK;
}

HRESULT FakeHtmlControl::FireHyperlinkTransition(BSTR url, VARIANT_BOOL isOverLink) noexcept
{
    // A copy is passed because the handler may replace a by-reference text. The caller's string
    // stays untouched, and whatever the handler left is freed below without being read.
    BSTR u = SysAllocStringLen(url, SysStringLen(url));
    // VARIANT_BOOL is a 16-bit integer, so VARIANT_TRUE reaches the handler as -1 in a VT_I2.
    const VARIANT args[] = { Variant::ref(VT_BSTR, &u), Variant::i2(isOverLink) };
    fire(DISPID_HYPERLINKTRANSITION, kEnableHyperlinkTransition, args);
    SysFreeString(u);
    return S_OK;
}

HRESULT FakeHtmlControl::FireMouse(DISPID event, SHORT button, SHORT shift, LONG x, LONG y) noexcept
{
    // These two events share one argument list; any other id is refused before anything fires.
    if (event != DISPID_MOUSEMOVE && event != DISPID_MOUSEUP)
        return E_INVALIDARG;
    const VARIANT args[]
        = { Variant::i2(button), Variant::i2(shift), Variant::i4(x), Variant::i4(y) };
    fire(event, event == DISPID_MOUSEMOVE ? kEnableMouseMove : kEnableMouseUp, args);
    return S_OK;
}

HRESULT FakeHtmlControl::FireObjectStatusChange(BSTR url, SHORT status) noexcept
{
    BSTR u = SysAllocStringLen(url, SysStringLen(url));
    const VARIANT args[] = { Variant::ref(VT_BSTR, &u), Variant::i2(status) };
    fire(DISPID_OBJECTSTATUSCHANGE, kEnableObjectStatusChange, args);
    SysFreeString(u);
    return S_OK;
}

HRESULT FakeHtmlControl::SetClientSite(IOleClientSite* site) noexcept
{
    site_.reset(site);
    // Has to return here, since ambient() calls through the site pointer.
    if (!site) {
        record("SetClientSite null");
        return S_OK;
    }
    // Reads the ambient properties at once, so the log shows what the site offered at this moment,
    // for example "UserMode=True Font=-" when it has no font.
    record("SetClientSite UserMode=" + ambient(site, DISPID_AMBIENT_USERMODE)
        + " Font=" + ambient(site, DISPID_AMBIENT_FONT)
        + " BackColor=" + ambient(site, DISPID_AMBIENT_BACKCOLOR)
        + " ForeColor=" + ambient(site, DISPID_AMBIENT_FORECOLOR));
    return S_OK;
}

// The copied pointer adds a reference and detach hands it to the caller. With no site set, the
// caller gets null and S_OK.
HRESULT FakeHtmlControl::GetClientSite(IOleClientSite** site) noexcept
{
    if (!site)
        return E_POINTER;
    *site = ComPtr<IOleClientSite>(site_).detach();
    return S_OK;
}

HRESULT FakeHtmlControl::Close(DWORD saveOption) noexcept
{
    // Closing is only noted; the window and the site stay until they are taken away by their own
    // calls.
    record("Close " + std::to_string(saveOption));
    return S_OK;
}

HRESULT FakeHtmlControl::SetExtent(DWORD, SIZEL* size) noexcept
{
    if (!size)
        return E_POINTER;
    // One size serves all aspects, as the aspect argument is ignored here and in GetExtent.
    extent_ = *size;
    record("SetExtent " + std::to_string(size->cx) + " " + std::to_string(size->cy));
    return S_OK;
}

HRESULT FakeHtmlControl::GetExtent(DWORD, SIZEL* size) noexcept
{
    if (!size)
        return E_POINTER;
    *size = extent_;
    return S_OK;
}

// OLEMISC_SETCLIENTSITEFIRST asks the container to call SetClientSite before it loads or
// initialises the control.
HRESULT FakeHtmlControl::GetMiscStatus(DWORD, DWORD* status) noexcept
{
    if (!status)
        return E_POINTER;
    *status = OLEMISC_RECOMPOSEONRESIZE | OLEMISC_CANTLINKINSIDE | OLEMISC_INSIDEOUT
        | OLEMISC_ACTIVATEWHENVISIBLE | OLEMISC_SETCLIENTSITEFIRST;
    return S_OK;
}

HRESULT FakeHtmlControl::GetClassID(CLSID* clsid) noexcept
{
    if (!clsid)
        return E_POINTER;
    *clsid = CLSID_FakeHtmlControl;
    return S_OK;
}

HRESULT FakeHtmlControl::IsDirty() noexcept
{
    // S_FALSE means unchanged, so a container that asks has no reason to save.
    return S_FALSE;
}

// The fake keeps no stream: its containers put their saved values by name.
HRESULT FakeHtmlControl::Load(IStream*) noexcept
{
    record("Load");
    return E_NOTIMPL;
}

HRESULT FakeHtmlControl::Save(IStream*, BOOL) noexcept
{
    return E_NOTIMPL;
}

HRESULT FakeHtmlControl::GetSizeMax(ULONGLONG* size) noexcept
{
    // The output is set even though the call fails, so a caller that ignores the result does not
    // read a random size.
    if (size)
        *size = 0;
    return E_NOTIMPL;
}

HRESULT FakeHtmlControl::InitNew() noexcept
{
    record("InitNew");
    return S_OK;
}

HRESULT FakeHtmlControl::GetClassInfo(ITypeInfo** info) noexcept
{
    if (info)
        *info = nullptr;
    return E_NOTIMPL;
}

HRESULT FakeHtmlControl::GetGUID(DWORD kind, GUID* guid) noexcept
{
    if (!guid)
        return E_POINTER;
    // The one kind supported is the default event interface, which a container can then pass to
    // FindConnectionPoint.
    if (kind != GUIDKIND_DEFAULT_SOURCE_DISP_IID)
        return E_INVALIDARG;
    *guid = DIID_FakeHtmlControlEvents;
    return S_OK;
}

HRESULT FakeHtmlControl::EnumConnectionPoints(IUnknown** enumerator) noexcept
{
    if (enumerator)
        *enumerator = nullptr;
    return E_NOTIMPL;
}

HRESULT FakeHtmlControl::FindConnectionPoint(REFIID riid, IConnectionPoint** point) noexcept
{
    return ConnectionPoint::find(events_.get(), riid, point);
}

HRESULT FakeHtmlControl::CreateInPlaceWindow(QWidget* parent, const Rect& rect) noexcept
{
    if (!parent)
        return E_INVALIDARG;
    // One window at a time: the old one has to be destroyed before another is created.
    if (window_)
        return E_UNEXPECTED;
    try {
        // Both callbacks hold a plain this. The destructor deletes the window, so they do not
        // outlive the control.
        window_ = new FakeControlWindow(
            parent, [this](const std::string& line) { record(line); },
            [this](int keyCode, int shift) {
                // Receives the key as the handler left it, and the window gets that code back.
                SHORT left = 0;
                FireKeyDown(static_cast<SHORT>(keyCode), static_cast<SHORT>(shift), &left);
                return static_cast<int>(left);
            });
        window_->setGeometry(platform::base::toQRect(rect));
        window_->show();
        record("CreateInPlaceWindow " + rectText(rect));
        // A start page put before the window existed was only stored, so it is shown now. The log
        // then reads "put PageURL a", the window line, "page a".
        const std::u16string start = storedText(DISPID_PAGEURL);
        if (!start.empty())
            showPage(start, u"");
    } catch (...) {
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

HRESULT FakeHtmlControl::MoveInPlaceWindow(const Rect& rect) noexcept
{
    if (!window_)
        return E_UNEXPECTED;
    record("MoveInPlaceWindow " + rectText(rect));
    window_->setGeometry(platform::base::toQRect(rect));
    return S_OK;
}

HRESULT FakeHtmlControl::DestroyInPlaceWindow() noexcept
{
    // Destroying twice is no error: the second call gets S_FALSE, whereas moving a missing window
    // gives E_UNEXPECTED.
    if (!window_)
        return S_FALSE;
    record("DestroyInPlaceWindow");
    // The QPointer turns null by itself, so a new window may be created afterwards. The current
    // page is kept, but the unscripted load status goes back to -1.
    delete window_.data();
    return S_OK;
}

HRESULT FakeHtmlControl::GetInPlaceWidget(QWidget** widget) noexcept
{
    if (!widget)
        return E_POINTER;
    *widget = window_.data();
    // Without a window the caller gets null and S_FALSE, which still passes SUCCEEDED(). The
    // widget remains the control's to delete.
    return window_ ? S_OK : S_FALSE;
}

HRESULT FakeHtmlControl::GetWindowHandle(OLE_HANDLE* handle) noexcept
{
    if (!handle)
        return E_POINTER;
    *handle = windowHandle(window_.data());
    return window_ ? S_OK : S_FALSE;
}

} // namespace testsupport::fake
