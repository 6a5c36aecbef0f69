#pragma once

#include "control/document/CHtmlElement.h"
#include "control/document/FieldWindowRef.h"
#include "control/document/IFormField.h"
#include "platform/base/Rect.h"
#include "platform/win/DcTypes.h"
#include "platform/win/Font.h"

#include <cstdint>
#include <string>

namespace platform::win {
class Dc;
}

namespace marvik {

class IFormFieldWindow;
class IFormFieldWindowFactory;
enum class FormWindowClass;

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

    // The field's width and height in pixels, measured in dc, which has the window's font
    // selected; 0 x 0 without a window. Each is at most 32767, so that no attribute, however
    // large, gives the layout a size it cannot hold.
    virtual platform::win::Size Measure(platform::win::Dc& dc) = 0;
    virtual bool NeedsWindow() const { return !window; }
    // Makes the field's window, hidden, as a child of parent with the font (null: the stock system
    // font) and the control id, and puts the document's defaults into it.
    virtual void CreateWindow(IFormFieldWindowFactory& factory, QWidget* parent,
        platform::win::FontPtr font, int controlId)
        = 0;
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
    // Makes a window with the factory and keeps it; false when none could be made.
    bool makeWindow(IFormFieldWindowFactory& factory, FormWindowClass windowClass,
        std::uint32_t style, QWidget* parent, platform::win::FontPtr font, int controlId,
        const platform::base::Rect& rect = {});
    // Sizes are worked out in 64 bits and cut to 0 ... 32767.
    static platform::win::Size clampedSize(std::int64_t width, std::int64_t height);

    FieldWindowRef window;
};

} // namespace marvik
