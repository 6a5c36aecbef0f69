/*
 * Keeps the sinks connected to one event interface and calls them when an event is fired. Advise
 * stores a sink under a new cookie, Unadvise empties its entry, and fire reaches the live sinks
 * through forEachSink. Sinks may connect, disconnect or fire again from inside a call, so entries
 * keep their positions during a walk and emptied ones are dropped by a later Advise.
 */
#include "platform/com/ConnectionPoint.h"

#include "platform/com/IConnectionPointContainer.h"

#include <algorithm>

namespace platform::com {

// The container is kept as a plain pointer without a reference, so the point does not keep its
// owner alive. It may be null.
ConnectionPoint::ConnectionPoint(
    IConnectionPointContainer* container, const IID& iid, bool dispatchEvents)
    : container_(container)
    , iid_(iid)
    , dispatchEvents_(dispatchEvents)
{
}

std::size_t ConnectionPoint::liveSinkCount() const
{
    return static_cast<std::size_t>(std::count_if(connections_.begin(), connections_.end(),
        [](const Connection& c) { return c.sink != nullptr; }));
}

void ConnectionPoint::forEachSink(const std::function<void(IUnknown*)>& call)
{
    // A sink may drop the owner's last reference, and with it the owner's reference to this point.
    ComPtr<ConnectionPoint> self(this);
    // A count and not a flag, because a sink may fire another event during its call and walks then
    // nest.
    ++walking_;
    // Fixing the end here means that a sink connected during the walk first hears the next event.
    // Indexes are used because such a connection may move the vector's storage.
    const std::size_t end = connections_.size();
    for (std::size_t i = 0; i < end; ++i) {
        ComPtr<IUnknown> sink = connections_[i].sink; // held across the call
        if (!sink)
            continue;
        try {
            call(sink.get());
        } catch (...) {
            // A sink's failure is its own; the others still hear of the event.
        }
    }
    --walking_;
}

void ConnectionPoint::fire(DISPID id, std::span<const VARIANT> arguments)
{
    // IDispatch expects the last argument first: (a, b) is passed as {b, a}. These are plain
    // copies, so the caller still owns what the values refer to.
    std::vector<VARIANT> reversed(arguments.rbegin(), arguments.rend());
    forEachSink([&](IUnknown* sink) {
        DISPPARAMS params;
        params.rgvarg = reversed.data();
        params.cArgs = static_cast<UINT>(reversed.size());
        // The cast relies on Advise, which kept the pointer the sink gave for iid_ or IDispatch;
        // iid_ must therefore be an interface derived from IDispatch.
        static_cast<IDispatch*>(sink)->Invoke(
            id, GUID_NULL, 1024, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr);
    });
}

HRESULT ConnectionPoint::find(ConnectionPoint* point, REFIID riid, IConnectionPoint** out) noexcept
{
    if (!out)
        return E_POINTER;
    *out = nullptr;
    if (!point || riid != point->iid_)
        return CONNECT_E_NOCONNECTION;
    point->AddRef();
    *out = point;
    return S_OK;
}

HRESULT ConnectionPoint::GetConnectionInterface(IID* iid) noexcept
{
    if (!iid)
        return E_POINTER;
    *iid = iid_;
    return S_OK;
}

HRESULT ConnectionPoint::GetConnectionPointContainer(IConnectionPointContainer** container) noexcept
{
    if (!container)
        return E_POINTER;
    *container = container_;
    if (!container_)
        return E_UNEXPECTED;
    container_->AddRef();
    return S_OK;
}

HRESULT ConnectionPoint::Advise(IUnknown* sink, DWORD* cookie) noexcept
{
    if (!cookie)
        return E_POINTER;
    *cookie = 0;
    if (!sink)
        return E_POINTER;
    void* found = nullptr;
    // The event interface itself is asked for first; plain IDispatch will do only when
    // dispatchEvents_ is set.
    if (FAILED(sink->QueryInterface(iid_, &found))
        && (!dispatchEvents_ || FAILED(sink->QueryInterface(IDispatch::iid, &found))))
        return CONNECT_E_CANNOTCONNECT;
    // QueryInterface added the reference the connection keeps.
    auto held = ComPtr<IUnknown>::attach(static_cast<IUnknown*>(found));
    try {
        // Erasing during a walk would shift entries: with the walk at index 1, removing entry 0
        // would make it skip a sink.
        if (walking_ == 0) {
            std::erase_if(connections_, [](const Connection& c) { return c.sink == nullptr; });
        }
        // The cookie moves on only after the entry is stored, so a failed insertion uses up no
        // number and drops the sink's reference.
        connections_.push_back({ nextCookie_, std::move(held) });
    } catch (...) {
        return E_OUTOFMEMORY;
    }
    *cookie = nextCookie_++;
    return S_OK;
}

HRESULT ConnectionPoint::Unadvise(DWORD cookie) noexcept
{
    for (Connection& c : connections_) {
        // An emptied entry still has its cookie, so a second Unadvise with the same number must
        // fail on the sink test.
        if (c.sink && c.cookie == cookie) {
            // Emptied in place so that a walk under way keeps its positions.
            ComPtr<IUnknown> released = std::move(c.sink);
            // The reference is dropped on return, when the entry is already empty, so a sink that
            // calls back while being destroyed finds itself disconnected.
            c.sink = nullptr;
            return S_OK;
        }
    }
    return CONNECT_E_NOCONNECTION;
}

HRESULT ConnectionPoint::EnumConnections(IUnknown** enumerator) noexcept
{
    if (enumerator)
        *enumerator = nullptr;
    return E_NOTIMPL;
}

} // namespace platform::com
