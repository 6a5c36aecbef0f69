#pragma once

#include "platform/win/MessageBox.h"
#include "platform/win/MessageBoxPresenter.h"

#include <QString>

#include <deque>
#include <vector>

namespace platform::win {

// A message-box presenter for tests, installed for the life of the object: records every box and
// answers each with the next queued answer, IDOK when none is queued.
class ScriptedMessageBox final : public MessageBoxPresenter {
public:
    struct Box {
        QWidget* owner = nullptr;
        QString text;
        QString caption;
        unsigned style = 0;

        unsigned icon() const { return style & MB_ICONMASK; }
    };

    ScriptedMessageBox() { setMessageBoxPresenter(this); }
    ~ScriptedMessageBox() override { setMessageBoxPresenter(nullptr); }
    ScriptedMessageBox(const ScriptedMessageBox&) = delete;
    ScriptedMessageBox& operator=(const ScriptedMessageBox&) = delete;

    void answer(int id) { answers_.push_back(id); }
    const std::vector<Box>& boxes() const { return boxes_; }

    int show(QWidget* owner, const QString& text, const QString& caption, unsigned style) override
    {
        boxes_.push_back({ owner, text, caption, style });
        if (answers_.empty())
            return IDOK;
        const int id = answers_.front();
        answers_.pop_front();
        return id;
    }

private:
    std::vector<Box> boxes_;
    std::deque<int> answers_;
};

} // namespace platform::win
