#pragma once

#include "control/shell/pages/CQuillonPropPage.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace marvik {

// The Display page: the bevel's styles, width and colours, the title and status bars, the scroll
// bars and which title-bar buttons show.
class CQuillonBevelPropPage final : public CQuillonPropPage {
public:
    // Control ids, which also name the controls.
    enum : int {
        IDC_URLWINDOWSTYLE = 202,
        IDC_TITLEWINDOWSTYLE = 203,
        IDC_SCROLLBARVERTICAL = 204,
        IDC_SCROLLBARHORIZONTAL = 205,
        IDC_BEVELWIDTH = 212,
        IDC_BEVELSTYLEOUTER = 213,
        IDC_BEVELCOLORLIGHT = 215,
        IDC_CHOOSE_BEVELCOLORLIGHT = 216,
        IDC_BEVELSTYLEINNER = 217,
        IDC_BEVELCOLORDARK = 218,
        IDC_CHOOSE_BEVELCOLORDARK = 219,
        IDC_BEVELCOLORTOP = 220,
        IDC_CHOOSE_BEVELCOLORTOP = 221,
        IDC_BUTTON_HOME = 222,
        IDC_BUTTON_OPEN = 223,
        IDC_BUTTON_HISTORY = 224,
        IDC_BUTTON_STATUS = 225,
        IDC_BUTTON_SAVE = 226,
        IDC_BUTTON_BACKFORTH = 227,
        IDC_BUTTON_STOPRELOAD = 228,
        IDC_BUTTON_MOVIE = 229,
        IDC_BUTTON_OPENURL = 231,
        IDC_BUTTON_TITLE = 232,
        IDC_BUTTON_OPENSHORTCUT = 233,
        IDC_BUTTON_NEWSHORTCUT = 234,
        IDC_BUTTON_PRINT = 235,
        IDC_BUTTON_COPY = 236,
        IDC_BUTTON_FIND = 237,
    };

    // A ButtonMask check box: its id, its label and the bits it stands for.
    struct ButtonBox {
        int id;
        const char* label;
        LONG bits;
    };
    static const ButtonBox ButtonBoxes[15];

    CQuillonBevelPropPage();

protected:
    void BuildControls(QWidget& page) override;
    void Fill(IQuillonPro& object) override;
    void ApplyTo(IQuillonPro& object) override;

private:
    // Offers the colour chooser starting at the edit's colour; the chosen one goes into the edit
    // as its decimal value and marks the page dirty.
    void ChooseColorFor(QLineEdit& edit);
    // A click on a button box sets its bits in the working copy when it is checked, else clears
    // them.
    void ButtonBoxClicked(const ButtonBox& box, bool checked);

    // The ButtonMask being edited: the boxes' bits as clicked, the others as Fill read them.
    LONG m_buttonMask = 0;

    // The controls, owned by the page widget while it lives.
    QComboBox* m_bevelStyleOuter = nullptr;
    QComboBox* m_bevelStyleInner = nullptr;
    QLineEdit* m_bevelWidth = nullptr;
    QLineEdit* m_bevelColorTop = nullptr;
    QLineEdit* m_bevelColorLight = nullptr;
    QLineEdit* m_bevelColorDark = nullptr;
    QComboBox* m_titleWindowStyle = nullptr;
    QComboBox* m_urlWindowStyle = nullptr;
    QComboBox* m_scrollbarVertical = nullptr;
    QComboBox* m_scrollbarHorizontal = nullptr;
    QCheckBox* m_buttons[15] = {};
};

} // namespace marvik
