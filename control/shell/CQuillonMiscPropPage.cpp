/*
 * Edits the control's socket limits, menu switch, failure display, animation, tooltip, underline
 * and copy settings. BuildControls makes one widget for each property, and Fill and ApplyTo walk
 * the same eight properties in the same order, so a further property needs a line in all three. No
 * value is kept outside the widgets.
 */
#include "control/shell/CQuillonMiscPropPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

namespace marvik {

using namespace platform::com;

CQuillonMiscPropPage::CQuillonMiscPropPage()
    : CQuillonPropPage("Misc", "Misc Property Page")
{
}

void CQuillonMiscPropPage::BuildControls(QWidget& page)
{
    auto* column = new QVBoxLayout(&page);

    auto* sockets = new QGroupBox("Sockets", &page);
    auto* socketGrid = new QGridLayout(sockets);
    m_maxSockets = NewEdit(page, IDC_MAXSOCKETS);
    AddFieldRow(*socketGrid, 0, "Maximum open sockets:", m_maxSockets);
    m_socketTimeout = NewEdit(page, IDC_SOCKETTIMEOUT);
    // The unit is just a caption: Fill and ApplyTo pass the number through without scaling, so 30
    // in the edit is 30 in the property.
    AddFieldRow(*socketGrid, 1, "Socket timeout:", m_socketTimeout, "seconds");
    column->addWidget(sockets);

    auto* menu = new QGroupBox("Menu", &page);
    auto* menuGrid = new QGridLayout(menu);
    m_menuControl = NewCheckBox(page, IDC_MENUCONTROL, "Enable Menu.");
    // The check box carries its own text and needs no label, so it spans both columns.
    menuGrid->addWidget(m_menuControl, 0, 0, 1, 2);
    m_statusDisplay = NewList(page, IDC_STATUSDISPLAY,
        { "Show the Status on the URL/Status BarOnly.", "Display a Status Page." });
    AddFieldRow(*menuGrid, 1, "When a Page Load Fails:", m_statusDisplay);
    column->addWidget(menu);

    auto* display = new QGroupBox(&page);
    auto* displayGrid = new QGridLayout(display);
    // Entries stand in the order of the property's numbers, as their index is what gets written:
    // choosing "Pause" puts 2. A new entry belongs at the end, or the later ones change their
    // meaning.
    m_animationControl = NewList(page, IDC_ANIMATIONCONTROL, { "Off", "On", "Pause", "Never" });
    AddFieldRow(*displayGrid, 0, "Image animation:", m_animationControl);
    // Indexed by the style's bits: 1 buttons, 2 image texts, 4 link titles.
    m_toolTipStyle = NewList(page, IDC_TOOLTIPSTYLE,
        { "Off", "Buttons", "Images", "Buttons+Images", "Links", "Links+Buttons", "Links+Images",
            "All" });
    AddFieldRow(*displayGrid, 1, "ToolTips:", m_toolTipStyle);
    m_anchorUnderline = NewList(page, IDC_ANCHORUNDERLINE,
        { "Never Underline Hyperlinks", "Always Underline Hyperlinks",
            "Underline On Mouse Hover" });
    AddFieldRow(*displayGrid, 2, "Hyperlink Underlining:", m_anchorUnderline);
    m_textCopyMode = NewList(page, IDC_TEXTCOPYMODE, { "Spaces", "Newlines", "Expand" });
    AddFieldRow(*displayGrid, 3, "Text Copy Mode:", m_textCopyMode);
    column->addWidget(display);
}

void CQuillonMiscPropPage::Fill(IQuillonPro& object)
{
    const auto number = [&](HRESULT (IQuillonPro::*get)(LONG*)) { return ReadNumber(object, get); };
    SetNumber(*m_maxSockets, number(&IQuillonPro::get_MaxSockets));
    SetNumber(*m_socketTimeout, number(&IQuillonPro::get_SocketTimeout));
    SetCheck(*m_menuControl, number(&IQuillonPro::get_MenuControl));
    SetSelection(*m_statusDisplay, number(&IQuillonPro::get_StatusDisplay));
    SetSelection(*m_animationControl, number(&IQuillonPro::get_AnimationControl));
    // The style is a sum of bits and also the list index: 5 is 1 for buttons plus 4 for link
    // titles, and entry 5 is "Links+Buttons". The eight entries cover the sums 0 to 7.
    SetSelection(*m_toolTipStyle, number(&IQuillonPro::get_ToolTipStyle));
    SetSelection(*m_anchorUnderline, number(&IQuillonPro::get_AnchorUnderline));
    SetSelection(*m_textCopyMode, number(&IQuillonPro::get_TextCopyMode));
}

// Writes all eight values, whether or not the user changed them, so an untouched field puts back
// what Fill loaded. The widgets must therefore have been filled before this runs, or blank ones
// would be written as well.
void CQuillonMiscPropPage::ApplyTo(IQuillonPro& object)
{
    object.put_MaxSockets(Number(*m_maxSockets));
    object.put_SocketTimeout(Number(*m_socketTimeout));
    object.put_MenuControl(Check(*m_menuControl));
    object.put_StatusDisplay(Selection(*m_statusDisplay));
    object.put_AnimationControl(Selection(*m_animationControl));
    // Replaces the whole style in one go, so the three tooltip kinds cannot be set apart from each
    // other here.
    object.put_ToolTipStyle(Selection(*m_toolTipStyle));
    object.put_AnchorUnderline(Selection(*m_anchorUnderline));
    object.put_TextCopyMode(Selection(*m_textCopyMode));
}

} // namespace marvik
