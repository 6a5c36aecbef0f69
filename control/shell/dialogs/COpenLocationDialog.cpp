/*
 * Asks for a URL with an editable combo box filled from the history. The constructor filters and
 * reverses the history, then puts the default URL in the edit line; Url() reads back whatever
 * stands there, typed or picked. It does so after Cancel too, so the caller has to check the
 * dialog's result first.
 */
#include "control/shell/dialogs/COpenLocationDialog.h"

#include "control/shell/dialogs/ControlDialogs.h"
#include "platform/base/Cp1252.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace marvik {
namespace {

// Short entries and the control's own pages are not worth offering.
bool Offered(const std::string& url)
{
    return url.size() > 7 && url.compare(0, 8, "Quillon:") != 0;
}

} // namespace

COpenLocationDialog::COpenLocationDialog(
    QWidget* parent, const std::vector<std::string>& history, const std::string& url)
    : QDialog(parent)
    , m_combo(new QComboBox(this))
{
    setObjectName("342");
    setWindowTitle("Open URL");
    m_combo->setObjectName(DialogControlName(ComboId));
    m_combo->setEditable(true);
    // Without this, Enter in the edit line would add the typed text to the list.
    m_combo->setInsertPolicy(QComboBox::NoInsert);
    m_combo->setMinimumContentsLength(40);
    for (auto it = history.rbegin(); it != history.rend(); ++it) {
        if (Offered(*it))
            m_combo->addItem(platform::base::cp1252ToQString(*it));
    }
    // This has to follow the filling, because the first item added to an empty combo box becomes
    // current and puts its own text in the edit line. Selecting it all lets typing replace it.
    m_combo->setEditText(platform::base::cp1252ToQString(url));
    m_combo->lineEdit()->selectAll();

    auto* label = new QLabel("&URL:", this);
    label->setBuddy(m_combo);
    auto* ok = new QPushButton("OK", this);
    ok->setObjectName(DialogControlName(DialogOk));
    ok->setDefault(true);
    auto* cancel = new QPushButton("Cancel", this);
    cancel->setObjectName(DialogControlName(DialogCancel));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(m_combo, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addLayout(buttons);
    m_combo->setFocus();
}

std::string COpenLocationDialog::Url() const
{
    return platform::base::qstringToCp1252(m_combo->currentText());
}

} // namespace marvik
