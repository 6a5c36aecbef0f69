#pragma once

#include "platform/com/EventArgs.h"
#include "platform/com/SitedControl.h"
#include "platform/forms/WidgetSite.h"

#include <functional>
#include <map>
#include <vector>

class QLabel;

namespace platform::forms {

// A control of another maker on a form, created by ProgID through the component layer. It is a
// member of its form like any control: the object is created, given the form's ambient properties
// (user mode, the form's font and colours) and its saved values, connected to its events and given
// its window inside the site's widget when the form starts loading, before Form_Load. The site adds
// what the runtime gives every control (Visible, Left, Top, Width, Height, SetFocus, GotFocus,
// LostFocus): SetFocus puts the focus into the control's window, and GotFocus also comes when the
// focus enters one of the control's windows. Keys in any of those windows (its own, and the windows
// its pages make) reach the form first when it previews keys, and go no further than the control.
// The control's events reach the form's handlers by dispid, raised through the form like every
// event; no error crosses into the control.
//
// A control that cannot be created leaves a plain panel with the reason in its place; the site is
// then not live and the form loads all the same. The control is torn down with the form, once no
// event of it is running.
class ActiveXSite : public WidgetSite {
public:
    using EventHandler = std::function<void(com::EventArgs& args)>;

    // The saved values are put by name in the order given.
    ActiveXSite(Form& form, const QString& name, const QString& progId,
        std::vector<com::SavedProperty> savedProperties = {});
    ~ActiveXSite() override;

    // True once the control was created and sited.
    bool Live() const { return control_.live(); }
    // The control's automation interface; null while it is not live.
    com::IDispatch* Object() const { return control_.dispatch(); }
    // The control's window; null while it is not live.
    QWidget* ControlWindow() const { return control_.window(); }
    // What the panel says when the control could not be created ("" while live).
    QString PanelText() const;

    // Routes the control's event `id` to a handler of the form.
    void on(com::DISPID id, EventHandler handler);

    static constexpr const char* kNotAvailable = "The page viewer is not available: ";

protected:
    void formLoading() override;

private:
    class Watcher;

    // The control's window or one of the windows inside it.
    bool ownsWindow(QWidget* window) const;
    void connect(com::SinkDispatch& sink, com::DISPID id);
    void raiseControlEvent(com::DISPID id, com::EventArgs& args);
    void showPanel(const QString& text);
    void controlResized();

    QString progId_;
    std::vector<com::SavedProperty> savedProperties_;
    std::map<com::DISPID, EventHandler> handlers_;
    com::SitedControl control_;
    Watcher* watcher_ = nullptr;
    QLabel* panel_ = nullptr;
};

} // namespace platform::forms
