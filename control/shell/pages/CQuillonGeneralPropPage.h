#pragma once

#include "control/shell/pages/CQuillonPropPage.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace marvik {

// The General page: start and home page with their file pickers, basic authentication, the HTTP
// header fields and the cookie policy.
class CQuillonGeneralPropPage final : public CQuillonPropPage {
public:
    // Control ids, which also name the controls.
    enum : int {
        IDC_PAGEURL = 205,
        IDC_BROWSE_PAGEURL = 206,
        IDC_HOMEPAGE = 207,
        IDC_BROWSE_HOMEPAGE = 209,
        IDC_AUTHENTICNAME = 211,
        IDC_AUTHENTICPASSWORD = 212,
        IDC_FROMNAME = 213,
        IDC_SHOWREFERER = 233,
        IDC_COOKIECONTROL = 241,
    };

    CQuillonGeneralPropPage();

protected:
    void BuildControls(QWidget& page) override;
    void Fill(IQuillonPro& object) override;
    void ApplyTo(IQuillonPro& object) override;

private:
    // Offers the file picker with that title; a chosen file goes into the edit as its file URL.
    void BrowseInto(QLineEdit& edit, const char* title);

    // The controls, owned by the page widget while it lives.
    QLineEdit* m_pageUrl = nullptr;
    QLineEdit* m_homePage = nullptr;
    QLineEdit* m_authenticName = nullptr;
    QLineEdit* m_authenticPassword = nullptr;
    QLineEdit* m_fromName = nullptr;
    QCheckBox* m_showReferer = nullptr;
    QComboBox* m_cookieControl = nullptr;
};

} // namespace marvik
