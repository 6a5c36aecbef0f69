#pragma once

#include "platform/base/Rect.h"
#include "platform/com/IUnknown.h"

class QWidget;

namespace platform::com {

// In place of the platform's in-place activation interfaces: a Qt container asks the control to
// make its window as a child of a parent widget at a rectangle (in the parent's pixels), moves it,
// destroys it, and asks for it as a widget or as a 32-bit window handle.
class IQtInPlaceObject : public IUnknown {
public:
    using Base = IUnknown;
    static constexpr IID iid { 0x5E0C6A31, 0x7B4D, 0x4C2E,
        { 0x9A, 0x61, 0x3D, 0x2F, 0x8B, 0x7C, 0x1A, 0x01 } };

    // E_UNEXPECTED when the window exists already.
    virtual HRESULT CreateInPlaceWindow(QWidget* parent, const base::Rect& rect) noexcept = 0;
    virtual HRESULT MoveInPlaceWindow(const base::Rect& rect) noexcept = 0;
    // S_FALSE when there is no window.
    virtual HRESULT DestroyInPlaceWindow() noexcept = 0;
    // Null (and S_FALSE) while there is no window.
    virtual HRESULT GetInPlaceWidget(QWidget** widget) noexcept = 0;
    virtual HRESULT GetWindowHandle(OLE_HANDLE* handle) noexcept = 0;

protected:
    ~IQtInPlaceObject() = default;
};

} // namespace platform::com
