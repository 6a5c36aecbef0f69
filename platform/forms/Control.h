#pragma once

#include <QString>

#include <functional>

class QMouseEvent;
class QKeyEvent;
class QWidget;

namespace platform::forms {

class Form;
template <class T> class ControlArray;

// What every intrinsic control has: a name (and an Index inside a control array), visibility,
// enabled state, position in its form's scale, tab order, focus, and the events common to all.
// A control is a member of its form, constructed with the form (and, when it sits inside a Frame,
// the frame as container). Its events are public handler slots the form fills in its constructor:
//   cmdNext.GotFocus = [this] { cmdNext_GotFocus(); };
// The runtime raises them only while the form is loaded, and shows an error that escapes them.
class Control {
public:
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    const QString& Name() const { return name_; }
    // The element's index in its control array; -1 for a control that is not in one.
    int Index() const { return index_; }
    Form& Parent() const { return form_; }
    Control* Container() const { return container_; }

    // The control's own Visible flag (true while its form is hidden, too).
    bool Visible() const;
    void setVisible(bool visible);
    bool Enabled() const;
    void setEnabled(bool enabled);

    // Geometry in the form's scale (twips or pixels), relative to the container.
    float Left() const;
    float Top() const;
    float Width() const;
    float Height() const;
    void setLeft(float left);
    void setTop(float top);
    void setWidth(float width);
    void setHeight(float height);
    // Width and height below 0 keep the size.
    void Move(float left, float top, float width = -1, float height = -1);

    // Tab moves through the tab stops by ascending TabIndex (creation order by default).
    int TabIndex() const { return tabIndex_; }
    void setTabIndex(int index) { tabIndex_ = index; }
    bool TabStop() const { return tabStop_; }
    void setTabStop(bool on);
    const QString& Tag() const { return tag_; }
    void setTag(const QString& tag) { tag_ = tag; }

    // Gives the control the focus and raises its GotFocus; nothing when it has the focus already,
    // ignored when it (or its form) is hidden or disabled.
    void SetFocus();
    // Colours are OLE colours (OleColor.h); a control reports the one it was given.
    long BackColor() const;
    void setBackColor(long color);
    long ForeColor() const;
    void setForeColor(long color);
    QString FontName() const;
    void setFontName(const QString& name);
    float FontSize() const; // points
    void setFontSize(float points);
    bool FontBold() const;
    void setFontBold(bool on);
    bool FontItalic() const;
    void setFontItalic(bool on);
    bool FontUnderline() const;
    void setFontUnderline(bool on);
    void ZOrder(int position = 0);

    // The Qt widget (tests, and the layers that site other widgets).
    QWidget* widget() const { return widget_; }

    std::function<void()> GotFocus;
    std::function<void()> LostFocus;
    std::function<void(int Button, int Shift, float X, float Y)> MouseMove;
    std::function<void(int Button, int Shift, float X, float Y)> MouseDown;
    std::function<void(int Button, int Shift, float X, float Y)> MouseUp;
    std::function<void(int& KeyCode, int Shift)> KeyDown;
    std::function<void(int& KeyCode, int Shift)> KeyUp;
    std::function<void(int& KeyAscii)> KeyPress;

protected:
    // widget: created by the subclass, owned by the control from here on.
    Control(Form& form, const QString& name, QWidget* widget, Control* container, bool focusable);

    // Raises an event of this control through its form.
    void raise(const std::function<void()>& handler) const;
    // Whether Tab may land here now; option buttons narrow it to their group's ticked one.
    virtual bool acceptsTab() const;
    // Whether the arrow keys move the focus on from here (to the neighbours in tab order, tab
    // stops or not), as on buttons and check boxes.
    virtual bool arrowsMoveFocus() const { return false; }
    // Whether Enter is the control's own (a multi-line text, a component's window) rather than the
    // form's Default button's.
    virtual bool takesEnter() const { return false; }
    // A left click or double click of the mouse inside the control, for controls whose widget has
    // no click of its own (labels, images, frames).
    virtual void mouseClicked() { }
    virtual void mouseDoubleClicked() { }
    // Whether the mouse events report X and Y in twips whatever the form's scale (pictures and
    // text views, whose positions the code hands on in twips); others use the form's scale.
    virtual bool reportsMouseInTwips() const { return false; }
    // Raises the mouse events of a child widget (a scroll area's viewport) as this control's own;
    // the event's position is relative to the control's widget.
    void raiseMouseEvent(QMouseEvent& event);
    // Runs for each control, in creation order, when its form starts loading, before Form_Load.
    virtual void formLoading() { }
    // For a control whose widget holds windows of another component, which the form does not
    // watch: the focus entered one of them; a key was pressed or released in one of them (the form
    // sees it first when it previews keys; true when its handler consumed it).
    void focusEntered();
    bool previewKey(QKeyEvent* event);

private:
    friend class Form;
    friend class FormsRuntime;
    template <class T> friend class ControlArray;

    bool canTakeFocus() const;

    Form& form_;
    QString name_;
    int index_ = -1;
    QWidget* widget_;
    Control* container_;
    bool focusable_;
    bool tabStop_;
    int tabIndex_;
    QString tag_;
    long backColor_ = -1;
    long foreColor_ = -1;
};

} // namespace platform::forms
