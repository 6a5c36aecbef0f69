#pragma once

#include "platform/com/ComObject.h"
#include "platform/com/EventArgs.h"
#include "platform/com/IDispatch.h"

#include <functional>
#include <map>

namespace platform::com {

// A container's event sink: an IDispatch that stands for one event interface and hands each event
// by dispid to a handler. Events without a handler are accepted and ignored.
class SinkDispatch : public ComObject<IDispatch> {
public:
    using Handler = std::function<void(EventArgs&)>;

    explicit SinkDispatch(const IID& eventIid)
        : eventIid_(eventIid)
    {
    }

    void on(DISPID id, Handler handler) { handlers_[id] = std::move(handler); }

    HRESULT GetTypeInfoCount(UINT* count) noexcept override;
    HRESULT GetTypeInfo(UINT index, LCID lcid, ITypeInfo** info) noexcept override;
    HRESULT GetIDsOfNames(
        REFIID riid, OLECHAR** names, UINT count, LCID lcid, DISPID* ids) noexcept override;
    HRESULT Invoke(DISPID id, REFIID riid, LCID lcid, WORD flags, DISPPARAMS* params,
        VARIANT* result, EXCEPINFO* exception, UINT* argError) noexcept override;

protected:
    void* queryOther(REFIID riid) noexcept override;

private:
    IID eventIid_;
    std::map<DISPID, Handler> handlers_;
};

} // namespace platform::com
