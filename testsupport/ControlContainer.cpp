/*
 * Hosts one control in a widget that never appears on the screen and lets a test create it, read
 * and set its properties by name, and pump events. Events from the control arrive through a sink
 * that counts how deep they are nested; destroy called from within an event is only noted, and the
 * outermost event carries it out as it ends. Property notices take a second connection, which is
 * made after the control is created and cut before it is destroyed. After destroy has taken
 * effect, create may be called again.
 */
#include "testsupport/ControlContainer.h"

#include "platform/com/Bstr.h"
#include "platform/com/ComObject.h"
#include "platform/com/IPropertyNotifySink.h"
#include "platform/com/LateBound.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

namespace testsupport {

using namespace platform::com;

namespace {

// The container's sink: each event runs inside an event scope, so that a handler's request to tear
// the container down waits until the event has returned; the sink lives to the end of its call.
class ContainerSink final : public SinkDispatch {
public:
    ContainerSink(ControlContainer& container, const IID& eventIid)
        : SinkDispatch(eventIid)
        , container_(container)
    {
    }

    HRESULT Invoke(DISPID id, REFIID riid, LCID lcid, WORD flags, DISPPARAMS* params,
        VARIANT* result, EXCEPINFO* exception, UINT* argError) noexcept override
    {
        // Teardown at the end of the scope may drop the connection's reference to this sink. The
        // extra reference keeps the object alive until Release, after which only the local hr is
        // used.
        AddRef();
        HRESULT hr = S_OK;
        {
            // The inner block ends the scope, and with it any pending teardown, before Release.
            const ControlContainer::EventScope scope(container_);
            hr = SinkDispatch::Invoke(id, riid, lcid, flags, params, result, exception, argError);
        }
        Release();
        return hr;
    }

private:
    ControlContainer& container_;
};

// The container's property-notify sink: it writes what it hears into the container's notices.
class NoticeSink final : public ComObject<IPropertyNotifySink> {
public:
    explicit NoticeSink(ControlContainer::PropertyNotices& notices)
        : notices_(notices)
    {
    }

    HRESULT OnChanged(DISPID id) noexcept override
    {
        notices_.changed.push_back(id);
        return S_OK;
    }

    HRESULT OnRequestEdit(DISPID id) noexcept override
    {
        notices_.editRequested.push_back(id);
        return notices_.answerEdit ? notices_.answerEdit(id) : S_OK;
    }

private:
    // The list belongs to the container; neither create nor teardown empties it, so notices add up
    // over several controls and stay readable after destroy.
    ControlContainer::PropertyNotices& notices_;
};

} // namespace

ControlContainer::ControlContainer()
    : widget_(std::make_unique<QWidget>())
{
    // The widget counts as visible for Qt, so the control's window behaves as shown, but nothing
    // is put on the screen.
    widget_->setAttribute(Qt::WA_DontShowOnScreen);
    widget_->resize(400, 300);
    widget_->show();
}

ControlContainer::~ControlContainer()
{
    // Not destroy, which inside an event would merely set a flag that nobody could act on
    // afterwards.
    teardown();
}

HRESULT ControlContainer::create(const Setup& setup)
{
    if (live())
        return E_UNEXPECTED;
    widget_->resize(setup.width, setup.height);
    SitedControl::Setup sited;
    sited.progId = setup.progId;
    sited.make = setup.creator.create;
    sited.makeSink = [this](const IID& eventIid) {
        return ComPtr<SinkDispatch>(makeObject<ContainerSink>(*this, eventIid));
    };
    sited.savedProperties = setup.savedProperties;
    sited.connectEvents = setup.connectEvents;
    // The hook refers to the caller's setup, so it is valid only while this call runs.
    if (setup.beforeWindow)
        sited.beforeWindow = [this, &setup] { setup.beforeWindow(*this); };
    sited.parent = widget_.get();
    sited.rect = platform::base::fromQRect(widget_->rect());
    const HRESULT hr = control_.create(sited);
    if (SUCCEEDED(hr)) {
        tick_ = setup.creator.tick;
        const ComPtr<NoticeSink> notices(makeObject<NoticeSink>(notices_));
        // A control that offers no notices still counts as created: the failure is not returned,
        // and cookie 0 tells teardown that there is nothing to disconnect.
        if (FAILED(adviseSink(dispatch(), IPropertyNotifySink::iid,
                static_cast<IPropertyNotifySink*>(notices.get()), &noticeCookie_)))
            noticeCookie_ = 0;
    }
    return hr;
}

void ControlContainer::destroy()
{
    if (eventDepth_ > 0) {
        destroyAsked_ = true;
        return;
    }
    teardown();
}

void ControlContainer::teardown()
{
    // Cleared first, because the control may raise events while it is destroyed; their scope would
    // return to depth 0 and start a second teardown if the flag were still set.
    destroyAsked_ = false;
    // Disconnecting needs the control's dispatch, so it comes before control_.destroy.
    if (noticeCookie_ != 0 && control_.live())
        unadviseSink(dispatch(), IPropertyNotifySink::iid, noticeCookie_);
    noticeCookie_ = 0;
    control_.destroy();
    tick_ = nullptr;
}

ControlContainer::EventScope::EventScope(ControlContainer& container)
    : container_(container)
{
    ++container_.eventDepth_;
}

ControlContainer::EventScope::~EventScope()
{
    // If event A raises event B and B's handler calls destroy, the depth goes from 2 to 1 when B
    // ends and nothing happens; it reaches 0 when A ends, and the control goes then.
    if (--container_.eventDepth_ == 0 && container_.destroyAsked_)
        container_.teardown();
}

void ControlContainer::resize(int width, int height)
{
    widget_->resize(width, height);
    if (control_.live())
        control_.move(platform::base::fromQRect(widget_->rect()));
}

HRESULT ControlContainer::get(std::u16string_view name, Variant& value) const
{
    DISPID id = DISPID_UNKNOWN;
    HRESULT hr = dispidOfName(dispatch(), name, &id);
    return SUCCEEDED(hr) ? getProperty(dispatch(), id, value) : hr;
}

HRESULT ControlContainer::put(std::u16string_view name, Variant value) const
{
    DISPID id = DISPID_UNKNOWN;
    HRESULT hr = dispidOfName(dispatch(), name, &id);
    return SUCCEEDED(hr) ? putProperty(dispatch(), id, std::move(value)) : hr;
}

// Empty text, a failed read and a value of another type all give an empty string; a caller who
// must tell them apart uses get.
std::string ControlContainer::getText(std::u16string_view name) const
{
    Variant value;
    if (FAILED(get(name, value)) || value.vt != VT_BSTR)
        return {};
    return utf8FromBstr(value.bstrVal);
}

// Failure and types not listed, VT_BOOL among them, give -1, which cannot be told from a property
// that really holds -1.
long ControlContainer::getNumber(std::u16string_view name) const
{
    Variant value;
    if (FAILED(get(name, value)))
        return -1;
    switch (value.vt) {
    case VT_I2:
        return value.iVal;
    case VT_I4:
        return value.lVal;
    case VT_UI4:
        return static_cast<long>(value.ulVal);
    default:
        return -1;
    }
}

void ControlContainer::tick() const
{
    if (tick_)
        tick_();
}

// The predicate is tested before the clock, so a condition that already holds succeeds even with a
// limit of 0, and one met during the last round of events still counts.
bool ControlContainer::pumpUntil(
    const std::function<bool()>& predicate, std::chrono::milliseconds limit)
{
    QElapsedTimer clock;
    clock.start();
    while (!predicate()) {
        if (clock.elapsed() >= limit.count())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // Gives up the processor briefly, so that waiting on another thread does not become a busy
        // loop.
        QThread::msleep(1);
    }
    return true;
}

} // namespace testsupport
