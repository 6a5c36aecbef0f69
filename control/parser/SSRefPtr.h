#pragma once

#include <utility>

namespace marvik {

// Holds one reference to an SSRef object: adds it when storing, releases (deleting at zero) when
// dropping; replacing adds the new reference before releasing the old one.
template <typename T> class SSRefPtr {
public:
    SSRefPtr() = default;
    SSRefPtr(T* object)
        : object_(object)
    {
        if (object_)
            object_->addRef();
    }
    SSRefPtr(const SSRefPtr& other)
        : SSRefPtr(other.object_)
    {
    }
    SSRefPtr(SSRefPtr&& other) noexcept
        : object_(std::exchange(other.object_, nullptr))
    {
    }
    ~SSRefPtr() { reset(); }

    SSRefPtr& operator=(const SSRefPtr& other)
    {
        assign(other.object_);
        return *this;
    }
    SSRefPtr& operator=(SSRefPtr&& other) noexcept
    {
        if (this != &other) {
            reset();
            object_ = std::exchange(other.object_, nullptr);
        }
        return *this;
    }

    void assign(T* object)
    {
        if (object)
            object->addRef();
        T* old = std::exchange(object_, object);
        if (old)
            old->release(true);
    }
    void reset() { assign(nullptr); }
    // Gives up the reference without releasing it: the caller now holds it.
    T* detach() { return std::exchange(object_, nullptr); }

    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }

private:
    T* object_ = nullptr;
};

} // namespace marvik
