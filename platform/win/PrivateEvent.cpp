/*
 * Keeps a message's payload as an untyped pointer beside its type, kind and disposer, so that take
 * can check a request and letGo can dispose of what nobody took.
 */
#include "platform/win/PrivateEvent.h"

#include <utility>

namespace platform::win {

QEvent::Type PrivateEvent::eventType()
{
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

PrivateEvent::PrivateEvent(unsigned message, WPARAM wParam, LPARAM lParam)
    : QEvent(eventType())
    , message_(message)
    , wParam_(wParam)
    , lParam_(lParam)
{
}

PrivateEvent::~PrivateEvent()
{
    letGo();
}

void PrivateEvent::hold(void* payload, const std::type_info& type, Hold kind, Dispose dispose)
{
    letGo();
    if (!payload)
        return;
    payload_ = payload;
    payloadType_ = &type;
    kind_ = kind;
    dispose_ = dispose;
}

void* PrivateEvent::take(const std::type_info& type, Hold kind)
{
    // A request of the wrong type or kind leaves the payload here, still to be disposed of.
    if (!payloadType_ || *payloadType_ != type || kind_ != kind)
        return nullptr;
    payloadType_ = nullptr;
    dispose_ = nullptr;
    return std::exchange(payload_, nullptr);
}

void PrivateEvent::letGo()
{
    // The fields are emptied before the disposer runs, so a second call finds nothing to free.
    void* payload = std::exchange(payload_, nullptr);
    const Dispose dispose = std::exchange(dispose_, nullptr);
    payloadType_ = nullptr;
    if (payload)
        dispose(payload);
}

} // namespace platform::win
