/*
 * Posts a submission on Enter and runs CFormEdit's clipboard steps on a Ctrl flag of its own, so
 * the shared flags are neither read nor changed.
 */
#include "control/document/windows/CIsIndexEdit.h"

#include "platform/base/WinKeys.h"

namespace marvik {

using namespace platform::base;

CIsIndexEdit::CIsIndexEdit(QLineEdit* line, platform::win::FontPtr font)
    : CFormEdit(line, std::move(font), KeepFlags {})
{
}

bool CIsIndexEdit::onKeyDown(int virtualKey)
{
    if (virtualKey == VK_RETURN)
        postCommand(CommandSubmit);
    else if (virtualKey == VK_CONTROL)
        ctrlKeyDown(ctrlDown_);
    // Tab needs no case here: the event filter of CFormWindow withholds it whatever this returns.
    return false;
}

void CIsIndexEdit::onKeyUp(int virtualKey)
{
    ctrlKeyUp(virtualKey, ctrlDown_);
}

} // namespace marvik
