/*
 * Turns a window class and style bits into a Qt widget with its field window around it. The make
 * functions create the widget under the given parent and set the modes its field window relies on;
 * CreateFieldWindow then hides, numbers and places it, whatever its class. The caller does not own
 * the result: the field window is a child object of the widget, and the widget belongs to its
 * parent.
 */
#include "control/document/windows/QtFormWindowFactory.h"

#include "control/document/windows/CFormButton.h"
#include "control/document/windows/CFormCheckButton.h"
#include "control/document/windows/CFormComboBox.h"
#include "control/document/windows/CFormEdit.h"
#include "control/document/windows/CFormListBox.h"
#include "control/document/windows/CIsIndexEdit.h"
#include "control/document/windows/FormFieldStyle.h"
#include "control/document/windows/ManualRadioButton.h"
#include "platform/win/ControlIds.h"
#include "platform/win/WindowStyles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

namespace marvik {

namespace win = platform::win;

namespace {

// With the bit set the bar shows even when there is nothing to scroll; without it the bar stays
// away even when the content is larger than the view.
Qt::ScrollBarPolicy barFor(std::uint32_t style, std::uint32_t bar)
{
    return (style & bar) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
}

CFormWindow* makeEdit(const FormWindowParams& params)
{
    if (params.style & win::ES_MULTILINE) {
        auto* area = new QPlainTextEdit(params.parent);
        // Text wrapped at the widget's width has no use for a horizontal bar, so one bit decides
        // both the wrapping and the bar.
        area->setLineWrapMode((params.style & win::WS_HSCROLL) ? QPlainTextEdit::NoWrap
                                                               : QPlainTextEdit::WidgetWidth);
        area->setVerticalScrollBarPolicy(barFor(params.style, win::WS_VSCROLL));
        area->setHorizontalScrollBarPolicy(barFor(params.style, win::WS_HSCROLL));
        return new CFormEdit(area, params.font);
    }
    auto* line = new QLineEdit(params.parent);
    if (params.style & win::ES_PASSWORD) {
        // The character a password shows depends on the style otherwise.
        line->setStyle(FormFieldStyle::shared());
        line->setEchoMode(QLineEdit::Password);
    }
    return new CFormEdit(line, params.font);
}

CFormWindow* makeListBox(const FormWindowParams& params)
{
    auto* list = new QListWidget(params.parent);
    // CFormListBox reads this mode back to decide whether it has a current selection.
    list->setSelectionMode((params.style & win::LBS_EXTENDEDSEL)
            ? QAbstractItemView::ExtendedSelection
            : QAbstractItemView::SingleSelection);
    // CFormListBox::GetTopIndex takes the scroll bar's value for an item index, which holds only
    // while the list scrolls by whole items.
    list->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    list->setHorizontalScrollBarPolicy(barFor(params.style, win::WS_HSCROLL));
    return new CFormListBox(list, params.font);
}

CFormWindow* makeCheckButton(const FormWindowParams& params)
{
    QAbstractButton* button = nullptr;
    // The button type is a number in the low bits, not a set of flags, so it is compared as a
    // whole under the mask. Whatever is not BS_RADIOBUTTON becomes a check box.
    if ((params.style & win::BS_TYPEMASK) == win::BS_RADIOBUTTON)
        button = new ManualRadioButton(params.parent);
    else
        button = new QCheckBox(params.parent);
    // A look that fits the box and shows on any page background.
    button->setStyle(FormFieldStyle::shared());
    return new CFormCheckButton(button, params.font);
}

CFormWindow* makeWindow(const FormWindowParams& params)
{
    switch (params.windowClass) {
    case FormWindowClass::Edit:
        return makeEdit(params);
    case FormWindowClass::IsIndexEdit:
        return new CIsIndexEdit(new QLineEdit(params.parent), params.font);
    case FormWindowClass::ComboBox: {
        auto* combo = new QComboBox(params.parent);
        // So that the open list shows the number of lines set.
        combo->setStyle(FormFieldStyle::shared());
        return new CFormComboBox(combo, params.font);
    }
    case FormWindowClass::ListBox:
        return makeListBox(params);
    case FormWindowClass::Button: {
        auto* button = new QPushButton(params.parent);
        // In a QDialog a push button is auto-default unless told otherwise, and Enter could then
        // click it.
        button->setAutoDefault(false);
        return new CFormButton(button, params.font);
    }
    case FormWindowClass::CheckButton:
        return makeCheckButton(params);
    }
    // Reached when the window class matches none of the cases; CreateFieldWindow passes the null
    // on to its caller.
    return nullptr;
}

} // namespace

IFormFieldWindow* QtFormWindowFactory::CreateFieldWindow(const FormWindowParams& params)
{
    CFormWindow* window = makeWindow(params);
    if (!window)
        return nullptr;
    QWidget* widget = window->GetWidget();
    // A child hidden explicitly stays hidden when its parent is shown, so the field appears only
    // on ShowWindow(true).
    widget->hide();
    // The id is kept with the widget, where GetControlId and so postCommand look it up. Commands
    // sent without it could not be told apart by field.
    win::setControlId(widget, params.controlId);
    window->MoveWindow(params.rect);
    return window;
}

} // namespace marvik
