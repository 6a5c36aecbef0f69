#pragma once

#include "platform/com/ComObject.h"
#include "platform/com/IConnectionPoint.h"
#include "platform/com/IDispatch.h"

#include <functional>
#include <span>
#include <vector>

namespace platform::com {

// The connection point of one outgoing interface, owned by its object. A dispatch point (events)
// accepts a sink that offers the event interface or, failing that, IDispatch; any other point only
// a sink of its own interface. Cookies count up from 1 in connection order.
class ConnectionPoint : public ComObject<IConnectionPoint> {
public:
    ConnectionPoint(IConnectionPointContainer* container, const IID& iid, bool dispatchEvents);

    // The owner calls this when it goes away; the point then answers E_UNEXPECTED for its
    // container.
    void detachContainer() { container_ = nullptr; }
    const IID& connectionIid() const { return iid_; }
    std::size_t liveSinkCount() const;

    // Calls `call` for each sink live when it is reached, in connection order, from the first to
    // the last one connected before the walk began. A sink unadvised meanwhile is skipped; each
    // call holds its own reference, so a sink may unadvise itself; the point holds one to itself
    // for the walk, so a sink may release the owner. The pointer is the sink's interface for this
    // point (IDispatch for an event point).
    void forEachSink(const std::function<void(IUnknown*)>& call);
    // Invokes `id` as a method on every sink with the arguments in declaration order; results are
    // ignored, and a failing sink does not stop the others. The caller owns the arguments.
    void fire(DISPID id, std::span<const VARIANT> arguments);

    // FindConnectionPoint of an owner with this one point: the point when `riid` is its interface,
    // else CONNECT_E_NOCONNECTION.
    static HRESULT find(ConnectionPoint* point, REFIID riid, IConnectionPoint** out) noexcept;

    HRESULT GetConnectionInterface(IID* iid) noexcept override;
    HRESULT GetConnectionPointContainer(IConnectionPointContainer** container) noexcept override;
    HRESULT Advise(IUnknown* sink, DWORD* cookie) noexcept override;
    HRESULT Unadvise(DWORD cookie) noexcept override;
    HRESULT EnumConnections(IUnknown** enumerator) noexcept override;

private:
    struct Connection {
        DWORD cookie = 0;
        ComPtr<IUnknown> sink;
    };

    IConnectionPointContainer* container_;
    IID iid_;
    bool dispatchEvents_;
    std::vector<Connection> connections_;
    DWORD nextCookie_ = 1;
    int walking_ = 0;
};

} // namespace platform::com
