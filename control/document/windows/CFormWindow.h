#pragma once

#include "control/document/IFormFieldWindow.h"

#include <QObject>

namespace marvik {

// What every form field window shares: it drives one Qt control (an edit line or area, a
// drop-down list, a list box or a button), filters the control's keys and focus before the
// control sees them, posts commands to the parent, and is deleted with the control.
//
// Commands reach the parent (the page view) as a posted WM_COMMAND: wParam the control id, lParam
// the code in its low 16 bits. Codes -1 to -7 ask for the next or previous field, a submission or
// a scroll; 0 says that a button was clicked.
//
// The control keeps every key it gets, as the platform's controls do: keys go on to no other
// window, and Tab never moves the focus by itself.
//
// Window thread only.
class CFormWindow : public QObject, public IFormFieldWindow {
public:
    enum Command {
        CommandClicked = 0,
        CommandNextField = -1,
        CommandPreviousField = -2,
        CommandSubmit = -3,
        CommandLineUp = -4,
        CommandLineDown = -5,
        CommandPageUp = -6,
        CommandPageDown = -7,
    };

    // Takes the control over; font null for the stock system font.
    CFormWindow(QWidget* control, platform::win::FontPtr font);

    // What a control does not hold it answers with nothing, as a message the platform's control
    // does not know gets 0 back.
    std::string GetText() const override { return {}; }
    void SetText(std::string_view) override { }
    void SetTextLimit(int) override { }
    bool IsChecked() const override { return false; }
    void SetChecked(bool) override { }
    int GetCurrentSelection() const override { return -1; }
    void SetCurrentSelection(int) override { }
    bool IsItemSelected(int) const override { return false; }
    void SetItemSelected(int, bool) override { }
    int GetTopIndex() const override { return 0; }
    void SetTopIndex(int) override { }
    int GetItemCount() const override { return 0; }
    std::string GetItemText(int) const override { return {}; }
    platform::base::Rect GetItemRect(int) const override { return {}; }
    void AddItem(std::string_view) override { }
    void SetDropDownHeight(int) override { }

    int GetControlId() const override;
    platform::win::FontPtr GetFont() const override { return font_; }
    void MoveWindow(const platform::base::Rect& rect) override;
    void InvalidateWithErase() override;
    void ShowWindow(bool show) override;
    QWidget* GetWidget() const override { return control_; }
    QObject* GetLifetimeObject() const override { return const_cast<CFormWindow*>(this); }
    void DestroyLater() override;

protected:
    // The key flags that every form field window of the process shares: set when Shift or Ctrl
    // goes down in one window, cleared when it comes up in one (not necessarily the same).
    static inline bool shiftDown = false;
    static inline bool ctrlDown = false;

    void postCommand(int code) const;

    // A key going down, by virtual-key code: true when the window takes it, so the control never
    // sees it. The default: Tab, Enter and Shift as every field window but the search line takes
    // them.
    virtual bool onKeyDown(int virtualKey);
    // A key coming up, before the control sees it. The default clears the Shift flag on Shift.
    virtual void onKeyUp(int virtualKey);
    // Tab (Shift+Tab with the Shift flag set) and Enter post their commands; Shift sets the flag.
    // With pageKeys the arrow and page keys post their scroll commands too.
    bool navigationKeyDown(int virtualKey, bool pageKeys);

    bool eventFilter(QObject* watched, QEvent* event) override;
    // The control's own handling of an event.
    bool runDefault(QEvent* event);

private:
    QWidget* control_;
    platform::win::FontPtr font_;
};

} // namespace marvik
