/*
 * Makes the search line's window, a bordered child edit that scrolls sideways; no Reset follows,
 * so no text from the document is put into it.
 */
#include "control/document/CIsIndexElement.h"

#include "control/document/IFormFieldWindow.h"
#include "platform/win/WindowStyles.h"

namespace marvik {

namespace win = platform::win;

void CIsIndexElement::CreateWindow(
    IFormFieldWindowFactory& factory, QWidget* parent, win::FontPtr font, int controlId)
{
    makeWindow(factory, FormWindowClass::IsIndexEdit,
        win::WS_CHILD | win::WS_CLIPSIBLINGS | win::WS_BORDER | win::ES_AUTOHSCROLL, parent,
        std::move(font), controlId);
}

} // namespace marvik
