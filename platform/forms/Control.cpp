/*
 * The common part of the controls: it owns one Qt widget and passes position, visibility, colours
 * and font through to it. Anything that concerns the whole form, such as unit conversion, focus
 * changes, key preview and the raising of events, is handed to the form, where the control is
 * registered from construction to destruction.
 */
#include "platform/forms/Control.h"

#include "platform/forms/Form.h"
#include "platform/forms/OleColor.h"

#include <QColor>
#include <QFont>
#include <QMouseEvent>
#include <QPalette>
#include <QWidget>

namespace platform::forms {

Control::Control(
    Form& form, const QString& name, QWidget* widget, Control* container, bool focusable)
    : form_(form)
    , name_(name)
    , widget_(widget)
    , container_(container)
    , focusable_(focusable)
    , tabStop_(focusable)
    , tabIndex_(0)
{
    widget_->setParent(container ? container->widget() : &form);
    widget_->setObjectName(name);
    widget_->setMouseTracking(true);
    // A control's mouse events are its own; the form's handlers see only the form's background.
    widget_->setAttribute(Qt::WA_NoMousePropagation);
    // The runtime moves the focus on Tab; a click still focuses what can take the focus.
    widget_->setFocusPolicy(focusable ? Qt::StrongFocus : Qt::NoFocus);
    // setParent hides a widget, so it has to be shown again explicitly.
    widget_->show();
    // Registration comes last, once the widget is placed and named. The derived class is not
    // constructed yet, so a virtual call made from here would reach Control's own version.
    form_.addControl(this);
}

Control::~Control()
{
    // The form lets go of the control and stops filtering the widget's events before the widget is
    // deleted, so it gets none from a half-destroyed control.
    form_.removeControl(this);
    widget_->removeEventFilter(&form_);
    delete widget_;
}

bool Control::Visible() const
{
    // Reads the control's own setting: isVisible would be false for as long as the form is not
    // shown.
    return !widget_->isHidden();
}

void Control::setVisible(bool visible)
{
    widget_->setVisible(visible);
}

bool Control::Enabled() const
{
    return widget_->isEnabled();
}

void Control::setEnabled(bool enabled)
{
    widget_->setEnabled(enabled);
}

float Control::Left() const
{
    return form_.fromPixels(widget_->x());
}

float Control::Top() const
{
    return form_.fromPixels(widget_->y());
}

float Control::Width() const
{
    return form_.fromPixels(widget_->width());
}

float Control::Height() const
{
    return form_.fromPixels(widget_->height());
}

void Control::setLeft(float left)
{
    widget_->move(form_.toPixels(left), widget_->y());
}

void Control::setTop(float top)
{
    widget_->move(widget_->x(), form_.toPixels(top));
}

void Control::setWidth(float width)
{
    widget_->resize(form_.toPixels(width), widget_->height());
}

void Control::setHeight(float height)
{
    widget_->resize(widget_->width(), form_.toPixels(height));
}

void Control::Move(float left, float top, float width, float height)
{
    widget_->move(form_.toPixels(left), form_.toPixels(top));
    // A negative size means keep the present one: with width -1 and height 300 only the height
    // changes.
    if (width >= 0 || height >= 0)
        widget_->resize(width >= 0 ? form_.toPixels(width) : widget_->width(),
            height >= 0 ? form_.toPixels(height) : widget_->height());
}

void Control::setTabStop(bool on)
{
    // A control that cannot take the focus never becomes a tab stop. One that can, but is taken
    // out of the tab order, still gets the focus by a click.
    tabStop_ = on && focusable_;
    if (focusable_)
        widget_->setFocusPolicy(on ? Qt::StrongFocus : Qt::ClickFocus);
}

void Control::SetFocus()
{
    if (!canTakeFocus())
        return;
    // The form already counts this control as the active one, so only the window focus is put back
    // and giveFocus is skipped.
    if (form_.ActiveControl() == this) {
        widget_->setFocus(Qt::OtherFocusReason);
        return;
    }
    form_.giveFocus(this, Qt::OtherFocusReason);
}

void Control::ZOrder(int position)
{
    if (position == 0)
        widget_->raise();
    else
        widget_->lower();
}

void Control::raise(const std::function<void()>& handler) const
{
    form_.raiseEvent(handler);
}

void Control::raiseMouseEvent(QMouseEvent& event)
{
    form_.handleMouse(&event, this);
}

void Control::focusEntered()
{
    form_.controlTookFocus(this, false);
}

bool Control::previewKey(QKeyEvent* event)
{
    return form_.previewKey(event);
}

bool Control::acceptsTab() const
{
    return tabStop_ && canTakeFocus();
}

bool Control::canTakeFocus() const
{
    // isVisibleTo also looks at the containers between the widget and the form, so a control
    // inside a hidden container is refused.
    return focusable_ && form_.IsLoaded() && form_.isVisible() && widget_->isVisibleTo(&form_)
        && widget_->isEnabled();
}

template <class Edit> static void editFont(QWidget& widget, Edit&& edit)
{
    // Works on a copy of the whole font, so changing one attribute keeps the others.
    QFont font = widget.font();
    edit(font);
    widget.setFont(font);
}

long Control::BackColor() const
{
    // A colour set earlier comes back as the number that was given. A negative backColor_ counts
    // as not set, and the widget's palette answers instead.
    return backColor_ >= 0 ? backColor_
                           : fromQColor(widget_->palette().color(widget_->backgroundRole()));
}

void Control::setBackColor(long color)
{
    backColor_ = color;
    QPalette palette = widget_->palette();
    palette.setColor(widget_->backgroundRole(), toQColor(color));
    widget_->setPalette(palette);
    // Without this, a widget that does not paint its own background would not show the colour.
    widget_->setAutoFillBackground(true);
}

long Control::ForeColor() const
{
    return foreColor_ >= 0 ? foreColor_
                           : fromQColor(widget_->palette().color(widget_->foregroundRole()));
}

// The disabled look stays the style's, so a disabled control looks disabled whatever its colour.
void Control::setForeColor(long color)
{
    foreColor_ = color;
    QPalette palette = widget_->palette();
    for (QPalette::ColorGroup group : { QPalette::Active, QPalette::Inactive })
        palette.setColor(group, widget_->foregroundRole(), toQColor(color));
    widget_->setPalette(palette);
}

QString Control::FontName() const
{
    return widget_->font().family();
}

void Control::setFontName(const QString& name)
{
    editFont(*widget_, [&](QFont& font) { font.setFamily(name); });
}

float Control::FontSize() const
{
    // Qt reports -1 here for a font whose size was set in pixels.
    return static_cast<float>(widget_->font().pointSizeF());
}

void Control::setFontSize(float points)
{
    editFont(*widget_, [&](QFont& font) { font.setPointSizeF(points); });
}

bool Control::FontBold() const
{
    return widget_->font().bold();
}

void Control::setFontBold(bool on)
{
    editFont(*widget_, [&](QFont& font) { font.setBold(on); });
}

bool Control::FontItalic() const
{
    return widget_->font().italic();
}

void Control::setFontItalic(bool on)
{
    editFont(*widget_, [&](QFont& font) { font.setItalic(on); });
}

bool Control::FontUnderline() const
{
    return widget_->font().underline();
}

void Control::setFontUnderline(bool on)
{
    editFont(*widget_, [&](QFont& font) { font.setUnderline(on); });
}

} // namespace platform::forms
