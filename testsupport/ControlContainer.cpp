#include "testsupport/ControlContainer.h"

#include "platform/com/AmbientClientSite.h"
#include "platform/com/Bstr.h"
#include "platform/com/IOleObject.h"
#include "platform/com/IPersistStreamInit.h"
#include "platform/com/IProvideClassInfo2.h"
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
        AddRef();
        HRESULT hr = S_OK;
        {
            const ControlContainer::EventScope scope(container_);
            hr = SinkDispatch::Invoke(id, riid, lcid, flags, params, result, exception, argError);
        }
        Release();
        return hr;
    }

private:
    ControlContainer& container_;
};

} // namespace

ControlContainer::ControlContainer()
    : widget_(std::make_unique<QWidget>())
{
    widget_->setAttribute(Qt::WA_DontShowOnScreen);
    widget_->resize(400, 300);
    widget_->show();
}

ControlContainer::~ControlContainer()
{
    teardown();
}

HRESULT ControlContainer::fail(HRESULT hr, const std::string& what)
{
    teardown();
    failure_ = what;
    return hr;
}

HRESULT ControlContainer::create(const Setup& setup)
{
    if (live())
        return E_UNEXPECTED;
    failure_.clear();
    widget_->resize(setup.width, setup.height);
    object_ = setup.creator.create ? setup.creator.create() : nullptr;
    if (!object_)
        return fail(E_FAIL, "no control was made");
    tick_ = setup.creator.tick;
    HRESULT hr = S_OK;
    if (FAILED(hr = object_->QueryInterface(IDispatch::iid, dispatch_.putVoid()))
        || FAILED(hr = object_->QueryInterface(IQtInPlaceObject::iid, inPlace_.putVoid())))
        return fail(hr, "the object is not a control");

    // A control that offers no IOleObject takes no client site, and so no ambient properties.
    if (SUCCEEDED(object_->QueryInterface(IOleObject::iid, oleObject_.putVoid()))) {
        if (FAILED(hr = oleObject_->SetClientSite(makeObject<AmbientClientSite>().get())))
            return fail(hr, "the control refused its site");
        siteSet_ = true;
    }
    ComPtr<IPersistStreamInit> persist;
    if (SUCCEEDED(object_->QueryInterface(IPersistStreamInit::iid, persist.putVoid()))
        && FAILED(hr = persist->InitNew()))
        return fail(hr, "the control could not start new");
    for (const SavedProperty& saved : setup.savedProperties) {
        if (FAILED(hr = put(saved.name, saved.value)))
            return fail(hr, "the control refused a saved value");
    }
    // A control without class information has no events to connect.
    ComPtr<IProvideClassInfo2> classInfo;
    if (SUCCEEDED(object_->QueryInterface(IProvideClassInfo2::iid, classInfo.putVoid()))) {
        if (FAILED(hr = classInfo->GetGUID(GUIDKIND_DEFAULT_SOURCE_DISP_IID, &eventIid_)))
            return fail(hr, "the control names no event interface");
        sink_ = ComPtr<SinkDispatch>(makeObject<ContainerSink>(*this, eventIid_));
        if (setup.connectEvents)
            setup.connectEvents(*sink_);
        if (FAILED(hr = adviseSink(object_.get(), eventIid_, sink_.get(), &cookie_)))
            return fail(hr, "the control's events could not be connected");
    }
    if (setup.beforeWindow)
        setup.beforeWindow(*this);
    if (!live())
        return fail(E_ABORT, "the container let go of the control before its window");
    if (FAILED(hr = inPlace_->CreateInPlaceWindow(
                   widget_.get(), platform::base::fromQRect(widget_->rect()))))
        return fail(hr, "the control's window could not be made");
    windowMade_ = true;
    return S_OK;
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
    destroyAsked_ = false;
    if (cookie_) {
        unadviseSink(object_.get(), eventIid_, cookie_);
        cookie_ = 0;
    }
    if (windowMade_) {
        inPlace_->DestroyInPlaceWindow();
        windowMade_ = false;
    }
    if (siteSet_) {
        oleObject_->SetClientSite(nullptr);
        siteSet_ = false;
    }
    if (oleObject_)
        oleObject_->Close(OLECLOSE_NOSAVE);
    sink_.reset();
    oleObject_.reset();
    inPlace_.reset();
    dispatch_.reset();
    object_.reset();
    tick_ = nullptr;
}

ControlContainer::EventScope::EventScope(ControlContainer& container)
    : container_(container)
{
    ++container_.eventDepth_;
}

ControlContainer::EventScope::~EventScope()
{
    if (--container_.eventDepth_ == 0 && container_.destroyAsked_)
        container_.teardown();
}

QWidget* ControlContainer::controlWindow() const
{
    QWidget* window = nullptr;
    if (inPlace_ && windowMade_)
        inPlace_->GetInPlaceWidget(&window);
    return window;
}

void ControlContainer::resize(int width, int height)
{
    widget_->resize(width, height);
    if (inPlace_ && windowMade_)
        inPlace_->MoveInPlaceWindow(platform::base::fromQRect(widget_->rect()));
}

HRESULT ControlContainer::get(std::u16string_view name, Variant& value) const
{
    DISPID id = DISPID_UNKNOWN;
    HRESULT hr = dispidOfName(dispatch_.get(), name, &id);
    return SUCCEEDED(hr) ? getProperty(dispatch_.get(), id, value) : hr;
}

HRESULT ControlContainer::put(std::u16string_view name, Variant value) const
{
    DISPID id = DISPID_UNKNOWN;
    HRESULT hr = dispidOfName(dispatch_.get(), name, &id);
    return SUCCEEDED(hr) ? putProperty(dispatch_.get(), id, std::move(value)) : hr;
}

std::string ControlContainer::getText(std::u16string_view name) const
{
    Variant value;
    if (FAILED(get(name, value)) || value.vt != VT_BSTR)
        return {};
    return utf8FromBstr(value.bstrVal);
}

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

bool ControlContainer::pumpUntil(
    const std::function<bool()>& predicate, std::chrono::milliseconds limit)
{
    QElapsedTimer clock;
    clock.start();
    while (!predicate()) {
        if (clock.elapsed() >= limit.count())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return true;
}

} // namespace testsupport
