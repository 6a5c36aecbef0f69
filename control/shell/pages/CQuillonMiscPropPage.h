#pragma once

#include "control/shell/pages/CQuillonPropPage.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace marvik {

// The Misc page: sockets, the context menu, what a failed load shows, animation, tool tips,
// hyperlink underlining and how copied text is laid out.
class CQuillonMiscPropPage final : public CQuillonPropPage {
public:
    // Control ids, which also name the controls.
    enum : int {
        IDC_MAXSOCKETS = 215,
        IDC_SOCKETTIMEOUT = 216,
        IDC_MENUCONTROL = 252,
        IDC_ANIMATIONCONTROL = 253,
        IDC_TOOLTIPSTYLE = 254,
        IDC_TEXTCOPYMODE = 255,
        IDC_ANCHORUNDERLINE = 256,
        IDC_STATUSDISPLAY = 257,
    };

    CQuillonMiscPropPage();

protected:
    void BuildControls(QWidget& page) override;
    void Fill(IQuillonPro& object) override;
    void ApplyTo(IQuillonPro& object) override;

private:
    // The controls, owned by the page widget while it lives.
    QLineEdit* m_maxSockets = nullptr;
    QLineEdit* m_socketTimeout = nullptr;
    QCheckBox* m_menuControl = nullptr;
    QComboBox* m_statusDisplay = nullptr;
    QComboBox* m_animationControl = nullptr;
    QComboBox* m_toolTipStyle = nullptr;
    QComboBox* m_anchorUnderline = nullptr;
    QComboBox* m_textCopyMode = nullptr;
};

} // namespace marvik
