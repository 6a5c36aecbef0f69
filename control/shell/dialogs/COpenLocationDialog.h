#pragma once

#include <QDialog>

#include <string>
#include <vector>

class QComboBox;

namespace marvik {

// "Open URL": an editable combo box offering the history's web addresses, newest first, with the
// default URL as its text, selected.
class COpenLocationDialog : public QDialog {
public:
    static constexpr int ComboId = 242;

    // history from the oldest entry to the newest.
    COpenLocationDialog(
        QWidget* parent, const std::vector<std::string>& history, const std::string& url);

    // The text in the combo box.
    std::string Url() const;

private:
    QComboBox* m_combo;
};

} // namespace marvik
