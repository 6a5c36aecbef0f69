/*
 * Edits the control's display properties on a property page. BuildControls makes the widgets, Fill
 * loads them from an object and ApplyTo writes them back, so a new property needs a place in all
 * three. Most values live in their widgets between Fill and ApplyTo. The button mask is kept in
 * m_buttonMask instead, and the check boxes only show it and change it bit by bit. Colours are
 * held as signed decimal numbers in their edits.
 */
#include "control/shell/pages/CQuillonBevelPropPage.h"

#include "platform/com/OleColor.h"
#include "platform/win/CommonDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace marvik {

using namespace platform::com;

// The rows are in display order, and row i belongs to m_buttons[i]. No bit appears in two rows, so
// a click on one box cannot change another's. Together they cover the low sixteen bits, 65535. A
// new row also needs the array sizes and the loop limits of 15 raised.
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

// Zero is shown when the getter leaves the value untouched. A system colour has its high bit set
// and so shows as negative: 0x8000000F becomes -2147483633, and the cast in ApplyTo turns it back
// into the same bits.
LONG ReadColor(IQuillonPro& object, HRESULT (IQuillonPro::*get)(OLE_COLOR*))
{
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
    // A colour's edit has no change notification: only its chooser marks the page dirty.
    const auto color
        = [&](QGridLayout& grid, int line, const char* label, int editId, int buttonId) {
              auto* edit = new QLineEdit;
              Identify(edit, page, editId);
              AddFieldRow(grid, line, label, edit);
              auto* choose = new QPushButton("...");
              Identify(choose, page, buttonId);
              // The button is the connection's context, so the connection ends with it. The edit's
              // pointer is captured by value because the local variable is gone when the click
              // comes.
              QObject::connect(
                  choose, &QPushButton::clicked, choose, [this, edit] { ChooseColorFor(*edit); });
              grid.addWidget(choose, line, 2);
              return edit;
          };

    auto* grid = new QGridLayout(&page);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setSpacing(2);
    // A titled group at its place in the page, and its grid.
    const auto group = [&](const char* title, int line, int column, int columns = 1) {
        // NewGroup hands back the inner grid, so the box to be placed in the page is that grid's
        // parent widget.
        QGridLayout* inner = NewGroup(page, title);
        grid->addWidget(inner->parentWidget(), line, column, 1, columns);
        return inner;
    };
    const auto labelledList = [&](QGridLayout& into, int line, const char* label, int id,
                                  std::initializer_list<const char*> entries) {
        QComboBox* list = NewList(page, id, entries);
        AddFieldRow(into, line, label, list);
        return list;
    };

    QGridLayout* bevelStyle = group("Bevel Style", 0, 0);
    // The named list keeps its entries alive for both calls below, and the outer and inner lists
    // offer the same choices.
    const auto bevelStyles = { "None", "Indented", "Outdented" };
    m_bevelStyleOuter = labelledList(*bevelStyle, 0, "Outer:", IDC_BEVELSTYLEOUTER, bevelStyles);
    m_bevelStyleInner = labelledList(*bevelStyle, 1, "Inner:", IDC_BEVELSTYLEINNER, bevelStyles);
    m_bevelWidth = NewEdit(page, IDC_BEVELWIDTH);
    AddFieldRow(*bevelStyle, 2, "Width:", m_bevelWidth, "pixels");

    QGridLayout* bevelColor = group("Bevel Color", 0, 1);
    m_bevelColorTop = color(*bevelColor, 0, "Top:", IDC_BEVELCOLORTOP, IDC_CHOOSE_BEVELCOLORTOP);
    m_bevelColorLight
        = color(*bevelColor, 1, "Light:", IDC_BEVELCOLORLIGHT, IDC_CHOOSE_BEVELCOLORLIGHT);
    m_bevelColorDark
        = color(*bevelColor, 2, "Dark:", IDC_BEVELCOLORDARK, IDC_CHOOSE_BEVELCOLORDARK);

    QGridLayout* bars = group("Bars", 1, 0);
    const auto barStyles = { "None", "Top", "Bottom" };
    m_titleWindowStyle = labelledList(*bars, 0, "Title Bar", IDC_TITLEWINDOWSTYLE, barStyles);
    m_urlWindowStyle = labelledList(*bars, 1, "Status/URL Bar", IDC_URLWINDOWSTYLE, barStyles);

    QGridLayout* scrollbars = group("Scrollbars", 1, 1);
    const auto scrollbarStyles = { "Off", "On", "Auto" };
    m_scrollbarVertical
        = labelledList(*scrollbars, 0, "Vertical", IDC_SCROLLBARVERTICAL, scrollbarStyles);
    m_scrollbarHorizontal
        = labelledList(*scrollbars, 1, "Horizontal", IDC_SCROLLBARHORIZONTAL, scrollbarStyles);

    // The group spans both columns of the page, under the two rows of paired groups.
    QGridLayout* buttons = group("Buttons", 2, 0, 2);
    constexpr int ButtonColumns = 3;
    for (int i = 0; i < 15; ++i) {
        const ButtonBox& button = ButtonBoxes[i];
        auto* box = new QCheckBox(button.label);
        Identify(box, page, button.id);
        // The signal is clicked, not toggled, because setting a box from code does not send it:
        // loading the boxes then neither changes the mask nor marks the page dirty. The captured
        // reference is to a row of the static table, which outlives the page.
        QObject::connect(box, &QCheckBox::clicked, box,
            [this, &button](bool checked) { ButtonBoxClicked(button, checked); });
        // Fills row by row: Back/Forth at i = 5 goes to row 1, column 2, and the 15 boxes take
        // five rows. Adding a box to the layout also gives it its parent.
        buttons->addWidget(box, i / ButtonColumns, i % ButtonColumns);
        m_buttons[i] = box;
    }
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
    // The whole mask is kept, including bits no box stands for, so that ApplyTo can write them
    // back unchanged. The boxes are then set from it: with just 32 of Back/Forth's 96 set, the
    // test gives 32, which is not zero.
    m_buttonMask = number(&IQuillonPro::get_ButtonMask);
    for (int i = 0; i < 15; ++i)
        SetCheck(*m_buttons[i], m_buttonMask & ButtonBoxes[i].bits);
}

// Writes every property of the page, edited or not, so an object that differed from the one shown
// takes over the shown values.
void CQuillonBevelPropPage::ApplyTo(IQuillonPro& object)
{
    object.put_BevelStyleOuter(Selection(*m_bevelStyleOuter));
    object.put_BevelStyleInner(Selection(*m_bevelStyleInner));
    object.put_BevelWidth(Number(*m_bevelWidth));
    object.put_BevelColorTop(static_cast<OLE_COLOR>(Number(*m_bevelColorTop)));
    object.put_BevelColorLight(static_cast<OLE_COLOR>(Number(*m_bevelColorLight)));
    object.put_BevelColorDark(static_cast<OLE_COLOR>(Number(*m_bevelColorDark)));
    object.put_TitleWindowStyle(Selection(*m_titleWindowStyle));
    object.put_UrlWindowStyle(Selection(*m_urlWindowStyle));
    object.put_ScrollbarStyleVertical(Selection(*m_scrollbarVertical));
    object.put_ScrollbarStyleHorizontal(Selection(*m_scrollbarHorizontal));
    // The mask is written rather than rebuilt from the boxes: a half-set Back/Forth pair stays
    // half set until its box is clicked.
    object.put_ButtonMask(m_buttonMask);
}

void CQuillonBevelPropPage::ChooseColorFor(QLineEdit& edit)
{
    platform::win::ColorDialogData data;
    COLORREF start = 0;
    // The chooser starts from a plain RGB value, so a system colour is translated first. If that
    // fails, the dialog data keeps the colour it was created with.
    if (SUCCEEDED(OleTranslateColor(static_cast<OLE_COLOR>(Number(edit)), &start)))
        data.color = start;
    // When the chooser gives no colour, the edit and the page's dirty state stay as they were.
    if (!platform::win::colorDialog(PageWidget(), data))
        return;
    // The choice is stored as plain RGB with red in the low byte: pure red reads 255 and pure blue
    // 16711680. A system colour is thereby replaced by a fixed one.
    SetNumber(edit, static_cast<LONG>(data.color));
    MarkDirty();
}

void CQuillonBevelPropPage::ButtonBoxClicked(const ButtonBox& box, bool checked)
{
    // Just the box's own bits change: clearing Back/Forth in a mask of 65535 leaves 65439, and
    // checking it again sets both bits, giving 65535. The object itself sees nothing of this until
    // ApplyTo.
    if (checked)
        m_buttonMask |= box.bits;
    else
        m_buttonMask &= ~box.bits;
    MarkDirty();
}

} // namespace marvik
