#pragma once

#include "platform/win/CommonDialogPresenter.h"
#include "platform/win/CommonDialogs.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QString>

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform::win {

// A common-dialog presenter for tests, installed for the life of the object: records every
// request as the dialog received it, and answers each dialog with the next queued answer of its
// kind: a function that changes the data as the user would (confirmed), or Cancel. A dialog with
// nothing queued is cancelled. The viewer's own dialogs are handed to the queued scripts, which
// press their buttons; such a dialog nobody expected fails the test and is rejected.
class ScriptedCommonDialogs final : public CommonDialogPresenter {
public:
    using PrintAnswer = std::function<void(PrintDialogData&)>;
    using FileAnswer = std::function<void(FileDialogData&)>;
    using DialogScript = std::function<int(QDialog&)>;
    // A dialog of the viewer as it was run: its object name and caption.
    struct RunDialog {
        QString name;
        QString title;
    };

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

    // Confirms the next directory chooser with that directory.
    void confirmDirectory(std::string directory)
    {
        directoryAnswers_.push_back(
            [directory](DirectoryDialogData& data) { data.directory = directory; });
    }
    void cancelDirectory() { directoryAnswers_.push_back(std::nullopt); }
    // Confirms the next colour chooser with that colour.
    void confirmColor(unsigned color)
    {
        colorAnswers_.push_back([color](ColorDialogData& data) { data.color = color; });
    }
    void cancelColor() { colorAnswers_.push_back(std::nullopt); }
    // The next dialog of the viewer runs the script, whose answer is the dialog's result.
    void onDialog(DialogScript script) { dialogScripts_.push_back(std::move(script)); }

    const std::vector<PrintDialogData>& printRequests() const { return printRequests_; }
    const std::vector<FileDialogData>& fileRequests() const { return fileRequests_; }
    const std::vector<DirectoryDialogData>& directoryRequests() const { return directoryRequests_; }
    const std::vector<ColorDialogData>& colorRequests() const { return colorRequests_; }
    // The documents asked to be opened, each taken.
    const std::vector<std::string>& documentsOpened() const { return documentsOpened_; }
    const std::vector<RunDialog>& dialogsRun() const { return dialogsRun_; }
    // Every dialog in order: "print", "file " + title, "directory " + title, "color", and
    // "dialog " + caption for the viewer's own.
    const std::vector<std::string>& shown() const { return shown_; }
    // The owners the dialogs were shown on, in order.
    const std::vector<QWidget*>& owners() const { return owners_; }

    bool print(QWidget* owner, PrintDialogData& data) override
    {
        shown_.push_back("print");
        owners_.push_back(owner);
        printRequests_.push_back(data);
        return answer(printAnswers_, data);
    }
    bool file(QWidget* owner, FileDialogData& data) override
    {
        shown_.push_back("file " + data.title);
        owners_.push_back(owner);
        fileRequests_.push_back(data);
        return answer(fileAnswers_, data);
    }

    bool directory(QWidget* owner, DirectoryDialogData& data) override
    {
        shown_.push_back("directory " + data.title);
        owners_.push_back(owner);
        directoryRequests_.push_back(data);
        return answer(directoryAnswers_, data);
    }
    bool color(QWidget* owner, ColorDialogData& data) override
    {
        shown_.push_back("color");
        owners_.push_back(owner);
        colorRequests_.push_back(data);
        return answer(colorAnswers_, data);
    }
    bool open(const std::string& path) override
    {
        documentsOpened_.push_back(path);
        return true;
    }
    int run(QDialog& dialog) override
    {
        shown_.push_back("dialog " + dialog.windowTitle().toStdString());
        owners_.push_back(dialog.parentWidget());
        dialogsRun_.push_back({ dialog.objectName(), dialog.windowTitle() });
        if (dialogScripts_.empty()) {
            ADD_FAILURE() << "unexpected dialog " << dialog.windowTitle().toStdString();
            return QDialog::Rejected;
        }
        const DialogScript script = std::move(dialogScripts_.front());
        dialogScripts_.pop_front();
        return script(dialog);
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
    std::deque<std::optional<std::function<void(DirectoryDialogData&)>>> directoryAnswers_;
    std::deque<std::optional<std::function<void(ColorDialogData&)>>> colorAnswers_;
    std::deque<DialogScript> dialogScripts_;
    std::vector<PrintDialogData> printRequests_;
    std::vector<DirectoryDialogData> directoryRequests_;
    std::vector<ColorDialogData> colorRequests_;
    std::vector<RunDialog> dialogsRun_;
    std::vector<FileDialogData> fileRequests_;
    std::vector<std::string> shown_;
    std::vector<std::string> documentsOpened_;
    std::vector<QWidget*> owners_;
};

} // namespace platform::win
