#pragma once

#include "platform/com/IUnknown.h"

#include <cstddef>
#include <type_traits>
#include <utility>

namespace platform::com {

// Holds one counted reference to an interface (or an object) and releases it.
template <class T> class ComPtr {
public:
    ComPtr() = default;
    ComPtr(std::nullptr_t) { }
    // Adds a reference of its own; see attach() for taking one over.
    ComPtr(T* p)
        : p_(p)
    {
        addRef();
    }
    ComPtr(const ComPtr& other)
        : p_(other.p_)
    {
        addRef();
    }
    ComPtr(ComPtr&& other) noexcept
        : p_(std::exchange(other.p_, nullptr))
    {
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> ComPtr(const ComPtr<U>& other)
        : p_(other.get())
    {
        addRef();
    }
    ~ComPtr() { release(); }

    ComPtr& operator=(const ComPtr& other)
    {
        reset(other.p_);
        return *this;
    }
    ComPtr& operator=(ComPtr&& other) noexcept
    {
        if (this != &other) {
            release();
            p_ = std::exchange(other.p_, nullptr);
        }
        return *this;
    }

    // Takes over a reference the caller already owns.
    static ComPtr attach(T* p)
    {
        ComPtr c;
        c.p_ = p;
        return c;
    }
    // Hands the reference to the caller.
    T* detach() { return std::exchange(p_, nullptr); }

    void reset(T* p = nullptr)
    {
        if (p)
            p->AddRef();
        release();
        p_ = p;
    }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }

    // For out arguments: releases what is held and gives the slot to fill.
    T** put()
    {
        reset();
        return &p_;
    }
    void** putVoid() { return reinterpret_cast<void**>(put()); }

    // Writes a new reference into an out argument.
    HRESULT copyTo(T** out) const
    {
        if (!out)
            return E_POINTER;
        *out = p_;
        addRef();
        return S_OK;
    }

    // QueryInterface for U; empty when the object does not offer it.
    template <class U> ComPtr<U> as() const
    {
        ComPtr<U> result;
        if (p_)
            p_->QueryInterface(U::iid, result.putVoid());
        return result;
    }

    friend bool operator==(const ComPtr& a, const ComPtr& b) { return a.p_ == b.p_; }

private:
    void addRef() const
    {
        if (p_)
            p_->AddRef();
    }
    void release()
    {
        if (T* p = std::exchange(p_, nullptr))
            p->Release();
    }

    T* p_ = nullptr;
};

} // namespace platform::com
