#pragma once

#include "platform/win/CommonDialogPresenter.h"
#include "platform/win/CommonDialogs.h"

#include <deque>
#include <functional>
#include <optional>
#include <vector>

namespace platform::win {

// A common-dialog presenter for tests, installed for the life of the object: records every
// request as the dialog received it, and answers each dialog with the next queued answer of its
// kind: a function that changes the data as the user would (confirmed), or Cancel. A dialog with
// nothing queued is cancelled.
class ScriptedCommonDialogs final : public CommonDialogPresenter {
public:
    using PrintAnswer = std::function<void(PrintDialogData&)>;
    using FileAnswer = std::function<void(FileDialogData&)>;

    ScriptedCommonDialogs() { setCommonDialogPresenter(this); }
    ~ScriptedCommonDialogs() override { setCommonDialogPresenter(nullptr); }
    ScriptedCommonDialogs(const ScriptedCommonDialogs&) = delete;
    ScriptedCommonDialogs& operator=(const ScriptedCommonDialogs&) = delete;

    // Confirms the next print dialog after the change (none: as it was offered).
    void confirmPrint(PrintAnswer change = {})
    {
        printAnswers_.push_back(change ? std::move(change) : [](PrintDialogData&) {});
    }
    void cancelPrint() { printAnswers_.push_back(std::nullopt); }
    // Confirms the next file dialog with that path.
    void confirmFile(std::string path)
    {
        fileAnswers_.push_back([path](FileDialogData& data) { data.fileName = path; });
    }
    void cancelFile() { fileAnswers_.push_back(std::nullopt); }

    const std::vector<PrintDialogData>& printRequests() const { return printRequests_; }
    const std::vector<FileDialogData>& fileRequests() const { return fileRequests_; }
    // The owners the dialogs were shown on, in order.
    const std::vector<QWidget*>& owners() const { return owners_; }

    bool print(QWidget* owner, PrintDialogData& data) override
    {
        owners_.push_back(owner);
        printRequests_.push_back(data);
        return answer(printAnswers_, data);
    }
    bool file(QWidget* owner, FileDialogData& data) override
    {
        owners_.push_back(owner);
        fileRequests_.push_back(data);
        return answer(fileAnswers_, data);
    }

private:
    template <typename Data, typename Answer>
    static bool answer(std::deque<std::optional<Answer>>& answers, Data& data)
    {
        if (answers.empty())
            return false;
        const std::optional<Answer> next = std::move(answers.front());
        answers.pop_front();
        if (!next)
            return false;
        (*next)(data);
        return true;
    }

    std::deque<std::optional<PrintAnswer>> printAnswers_;
    std::deque<std::optional<FileAnswer>> fileAnswers_;
    std::vector<PrintDialogData> printRequests_;
    std::vector<FileDialogData> fileRequests_;
    std::vector<QWidget*> owners_;
};

} // namespace platform::win
