#pragma once

#include "control/shell/pages/CQuillonPropPage.h"

class QLineEdit;

namespace marvik {

// The Directories page: the download, shortcut and cookie directories with their choosers.
class CQuillonDirPropPage final : public CQuillonPropPage {
public:
    // Control ids, which also name the controls.
    enum : int {
        IDC_DOWNLOADDIR = 208,
        IDC_BROWSE_DOWNLOADDIR = 210,
        IDC_SHORTCUTDIR = 214,
        IDC_BROWSE_SHORTCUTDIR = 215,
        IDC_COOKIESDIR = 216,
        IDC_BROWSE_COOKIESDIR = 217,
    };

    CQuillonDirPropPage();

protected:
    void BuildControls(QWidget& page) override;
    void Fill(IQuillonPro& object) override;
    void ApplyTo(IQuillonPro& object) override;

private:
    // Offers the directory chooser with that title, starting at the edit's directory; the chosen
    // one goes into the edit without a trailing separator.
    void BrowseInto(QLineEdit& edit, const char* title);

    // The controls, owned by the page widget while it lives.
    QLineEdit* m_downloadDir = nullptr;
    QLineEdit* m_shortcutDir = nullptr;
    QLineEdit* m_cookiesDir = nullptr;
};

} // namespace marvik
