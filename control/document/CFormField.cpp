/*
 * Ties a form field element to the window that displays it. makeWindow has a factory build the
 * window and stores it, after which the field can move, show or hide it. Without a window, lookups
 * give null or 0 and placement does nothing.
 */
#include "control/document/CFormField.h"

#include "control/document/IFormFieldWindow.h"

#include <algorithm>

namespace marvik {

namespace {

constexpr std::int64_t kLargestSize = 32767;

} // namespace

CFormField::CFormField(const ElementArgs& args, int typeCode)
    : CHtmlElement(args)
    , typeCode(typeCode)
{
    // A field flows inside its line: nothing breaks before it.
    breakCode = BreakNone;
}

CFormField::~CFormField() = default;

QWidget* CFormField::GetFieldWindow() const
{
    return window ? window->GetWidget() : nullptr;
}

void CFormField::SetWindowRect(const platform::base::Rect& rect, int viewWidth, int viewHeight)
{
    if (!window)
        return;
    // Merely touching an edge is out of view: in a view 640 wide, a left of 640 does not count.
    const bool inView
        = rect.right > 0 && rect.left < viewWidth && rect.bottom > 0 && rect.top < viewHeight;
    const bool visibilityChanged = inView != (visible != 0);
    if (rect != this->rect || visibilityChanged) {
        this->rect = rect;
        window->MoveWindow(rect);
        window->InvalidateWithErase();
    }
    // The window is moved first, so it appears at its new place.
    if (visibilityChanged) {
        window->ShowWindow(inView);
        visible = inView ? 1 : 0;
    }
}

int CFormField::GetControlId() const
{
    return window ? window->GetControlId() : 0;
}

// Takes ownership; any earlier window is released.
void CFormField::AttachWindow(IFormFieldWindow* window)
{
    this->window.reset(window);
}

bool CFormField::makeWindow(IFormFieldWindowFactory& factory, FormWindowClass windowClass,
    std::uint32_t style, QWidget* parent, platform::win::FontPtr font, int controlId,
    const platform::base::Rect& rect)
{
    AttachWindow(factory.CreateFieldWindow(
        FormWindowParams { windowClass, style, parent, controlId, rect, std::move(font) }));
    return static_cast<bool>(window);
}

// Clamps before narrowing to int, so large values cannot wrap: 40000 gives 32767 and -5 gives 0.
platform::win::Size CFormField::clampedSize(std::int64_t width, std::int64_t height)
{
    return { static_cast<int>(std::clamp<std::int64_t>(width, 0, kLargestSize)),
        static_cast<int>(std::clamp<std::int64_t>(height, 0, kLargestSize)) };
}

} // namespace marvik
