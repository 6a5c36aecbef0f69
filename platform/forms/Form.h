#pragma once

#include "platform/forms/Constants.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

class QEventLoop;

namespace platform::forms {

class Control;
class Picture;
class FormsRuntime;

// A window of the program with the forms runtime's lifecycle. Write a form as a subclass with its
// controls as members (declared in creation order, a container before what it holds) and its
// handlers as member functions wired in the constructor; override the Form_ handlers it needs:
//
//   class frmExample : public Form {
//   public:
//       frmExample();
//       CommandButton cmdNext{*this, "cmdNext"};
//   protected:
//       void Form_Load() override;
//   private:
//       void cmdNext_Click();
//       static inline QString msLastFocus; // kept from one loading of the form to the next
//   };
//   frmExample::frmExample() : Form("frmExample") { cmdNext.Click = [this] { cmdNext_Click(); }; }
//
// The runtime owns every form: ShowForm<frmExample>() (Forms.h) creates and loads a fresh instance
// when none is loaded, so every showing starts from a freshly loaded form; Unload() takes it out of
// the Forms collection at once and destroys it once no handler of it is running any more. Construct
// no form yourself and never delete one. Handlers may throw platform::base::Error: the runtime
// shows it as "Error: n, description" and the program goes on.
//
// Activate and Deactivate come from the runtime alone (Show, Hide, Unload and a click into another
// of the program's forms), never from message boxes or other programs' windows. Positions are in
// twips (15 per pixel) unless the form works in pixels (setScaleMode(vbPixels)); the scale also
// applies to its controls. Use Show/Hide/Unload/setCaption rather than QWidget's show/close.
class Form : public QWidget {
public:
    explicit Form(const QString& name);
    ~Form() override;
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    const QString& Name() const { return name_; }
    // True from the start of Load until Unload (or End) took the form away.
    bool IsLoaded() const;

    // Runs Form_Load when the form was never loaded; does nothing on a form already unloaded.
    void Load();
    // Loads when needed, makes the form visible and active. vbModal returns only once the form is
    // hidden or unloaded; a form that unloads itself during Load or Activate returns at once.
    void Show(int modal = vbModeless);
    void Hide();
    // Runs Form_QueryUnload(Cancel, vbFormCode) and Form_Unload; either may cancel.
    void Unload();

    QString Caption() const;
    void setCaption(const QString& caption);
    // vbSizable (the default), vbBSNone (no title bar or frame, as a splash window) or
    // vbFixedDialog (a title bar with the close box alone); error 380 for another value.
    int BorderStyle() const { return borderStyle_; }
    void setBorderStyle(int style);
    void setIcon(const Picture& icon);
    bool Enabled() const { return isEnabled(); }
    bool Visible() const { return isVisible(); }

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
    float ScaleWidth() const;
    float ScaleHeight() const;

    int ScaleMode() const { return scaleMode_; }
    void setScaleMode(int mode);
    // Converts between vbTwips and vbPixels (15 twips per pixel, whatever the screen's resolution).
    static float ScaleX(float value, int fromScale, int toScale);
    static float ScaleY(float value, int fromScale, int toScale);
    // The form's scale to pixels and back.
    int toPixels(float value) const;
    float fromPixels(int pixels) const;

    int MousePointer() const { return mousePointer_; }
    void setMousePointer(int pointer);
    // 0 brings the form to the front, 1 sends it to the back.
    void ZOrder(int position = 0);
    bool KeyPreview() const { return keyPreview_; }
    void setKeyPreview(bool on) { keyPreview_ = on; }

    // Controls in creation order; an element of a control array carries its Index.
    const std::vector<Control*>& Controls() const { return controls_; }
    Control* FindControl(const QString& name, int index = -1) const;
    // The control that has the focus, as the form's events saw it; null before any did.
    Control* ActiveControl() const { return focused_; }

    // Runs a handler as an event of this form: not after the form was unloaded, keeping the form
    // alive while it runs, and showing an error that escapes it. Controls raise their events here.
    void raiseEvent(const std::function<void()>& handler);

protected:
    virtual void Form_Load() { }
    virtual void Form_Activate() { }
    virtual void Form_Deactivate() { }
    virtual void Form_QueryUnload(int& Cancel, int UnloadMode);
    virtual void Form_Unload(int& Cancel);
    virtual void Form_KeyDown(int& KeyCode, int Shift);
    virtual void Form_KeyUp(int& KeyCode, int Shift);
    virtual void Form_KeyPress(int& KeyAscii);
    virtual void Form_MouseMove(int Button, int Shift, float X, float Y);
    virtual void Form_MouseDown(int Button, int Shift, float X, float Y);

    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class Control;
    friend class FormsRuntime;
    enum class State { Created, Loading, Loaded, Unloaded };

    class Busy;
    bool unloadBy(int unloadMode);
    void takeAway();
    void releaseBusy();
    void raiseActivate();
    void raiseDeactivate();
    void focusAfterActivation();
    void addControl(Control* control);
    void removeControl(Control* control);
    void controlTookFocus(Control* control, bool always);
    void giveFocus(Control* control, Qt::FocusReason reason);
    void tabFrom(Control* from, bool backward);
    bool focusIsAlive() const;
    void keepFocusAlive();
    void moveFocusFrom(Control* from, bool backward, bool tabStopsOnly);
    bool handleKeyPress(QKeyEvent* event, Control* control);
    bool clickForKey(int keyCode, int shift, Control* control);
    bool handleKeyRelease(QKeyEvent* event, Control* control);
    bool previewKey(QKeyEvent* event);
    void handleMouse(QEvent* event, Control* control);

    QString name_;
    State state_ = State::Created;
    int busy_ = 0;
    bool deleteScheduled_ = false;
    bool unloading_ = false;
    bool bypassFilter_ = false;
    QEventLoop* modalLoop_ = nullptr;
    bool keyPreview_ = false;
    int scaleMode_ = vbTwips;
    int borderStyle_ = vbSizable;
    int mousePointer_ = vbDefault;
    std::vector<Control*> controls_;
    int nextTabIndex_ = 0;
    Control* focused_ = nullptr;
    // Counts the focus changes the form's events saw: Qt's focus-in may have raised GotFocus (and
    // its handler moved the focus on) before the code that gave the focus looks again.
    unsigned focusMoves_ = 0;
    bool focusRaisedInActivation_ = false;
    const QEvent* previewedEvent_ = nullptr;
};

} // namespace platform::forms
