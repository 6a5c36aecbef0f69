/*
 * Turns typed calls into late-bound calls on the control and its events back into typed handler
 * calls. A member first tests Live() and gives its fallback value if there is no control;
 * otherwise it packs its arguments as Variants and goes through call or put, where RaiseIfFailed
 * turns a failed result into an Error. Results come back through asInteger or asText. Events run
 * the other way: each on... method registers a wrapper that unpacks the arguments, runs the
 * handler and returns what it changed.
 */
#include "app/core/HtmlControl.h"

#include "platform/base/Error.h"
#include "platform/com/ComPtr.h"
#include "platform/com/IEnumVARIANT.h"
#include "platform/com/LateBound.h"

#include <string>

namespace velmora {

using namespace platform::com;
using platform::base::Error;

namespace {

// Dispids of the members and events of the control's interfaces.
constexpr DISPID kNavigate = 123;
constexpr DISPID kLoadStatus = 44;
constexpr DISPID kSetHiddenFlag = 52;
constexpr DISPID kKeepForwardHistory = 98;
constexpr DISPID kGetTextSize = 61;
constexpr DISPID kGetText = 59;
constexpr DISPID kGetFormString = 148;
constexpr DISPID kCachedPages = 92;
constexpr DISPID kDismissPage = 53;
constexpr DISPID kPrintHeader = 149;
constexpr DISPID kPrintFooter = 150;
constexpr DISPID kDoPrint = 74;
constexpr DISPID kScrollPosVertical = 84;
constexpr DISPID kCursorHandle = 132;

constexpr DISPID kBeforeNavigate = 12;
// The negative ids are the stock OLE ids for key and mouse events, shared by controls that raise
// them; the positive ones belong to this control's own events.
constexpr DISPID kKeyDown = -602;
constexpr DISPID kHyperlinkTransition = 3;
constexpr DISPID kMouseMove = -606;
constexpr DISPID kMouseUp = -607;
constexpr DISPID kObjectStatusChange = 9;

[[noreturn]] void typeMismatch()
{
    throw Error(13, "Type mismatch");
}

// Converts instead of testing the type, so a result in another type is accepted if it can become
// VT_I4. The parameter is a copy, which leaves the caller's value unconverted.
int asInteger(Variant value)
{
    if (FAILED(value.changeType(VT_I4)))
        typeMismatch();
    return value.lVal;
}

QString asText(Variant value)
{
    if (FAILED(value.changeType(VT_BSTR)))
        typeMismatch();
    return qstringFromBstr(value.bstrVal);
}

Variant textVariant(const QString& value)
{
    return Variant::text(value.toStdU16String());
}

QString textOf(const EventArgs& args, unsigned index)
{
    return QString::fromStdU16String(args.text(index));
}

// Writes a text argument back when the handler changed it.
void writeBack(EventArgs& args, unsigned index, const QString& before, const QString& after)
{
    // An argument the handler left alone is not assigned, so the control sees a write only for a
    // real change.
    if (after != before)
        args.setText(index, after.toStdU16String());
}

} // namespace

void RaiseIfFailed(HRESULT hr, std::string_view member)
{
    // Success codes other than S_OK, such as S_FALSE, pass as well.
    if (SUCCEEDED(hr))
        return;
    if (hr == DISP_E_UNKNOWNNAME || hr == DISP_E_MEMBERNOTFOUND)
        throw Error(438, "Object doesn't support this property or method");
    // The HRESULT itself becomes the error number, so E_FAIL is reported as -2147467259.
    throw Error(hr, "Method '" + std::string(member) + "' of object 'IQuillonPro' failed");
}

HtmlControl::HtmlControl(platform::forms::Form& form, const QString& name,
    std::vector<SavedProperty> savedValues, const QString& progId)
    : ActiveXSite(form, name, progId, std::move(savedValues))
{
}

// Does not test Live() itself: a caller must do so first, since Object() is used at once. Property
// reads such as LoadStatus also come through here.
Variant HtmlControl::call(DISPID id, std::string_view member, std::vector<Variant> arguments)
{
    Variant result;
    RaiseIfFailed(invokeMethod(Object(), id, std::move(arguments), &result), member);
    return result;
}

// Tests Live() for all the property setters, which is why they have no test of their own.
void HtmlControl::put(DISPID id, std::string_view member, Variant value)
{
    if (!Live())
        return;
    RaiseIfFailed(putProperty(Object(), id, std::move(value)), member);
}

int HtmlControl::Navigate(const QString& URL, int NavFlags, int nHandle, const QString& TargetName,
    const QString& TextToPost, const QString& ExtraHeaders)
{
    if (!Live())
        return 1;
    return asInteger(call(kNavigate, "Navigate",
        { textVariant(URL), Variant::i4(NavFlags), Variant::i4(nHandle), textVariant(TargetName),
            textVariant(TextToPost), textVariant(ExtraHeaders) }));
}

int HtmlControl::LoadStatus()
{
    // Zero would read as PageIsLoaded, so a form waiting for a page would take the missing control
    // for a finished load.
    if (!Live())
        return PageIsNotInCache;
    return asInteger(call(kLoadStatus, "LoadStatus", {}));
}

void HtmlControl::SetHiddenFlag(const QString& URL, int HiddenFlag)
{
    if (!Live())
        return;
    call(kSetHiddenFlag, "SetHiddenFlag", { textVariant(URL), Variant::i4(HiddenFlag) });
}

void HtmlControl::setKeepForwardHistory(int value)
{
    put(kKeepForwardHistory, "KeepForwardHistory", Variant::i4(value));
}

int HtmlControl::GetTextSize(const QString& URL)
{
    // Agrees with the empty text GetText returns in the same state, so a length taken from here
    // asks for nothing.
    if (!Live())
        return 0;
    return asInteger(call(kGetTextSize, "GetTextSize", { textVariant(URL) }));
}

QString HtmlControl::GetText(const QString& URL, int StartOffset, int Length)
{
    if (!Live())
        return {};
    return asText(
        call(kGetText, "GetText", { textVariant(URL), Variant::i4(StartOffset), Variant::i4(Length) }));
}

QString HtmlControl::GetFormString(int hObject, int FormIndex, const QString& SubmitName)
{
    if (!Live())
        return {};
    return asText(call(kGetFormString, "GetFormString",
        { Variant::i4(hObject), Variant::i4(FormIndex), textVariant(SubmitName) }));
}

// Copies the URLs out before returning, so the caller can dismiss pages while walking the list
// without disturbing the enumerator.
std::vector<QString> HtmlControl::CachedPages()
{
    std::vector<QString> urls;
    if (!Live())
        return urls;
    Variant pages = call(kCachedPages, "CachedPages", {});
    // The collection must be a real object before its enumerator is asked for; anything else
    // raises error 91.
    if (pages.vt != VT_DISPATCH || !pages.pdispVal)
        throw Error(91, "Object variable or With block variable not set");
    Variant enumerator;
    // DISPID_NEWENUM is the standard id under which an automation collection hands out its
    // enumerator.
    RaiseIfFailed(invokeMethod(pages.pdispVal, DISPID_NEWENUM, {}, &enumerator), "_NewEnum");
    ComPtr<IEnumVARIANT> items;
    // The enumerator may arrive as either interface type; punkVal serves for both because
    // IDispatch derives from IUnknown. The null test must stay ahead of QueryInterface.
    if ((enumerator.vt != VT_UNKNOWN && enumerator.vt != VT_DISPATCH) || !enumerator.punkVal
        || FAILED(enumerator.punkVal->QueryInterface(IEnumVARIANT::iid, items.putVoid())))
        throw Error(438, "Object doesn't support this property or method");
    Variant item;
    ULONG fetched = 0;
    // Asks for one item at a time. Any result but S_OK, including the S_FALSE that marks the end,
    // stops the loop with the URLs read so far.
    while (items->Next(1, item.out(), &fetched) == S_OK && fetched == 1)
        urls.push_back(asText(item));
    return urls;
}

int HtmlControl::DismissPage(const QString& URL)
{
    if (!Live())
        return 1;
    return asInteger(call(kDismissPage, "DismissPage", { textVariant(URL) }));
}

void HtmlControl::setPrintHeader(const QString& value)
{
    put(kPrintHeader, "PrintHeader", textVariant(value));
}

void HtmlControl::setPrintFooter(const QString& value)
{
    put(kPrintFooter, "PrintFooter", textVariant(value));
}

int HtmlControl::DoPrint(int bShowPrinterDialog, int fromPage, int toPage)
{
    if (!Live())
        return 0;
    return asInteger(call(kDoPrint, "DoPrint",
        { Variant::i4(bShowPrinterDialog), Variant::i4(fromPage), Variant::i4(toPage) }));
}

int HtmlControl::ScrollPosVertical()
{
    if (!Live())
        return 0;
    return asInteger(call(kScrollPosVertical, "ScrollPosVertical", {}));
}

void HtmlControl::setScrollPosVertical(int position)
{
    put(kScrollPosVertical, "ScrollPosVertical", Variant::i4(position));
}

void HtmlControl::setCursorHandle(OLE_HANDLE handle)
{
    put(kCursorHandle, "CursorHandle", Variant::i4(handle));
}

// Argument positions follow the events' declarations.
void HtmlControl::onBeforeNavigate(BeforeNavigateHandler handler)
{
    // An empty handler is passed on as nullptr; wrapped in the lambda below, it would throw when
    // the event fired.
    if (!handler)
        return on(kBeforeNavigate, nullptr);
    on(kBeforeNavigate, [handler = std::move(handler)](EventArgs& args) {
        // The originals are kept beside the copies given to the handler, so that writeBack can
        // tell which of them changed. If the handler throws, nothing is written back.
        const QString url = textOf(args, 0), target = textOf(args, 3), post = textOf(args, 4),
                      headers = textOf(args, 5);
        QString newUrl = url, newTarget = target, newPost = post, newHeaders = headers;
        const bool cancelBefore = args.boolean(6);
        // Starts from the control's own value, so a handler that ignores Cancel leaves the
        // decision as it stood.
        bool cancel = cancelBefore;
        handler(newUrl, args.i4(1), args.i4(2), newTarget, newPost, newHeaders, cancel);
        writeBack(args, 0, url, newUrl);
        writeBack(args, 3, target, newTarget);
        writeBack(args, 4, post, newPost);
        writeBack(args, 5, headers, newHeaders);
        if (cancel != cancelBefore)
            args.setBoolean(6, cancel);
    });
}

void HtmlControl::onKeyDown(KeyDownHandler handler)
{
    if (!handler)
        return on(kKeyDown, nullptr);
    on(kKeyDown, [handler = std::move(handler)](EventArgs& args) {
        const int before = args.i2(0);
        int keyCode = before;
        handler(keyCode, args.i2(1));
        // The event carries a 16-bit key code, widened to int for the handler; a replacement code
        // must therefore fit a SHORT.
        if (keyCode != before)
            args.setI2(0, static_cast<SHORT>(keyCode));
    });
}

void HtmlControl::onHyperlinkTransition(HyperlinkTransitionHandler handler)
{
    if (!handler)
        return on(kHyperlinkTransition, nullptr);
    // Only the URL can go back to the control; the over-link flag is passed by value.
    on(kHyperlinkTransition, [handler = std::move(handler)](EventArgs& args) {
        const QString url = textOf(args, 0);
        QString newUrl = url;
        handler(newUrl, args.boolean(1));
        writeBack(args, 0, url, newUrl);
    });
}

void HtmlControl::onMouseMove(MouseHandler handler)
{
    onMouse(kMouseMove, std::move(handler));
}

void HtmlControl::onMouseUp(MouseHandler handler)
{
    onMouse(kMouseUp, std::move(handler));
}

// Shared by both mouse events, whose arguments have the same layout: button and shift are 16-bit,
// the coordinates 32-bit. All are passed by value, so nothing is written back.
void HtmlControl::onMouse(DISPID id, MouseHandler handler)
{
    if (!handler)
        return on(id, nullptr);
    on(id, [handler = std::move(handler)](EventArgs& args) {
        handler(args.i2(0), args.i2(1), args.i4(2), args.i4(3));
    });
}

void HtmlControl::onObjectStatusChange(ObjectStatusChangeHandler handler)
{
    if (!handler)
        return on(kObjectStatusChange, nullptr);
    // The status reaches the handler by value, while a changed URL is returned to the control.
    on(kObjectStatusChange, [handler = std::move(handler)](EventArgs& args) {
        const QString url = textOf(args, 0);
        QString newUrl = url;
        handler(newUrl, args.i2(1));
        writeBack(args, 0, url, newUrl);
    });
}

} // namespace velmora
