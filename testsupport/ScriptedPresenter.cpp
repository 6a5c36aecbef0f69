/*
 * Stands in for the user in front of message and input boxes. Each call first records the box,
 * then takes the oldest answer from the queue of its kind, so buttons and texts are used up
 * independently of each other.
 */
#include "testsupport/ScriptedPresenter.h"

#include "platform/forms/Constants.h"

#include <gtest/gtest.h>

namespace testsupport {

// Forgets unused answers along with the recorded boxes.
void ScriptedPresenter::clear()
{
    boxes_.clear();
    buttons_.clear();
    texts_.clear();
}

int ScriptedPresenter::message(const QString& text, int style, const QString& title)
{
    boxes_.push_back({ false, text, style, title, QString() });
    if (buttons_.empty()) {
        // The failure does not end the test, so the caller still needs a button that its box could
        // have returned.
        ADD_FAILURE() << "unexpected message box: \"" << text.toStdString() << "\" titled \""
                      << title.toStdString() << "\"";
        // The low three bits hold the button set: a style of 36 gives 36 & 7 = 4.
        switch (style & 7) {
        case platform::forms::vbYesNoCancel:
        case platform::forms::vbYesNo:
            return platform::forms::vbYes;
        case platform::forms::vbRetryCancel:
            return platform::forms::vbRetry;
        case platform::forms::vbAbortRetryIgnore:
            return platform::forms::vbAbort;
        default:
            return platform::forms::vbOK;
        }
    }
    const int button = buttons_.front();
    buttons_.pop_front();
    return button;
}

QString ScriptedPresenter::input(
    const QString& prompt, const QString& title, const QString& defaultText)
{
    boxes_.push_back({ true, prompt, 0, title, defaultText });
    if (texts_.empty()) {
        ADD_FAILURE() << "unexpected input box: \"" << prompt.toStdString() << "\"";
        return QString();
    }
    const QString text = texts_.front();
    texts_.pop_front();
    return text;
}

} // namespace testsupport
