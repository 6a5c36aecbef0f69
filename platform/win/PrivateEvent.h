#pragma once

#include "platform/win/Messages.h"

#include <QEvent>

#include <memory>
#include <typeinfo>

namespace platform::win {

// A private message posted to a window: its number, wParam, lParam and at most one payload, either
// a heap record that the event deletes or a counted reference that it releases (T::Release()). The
// event lets go of its payload exactly once, whatever happens to it: handled, handled by a handler
// that returned early, never delivered because its window went away, or dropped by a closed
// mailbox. A handler that keeps the payload takes it over with takeRecord or takeReference.
//
// An event may be made on any thread; it is deleted on the thread that drops or delivers it, so a
// reference's Release must be thread-safe.
class PrivateEvent : public QEvent {
public:
    // The Qt event type that every private message is posted under.
    static QEvent::Type eventType();

    PrivateEvent(unsigned message, WPARAM wParam = 0, LPARAM lParam = 0);
    template <class T>
    PrivateEvent(unsigned message, WPARAM wParam, LPARAM lParam, std::unique_ptr<T> record)
        : PrivateEvent(message, wParam, lParam)
    {
        setRecord(std::move(record));
    }
    ~PrivateEvent() override;
    PrivateEvent(const PrivateEvent&) = delete;
    PrivateEvent& operator=(const PrivateEvent&) = delete;

    unsigned message() const { return message_; }
    WPARAM wParam() const { return wParam_; }
    LPARAM lParam() const { return lParam_; }
    bool hasPayload() const { return payload_ != nullptr; }

    // Replaces the payload (the old one is let go of) with a record this event owns.
    template <class T> void setRecord(std::unique_ptr<T> record)
    {
        hold(record.release(), typeid(T), Hold::Record, [](void* p) { delete static_cast<T*>(p); });
    }
    // Replaces the payload with a reference: the caller hands over one count it holds.
    template <class T> void setReference(T* object)
    {
        hold(object, typeid(T), Hold::Reference, [](void* p) { static_cast<T*>(p)->Release(); });
    }

    // The record or referenced object when the payload is a T, else null.
    template <class T> T* payload() const
    {
        return payloadType_ && *payloadType_ == typeid(T) ? static_cast<T*>(payload_) : nullptr;
    }
    // The record, now the caller's; null when the payload is not a record of type T.
    template <class T> std::unique_ptr<T> takeRecord()
    {
        return std::unique_ptr<T>(static_cast<T*>(take(typeid(T), Hold::Record)));
    }
    // The referenced object with the count the event held, now the caller's to release; null when
    // the payload is not a reference to a T.
    template <class T> T* takeReference()
    {
        return static_cast<T*>(take(typeid(T), Hold::Reference));
    }

private:
    enum class Hold { Record, Reference };
    using Dispose = void (*)(void*);

    void hold(void* payload, const std::type_info& type, Hold kind, Dispose dispose);
    void* take(const std::type_info& type, Hold kind);
    void letGo();

    unsigned message_;
    WPARAM wParam_;
    LPARAM lParam_;
    void* payload_ = nullptr;
    const std::type_info* payloadType_ = nullptr;
    Hold kind_ = Hold::Record;
    Dispose dispose_ = nullptr;
};

} // namespace platform::win
