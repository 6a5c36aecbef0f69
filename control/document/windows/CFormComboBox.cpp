#include "control/document/windows/CFormComboBox.h"

#include "platform/base/Cp1252.h"

#include <QComboBox>

#include <algorithm>

namespace marvik {

using namespace platform::base;

namespace {

constexpr int kMostOpenLines = 8;

} // namespace

CFormComboBox::CFormComboBox(QComboBox* combo, platform::win::FontPtr font)
    : CFormWindow(combo, std::move(font))
    , combo_(combo)
{
    shiftDown = false;
}

std::string CFormComboBox::GetText() const
{
    return qstringToCp1252(combo_->currentText());
}

int CFormComboBox::GetCurrentSelection() const
{
    return combo_->currentIndex();
}

void CFormComboBox::SetCurrentSelection(int index)
{
    // An index out of range chooses nothing.
    combo_->setCurrentIndex(index < combo_->count() ? index : -1);
}

void CFormComboBox::AddItem(std::string_view label)
{
    combo_->addItem(cp1252ToQString(label));
}

// The height counts a line for each option and one for the field; the open list shows the options'
// lines.
void CFormComboBox::SetDropDownHeight(int height)
{
    dropDownHeight_ = height;
    combo_->setMaxVisibleItems(std::clamp(combo_->count(), 1, kMostOpenLines));
}

} // namespace marvik
