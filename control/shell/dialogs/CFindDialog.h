#pragma once

#include <QDialog>

#include <string>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace marvik {

class CQuillonPro;

// "Find": searches the control's focus page forwards and backwards, and jumps to the top, the
// bottom or the selection. It stays open until "Done"; a miss is told by a message box.
class CFindDialog : public QDialog {
public:
    static constexpr int MatchCaseId = 245;
    static constexpr int NextId = 246;
    static constexpr int PrevId = 247;
    static constexpr int TopId = 248;
    static constexpr int BottomId = 249;
    static constexpr int SelectionId = 250;
    static constexpr int TextId = 251;

    CFindDialog(CQuillonPro& control, QWidget* parent, const std::string& text, bool matchCase);

    std::string Text() const;
    bool MatchCase() const;
    // What the last search returned; 0 before any.
    int LastResult() const { return m_lastResult; }

private:
    void Search(bool reverse);
    void Jump(bool bottom);
    void UpdateSelectionButton();

    CQuillonPro& m_control;
    QLineEdit* m_text;
    QCheckBox* m_matchCase;
    QPushButton* m_selection;
    int m_lastResult = 0;
};

} // namespace marvik
