#include "platform/forms/FormsRuntime.h"

#include "platform/base/Error.h"
#include "platform/forms/Control.h"
#include "platform/forms/FocusKeeper.h"
#include "platform/forms/Form.h"
#include "platform/forms/MsgBox.h"

#include <QApplication>
#include <QCoreApplication>

#include <algorithm>

namespace platform::forms {

void installKeyTracker(); // KeyState.cpp

FormsRuntime& FormsRuntime::instance()
{
    static FormsRuntime runtime;
    return runtime;
}

void FormsRuntime::formLoading(Form* form)
{
    loaded.push_back(form);
}

void FormsRuntime::formGone(Form* form)
{
    std::erase(loaded, form);
    std::erase(activationOrder, form);
    std::erase_if(instances, [form](const auto& entry) { return entry.second == form; });
    if (active != form)
        return;
    active = nullptr;
    activatePrevious(form);
}

// Deactivate of the form that loses the activation before Activate of the one that gains it.
void FormsRuntime::activate(Form* form)
{
    if (ended || active == form || !form->IsLoaded())
        return;
    if (Form* previous = active)
        previous->raiseDeactivate();
    // The Deactivate handler may have unloaded its form, which passed the activation on already.
    if (!form->IsLoaded() || active == form)
        return;
    active = form;
    std::erase(activationOrder, form);
    activationOrder.push_back(form);
    form->raiseActivate();
}

void FormsRuntime::deactivate(Form* form)
{
    if (active != form)
        return;
    form->raiseDeactivate();
    if (active != form)
        return;
    active = nullptr;
    activatePrevious(form);
}

void FormsRuntime::activatePrevious(Form* except)
{
    for (auto it = activationOrder.rbegin(); it != activationOrder.rend(); ++it) {
        Form* candidate = *it;
        if (candidate != except && candidate->IsLoaded() && candidate->isVisible()) {
            activate(candidate);
            return;
        }
    }
}

void FormsRuntime::quit()
{
    if (quitAction)
        quitAction();
    else
        QCoreApplication::exit(0);
}

void FormsRuntime::endProgram()
{
    if (ended)
        return;
    ended = true;
    const std::vector<Form*> forms = loaded;
    loaded.clear();
    activationOrder.clear();
    instances.clear();
    active = nullptr;
    for (Form* form : forms)
        form->takeAway();
    for (auto& release : releaseOnEnd)
        release();
    quit();
}

// A control that can no longer take the focus (its handler disabled or hid it) passes it on to the
// next tab stop, so that the keyboard stays on the form.
void FormsRuntime::restoreFocus(Form* form, Control* control)
{
    if (ended || !form || !control || !form->IsLoaded())
        return;
    if (!control->canTakeFocus()) {
        form->tabFrom(control, false);
        return;
    }
    control->widget()->setFocus(Qt::OtherFocusReason);
    form->controlTookFocus(control, true);
}

void FormsRuntime::showError(long number, const QString& description)
{
    const base::Error error(number, description.toStdString());
    MsgBox(QString::fromStdString(error.message()), vbInformation, title);
}

void FormsRuntime::ensureKeyTracker()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    installKeyTracker();
    FocusKeeper::install();
}

void FormsRuntime::keepFocusAlive(bool windowGone)
{
    Form* form = active;
    if (ended || !form || !form->IsLoaded() || !form->isVisible() || !form->isEnabled())
        return;
    const QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal != form)
        return;
    const QWidget* keyboard = QApplication::activeWindow();
    if (windowGone && (!keyboard || !keyboard->isVisible())) {
        form->activateWindow();
        keyboard = form;
    }
    // Another program has the keyboard now.
    if (keyboard != form)
        return;
    form->keepFocusAlive();
}

} // namespace platform::forms
