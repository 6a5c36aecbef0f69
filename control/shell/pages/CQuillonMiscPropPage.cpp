/*
 * Edits the control's socket, menu, status and display settings, all of them numeric properties.
 * Numbers pass through edits, switches through check boxes and choices through lists whose entry
 * index is the property's value. BuildControls must have stored the field pointers before Fill or
 * ApplyTo uses them; the base class sees to that by building in Activate and skipping ApplyTo once
 * the page widget is gone.
 */
#include "control/shell/pages/CQuillonMiscPropPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace marvik {

using namespace platform::com;

CQuillonMiscPropPage::CQuillonMiscPropPage()
    : CQuillonPropPage("Misc", "Misc Property Page")
{
}

void CQuillonMiscPropPage::BuildControls(QWidget& page)
{
    auto* columns = new QGridLayout(&page);
    columns->setContentsMargins(4, 4, 4, 4);

    QGridLayout* sockets = NewGroup(page, "Sockets");
    m_maxSockets = NewEdit(page, IDC_MAXSOCKETS);
    AddFieldRow(*sockets, 0, "Maximum open sockets:", m_maxSockets);
    m_socketTimeout = NewEdit(page, IDC_SOCKETTIMEOUT);
    // The unit is only a label beside the edit; ApplyTo writes the bare number.
    AddFieldRow(*sockets, 1, "Socket timeout:", m_socketTimeout, "seconds");
    columns->addWidget(sockets->parentWidget(), 0, 0);

    QGridLayout* menu = NewGroup(page, "Menu");
    m_menuControl = NewCheckBox(page, IDC_MENUCONTROL, "Enable Menu.");
    menu->addWidget(m_menuControl, 0, 0);
    // The list must exist before its caption, since NewCaption makes it the caption's buddy. The
    // caption takes the row above instead of a column beside it, which leaves the long entries the
    // group's full width.
    m_statusDisplay = NewList(page, IDC_STATUSDISPLAY,
        { "Show the Status on the URL/Status BarOnly.", "Display a Status Page." });
    menu->addWidget(NewCaption("When a Page Load Fails:", m_statusDisplay), 1, 0);
    menu->addWidget(m_statusDisplay, 2, 0);
    columns->addWidget(menu->parentWidget(), 0, 1);

    // The four display lists two by two across the page.
    QGridLayout* display = NewGroup(page, nullptr);
    // Each list takes two cells, the caption at the given column and the field right after it. The
    // second pair on a line therefore starts at column 2, as column 1 already holds a field.
    const auto list = [&](int line, int column, const char* label, QComboBox* field) {
        display->addWidget(NewCaption(label, field), line, column);
        display->addWidget(field, line, column + 1);
    };
    // The order is the property's value, so 2 selects "Pause"; a new entry belongs at the end
    // unless the values change too.
    m_animationControl = NewList(page, IDC_ANIMATIONCONTROL, { "Off", "On", "Pause", "Never" });
    list(0, 0, "Image animation:", m_animationControl);
    // Indexed by the style's bits: 1 buttons, 2 image texts, 4 link titles.
    m_toolTipStyle = NewList(page, IDC_TOOLTIPSTYLE,
        { "Off", "Buttons", "Images", "Buttons+Images", "Links", "Links+Buttons", "Links+Images",
            "All" });
    list(1, 0, "ToolTips:", m_toolTipStyle);
    m_anchorUnderline = NewList(page, IDC_ANCHORUNDERLINE,
        { "Never Underline Hyperlinks", "Always Underline Hyperlinks",
            "Underline On Mouse Hover" });
    list(0, 2, "Hyperlink Underlining:", m_anchorUnderline);
    m_textCopyMode = NewList(page, IDC_TEXTCOPYMODE, { "Spaces", "Newlines", "Expand" });
    list(1, 2, "Text Copy Mode:", m_textCopyMode);
    // One row high and two columns wide, so that the display group runs under both the sockets and
    // the menu group.
    columns->addWidget(display->parentWidget(), 1, 0, 1, 2);
}

void CQuillonMiscPropPage::Fill(IQuillonPro& object)
{
    const auto number = [&](HRESULT (IQuillonPro::*get)(LONG*)) { return ReadNumber(object, get); };
    SetNumber(*m_maxSockets, number(&IQuillonPro::get_MaxSockets));
    SetNumber(*m_socketTimeout, number(&IQuillonPro::get_SocketTimeout));
    SetCheck(*m_menuControl, number(&IQuillonPro::get_MenuControl));
    SetSelection(*m_statusDisplay, number(&IQuillonPro::get_StatusDisplay));
    SetSelection(*m_animationControl, number(&IQuillonPro::get_AnimationControl));
    // A style of 5 is 4 + 1 and selects the sixth entry, "Links+Buttons". A value outside 0 to 7
    // leaves the list without a selection.
    SetSelection(*m_toolTipStyle, number(&IQuillonPro::get_ToolTipStyle));
    SetSelection(*m_anchorUnderline, number(&IQuillonPro::get_AnchorUnderline));
    SetSelection(*m_textCopyMode, number(&IQuillonPro::get_TextCopyMode));
}

void CQuillonMiscPropPage::ApplyTo(IQuillonPro& object)
{
    // Text that is not a whole number, an empty edit included, is written as 0.
    object.put_MaxSockets(Number(*m_maxSockets));
    object.put_SocketTimeout(Number(*m_socketTimeout));
    object.put_MenuControl(Check(*m_menuControl));
    // Selection gives the entry's index unchanged, the reverse of SetSelection in Fill, so the
    // lists need no table of values.
    object.put_StatusDisplay(Selection(*m_statusDisplay));
    object.put_AnimationControl(Selection(*m_animationControl));
    object.put_ToolTipStyle(Selection(*m_toolTipStyle));
    object.put_AnchorUnderline(Selection(*m_anchorUnderline));
    object.put_TextCopyMode(Selection(*m_textCopyMode));
}

} // namespace marvik
