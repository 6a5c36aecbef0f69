#pragma once

#include "platform/forms/MessagePresenter.h"

#include <QString>

#include <deque>
#include <vector>

namespace testsupport {

// A message presenter for tests: records every box (text, style, title) and answers each with the
// next queued answer. A box nobody queued an answer for fails the test and is answered with its
// first button (or the empty text). Install it with platform::forms::setMessagePresenter, or use
// FormsTest.
class ScriptedPresenter : public platform::forms::MessagePresenter {
public:
    struct Box {
        bool input = false;
        QString text;
        int style = 0;
        QString title;
        QString defaultText;
    };

    // Queues the button (vbOK ... vbNo) that the next message box returns.
    void answer(int button) { buttons_.push_back(button); }
    // Queues the text the next input box returns (the empty text stands for Cancel).
    void answerInput(const QString& text) { texts_.push_back(text); }

    const std::vector<Box>& boxes() const { return boxes_; }
    // Queued answers no box has used yet.
    int unusedAnswers() const { return static_cast<int>(buttons_.size() + texts_.size()); }
    void clear();

    int message(const QString& text, int style, const QString& title) override;
    QString input(const QString& prompt, const QString& title, const QString& defaultText) override;

private:
    std::vector<Box> boxes_;
    std::deque<int> buttons_;
    std::deque<QString> texts_;
};

} // namespace testsupport
