/*
 * Turns each event of the control into an array of VARIANTs and sends it through a single
 * connection point. Events with the same arguments share a helper: textAndShort, key or mouse; the
 * others build their own array. All of them end in fire, which takes the arguments in the order of
 * the event's parameters. The arrays point into locals of the firing method, so texts and Cancel
 * have to be read back after fire returns and before those locals go.
 */
#include "control/shell/CQuillonEvents.h"

#include "control/shell/QuillonEvents.h"
#include "control/shell/QuillonIds.h"
#include "platform/com/Bstr.h"

#include <QCoreApplication>
#include <QThread>

#include <array>

namespace marvik {

using namespace platform::com;

namespace {

// The variants passed own nothing: numbers by value, the rest pointing at storage of the firing or
// of the caller.
VARIANT byValue(VARTYPE vt, std::int32_t value)
{
    VARIANT v {};
    v.vt = vt;
    // A VARIANT is a union, so the field written must match the type. Anything but VT_I2 goes to
    // lVal, which suits VT_I4, the one other type passed here.
    if (vt == VT_I2)
        v.iVal = static_cast<SHORT>(value);
    else
        v.lVal = value;
    return v;
}

// The target must outlive the firing and have the type that vt names: a BSTR for VT_BSTR, a
// VARIANT_BOOL for VT_BOOL, a 16-bit integer for VT_I2. For a text, vt becomes 8 | 0x4000 =
// 0x4008.
VARIANT byReference(VARTYPE vt, void* target)
{
    VARIANT v {};
    v.vt = static_cast<VARTYPE>(vt | VT_BYREF);
    v.byref = target;
    return v;
}

// A text argument: one string for this firing, which a sink may replace; read back into the
// caller's text after the last sink, then freed.
class RefText {
public:
    explicit RefText(std::string& text)
        : m_target(text)
        , m_text(bstrFromCp1252(text))
    {
    }
    // Frees the string that m_text holds at the end, which may be a sink's replacement; by COM's
    // rules the sink has freed the one it replaced.
    ~RefText() { SysFreeString(m_text); }
    // A copy would free the same string a second time.
    RefText(const RefText&) = delete;
    RefText& operator=(const RefText&) = delete;

    // The variant points at m_text inside this object, so the object must stay in place until the
    // firing is over.
    VARIANT argument() { return byReference(VT_BSTR, &m_text); }
    // Kept apart from the destructor: if the firing throws, the string is still freed but the
    // caller's text keeps its old value.
    void readBack() { m_target = cp1252FromBstr(m_text); }

private:
    std::string& m_target;
    BSTR m_text;
};

// Cancel: a boolean by reference that starts as the caller's answer.
class RefBool {
public:
    explicit RefBool(bool& value)
        : m_target(value)
        , m_value(value ? VARIANT_TRUE : VARIANT_FALSE)
    {
    }
    VARIANT argument() { return byReference(VT_BOOL, &m_value); }
    // VARIANT_TRUE is -1, but a sink may write 1; comparing with VARIANT_FALSE takes any nonzero
    // value as true.
    void readBack() { m_target = m_value != VARIANT_FALSE; }

private:
    bool& m_target;
    VARIANT_BOOL m_value;
};

ComPtr<IUnknown> hold(IUnknown& owner)
{
    return ComPtr<IUnknown>(&owner);
}

} // namespace

CQuillonEvents::CQuillonEvents(IUnknown& owner, IConnectionPointContainer& container)
    : m_owner(owner)
    , m_point(makeObject<ConnectionPoint>(&container, IID_IQuillonProEvents, true))
{
    // A null result means there was no memory. Throwing here lets the other methods use m_point
    // without testing it.
    if (!m_point)
        throw std::bad_alloc();
}

CQuillonEvents::~CQuillonEvents()
{
    // The connection point is reference counted and a client may keep it longer than this object,
    // so its link back to the container is cut first.
    m_point->detachContainer();
}

void CQuillonEvents::fire(DISPID id, std::span<const VARIANT> arguments)
{
    // Passes when there is no application object, since there is then no main thread to compare
    // with.
    Q_ASSERT(!QCoreApplication::instance()
        || QThread::currentThread() == QCoreApplication::instance()->thread());
    m_point->fire(id, arguments);
}

void CQuillonEvents::BeforeNavigate(std::string& url, std::int32_t flags, std::int32_t handle,
    std::string& targetName, std::string& textToPost, std::string& extraHeaders, bool& cancel)
{
    // Declared first and so destroyed last: the control is let go after the texts are read back
    // and freed. The other events keep the same order.
    const ComPtr<IUnknown> held = hold(m_owner);
    RefText urlArg(url), targetArg(targetName), postArg(textToPost), headersArg(extraHeaders);
    RefBool cancelArg(cancel);
    const std::array<VARIANT, 7> arguments { urlArg.argument(), byValue(VT_I4, flags),
        byValue(VT_I4, handle), targetArg.argument(), postArg.argument(), headersArg.argument(),
        cancelArg.argument() };
    fire(DISPID_EV_BEFORENAVIGATE, arguments);
    urlArg.readBack();
    targetArg.readBack();
    postArg.readBack();
    headersArg.readBack();
    cancelArg.readBack();
}

void CQuillonEvents::DoGetImage(std::string& imageUrl, bool& cancel)
{
    const ComPtr<IUnknown> held = hold(m_owner);
    RefText urlArg(imageUrl);
    RefBool cancelArg(cancel);
    const std::array<VARIANT, 2> arguments { urlArg.argument(), cancelArg.argument() };
    fire(DISPID_EV_DOGETIMAGE, arguments);
    urlArg.readBack();
    cancelArg.readBack();
}

void CQuillonEvents::FocusPageChange(std::string& url, std::int32_t handle)
{
    const ComPtr<IUnknown> held = hold(m_owner);
    RefText urlArg(url);
    const std::array<VARIANT, 2> arguments { urlArg.argument(), byValue(VT_I4, handle) };
    fire(DISPID_EV_FOCUSPAGECHANGE, arguments);
    urlArg.readBack();
}

void CQuillonEvents::HyperlinkTransition(std::string& url, bool isOverLink)
{
    // The flag travels as a VT_I2 of 1 or 0, not as a VT_BOOL, whose true would be -1. PageShowing
    // does the same.
    textAndShort(DISPID_EV_HYPERLINKTRANSITION, url, isOverLink ? 1 : 0);
}

void CQuillonEvents::KeyDown(std::int16_t& keyCode, std::int16_t shift)
{
    key(DISPID_EV_KEYDOWN, keyCode, shift);
}

void CQuillonEvents::KeyUp(std::int16_t& keyCode, std::int16_t shift)
{
    key(DISPID_EV_KEYUP, keyCode, shift);
}

void CQuillonEvents::LayoutComputed(std::string& url, std::int32_t handle, std::int16_t partial)
{
    const ComPtr<IUnknown> held = hold(m_owner);
    RefText urlArg(url);
    const std::array<VARIANT, 3> arguments { urlArg.argument(), byValue(VT_I4, handle),
        byValue(VT_I2, partial) };
    fire(DISPID_EV_LAYOUTCOMPUTED, arguments);
    urlArg.readBack();
}

void CQuillonEvents::MouseDown(
    std::int16_t button, std::int16_t shift, std::int32_t x, std::int32_t y)
{
    mouse(DISPID_EV_MOUSEDOWN, button, shift, x, y);
}

void CQuillonEvents::MouseMove(
    std::int16_t button, std::int16_t shift, std::int32_t x, std::int32_t y)
{
    mouse(DISPID_EV_MOUSEMOVE, button, shift, x, y);
}

void CQuillonEvents::MouseUp(
    std::int16_t button, std::int16_t shift, std::int32_t x, std::int32_t y)
{
    mouse(DISPID_EV_MOUSEUP, button, shift, x, y);
}

void CQuillonEvents::ObjectStatusChange(std::string& url, std::int16_t status)
{
    textAndShort(DISPID_EV_OBJECTSTATUSCHANGE, url, status);
}

void CQuillonEvents::PageShowing(std::string& url, bool isStatusPage)
{
    textAndShort(DISPID_EV_PAGESHOWING, url, isStatusPage ? 1 : 0);
}

void CQuillonEvents::PageStatusChange(std::string& url, std::int16_t status)
{
    textAndShort(DISPID_EV_PAGESTATUSCHANGE, url, status);
}

void CQuillonEvents::TextSelectionChange(
    std::int16_t state, std::int32_t startOffset, std::int32_t length)
{
    // With plain values there is nothing to read back, but the reference is still needed, as a
    // sink can let go of the control in this event too.
    const ComPtr<IUnknown> held = hold(m_owner);
    const std::array<VARIANT, 3> arguments { byValue(VT_I2, state), byValue(VT_I4, startOffset),
        byValue(VT_I4, length) };
    fire(DISPID_EV_TEXTSELECTIONCHANGE, arguments);
}

void CQuillonEvents::textAndShort(DISPID id, std::string& url, std::int16_t value)
{
    const ComPtr<IUnknown> held = hold(m_owner);
    RefText urlArg(url);
    const std::array<VARIANT, 2> arguments { urlArg.argument(), byValue(VT_I2, value) };
    fire(id, arguments);
    urlArg.readBack();
}

void CQuillonEvents::key(DISPID id, std::int16_t& keyCode, std::int16_t shift)
{
    const ComPtr<IUnknown> held = hold(m_owner);
    // Points straight at the caller's variable, without a wrapper: a sink's new key code is there
    // as soon as it is written, and later sinks see it.
    const std::array<VARIANT, 2> arguments { byReference(VT_I2, &keyCode), byValue(VT_I2, shift) };
    fire(id, arguments);
}

void CQuillonEvents::mouse(
    DISPID id, std::int16_t button, std::int16_t shift, std::int32_t x, std::int32_t y)
{
    const ComPtr<IUnknown> held = hold(m_owner);
    const std::array<VARIANT, 4> arguments { byValue(VT_I2, button), byValue(VT_I2, shift),
        byValue(VT_I4, x), byValue(VT_I4, y) };
    fire(id, arguments);
}

} // namespace marvik
