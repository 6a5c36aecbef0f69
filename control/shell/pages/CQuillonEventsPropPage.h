#pragma once

#include "control/shell/pages/CQuillonPropPage.h"

#include <array>

class QCheckBox;

namespace marvik {

// The Events page: one box per event of the control, each standing for its bit of
// EventEnableMask.
class CQuillonEventsPropPage final : public CQuillonPropPage {
public:
    // Control ids, which also name the boxes; in the alphabetical order of the events.
    enum : int {
        IDC_BEFORENAVIGATE = 278,
        IDC_DOGETIMAGE = 279,
        IDC_FOCUSPAGECHANGE = 280,
        IDC_HYPERLINKTRANSITION = 281,
        IDC_KEYDOWN = 282,
        IDC_KEYUP = 283,
        IDC_LAYOUTCOMPUTED = 285,
        IDC_MOUSEDOWN = 262,
        IDC_MOUSEMOVE = 263,
        IDC_MOUSEUP = 264,
        IDC_OBJECTSTATUSCHANGE = 265,
        IDC_PAGESHOWING = 266,
        IDC_PAGESTATUSCHANGE = 267,
        IDC_TEXTSELECTIONCHANGE = 269,
    };
    static constexpr int EventCount = 14;

    CQuillonEventsPropPage();

protected:
    void BuildControls(QWidget& page) override;
    void Fill(IQuillonPro& object) override;
    void ApplyTo(IQuillonPro& object) override;

private:
    // The boxes in the order of the events, owned by the page widget while it lives.
    std::array<QCheckBox*, EventCount> m_boxes {};
};

} // namespace marvik
