#include "platform/forms/Form.h"

#include "platform/base/Cp1252.h"
#include "platform/base/Error.h"
#include "platform/com/FaceSubstitutes.h"
#include "platform/forms/CommandButton.h"
#include "platform/forms/Control.h"
#include "platform/forms/FormsRuntime.h"
#include "platform/forms/KeyTranslation.h"
#include "platform/forms/Picture.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFocusEvent>
#include <QFont>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QMouseEvent>

#include <algorithm>
#include <cmath>

namespace platform::forms {

// Keeps a form from being destroyed while one of its handlers or runtime calls is on the stack.
class Form::Busy {
public:
    explicit Busy(Form& form)
        : form_(form)
    {
        ++form_.busy_;
    }
    ~Busy() { form_.releaseBusy(); }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

private:
    Form& form_;
};

// The offscreen platform has no window order (and says so on every try).
static bool withoutWindowOrder()
{
    return QGuiApplication::platformName() == QLatin1String("offscreen");
}

static void bringToFront(QWidget& window)
{
    if (!withoutWindowOrder())
        window.raise();
}

Form::Form(const QString& name)
    : QWidget(nullptr)
    , name_(name)
{
    setMouseTracking(true);
    setWindowTitle(name);
    // Forms are laid out for the platform's user-interface face at 8 points, which the face table
    // draws with an installed face of the same metrics.
    com::installFaceSubstitutes();
    QFont face(QStringLiteral("MS Sans Serif"));
    face.setPointSize(8);
    setFont(face);
    FormsRuntime::instance().ensureKeyTracker();
}

Form::~Form()
{
    state_ = State::Unloaded;
    FormsRuntime::instance().formGone(this);
}

bool Form::IsLoaded() const
{
    return state_ == State::Loading || state_ == State::Loaded;
}

void Form::Load()
{
    auto& runtime = FormsRuntime::instance();
    if (state_ != State::Created || runtime.ended)
        return;
    Busy busy(*this);
    state_ = State::Loading;
    runtime.formLoading(this);
    for (Control* control : std::vector<Control*>(controls_))
        control->formLoading();
    raiseEvent([this] { Form_Load(); });
    if (state_ == State::Loading)
        state_ = State::Loaded;
}

void Form::Show(int modal)
{
    auto& runtime = FormsRuntime::instance();
    if (runtime.ended || state_ == State::Unloaded)
        return;
    Busy busy(*this);
    Load();
    if (!IsLoaded())
        return;
    if (modal == vbModal) {
        if (isVisible())
            throw base::Error(400, "Form already displayed; can't show modally");
        setWindowModality(Qt::ApplicationModal);
    }
    show();
    bringToFront(*this);
    activateWindow();
    runtime.activate(this);
    if (modal != vbModal)
        return;
    if (IsLoaded() && isVisible()) {
        QEventLoop loop;
        modalLoop_ = &loop;
        loop.exec();
        modalLoop_ = nullptr;
    }
    if (!isVisible())
        setWindowModality(Qt::NonModal);
}

void Form::Hide()
{
    if (!IsLoaded() || !isVisible())
        return;
    Busy busy(*this);
    hide();
    if (modalLoop_)
        modalLoop_->quit();
    FormsRuntime::instance().deactivate(this);
}

void Form::Unload()
{
    unloadBy(vbFormCode);
}

bool Form::unloadBy(int unloadMode)
{
    auto& runtime = FormsRuntime::instance();
    if (!IsLoaded() || runtime.ended || unloading_)
        return false;
    Busy busy(*this);
    unloading_ = true;
    int cancel = 0;
    raiseEvent([&] { Form_QueryUnload(cancel, unloadMode); });
    if (!cancel && IsLoaded())
        raiseEvent([&] { Form_Unload(cancel); });
    unloading_ = false;
    if (cancel || !IsLoaded())
        return false;
    takeAway();
    runtime.formGone(this);
    if (runtime.loaded.empty())
        runtime.quit();
    return true;
}

void Form::takeAway()
{
    state_ = State::Unloaded;
    hide();
    if (modalLoop_)
        modalLoop_->quit();
    if (busy_ == 0)
        releaseBusy();
}

void Form::releaseBusy()
{
    if (busy_ > 0)
        --busy_;
    if (busy_ > 0 || state_ != State::Unloaded || deleteScheduled_)
        return;
    deleteScheduled_ = true;
    deleteLater();
}

void Form::raiseEvent(const std::function<void()>& handler)
{
    auto& runtime = FormsRuntime::instance();
    if (!handler || !IsLoaded() || runtime.ended)
        return;
    Busy busy(*this);
    try {
        handler();
    } catch (const base::Error& error) {
        runtime.showError(error.number(), QString::fromStdString(error.description()));
    } catch (const std::exception& error) {
        // Not one of ours: report it as the runtime's internal error.
        runtime.showError(51, QString::fromLocal8Bit(error.what()));
    }
}

void Form::raiseActivate()
{
    focusRaisedInActivation_ = false;
    raiseEvent([this] { Form_Activate(); });
    if (IsLoaded() && FormsRuntime::instance().active == this)
        focusAfterActivation();
}

void Form::raiseDeactivate()
{
    raiseEvent([this] { Form_Deactivate(); });
}

// The control that had the focus gets it back; on the first activation the first tab stop takes it.
// A focus the Activate handler placed itself stands.
void Form::focusAfterActivation()
{
    if (focusRaisedInActivation_)
        return;
    if (focused_ && focused_->canTakeFocus()) {
        focused_->widget()->setFocus(Qt::OtherFocusReason);
        controlTookFocus(focused_, true);
        return;
    }
    tabFrom(nullptr, false);
}

QString Form::Caption() const
{
    return windowTitle();
}

void Form::setCaption(const QString& caption)
{
    setWindowTitle(caption);
}

void Form::setBorderStyle(int style)
{
    Qt::WindowFlags flags;
    switch (style) {
    case vbBSNone:
        flags = Qt::Window | Qt::FramelessWindowHint;
        break;
    case vbSizable:
        flags = Qt::Window;
        break;
    case vbFixedDialog:
        flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
            | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        break;
    default:
        throw base::Error(380, "Invalid property value");
    }
    borderStyle_ = style;
    const bool shown = isVisible();
    setWindowFlags(flags);
    if (shown)
        show();
}

void Form::setIcon(const Picture& icon)
{
    setWindowIcon(icon.icon());
}

float Form::Left() const
{
    return static_cast<float>(pos().x() * TwipsPerPixel);
}

float Form::Top() const
{
    return static_cast<float>(pos().y() * TwipsPerPixel);
}

float Form::Width() const
{
    return static_cast<float>(width() * TwipsPerPixel);
}

float Form::Height() const
{
    return static_cast<float>(height() * TwipsPerPixel);
}

static int twipsToPixels(float twips)
{
    return static_cast<int>(std::lround(twips / TwipsPerPixel));
}

void Form::setLeft(float left)
{
    move(twipsToPixels(left), pos().y());
}

void Form::setTop(float top)
{
    move(pos().x(), twipsToPixels(top));
}

void Form::setWidth(float width)
{
    resize(twipsToPixels(width), height());
}

void Form::setHeight(float height)
{
    resize(width(), twipsToPixels(height));
}

void Form::Move(float left, float top, float width, float height)
{
    move(twipsToPixels(left), twipsToPixels(top));
    if (width >= 0 || height >= 0)
        resize(width >= 0 ? twipsToPixels(width) : this->width(),
            height >= 0 ? twipsToPixels(height) : this->height());
}

float Form::ScaleWidth() const
{
    return fromPixels(width());
}

float Form::ScaleHeight() const
{
    return fromPixels(height());
}

void Form::setScaleMode(int mode)
{
    if (mode != vbTwips && mode != vbPixels)
        throw base::Error(380, "Invalid property value");
    scaleMode_ = mode;
}

float Form::ScaleX(float value, int fromScale, int toScale)
{
    if (fromScale == toScale)
        return value;
    return fromScale == vbTwips ? value / TwipsPerPixel : value * TwipsPerPixel;
}

float Form::ScaleY(float value, int fromScale, int toScale)
{
    return ScaleX(value, fromScale, toScale);
}

int Form::toPixels(float value) const
{
    return static_cast<int>(std::lround(ScaleX(value, scaleMode_, vbPixels)));
}

float Form::fromPixels(int pixels) const
{
    return ScaleX(static_cast<float>(pixels), vbPixels, scaleMode_);
}

void Form::setMousePointer(int pointer)
{
    mousePointer_ = pointer;
    if (pointer == vbHourglass)
        setCursor(Qt::WaitCursor);
    else if (pointer == vbArrow)
        setCursor(Qt::ArrowCursor);
    else
        unsetCursor();
}

void Form::ZOrder(int position)
{
    if (position == 0)
        bringToFront(*this);
    else if (!withoutWindowOrder())
        lower();
}

Control* Form::FindControl(const QString& name, int index) const
{
    for (Control* control : controls_) {
        if (control->Name() == name && control->Index() == index)
            return control;
    }
    return nullptr;
}

void Form::addControl(Control* control)
{
    controls_.push_back(control);
    control->tabIndex_ = nextTabIndex_++;
    control->widget()->installEventFilter(this);
}

void Form::removeControl(Control* control)
{
    std::erase(controls_, control);
    if (focused_ == control)
        focused_ = nullptr;
}

void Form::controlTookFocus(Control* control, bool always)
{
    if (!always && focused_ == control)
        return;
    Control* previous = focused_;
    focused_ = control;
    ++focusMoves_;
    focusRaisedInActivation_ = true;
    if (previous && previous != control)
        raiseEvent(previous->LostFocus);
    raiseEvent(control->GotFocus);
}

// Gives a control the focus with one GotFocus, whether Qt's focus-in raised it (active window) or
// not.
void Form::giveFocus(Control* control, Qt::FocusReason reason)
{
    const unsigned moves = focusMoves_;
    control->widget()->setFocus(reason);
    if (focusMoves_ == moves)
        controlTookFocus(control, false);
}

// Tab order: the tab stops by TabIndex, then creation order, wrapping around.
void Form::tabFrom(Control* from, bool backward)
{
    moveFocusFrom(from, backward, true);
}

// Whether the window's focus is on a control that can take it (or on a window inside one, such as
// a component's).
bool Form::focusIsAlive() const
{
    QWidget* focus = focusWidget();
    if (!focus || focus == this || !focus->isVisible() || !focus->isEnabled())
        return false;
    return std::any_of(controls_.begin(), controls_.end(), [focus](const Control* control) {
        return control->canTakeFocus()
            && (control->widget() == focus || control->widget()->isAncestorOf(focus));
    });
}

// The control that had the focus gets it back without a new GotFocus when it still can take it;
// otherwise the next tab stop takes it.
void Form::keepFocusAlive()
{
    if (focusIsAlive())
        return;
    if (focused_ && focused_->canTakeFocus()) {
        focused_->widget()->setFocus(Qt::OtherFocusReason);
        return;
    }
    tabFrom(focused_, false);
}

// Arrow keys on buttons and check boxes step through the same order, tab stops or not.
void Form::moveFocusFrom(Control* from, bool backward, bool tabStopsOnly)
{
    auto eligible = [tabStopsOnly](const Control* control) {
        return tabStopsOnly ? control->acceptsTab() : control->canTakeFocus();
    };
    std::vector<Control*> order;
    for (Control* control : controls_) {
        if (control == from || eligible(control))
            order.push_back(control);
    }
    std::stable_sort(order.begin(), order.end(),
        [](const Control* a, const Control* b) { return a->TabIndex() < b->TabIndex(); });
    if (order.empty())
        return;
    const auto count = static_cast<long>(order.size());
    long at = std::find(order.begin(), order.end(), from) - order.begin();
    if (at == count)
        at = backward ? 0 : -1;
    for (long step = 1; step <= count; ++step) {
        long next = ((at + (backward ? -step : step)) % count + count) % count;
        Control* candidate = order[static_cast<size_t>(next)];
        if (candidate != from && eligible(candidate)) {
            giveFocus(candidate, backward ? Qt::BacktabFocusReason : Qt::TabFocusReason);
            return;
        }
    }
}

void Form::Form_QueryUnload(int& /*Cancel*/, int /*UnloadMode*/)
{
}
void Form::Form_Unload(int& /*Cancel*/)
{
}
void Form::Form_KeyDown(int& /*KeyCode*/, int /*Shift*/)
{
}
void Form::Form_KeyUp(int& /*KeyCode*/, int /*Shift*/)
{
}
void Form::Form_KeyPress(int& /*KeyAscii*/)
{
}
void Form::Form_MouseMove(int /*Button*/, int /*Shift*/, float /*X*/, float /*Y*/)
{
}
void Form::Form_MouseDown(int /*Button*/, int /*Shift*/, float /*X*/, float /*Y*/)
{
}

void Form::closeEvent(QCloseEvent* event)
{
    // The runtime decides: QueryUnload may keep the form, and Unload hides it.
    event->ignore();
    unloadBy(vbFormControlMenu);
}

// Key events reach the form itself only when no control has the focus; those that a control let
// pass bubble up here too and were seen already.
void Form::keyPressEvent(QKeyEvent* event)
{
    QWidget* focus = focusWidget();
    if (focus && focus != this) {
        event->ignore();
        return;
    }
    handleKeyPress(event, nullptr);
}

void Form::keyReleaseEvent(QKeyEvent* event)
{
    QWidget* focus = focusWidget();
    if (focus && focus != this) {
        event->ignore();
        return;
    }
    handleKeyRelease(event, nullptr);
}

void Form::mouseMoveEvent(QMouseEvent* event)
{
    handleMouse(event, nullptr);
}

void Form::mousePressEvent(QMouseEvent* event)
{
    handleMouse(event, nullptr);
}

bool Form::eventFilter(QObject* watched, QEvent* event)
{
    if (bypassFilter_)
        return false;
    Control* control = nullptr;
    for (Control* candidate : controls_) {
        if (candidate->widget() == watched) {
            control = candidate;
            break;
        }
    }
    if (!control)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress:
        return handleKeyPress(static_cast<QKeyEvent*>(event), control);
    case QEvent::KeyRelease:
        return handleKeyRelease(static_cast<QKeyEvent*>(event), control);
    case QEvent::FocusIn: {
        // Focus that comes back with the window (another program's, a message box) is no event.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            controlTookFocus(control, false);
        return false;
    }
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        handleMouse(event, control);
        return false;
    default:
        return false;
    }
}

// KeyDown (the form first when it previews keys), then KeyPress for a typed character. A handler
// that sets KeyCode or KeyAscii to 0 consumes the key; a changed KeyAscii types that character.
bool Form::handleKeyPress(QKeyEvent* event, Control* control)
{
    if (!IsLoaded())
        return false;
    Busy busy(*this);
    const int shift = shiftState(event->modifiers());
    int keyCode = virtualKey(*event);
    if (keyCode == vbKeyTab && !(shift & (vbCtrlMask | vbAltMask))) {
        tabFrom(
            control ? control : focused_, (shift & vbShiftMask) || event->key() == Qt::Key_Backtab);
        return true;
    }
    const bool formHasFocus = control == nullptr;
    if (keyCode && (keyPreview_ || formHasFocus)) {
        raiseEvent([&] { Form_KeyDown(keyCode, shift); });
        if (keyCode == 0)
            return true;
    }
    if (control && keyCode && control->KeyDown) {
        raiseEvent([&] { control->KeyDown(keyCode, shift); });
        if (keyCode == 0)
            return true;
    }
    if (clickForKey(keyCode, shift, control))
        return true;
    const bool arrow = keyCode >= vbKeyLeft && keyCode <= vbKeyDown;
    if (control && arrow && shift == 0 && control->arrowsMoveFocus()) {
        moveFocusFrom(control, keyCode == vbKeyLeft || keyCode == vbKeyUp, false);
        return true;
    }
    const int typed = keyAscii(*event);
    if (!typed)
        return false;
    int ascii = typed;
    if (keyPreview_ || formHasFocus) {
        raiseEvent([&] { Form_KeyPress(ascii); });
        if (ascii == 0)
            return true;
    }
    if (control && control->KeyPress) {
        raiseEvent([&] { control->KeyPress(ascii); });
        if (ascii == 0)
            return true;
    }
    if (ascii == typed || !control)
        return false;
    const QString text(
        QChar(static_cast<char16_t>(base::cp1252ToUnicode(static_cast<unsigned char>(ascii)))));
    QKeyEvent replacement(QEvent::KeyPress, qtKeyForAscii(ascii), Qt::NoModifier, text);
    bypassFilter_ = true;
    QCoreApplication::sendEvent(control->widget(), &replacement);
    bypassFilter_ = false;
    return true;
}

// Enter clicks the focused button, or else the enabled Default button unless the focused control
// takes Enter itself; Escape clicks the enabled Cancel button. The key goes no further then: the
// button's own key handling never clicks a second time.
bool Form::clickForKey(int keyCode, int shift, Control* control)
{
    if ((keyCode != vbKeyReturn && keyCode != vbKeyEscape) || (shift & (vbCtrlMask | vbAltMask)))
        return false;
    auto* button = keyCode == vbKeyReturn ? dynamic_cast<CommandButton*>(control) : nullptr;
    if (!button && !(keyCode == vbKeyReturn && control && control->takesEnter())) {
        for (Control* candidate : controls_) {
            auto* flagged = dynamic_cast<CommandButton*>(candidate);
            if (flagged && (keyCode == vbKeyReturn ? flagged->Default() : flagged->Cancel())
                && flagged->Enabled() && flagged->widget()->isVisibleTo(this)) {
                button = flagged;
                break;
            }
        }
    }
    if (!button)
        return false;
    raiseEvent(button->Click);
    return true;
}

bool Form::handleKeyRelease(QKeyEvent* event, Control* control)
{
    if (!IsLoaded())
        return false;
    Busy busy(*this);
    const int shift = shiftState(event->modifiers());
    int keyCode = virtualKey(*event);
    if (keyCode == 0 || keyCode == vbKeyTab)
        return false;
    if (keyPreview_ || !control) {
        raiseEvent([&] { Form_KeyUp(keyCode, shift); });
        if (keyCode == 0)
            return true;
    }
    if (control && control->KeyUp) {
        raiseEvent([&] { control->KeyUp(keyCode, shift); });
        if (keyCode == 0)
            return true;
    }
    return false;
}

// Keys of a component's own windows, which the component handles: the form sees them first when it
// previews keys (KeyDown, then KeyPress for a typed character; KeyUp on release). A handler that
// sets the code to 0 consumes the key. Escape is the Cancel button's there too; Enter stays the
// component's.
bool Form::previewKey(QKeyEvent* event)
{
    if (!IsLoaded())
        return false;
    Busy busy(*this);
    const int shift = shiftState(event->modifiers());
    int keyCode = virtualKey(*event);
    if (event->type() == QEvent::KeyRelease) {
        if (!keyPreview_ || keyCode == 0)
            return false;
        raiseEvent([&] { Form_KeyUp(keyCode, shift); });
        return keyCode == 0;
    }
    if (keyCode && keyPreview_) {
        raiseEvent([&] { Form_KeyDown(keyCode, shift); });
        if (keyCode == 0)
            return true;
    }
    if (keyCode == vbKeyEscape && clickForKey(keyCode, shift, nullptr))
        return true;
    if (!keyPreview_)
        return false;
    // A changed character is not typed in its place: the component reads its own key events.
    int ascii = keyAscii(*event);
    if (ascii == 0)
        return false;
    raiseEvent([&] { Form_KeyPress(ascii); });
    return ascii == 0;
}

void Form::handleMouse(QEvent* event, Control* control)
{
    if (!IsLoaded())
        return;
    Busy busy(*this);
    auto* mouse = static_cast<QMouseEvent*>(event);
    const int shift = shiftState(mouse->modifiers());
    const bool twips = control && control->reportsMouseInTwips();
    auto scaled = [&](qreal position) {
        const int pixels = static_cast<int>(position);
        return twips ? static_cast<float>(pixels * TwipsPerPixel) : fromPixels(pixels);
    };
    const float x = scaled(mouse->position().x());
    const float y = scaled(mouse->position().y());
    auto& runtime = FormsRuntime::instance();
    if (event->type() == QEvent::MouseButtonPress) {
        // A click focuses what can take the focus before MouseDown, as Qt does in an active
        // window; in an inactive one Qt waits, and the events must not.
        const bool focuses = control && control->canTakeFocus()
            && (control->widget()->focusPolicy() & Qt::ClickFocus);
        // A click into another of the program's forms moves the activation there, and the focus
        // to what was clicked rather than back to the control that had it.
        if (runtime.active != this && isVisible() && !QApplication::activeModalWidget()) {
            if (focuses)
                focused_ = control;
            runtime.activate(this);
        }
        // In an active window Qt has focused the control already, before this event reached it.
        if (focuses && !isActiveWindow())
            giveFocus(control, Qt::MouseFocusReason);
        const int button = mouseButton(mouse->button());
        if (control)
            raiseEvent([&] {
                if (control->MouseDown)
                    control->MouseDown(button, shift, x, y);
            });
        else
            raiseEvent([&] { Form_MouseDown(button, shift, x, y); });
        return;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        const int button = mouseButton(mouse->button());
        if (!control)
            return;
        raiseEvent([&] {
            if (control->MouseUp)
                control->MouseUp(button, shift, x, y);
        });
        if (button == vbLeftButton
            && control->widget()->rect().contains(mouse->position().toPoint()))
            control->mouseClicked();
        return;
    }
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (control && mouse->button() == Qt::LeftButton)
            control->mouseDoubleClicked();
        return;
    }
    const int buttons = mouseButtons(mouse->buttons());
    if (control)
        raiseEvent([&] {
            if (control->MouseMove)
                control->MouseMove(buttons, shift, x, y);
        });
    else
        raiseEvent([&] { Form_MouseMove(buttons, shift, x, y); });
}

} // namespace platform::forms
