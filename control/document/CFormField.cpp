#include "control/document/CFormField.h"

#include "control/document/IFormFieldWindow.h"

namespace marvik {

void CFormField::WindowRelease::operator()(IFormFieldWindow* w) const
{
    w->DestroyLater();
}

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
    const bool inView
        = rect.right > 0 && rect.left < viewWidth && rect.bottom > 0 && rect.top < viewHeight;
    const bool visibilityChanged = inView != (visible != 0);
    if (rect != this->rect || visibilityChanged) {
        this->rect = rect;
        window->MoveWindow(rect);
        window->InvalidateWithErase();
    }
    if (visibilityChanged) {
        window->ShowWindow(inView);
        visible = inView ? 1 : 0;
    }
}

int CFormField::GetControlId() const
{
    return window ? window->GetControlId() : 0;
}

void CFormField::AttachWindow(IFormFieldWindow* window)
{
    this->window.reset(window);
}

} // namespace marvik
