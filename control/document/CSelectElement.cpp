/*
 * Turns a SELECT's option lists into a drop-down list or list box, sizes it, restores its default
 * selection and builds its form pairs. CreateWindow settles typeCode first, because the window
 * class, the style, Measure and Reset all follow it; then it adds the labels and calls Reset.
 * While there is a window the selection is read from it, otherwise it is worked out from the
 * option flags. One index stands for the same option in the parallel lists and in the window's
 * items.
 */
#include "control/document/CSelectElement.h"

#include "control/document/FormEncoding.h"
#include "control/document/IFormFieldWindow.h"
#include "platform/win/Dc.h"
#include "platform/win/SystemMetrics.h"
#include "platform/win/WindowStyles.h"

#include <algorithm>

namespace marvik {

namespace win = platform::win;

namespace {

constexpr std::uint32_t kListWindow
    = win::WS_CHILD | win::WS_CLIPSIBLINGS | win::WS_BORDER | win::WS_VSCROLL;
// A bit the drop-down list has always been made with; no control reads it.
constexpr std::uint32_t kDropDownExtra = 0x1000;
constexpr std::uint32_t kDropDownStyle
    = kListWindow | win::WS_HSCROLL | kDropDownExtra | win::CBS_DROPDOWNLIST;
constexpr std::uint32_t kListBoxStyle = kListWindow | win::LBS_DISABLENOSCROLL;
constexpr int kMaxOpenLines = 9; // of a drop-down list, its own line included
constexpr int kMaxListLines = 128;

int typeFor(int size, int multiple)
{
    return size > 1 || multiple != 0 ? IFormField::TypeListBox : IFormField::TypeDropDown;
}

} // namespace

CSelectElement::CSelectElement(const ElementArgs& args)
    : CFormField(args, TypeDropDown)
{
}

void CSelectElement::CreateWindow(
    IFormFieldWindowFactory& factory, QWidget* parent, win::FontPtr font, int controlId)
{
    ChooseWindowType();
    const bool dropDown = typeCode == TypeDropDown;
    const std::uint32_t style
        = dropDown ? kDropDownStyle : kListBoxStyle | (multiple ? win::LBS_EXTENDEDSEL : 0);
    // Out of view until the layout places it.
    const platform::base::Rect offView { -win::systemMetrics(win::SM_CYHSCROLL),
        -win::systemMetrics(win::SM_CYVSCROLL), 0, 0 };
    if (!makeWindow(factory, dropDown ? FormWindowClass::ComboBox : FormWindowClass::ListBox, style,
            parent, std::move(font), controlId, offView))
        return;
    // Labels go in by document order, so an item's index in the window is its option index; Reset
    // and windowSelection depend on that.
    for (const std::string& label : optionLabels)
        window->AddItem(label);
    // Comes after the labels, since only items already in the window can be selected.
    Reset();
}

win::Size CSelectElement::Measure(win::Dc& dc)
{
    if (!window)
        return {};
    const win::Size x = dc.textExtent("X");
    const std::int64_t h = x.cy;
    std::int64_t widest = x.cx;
    for (const std::string& label : optionLabels)
        widest = std::max<std::int64_t>(widest, dc.textExtent(label).cx);
    std::int64_t fieldHeight = h;
    if (typeCode == TypeDropDown) {
        // Three options give 4 lines and twenty give 9. This sets only the opened height; the
        // field itself stays one line high.
        const std::int64_t lines = std::min(GetOptionCount() + 1, kMaxOpenLines);
        window->SetDropDownHeight(clampedSize(0, h * lines).cy);
    } else {
        // SIZE was raised to at least 1 when the window was made, so only the upper limit is
        // applied here.
        fieldHeight = h * std::min(size, kMaxListLines);
    }
    const int cursorFifth = win::systemMetrics(win::SM_CYCURSOR) / 5;
    // With a scroll bar 17 wide, a widest label of 60, a text height of 16 and a cursor height of
    // 32, the fifth is 6, and a one-line field asks for 17 + 60 + 12 = 89 by 16 + 6 = 22.
    return clampedSize(win::systemMetrics(win::SM_CXVSCROLL) + widest + 2 * cursorFifth,
        fieldHeight + cursorFifth);
}

void CSelectElement::ChooseWindowType()
{
    size = std::max(size, 1);
    typeCode = typeFor(size, multiple);
}

// Until its window is made, a SELECT counts as the type the window will have.
int CSelectElement::currentType() const
{
    // typeCode starts as the drop-down type and follows SIZE and MULTIPLE only once
    // ChooseWindowType has run.
    return window ? typeCode : typeFor(size, multiple);
}

bool CSelectElement::isFlagged(int index) const
{
    // The flag list may be shorter than the option list; an option without an entry counts as not
    // selected. The index must not be negative.
    return index < static_cast<int>(selectedFlags.size()) && selectedFlags[index] != 0;
}

std::string CSelectElement::GetOptionValue(int index) const
{
    if (index < 0 || index >= GetOptionCount())
        return {};
    // Tells an empty VALUE from an absent one: for the label "Red", VALUE="" gives an empty text
    // and no VALUE gives "Red".
    const bool hasValue = index < static_cast<int>(hasValueFlags.size()) && hasValueFlags[index];
    if (!optionValues[index].empty() || hasValue)
        return optionValues[index];
    return index < static_cast<int>(optionLabels.size()) ? optionLabels[index] : std::string {};
}

// The options are walked from the last to the first, so a single-selection list ends on the first
// flagged option and a drop-down list on the last.
void CSelectElement::Reset()
{
    if (!window)
        return;
    const int count = GetOptionCount();
    const bool listBox = typeCode == TypeListBox;
    bool anyFlagged = false;
    for (int i = count - 1; i >= 0; --i) {
        const bool flagged = isFlagged(i);
        anyFlagged = anyFlagged || flagged;
        if (listBox && multiple) {
            // Sets the unflagged items too, which clears whatever the user had selected.
            window->SetItemSelected(i, flagged);
        } else if (flagged) {
            window->SetCurrentSelection(i);
            if (!listBox)
                break;
        }
    }
    if (!anyFlagged) {
        // A single-selection list keeps nothing the user chose: no option is the default.
        if (listBox && !multiple)
            window->SetCurrentSelection(-1);
        if (listBox)
            window->SetTopIndex(0);
        else
            window->SetCurrentSelection(0);
        return;
    }
    if (!listBox)
        return;
    const int top = window->GetTopIndex();
    // With 10 options and SIZE 4 this is 5: a list whose top line is 7 goes back to 5, one at 3
    // stays. With fewer options than SIZE it is negative, and the top becomes 0.
    const int lastTop = count - size - 1;
    if (lastTop < top)
        window->SetTopIndex(std::max(lastTop, 0));
}

// What Reset would select in a new window.
std::vector<int> CSelectElement::defaultSelection() const
{
    const int count = GetOptionCount();
    std::vector<int> chosen;
    for (int i = 0; i < count; ++i) {
        if (isFlagged(i))
            chosen.push_back(i);
    }
    // Has to agree with Reset, so that a form sends the same defaults with or without a window.
    // With options 1 and 3 flagged, a drop-down list gives 3 and a single-selection list gives 1.
    if (currentType() == TypeDropDown) {
        if (!chosen.empty())
            return { chosen.back() };
        return count > 0 ? std::vector<int> { 0 } : std::vector<int> {};
    }
    if (!multiple && chosen.size() > 1)
        chosen.resize(1);
    return chosen;
}

std::vector<int> CSelectElement::windowSelection() const
{
    if (typeCode == TypeDropDown) {
        const int current = window->GetCurrentSelection();
        // An index outside the options, such as -1, counts as no selection.
        if (current < 0 || current >= GetOptionCount())
            return {};
        return { current };
    }
    std::vector<int> chosen;
    for (int i = 0; i < GetOptionCount(); ++i) {
        if (window->IsItemSelected(i))
            chosen.push_back(i);
    }
    return chosen;
}

std::string CSelectElement::GetSubmitValue() const
{
    std::string pairs;
    // Each selected option gives its own pair under the same name: for the name "c" and the values
    // "a b" and "x" the result is "c=a+b&c=x".
    for (int index : window ? windowSelection() : defaultSelection()) {
        const std::string pair = FormatFormPair(name, GetOptionValue(index));
        if (pair.empty())
            continue; // no name and an empty value: nothing to send, not even a separator
        if (!pairs.empty())
            pairs += '&';
        pairs += pair;
    }
    return pairs;
}

} // namespace marvik
