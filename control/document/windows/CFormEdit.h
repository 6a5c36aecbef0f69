#pragma once

#include "control/document/windows/CFormWindow.h"

class QLineEdit;
class QPlainTextEdit;

namespace marvik {

// The edit of a text or password line (a QLineEdit) or of a text area (a QPlainTextEdit). A text
// area's text has CR LF line ends on this side.
//
// A single line posts Tab, Shift+Tab, Enter and the arrow and page keys as commands; a text area
// posts only Tab and Shift+Tab and keeps the other keys for its caret and line breaks. Ctrl+C, V
// and X are done again when their letter comes up, for containers that keep the keys from the
// control; a paste only when the text is still what it was when Ctrl went down, so it is never
// done twice. A password line gives nothing to copy or cut, and so keeps its text on Ctrl+X.
class CFormEdit : public CFormWindow {
public:
    // Each clears the shared Shift and Ctrl flags.
    CFormEdit(QLineEdit* line, platform::win::FontPtr font);
    CFormEdit(QPlainTextEdit* area, platform::win::FontPtr font);

    std::string GetText() const override;
    void SetText(std::string_view text) override;
    // Lines only; a text area takes any length.
    void SetTextLimit(int limit) override;

protected:
    // For the search line, which keeps its own flags.
    struct KeepFlags { };
    CFormEdit(QLineEdit* line, platform::win::FontPtr font, KeepFlags);

    bool onKeyDown(int virtualKey) override;
    void onKeyUp(int virtualKey) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Ctrl going down with ctrlFlag: the flag is set and the text saved.
    void ctrlKeyDown(bool& ctrlFlag);
    // A key coming up while ctrlFlag is set: Ctrl clears it; C, V and X copy, paste and cut, then
    // clear it.
    void ctrlKeyUp(int virtualKey, bool& ctrlFlag);

private:
    bool isPassword() const;

    QLineEdit* line_ = nullptr;
    QPlainTextEdit* area_ = nullptr;
    std::string savedText_; // at Ctrl-down
};

} // namespace marvik
