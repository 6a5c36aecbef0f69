/*
 * Shows the control's event mask as check boxes and builds the mask again from them. One constant
 * table gives each box its id, label and bit, and the box at an index of m_boxes belongs to the
 * table entry at the same index in all three overrides. The base class calls BuildControls before
 * Fill, which reads the first object, and ApplyTo writes the resulting mask to each object.
 */
#include "control/shell/pages/CQuillonEventsPropPage.h"

#include "control/shell/QuillonEvents.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QVBoxLayout>

namespace marvik {

using namespace platform::com;

namespace {

using Page = CQuillonEventsPropPage;

struct EventBox {
    int id;
    const char* label;
    std::uint32_t bit;
};

// The ids have gaps and do not rise with the index, so the table and not arithmetic ties id to
// bit. With fewer than EventCount entries the rest would be zeroed, giving boxes with no label and
// no bit.
constexpr std::array<EventBox, Page::EventCount> EventBoxes { {
    { Page::IDC_BEFORENAVIGATE, "BeforeNavigate", EnableBeforeNavigate },
    { Page::IDC_DOGETIMAGE, "DoGetImage", EnableDoGetImage },
    { Page::IDC_FOCUSPAGECHANGE, "FocusPageChange", EnableFocusPageChange },
    { Page::IDC_HYPERLINKTRANSITION, "HyperlinkTransition", EnableHyperlinkTransition },
    { Page::IDC_KEYDOWN, "KeyDown", EnableKeyDown },
    { Page::IDC_KEYUP, "KeyUp", EnableKeyUp },
    { Page::IDC_LAYOUTCOMPUTED, "LayoutComputed", EnableLayoutComputed },
    { Page::IDC_MOUSEDOWN, "MouseDown", EnableMouseDown },
    { Page::IDC_MOUSEMOVE, "MouseMove", EnableMouseMove },
    { Page::IDC_MOUSEUP, "MouseUp", EnableMouseUp },
    { Page::IDC_OBJECTSTATUSCHANGE, "ObjectStatusChange", EnableObjectStatusChange },
    { Page::IDC_PAGESHOWING, "PageShowing", EnablePageShowing },
    { Page::IDC_PAGESTATUSCHANGE, "PageStatusChange", EnablePageStatusChange },
    { Page::IDC_TEXTSELECTIONCHANGE, "TextSelectionChange", EnableTextSelectionChange },
} };

} // namespace

CQuillonEventsPropPage::CQuillonEventsPropPage()
    : CQuillonPropPage("Events", "Events Property Page")
{
}

void CQuillonEventsPropPage::BuildControls(QWidget& page)
{
    auto* column = new QVBoxLayout(&page);
    auto* enable = new QGroupBox("Enable", &page);
    auto* grid = new QGridLayout(enable);
    // Two columns, read down the first and then the second.
    constexpr int Rows = (EventCount + 1) / 2;
    // With 14 events Rows is 7: index 6 ends the first column at row 6, index 7 starts the second
    // at row 0, and index 9 (MouseUp) lands at row 2, column 1. An odd count would give the first
    // column the extra box.
    for (int i = 0; i < EventCount; ++i) {
        m_boxes[i] = NewCheckBox(page, EventBoxes[i].id, EventBoxes[i].label);
        grid->addWidget(m_boxes[i], i % Rows, i / Rows);
    }
    column->addWidget(enable);
}

void CQuillonEventsPropPage::Fill(IQuillonPro& object)
{
    // ReadNumber yields 0 when the getter stores nothing, which clears every box. The unsigned
    // type keeps the bit tests free of the sign.
    const auto mask
        = static_cast<std::uint32_t>(ReadNumber(object, &IQuillonPro::get_EventEnableMask));
    for (int i = 0; i < EventCount; ++i)
        SetCheck(*m_boxes[i], (mask & EventBoxes[i].bit) != 0);
}

void CQuillonEventsPropPage::ApplyTo(IQuillonPro& object)
{
    // The boxes alone make the mask: bits that no box stands for are written as 0.
    std::uint32_t mask = 0;
    for (int i = 0; i < EventCount; ++i) {
        if (Check(*m_boxes[i]))
            mask |= EventBoxes[i].bit;
    }
    object.put_EventEnableMask(static_cast<LONG>(mask));
}

} // namespace marvik
