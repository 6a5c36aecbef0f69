/*
 * Routes message and input boxes through the current presenter and puts the focus back afterwards.
 * Both box functions share presentBox for this, and once the runtime has ended they answer as if
 * cancelled without showing anything.
 */
#include "platform/forms/MsgBox.h"

#include "platform/forms/Application.h"
#include "platform/forms/Form.h"
#include "platform/forms/FormsRuntime.h"
#include "platform/forms/QtMessagePresenter.h"

#include <QPointer>

namespace platform::forms {
namespace {

// Runs a box; the control that had the focus of the active form gets it back afterwards.
template <class Show> auto presentBox(Show&& show)
{
    auto& runtime = FormsRuntime::instance();
    // The form may be destroyed while the box is open; the guarded pointer then turns null and the
    // restore is skipped.
    QPointer<Form> form = runtime.active;
    Control* control = form ? form->ActiveControl() : nullptr;
    auto result = show(messagePresenter());
    // If the form's active control changed meanwhile, that newer choice stands.
    if (form && form->ActiveControl() == control)
        runtime.restoreFocus(form, control);
    return result;
}

} // namespace

void setMessagePresenter(MessagePresenter* presenter)
{
    FormsRuntime::instance().presenter = presenter;
}

MessagePresenter& messagePresenter()
{
    static QtMessagePresenter real;
    MessagePresenter* installed = FormsRuntime::instance().presenter;
    // The installed presenter is looked up on each call, so a replacement takes effect from the
    // next box.
    return installed ? *installed : real;
}

int MsgBox(const QString& prompt, int style, const QString& title)
{
    if (FormsRuntime::instance().ended)
        return vbCancel;
    const QString shownTitle = title.isEmpty() ? App.Title() : title;
    return presentBox(
        [&](MessagePresenter& presenter) { return presenter.message(prompt, style, shownTitle); });
}

QString InputBox(const QString& prompt, const QString& title, const QString& defaultText)
{
    if (FormsRuntime::instance().ended)
        return QString();
    const QString shownTitle = title.isEmpty() ? App.Title() : title;
    return presentBox([&](MessagePresenter& presenter) {
        return presenter.input(prompt, shownTitle, defaultText);
    });
}

} // namespace platform::forms
