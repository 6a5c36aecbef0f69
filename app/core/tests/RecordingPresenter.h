#pragma once

#include "platform/forms/MessagePresenter.h"

#include <QString>
#include <deque>
#include <vector>

// Answers the program's message and input boxes from a queue and records each one shown.
class RecordingPresenter : public platform::forms::MessagePresenter {
public:
    struct Box {
        QString text;
        int style;
        QString title;
        bool input;
    };

    RecordingPresenter() { platform::forms::setMessagePresenter(this); }
    ~RecordingPresenter() override { platform::forms::setMessagePresenter(nullptr); }
    RecordingPresenter(const RecordingPresenter&) = delete;
    RecordingPresenter& operator=(const RecordingPresenter&) = delete;

    // Queued answers: button results for message boxes, texts for input boxes.
    std::deque<int> answers;
    std::deque<QString> inputs;
    std::vector<Box> shown;

    int message(const QString& text, int style, const QString& title) override
    {
        shown.push_back({ text, style, title, false });
        if (answers.empty())
            return 1; // OK
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    }

    QString input(const QString& prompt, const QString&, const QString& defaultText) override
    {
        shown.push_back({ prompt, 0, QString(), true });
        if (inputs.empty())
            return defaultText;
        const QString answer = inputs.front();
        inputs.pop_front();
        return answer;
    }
};
