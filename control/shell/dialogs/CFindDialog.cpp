/*
 * Runs searches in the control's focus view from a dialog that stays open between them. The
 * buttons lead to Search or Jump, which pass the work to the control and then set whether the
 * Selection button can be used. The text and the case choice live in the widgets and are read
 * afresh for each search, so the caller can still fetch them after the dialog closes. The control
 * is held by reference and must outlive the dialog.
 */
#include "control/shell/dialogs/CFindDialog.h"

#include "control/shell/CQuillonPro.h"
#include "control/shell/dialogs/ControlDialogs.h"
#include "platform/base/Cp1252.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace marvik {
namespace {

QPushButton* Button(QWidget* parent, const char* text, int id)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(DialogControlName(id));
    // Qt makes a dialog's push buttons auto-default, so the focused one would take over Enter.
    // With that off, Enter stays with the button made default, Find Next.
    button->setAutoDefault(false);
    return button;
}

} // namespace

// The Selection button is made in the initializer list because it is a member that later calls
// enable and disable; the other buttons are needed only while the constructor wires them up.
CFindDialog::CFindDialog(
    CQuillonPro& control, QWidget* parent, const std::string& text, bool matchCase)
    : QDialog(parent)
    , m_control(control)
    , m_text(new QLineEdit(platform::base::cp1252ToQString(text), this))
    , m_matchCase(new QCheckBox("Match &Case", this))
    , m_selection(Button(this, "&Selection", SelectionId))
{
    setObjectName("353");
    setWindowTitle("Find");
    m_text->setObjectName(DialogControlName(TextId));
    m_matchCase->setObjectName(DialogControlName(MatchCaseId));
    m_matchCase->setChecked(matchCase);
    auto* label = new QLabel("&Find This Text:", this);
    // The buddy lets Alt+F in the label move the focus to the edit. The Alt letters F, C, S, N, P,
    // D, T and B are each used once here, and a new control needs a free one.
    label->setBuddy(m_text);

    QPushButton* next = Button(this, "Find &Next", NextId);
    next->setDefault(true);
    QPushButton* prev = Button(this, "Find &Prev", PrevId);
    QPushButton* done = Button(this, "&Done", DialogOk);
    QPushButton* top = Button(this, "&Top", TopId);
    QPushButton* bottom = Button(this, "&Bottom", BottomId);
    connect(next, &QPushButton::clicked, this, [this] { Search(false); });
    connect(prev, &QPushButton::clicked, this, [this] { Search(true); });
    connect(done, &QPushButton::clicked, this, &QDialog::accept);
    connect(top, &QPushButton::clicked, this, [this] { Jump(false); });
    connect(bottom, &QPushButton::clicked, this, [this] { Jump(true); });
    connect(
        m_selection, &QPushButton::clicked, this, [this] { m_control.ScrollToFindSelection(); });

    auto* how = new QGroupBox("How", this);
    auto* howLayout = new QHBoxLayout(how);
    howLayout->addWidget(next);
    howLayout->addWidget(prev);
    howLayout->addWidget(m_matchCase);
    howLayout->addWidget(done);
    auto* jump = new QGroupBox("Jump to", this);
    auto* jumpLayout = new QHBoxLayout(jump);
    jumpLayout->addWidget(top);
    jumpLayout->addWidget(bottom);
    jumpLayout->addWidget(m_selection);

    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(m_text, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(how);
    layout->addWidget(jump);
    // The view may already have a selection when the dialog opens, so the button's first state is
    // asked for too.
    UpdateSelectionButton();
}

std::string CFindDialog::Text() const
{
    return platform::base::qstringToCp1252(m_text->text());
}

bool CFindDialog::MatchCase() const
{
    return m_matchCase->isChecked();
}

void CFindDialog::Search(bool reverse)
{
    const std::string text = Text();
    m_lastResult = m_control.FindInFocusView(text, MatchCase(), reverse);
    // The button is brought up to date before a miss is reported, so it is already right while the
    // message is showing.
    UpdateSelectionButton();
    // A negative result is a miss; 0 and above count as found.
    if (m_lastResult < 0)
        m_control.ReportFindMiss(text);
}

void CFindDialog::Jump(bool bottom)
{
    m_control.JumpFocusView(bottom);
    // A jump turns the button off without asking the control; the next search asks again.
    m_selection->setEnabled(false);
}

void CFindDialog::UpdateSelectionButton()
{
    m_selection->setEnabled(m_control.FocusViewHasSelection());
}

} // namespace marvik
