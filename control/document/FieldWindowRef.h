#pragma once

#include <memory>

namespace marvik {

class IFormFieldWindow;

// A form field's hold on its window. The page view deletes its child windows with itself, which
// may happen while the element still exists: once the window's lifetime object is gone the window
// is absent, as if it had never been made. Letting go of a window that still exists asks the
// window thread to destroy it, since an element may be released on a worker thread.
class FieldWindowRef {
public:
    FieldWindowRef();
    ~FieldWindowRef();
    FieldWindowRef(const FieldWindowRef&) = delete;
    FieldWindowRef& operator=(const FieldWindowRef&) = delete;

    // Lets go of the window held and holds this one.
    void reset(IFormFieldWindow* window = nullptr);
    // Null when none is held or the one held is gone.
    IFormFieldWindow* get() const;
    IFormFieldWindow* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    struct Guard;

    IFormFieldWindow* window_ = nullptr;
    std::unique_ptr<Guard> guard_; // for windows that are Qt objects
};

} // namespace marvik
