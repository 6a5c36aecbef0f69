#pragma once

#include "control/shell/pages/CQuillonPropPage.h"

class QComboBox;
class QLineEdit;

namespace marvik {

// The Printing page: which backgrounds print, the header and footer texts and where a page breaks
// before an image or a table that does not fit.
class CQuillonPrintPropPage final : public CQuillonPropPage {
public:
    // Control ids, which also name the controls.
    enum : int {
        IDC_PAGEBREAKFORIMAGES = 257,
        IDC_BACKGROUNDCOLORS = 258,
        IDC_PAGEBREAKFORTABLES = 259,
        IDC_FOOTER = 269,
        IDC_HEADER = 270,
    };

    CQuillonPrintPropPage();

protected:
    void BuildControls(QWidget& page) override;
    void Fill(IQuillonPro& object) override;
    void ApplyTo(IQuillonPro& object) override;

private:
    // The controls, owned by the page widget while it lives.
    QComboBox* m_backgroundColors = nullptr;
    QLineEdit* m_header = nullptr;
    QLineEdit* m_footer = nullptr;
    QLineEdit* m_breakForImages = nullptr;
    QLineEdit* m_breakForTables = nullptr;
};

} // namespace marvik
