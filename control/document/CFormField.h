#pragma once

#include "control/document/CHtmlElement.h"
#include "control/document/IFormField.h"
#include "platform/base/Rect.h"

#include <cstdint>
#include <memory>
#include <string>

namespace marvik {

class IFormFieldWindow;

// A form field: an element that shows itself in a child window of the page view and sends a
// name=value pair when its FORM is submitted. The layout gives it its window when it first places
// it; until then the field answers from its document defaults.
//
// Fields and their windows are used on the window thread.
class CFormField : public CHtmlElement, public IFormField {
public:
    CFormField(const ElementArgs& args, int typeCode);
    ~CFormField() override;

    bool IsFormField() const override { return true; }
    bool IsImageInput() const override { return typeCode == TypeImageButton; }
    int GetTypeCode() const override { return typeCode; }
    QWidget* GetFieldWindow() const override;

    virtual bool NeedsWindow() const { return !window; }
    // Puts the document's defaults into the window.
    virtual void Reset() = 0;
    // The encoded pair the field sends, or empty when it sends nothing.
    virtual std::string GetSubmitValue() const = 0;
    // Moves the window to the field's place and shows it while any of it lies in the view.
    virtual void SetWindowRect(const platform::base::Rect& rect, int viewWidth, int viewHeight);
    // The window's control id; 0 without a window.
    virtual int GetControlId() const;

    // Takes over the window the field shows itself in, releasing one it had.
    void AttachWindow(IFormFieldWindow* window);
    IFormFieldWindow* GetWindow() const { return window.get(); }

    std::int32_t typeCode;
    std::string name;
    std::int32_t visible = 0;
    platform::base::Rect rect; // the last one given to the window

protected:
    struct WindowRelease {
        void operator()(IFormFieldWindow* w) const;
    };
    std::unique_ptr<IFormFieldWindow, WindowRelease> window;
};

} // namespace marvik
