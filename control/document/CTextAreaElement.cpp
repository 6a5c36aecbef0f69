/*
 * Makes, sizes and reads the edit window of a TEXTAREA. CreateWindow picks the style from wrap
 * and, once the window exists, has Reset show the default text. GetSubmitValue takes the window's
 * text or, without a window, the default text with the line ends Reset would give it.
 */
#include "control/document/CTextAreaElement.h"

#include "control/document/FormEncoding.h"
#include "control/document/IFormFieldWindow.h"
#include "platform/win/Dc.h"
#include "platform/win/SystemMetrics.h"
#include "platform/win/WindowStyles.h"

namespace marvik {

namespace win = platform::win;

namespace {

constexpr std::uint32_t kWrappingArea = win::WS_CHILD | win::WS_CLIPSIBLINGS | win::WS_BORDER
    | win::WS_VSCROLL | win::ES_MULTILINE | win::ES_AUTOVSCROLL | win::ES_WANTRETURN;
constexpr std::uint32_t kScrollingArea = kWrappingArea | win::WS_HSCROLL | win::ES_AUTOHSCROLL;

// Every line feed without a carriage return before it gets one; the edit window's line end.
std::string withCrLf(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            out += '\r';
        out += text[i];
    }
    return out;
}

} // namespace

CTextAreaElement::CTextAreaElement(const ElementArgs& args)
    : CFormField(args, TypeTextArea)
{
}

void CTextAreaElement::CreateWindow(
    IFormFieldWindowFactory& factory, QWidget* parent, win::FontPtr font, int controlId)
{
    if (makeWindow(factory, FormWindowClass::Edit, wrap ? kWrappingArea : kScrollingArea, parent,
            std::move(font), controlId))
        Reset();
}

win::Size CTextAreaElement::Measure(win::Dc& dc)
{
    if (!window)
        return {};
    const win::Size x = dc.textExtent("X");
    // Two spare columns are added to COLS. With an X of 8 by 16, scroll bars of 17 and a cursor
    // height of 32, the default 32 by 8 asks for 17 + 8 * 34 = 289 by 17 + 128 + 8 = 153. The
    // 64-bit operands keep large COLS and ROWS from overflowing before the size is clamped.
    return clampedSize(win::systemMetrics(win::SM_CXVSCROLL) + x.cx * (std::int64_t { cols } + 2),
        win::systemMetrics(win::SM_CYHSCROLL) + std::int64_t { rows } * x.cy
            + win::systemMetrics(win::SM_CYCURSOR) / 4);
}

void CTextAreaElement::Reset()
{
    if (!window)
        return;
    // Repeated resets are harmless: a lone line feed gains its carriage return once, and text
    // already converted comes back unchanged.
    defaultText = withCrLf(defaultText);
    window->SetText(defaultText);
}

std::string CTextAreaElement::GetSubmitValue() const
{
    return FormatFormPair(name, window ? window->GetText() : withCrLf(defaultText));
}

} // namespace marvik
