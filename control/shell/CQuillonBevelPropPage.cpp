/*
 * Shows and edits the control's bevel, bar, scrollbar and button settings on a page of Qt widgets.
 * BuildControls makes the widgets, so it has to run before Fill, which loads them from an object,
 * and before ApplyTo, which hands their values to the matching setters. The width, the colours and
 * the list choices are kept in the widgets themselves. The button flags are kept in m_buttonMask,
 * which the check boxes change bit by bit and ApplyTo writes out whole.
 */
#include "control/shell/CQuillonBevelPropPage.h"

#include "platform/com/OleColor.h"
#include "platform/win/CommonDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace marvik {

using namespace platform::com;

// Each row ties a check box to the mask bits it switches. The rows cover bits 0 to 15 without
// overlap, so no two boxes act on the same bit. A further row needs bits of its own, and the array
// size, m_buttons and the two loops that run to 15 have to grow with it.
const CQuillonBevelPropPage::ButtonBox CQuillonBevelPropPage::ButtonBoxes[15] = {
    { IDC_BUTTON_HOME, "Home Page", 1 },
    { IDC_BUTTON_OPEN, "Open File", 2 },
    { IDC_BUTTON_HISTORY, "History", 4 },
    { IDC_BUTTON_STATUS, "Status", 8 },
    { IDC_BUTTON_SAVE, "Save To Disk", 16 },
    // Back and Forth show and hide together.
    { IDC_BUTTON_BACKFORTH, "Back/Forth", 32 | 64 },
    { IDC_BUTTON_STOPRELOAD, "Stop/Reload", 128 },
    { IDC_BUTTON_MOVIE, "Movie", 256 },
    { IDC_BUTTON_OPENURL, "Open URL", 512 },
    { IDC_BUTTON_TITLE, "Title", 1024 },
    { IDC_BUTTON_PRINT, "Print", 2048 },
    { IDC_BUTTON_OPENSHORTCUT, "Open Shortcut", 4096 },
    { IDC_BUTTON_NEWSHORTCUT, "New Shortcut", 8192 },
    { IDC_BUTTON_COPY, "Copy", 16384 },
    { IDC_BUTTON_FIND, "Find", 32768 },
};

namespace {

LONG ReadColor(IQuillonPro& object, HRESULT (IQuillonPro::*get)(OLE_COLOR*))
{
    // Starts at 0, which is the number returned if the getter writes nothing.
    OLE_COLOR value = 0;
    (object.*get)(&value);
    // Shown as a signed number like every number of the pages, so that it reads back unchanged.
    return static_cast<LONG>(value);
}

} // namespace

CQuillonBevelPropPage::CQuillonBevelPropPage()
    : CQuillonPropPage("Display", "Display Property Page")
{
}

void CQuillonBevelPropPage::BuildControls(QWidget& page)
{
    // Boxes start clear and so does their copy; Fill sets both from the first object.
    m_buttonMask = 0;
    const auto list = [&](int id, QStringList entries) {
        auto* box = new QComboBox;
        Identify(box, page, id);
        box->addItems(entries);
        // Adding entries to an empty combo box selects the first one; -1 blanks the list again, so
        // it shows no choice before a value has been loaded.
        box->setCurrentIndex(-1);
        // Qt sends activated for a user's choice and not for setCurrentIndex, so setting the index
        // from code does not mark the page dirty.
        QObject::connect(box, &QComboBox::activated, box, [this] { MarkDirty(); });
        return box;
    };
    const auto row = [](QGridLayout& grid, int line, const char* label, QWidget* field) {
        auto* caption = new QLabel(label);
        caption->setBuddy(field);
        grid.addWidget(caption, line, 0);
        grid.addWidget(field, line, 1);
    };
    // A colour's edit has no change notification: only its chooser marks the page dirty.
    const auto color
        = [&](QGridLayout& grid, int line, const char* label, int editId, int buttonId) {
              auto* edit = new QLineEdit;
              Identify(edit, page, editId);
              row(grid, line, label, edit);
              auto* choose = new QPushButton("...");
              Identify(choose, page, buttonId);
              // The edit's pointer is copied into the handler because the click comes after
              // BuildControls has returned and its locals are gone.
              QObject::connect(
                  choose, &QPushButton::clicked, choose, [this, edit] { ChooseColorFor(*edit); });
              grid.addWidget(choose, line, 2);
              return edit;
          };

    auto* grid = new QGridLayout(&page);

    auto* bevelStyle = new QGroupBox("Bevel Style", &page);
    auto* styleGrid = new QGridLayout(bevelStyle);
    // The order of the entries matters: Fill passes the property's number to SetSelection and
    // ApplyTo passes Selection's result straight to the setter, with no table between them. The
    // same holds for the bar and scrollbar lists below.
    const QStringList bevelStyles { "None", "Indented", "Outdented" };
    m_bevelStyleOuter = list(IDC_BEVELSTYLEOUTER, bevelStyles);
    row(*styleGrid, 0, "Outer:", m_bevelStyleOuter);
    m_bevelStyleInner = list(IDC_BEVELSTYLEINNER, bevelStyles);
    row(*styleGrid, 1, "Inner:", m_bevelStyleInner);
    m_bevelWidth = NewEdit(page, IDC_BEVELWIDTH);
    row(*styleGrid, 2, "Width:", m_bevelWidth);
    styleGrid->addWidget(new QLabel("pixels"), 2, 2);
    grid->addWidget(bevelStyle, 0, 0);

    auto* bevelColor = new QGroupBox("Bevel Color", &page);
    auto* colorGrid = new QGridLayout(bevelColor);
    m_bevelColorTop = color(*colorGrid, 0, "Top:", IDC_BEVELCOLORTOP, IDC_CHOOSE_BEVELCOLORTOP);
    m_bevelColorLight
        = color(*colorGrid, 1, "Light:", IDC_BEVELCOLORLIGHT, IDC_CHOOSE_BEVELCOLORLIGHT);
    m_bevelColorDark = color(*colorGrid, 2, "Dark:", IDC_BEVELCOLORDARK, IDC_CHOOSE_BEVELCOLORDARK);
    grid->addWidget(bevelColor, 0, 1);

    auto* bars = new QGroupBox("Bars", &page);
    auto* barGrid = new QGridLayout(bars);
    const QStringList barStyles { "None", "Top", "Bottom" };
    m_titleWindowStyle = list(IDC_TITLEWINDOWSTYLE, barStyles);
    row(*barGrid, 0, "Title Bar", m_titleWindowStyle);
    m_urlWindowStyle = list(IDC_URLWINDOWSTYLE, barStyles);
    row(*barGrid, 1, "Status/URL Bar", m_urlWindowStyle);
    grid->addWidget(bars, 1, 0);

    auto* scrollbars = new QGroupBox("Scrollbars", &page);
    auto* scrollGrid = new QGridLayout(scrollbars);
    const QStringList scrollbarStyles { "Off", "On", "Auto" };
    m_scrollbarVertical = list(IDC_SCROLLBARVERTICAL, scrollbarStyles);
    row(*scrollGrid, 0, "Vertical", m_scrollbarVertical);
    m_scrollbarHorizontal = list(IDC_SCROLLBARHORIZONTAL, scrollbarStyles);
    row(*scrollGrid, 1, "Horizontal", m_scrollbarHorizontal);
    grid->addWidget(scrollbars, 1, 1);

    auto* buttons = new QGroupBox("Buttons", &page);
    auto* buttonGrid = new QGridLayout(buttons);
    constexpr int ButtonColumns = 5;
    for (int i = 0; i < 15; ++i) {
        const ButtonBox& button = ButtonBoxes[i];
        auto* box = new QCheckBox(button.label);
        Identify(box, page, button.id);
        // The handler keeps a reference to the table row, which stays valid because ButtonBoxes is
        // static; a reference to a local copy would dangle by the first click.
        QObject::connect(box, &QCheckBox::clicked, box,
            [this, &button](bool checked) { ButtonBoxClicked(button, checked); });
        // Fills rows of five from left to right: Movie, at index 7, lands in row 1, column 2.
        buttonGrid->addWidget(box, i / ButtonColumns, i % ButtonColumns);
        m_buttons[i] = box;
    }
    grid->addWidget(buttons, 2, 0, 1, 2);
}

void CQuillonBevelPropPage::Fill(IQuillonPro& object)
{
    const auto number = [&](HRESULT (IQuillonPro::*get)(LONG*)) { return ReadNumber(object, get); };
    SetSelection(*m_bevelStyleOuter, number(&IQuillonPro::get_BevelStyleOuter));
    SetSelection(*m_bevelStyleInner, number(&IQuillonPro::get_BevelStyleInner));
    SetNumber(*m_bevelWidth, number(&IQuillonPro::get_BevelWidth));
    SetNumber(*m_bevelColorTop, ReadColor(object, &IQuillonPro::get_BevelColorTop));
    SetNumber(*m_bevelColorLight, ReadColor(object, &IQuillonPro::get_BevelColorLight));
    SetNumber(*m_bevelColorDark, ReadColor(object, &IQuillonPro::get_BevelColorDark));
    SetSelection(*m_titleWindowStyle, number(&IQuillonPro::get_TitleWindowStyle));
    SetSelection(*m_urlWindowStyle, number(&IQuillonPro::get_UrlWindowStyle));
    SetSelection(*m_scrollbarVertical, number(&IQuillonPro::get_ScrollbarStyleVertical));
    SetSelection(*m_scrollbarHorizontal, number(&IQuillonPro::get_ScrollbarStyleHorizontal));
    // The number is kept as read, with any bits that no box shows. If 32 is set without 64, the
    // Back/Forth test against 96 still gives a nonzero 32, and applying the page without touching
    // that box writes 32 back rather than 96.
    m_buttonMask = number(&IQuillonPro::get_ButtonMask);
    for (int i = 0; i < 15; ++i)
        SetCheck(*m_buttons[i], m_buttonMask & ButtonBoxes[i].bits);
}

void CQuillonBevelPropPage::ApplyTo(IQuillonPro& object)
{
    object.put_BevelStyleOuter(Selection(*m_bevelStyleOuter));
    object.put_BevelStyleInner(Selection(*m_bevelStyleInner));
    object.put_BevelWidth(Number(*m_bevelWidth));
    // The cast undoes the signed display: 0x80000005 is shown as -2147483643 and becomes
    // 0x80000005 again here.
    object.put_BevelColorTop(static_cast<OLE_COLOR>(Number(*m_bevelColorTop)));
    object.put_BevelColorLight(static_cast<OLE_COLOR>(Number(*m_bevelColorLight)));
    object.put_BevelColorDark(static_cast<OLE_COLOR>(Number(*m_bevelColorDark)));
    object.put_TitleWindowStyle(Selection(*m_titleWindowStyle));
    object.put_UrlWindowStyle(Selection(*m_urlWindowStyle));
    object.put_ScrollbarStyleVertical(Selection(*m_scrollbarVertical));
    object.put_ScrollbarStyleHorizontal(Selection(*m_scrollbarHorizontal));
    object.put_ButtonMask(m_buttonMask);
}

void CQuillonBevelPropPage::ChooseColorFor(QLineEdit& edit)
{
    platform::win::ColorDialogData data;
    COLORREF start = 0;
    // The edit may hold a system colour, which the dialog's plain RGB value cannot express, so it
    // is translated first. If that fails, the dialog opens with the colour its data starts with.
    if (SUCCEEDED(OleTranslateColor(static_cast<OLE_COLOR>(Number(edit)), &start)))
        data.color = start;
    if (!platform::win::colorDialog(PageWidget(), data))
        return;
    // The edit receives the plain colour value, even where it held a system colour before. Red
    // 255, green 128, blue 0 is 0x0080FF and appears as 33023.
    SetNumber(edit, static_cast<LONG>(data.color));
    MarkDirty();
}

// Changes just the bits of this row and leaves the rest of the mask alone. For Back/Forth,
// checking sets both 32 and 64, and clearing removes both, even if just one of them was set.
void CQuillonBevelPropPage::ButtonBoxClicked(const ButtonBox& box, bool checked)
{
    if (checked)
        m_buttonMask |= box.bits;
    else
        m_buttonMask &= ~box.bits;
    MarkDirty();
}

} // namespace marvik
