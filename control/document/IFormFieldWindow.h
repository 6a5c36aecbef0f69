#pragma once

#include "platform/base/Rect.h"
#include "platform/win/Font.h"

#include <cstdint>
#include <string>
#include <string_view>

class QObject;
class QWidget;

namespace marvik {

// The child window of a form field: an edit line or area, a drop-down list, a list box or a
// button. Texts are 8-bit in the code page; a multi-line edit's text has CR LF line ends.
//
// A store may be reset on a worker thread, so an element never deletes its window: DestroyLater
// leaves the deletion to the window thread.
class IFormFieldWindow {
public:
    // The typed text of an edit, the caption of a button.
    virtual std::string GetText() const = 0;
    virtual void SetText(std::string_view text) = 0;
    // The most characters an edit line takes; 0 or less gives the largest limit, 32767.
    virtual void SetTextLimit(int limit) = 0;

    // Check boxes and radio buttons.
    virtual bool IsChecked() const = 0;
    virtual void SetChecked(bool checked) = 0;

    // The chosen item of a drop-down list, or the one selected item of a list box; -1 for none.
    virtual int GetCurrentSelection() const = 0;
    virtual void SetCurrentSelection(int index) = 0;
    // One item of a list box, which may have several selected.
    virtual bool IsItemSelected(int index) const = 0;
    virtual void SetItemSelected(int index, bool selected) = 0;
    // The item a list box shows first.
    virtual int GetTopIndex() const = 0;
    virtual void SetTopIndex(int index) = 0;
    // A list box's items: how many, one's label, and one's rectangle in the window's client
    // coordinates (empty outside the list).
    virtual int GetItemCount() const = 0;
    virtual std::string GetItemText(int index) const = 0;
    virtual platform::base::Rect GetItemRect(int index) const = 0;
    // Appends an item to a drop-down list or list box.
    virtual void AddItem(std::string_view label) = 0;
    // The height of a drop-down list's open list, in pixels.
    virtual void SetDropDownHeight(int height) = 0;

    virtual int GetControlId() const = 0;
    // The font the window shows its text in: the one it was made with, else the stock system font.
    virtual platform::win::FontPtr GetFont() const = 0;
    // Moves the window without repainting it; InvalidateWithErase repaints it with its background.
    virtual void MoveWindow(const platform::base::Rect& rect) = 0;
    virtual void InvalidateWithErase() = 0;
    virtual void ShowWindow(bool show) = 0;

    virtual QWidget* GetWidget() const = 0;
    // The object whose deletion ends the window, null when the window is no Qt object. The page
    // view deletes its child windows with itself, maybe before their elements go: an element
    // watches this object and finds its window absent once it is gone.
    virtual QObject* GetLifetimeObject() const = 0;
    virtual void DestroyLater() = 0;

protected:
    ~IFormFieldWindow() = default;
};

// The window classes the field elements show themselves in.
enum class FormWindowClass {
    Edit, // text and password lines, text areas
    IsIndexEdit,
    ComboBox, // drop-down lists
    ListBox,
    Button, // reset, submit and push buttons
    CheckButton, // check boxes and radio buttons
};

// What a field window is made with.
struct FormWindowParams {
    FormWindowClass windowClass = FormWindowClass::Edit;
    // The style bits of platform/win/WindowStyles.h.
    std::uint32_t style = 0;
    QWidget* parent = nullptr;
    int controlId = 0;
    // In the parent's client coordinates.
    platform::base::Rect rect;
    // Null: the stock system font.
    platform::win::FontPtr font;
};

// Makes the field windows; the form windows module supplies it.
class IFormFieldWindowFactory {
public:
    // A hidden child window; null when none could be made.
    virtual IFormFieldWindow* CreateFieldWindow(const FormWindowParams& params) = 0;

protected:
    ~IFormFieldWindowFactory() = default;
};

} // namespace marvik
