/*
 * Carries out the INPUT types by switching on typeCode. CreateWindow makes the control and ends in
 * Reset, which fills in the document's defaults; from then on GetSubmitValue reads check marks and
 * text from the window, and before that from checked and value. The size field has two meanings:
 * the letter count of a text line and the control number of an image button, so code that reads it
 * must look at typeCode first.
 */
#include "control/document/CInputElement.h"

#include "control/document/FormEncoding.h"
#include "control/document/IFormFieldWindow.h"
#include "platform/win/Dc.h"
#include "platform/win/SystemMetrics.h"
#include "platform/win/WindowStyles.h"

#include <algorithm>

namespace marvik {

namespace win = platform::win;

namespace {

// The letters whose extent gives a font's average letter width.
constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

constexpr std::uint32_t kChild = win::WS_CHILD | win::WS_CLIPSIBLINGS;
constexpr std::uint32_t kEditLine = kChild | win::WS_BORDER | win::WS_TABSTOP | win::ES_AUTOHSCROLL;

// "R&D" becomes "R&&D", which a button draws as "R&D".
std::string withDoubledAmpersands(const std::string& text)
{
    std::string out;
    for (char c : text) {
        out += c;
        if (c == '&')
            out += '&';
    }
    return out;
}

int stockFontHeight(win::Dc& dc)
{
    // The stock font is only borrowed for the measurement. The font selected before goes back in,
    // because the caller's dc must keep the window's font.
    win::FontPtr selected = dc.selectFont(win::systemFont());
    const int height = dc.textMetrics().tmHeight;
    dc.selectFont(std::move(selected));
    return height;
}

} // namespace

CInputElement::CInputElement(const ElementArgs& args)
    : CFormField(args, TypeText)
{
}

void CInputElement::CreateWindow(
    IFormFieldWindowFactory& factory, QWidget* parent, win::FontPtr font, int controlId)
{
    switch (typeCode) {
    case TypeCheckBox:
        // The result needs no test here, since Reset does nothing without a window.
        makeWindow(factory, FormWindowClass::CheckButton, kChild | win::BS_AUTOCHECKBOX, parent,
            std::move(font), controlId);
        break;
    case TypeRadio:
        makeWindow(factory, FormWindowClass::CheckButton, kChild | win::BS_RADIOBUTTON, parent,
            std::move(font), controlId);
        break;
    case TypePassword:
    case TypeText: {
        const std::uint32_t style = kEditLine | (typeCode == TypePassword ? win::ES_PASSWORD : 0);
        if (!makeWindow(factory, FormWindowClass::Edit, style, parent, std::move(font), controlId))
            return;
        window->SetTextLimit(maxLength);
        break;
    }
    case TypeReset:
    case TypeSubmit:
    case TypeButton:
        if (!makeWindow(factory, FormWindowClass::Button, kChild | win::BS_PUSHBUTTON, parent,
                std::move(font), controlId))
            return;
        // The plain caption is kept in value and only the window's text is doubled, so submitted
        // data never carries the extra "&". Reset leaves button text alone, which is why it is set
        // here.
        value = GetButtonCaption();
        window->SetText(withDoubledAmpersands(value));
        break;
    default:
        return; // hidden fields and image buttons have no window
    }
    Reset();
}

win::Size CInputElement::Measure(win::Dc& dc)
{
    if (!window)
        return {};
    const win::Size letters = dc.textExtent(kLetters);
    const std::int64_t h = letters.cy;
    // There are 52 letters, so dividing by 26 gives twice the average, and adding 1 before halving
    // rounds it: an extent of 390 gives 15, then 8.
    const std::int64_t c = (letters.cx / 26 + 1) / 2; // the average letter width, rounded
    switch (typeCode) {
    case TypeCheckBox:
    case TypeRadio:
        // The box is at least as large as the system's check mark with its edge, and grows with
        // the letter height in larger fonts.
        return clampedSize(
            std::max<std::int64_t>(
                h, win::systemMetrics(win::SM_CXMENUCHECK) + win::systemMetrics(win::SM_CXEDGE)),
            std::max<std::int64_t>(
                h, win::systemMetrics(win::SM_CYMENUCHECK) + win::systemMetrics(win::SM_CYEDGE)));
    case TypeHidden:
    case TypeImageButton:
        return {};
    case TypePassword:
    case TypeText: {
        const std::int64_t fieldHeight = dc.textMetrics().tmHeight;
        const std::int64_t stockHeight = stockFontHeight(dc);
        // Two letters of room are added to SIZE: 20 letters of width 7 give 7 * 22 = 154. The
        // extra height is half the smaller font, so a field font of 40 over a stock font of 16
        // gives 40 + 8 = 48. The sum is widened first so that a huge SIZE cannot overflow.
        return clampedSize(size > 0 ? c * (std::int64_t { size } + 2) : 0,
            fieldHeight + std::min(fieldHeight, stockHeight) / 2);
    }
    case TypeReset:
    case TypeSubmit:
    case TypeButton:
        return clampedSize(dc.textExtent(window->GetText()).cx + 3 * c,
            h + win::systemMetrics(win::SM_CYCURSOR) / 5);
    default:
        return clampedSize(c, h);
    }
}

bool CInputElement::NeedsWindow() const
{
    if (window || typeCode == TypeHidden)
        return false;
    // For an image button, size 0 means that no control number has been given yet; once the layout
    // stores one, it stops asking.
    return !(typeCode == TypeImageButton && size != 0);
}

int CInputElement::GetControlId() const
{
    return typeCode == TypeImageButton ? size : CFormField::GetControlId();
}

void CInputElement::Reset()
{
    if (!window)
        return;
    switch (typeCode) {
    case TypeCheckBox:
    case TypeRadio:
        window->SetChecked(checked != 0);
        break;
    case TypePassword:
    case TypeText:
        window->SetText(value);
        break;
    default:
        break;
    }
}

// A field without a window sends what Reset would put into a new one.
bool CInputElement::isChecked() const
{
    return window ? window->IsChecked() : checked != 0;
}

std::string CInputElement::GetSubmitValue() const
{
    switch (typeCode) {
    case TypeCheckBox:
    case TypeRadio:
        // An unchecked box sends no pair at all, rather than one with an empty value.
        if (!isChecked())
            return {};
        return FormatFormPair(name, value.empty() ? "On" : value);
    case TypeHidden:
        return FormatFormPair(name, value);
    case TypePassword:
    case TypeText:
        // An existing window has the last word, even when its text has been emptied; value is not
        // consulted then.
        return FormatFormPair(name, window ? window->GetText() : value);
    default:
        return {}; // buttons send only as the submitter
    }
}

std::string CInputElement::GetButtonCaption() const
{
    // After CreateWindow a button's value already holds its caption, so this returns the same text
    // again.
    if (!value.empty())
        return value;
    switch (typeCode) {
    case TypeReset:
        return "Reset";
    case TypeSubmit:
    case TypeButton:
        return "Submit";
    default:
        return {};
    }
}

} // namespace marvik
