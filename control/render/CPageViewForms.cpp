/*
 * Draws a page's form fields: on screen the parts their child windows do not show, on paper their
 * whole look. DrawField draws image inputs itself and hands other printed fields to
 * DrawFormControl, which reads text, font, check state and list items from the field's window, so
 * that window must still exist during printing. DrawIsIndex does the like for the search line,
 * with IsIndexEditBox giving its place and DrawBox its look. The context is shared with whatever
 * is drawn next, so pens, brushes and fonts selected here are put back before returning.
 */
#include "control/document/CFormField.h"
#include "control/document/CInputElement.h"
#include "control/document/CIsIndexElement.h"
#include "control/document/IFormFieldWindow.h"
#include "control/render/CFontCache.h"
#include "control/render/CHtmlFont.h"
#include "control/render/CPageView.h"
#include "control/render/ILayoutPage.h"
#include "control/render/IPaintedObject.h"
#include "platform/win/Dc.h"

#include <QWidget>

#include <algorithm>
#include <array>
#include <string>

// The page view's form fields: the ISINDEX prompt and rules, focus marks, and the printed looks
// of the fields that show themselves in child windows on screen.
namespace marvik {

using platform::base::Rect;
using platform::win::Brush;
using platform::win::Dc;
using platform::win::Pen;
using platform::win::PenStyle;
using platform::win::Point;

namespace {

constexpr platform::win::COLORREF Black = 0x000000;
constexpr platform::win::COLORREF FormWhite = 0xFFFFFF;
// DT_NOPREFIX keeps an ampersand in a field's text as a plain character; without it DrawText would
// drop it and underline the next letter.
constexpr unsigned TextLine = platform::win::DT_VCENTER | platform::win::DT_NOPREFIX; // 0x804
constexpr unsigned ButtonText = TextLine | platform::win::DT_CENTER; // 0x805
constexpr unsigned PromptText = platform::win::DT_VCENTER | platform::win::DT_SINGLELINE
    | platform::win::DT_NOCLIP | platform::win::DT_NOPREFIX; // 0x924

// The fill has to come first, because the frame lies inside the same rectangle and would be
// painted over.
void FramedBox(Dc& dc, const Rect& r)
{
    dc.fillRect(r, Brush::solid(FormWhite));
    dc.frameRect(r, Brush::solid(Black));
}

// The window's text inside a framed box, 2 in from its sides and 1 from its top and bottom.
void BoxText(Dc& dc, const std::string& text, const Rect& r, unsigned format)
{
    if (!text.empty())
        dc.drawText(text, CPageView::Inset(r, 2, 1), format);
}

} // namespace

// Measures the prompt and leaves a gap as wide as the text is high. The middle half of the height
// remains, between the two rules: a box 0,0 to 400,40 with a prompt 120 wide and 20 high gives q =
// 10 and the result 140,10 to 400,30.
Rect CPageView::IsIndexEditBox(Dc& dc, const Rect& box, const CFormField& field)
{
    const auto* isIndex = dynamic_cast<const CIsIndexElement*>(&field);
    const std::string prompt = isIndex ? isIndex->prompt : std::string();
    platform::win::FontPtr oldFont;
    // This must be the font DrawIsIndex draws the prompt in, or the measured width would not match
    // and the edit box could cover the prompt's end.
    if (fontCache) {
        if (CHtmlFont* font = fontCache->GetFont(FontHeading3))
            oldFont = dc.selectFont(font->font);
    }
    const platform::win::Size extent = dc.textExtent(prompt);
    if (oldFont)
        dc.selectFont(oldFont);
    const int q = (box.bottom - box.top) / 4;
    return { box.left + extent.cx + extent.cy, box.top + q, box.right, box.bottom - q };
}

void CPageView::DrawIsIndex(
    Dc& dc, ILayoutPage& page, const Rect& box, CFormField& field, bool printing)
{
    // The rules take the top and bottom quarters of the item, the same quarters IsIndexEditBox
    // leaves free.
    const int q = (box.bottom - box.top) / 4;
    DrawRule(dc, { box.left, box.top, box.right, box.top + q }, 2);

    const auto* isIndex = dynamic_cast<const CIsIndexElement*>(&field);
    platform::win::FontPtr oldFont;
    if (fontCache) {
        if (CHtmlFont* font = fontCache->GetFont(FontHeading3))
            oldFont = dc.selectFont(font->font);
    }
    // The prompt is centred over the full height of the box, not just the middle half, and
    // DT_NOCLIP lets it run past the box when it is too long.
    dc.drawText(isIndex ? isIndex->prompt : std::string(), box, PromptText);
    if (oldFont)
        dc.selectFont(oldFont);

    // On screen the placement pass moves the search line into this box.
    if (printing)
        DrawBox(dc, page, field, IsIndexEditBox(dc, box, field));
    DrawRule(dc, { box.left, box.bottom - q, box.right, box.bottom }, 2);
}

void CPageView::DrawField(
    Dc& dc, ILayoutPage& page, const Rect& box, CFormField& field, bool printing)
{
    // Image inputs have to be handled before the printing test: their picture is drawn here for
    // both screen and paper, and DrawFormControl draws nothing for image buttons.
    if (field.IsImageInput()) {
        const auto* input = dynamic_cast<const CInputElement*>(&field);
        const LayoutObject found = page.LookUpObject(input ? input->src : std::string());
        if (found.object)
            found.object->DrawImage(dc, box, std::string());
        return;
    }
    if (printing) {
        DrawFormControl(dc, page, field, box);
        return;
    }
    const int type = field.GetTypeCode();
    if ((type == IFormField::TypeCheckBox || type == IFormField::TypeRadio)
        && HasKeyboardFocus(field)) {
        // The focus mark is a closed dotted outline. Right and bottom lie just outside the
        // rectangle, hence the - 1: a box from 10 to 30 gets its lines at 10 and 29, inside the
        // area that belongs to the item.
        const Pen old = dc.selectPen(Pen { PenStyle::Dot, 1, Black });
        dc.moveTo(box.left, box.top);
        dc.lineTo(box.right - 1, box.top);
        dc.lineTo(box.right - 1, box.bottom - 1);
        dc.lineTo(box.left, box.bottom - 1);
        dc.lineTo(box.left, box.top);
        dc.selectPen(old);
    }
    // The placement pass moves the field's window to its box.
}

void CPageView::DrawFormControl(Dc& dc, ILayoutPage& page, const CFormField& field, const Rect& box)
{
    (void)page;
    const int type = field.GetTypeCode();
    const IFormFieldWindow* window = field.GetWindow();
    // Leaving here is only possible because nothing has been selected into the context yet; a
    // return further down would have to restore the pen, brush and font first.
    if (!window || type == IFormField::TypeHidden || type == IFormField::TypeImageButton)
        return;

    Rect r = Inset(box, 1, 1);
    const Pen thin { PenStyle::Solid, 1, Black };
    // These two selections serve the shapes drawn with ellipse, roundRect and polygon, while
    // FramedBox brings its own brushes. A case may select another pen or brush without restoring
    // it, since the end of the method puts back the ones saved here.
    const Pen oldPen = dc.selectPen(thin);
    const Brush oldBrush = dc.selectBrush(Brush::solid(FormWhite));
    platform::win::FontPtr oldFont;
    if (window->GetFont())
        oldFont = dc.selectFont(window->GetFont());
    const std::string text = window->GetText();

    switch (type) {
    case IFormField::TypeCheckBox:
        FramedBox(dc, r);
        if (window->IsChecked()) {
            r = Inset(r, 2, 2);
            dc.selectPen(Pen { PenStyle::Solid, 2, Black });
            dc.moveTo(r.left, r.top);
            dc.lineTo(r.right, r.bottom);
            dc.moveTo(r.right, r.top);
            dc.lineTo(r.left, r.bottom);
        }
        break;
    case IFormField::TypePassword:
        FramedBox(dc, r);
        // One asterisk stands for each byte of the text, so the password itself never reaches the
        // printer.
        BoxText(dc, std::string(text.size(), '*'), r, TextLine);
        break;
    case IFormField::TypeRadio:
        // The ellipse is filled with the white brush and outlined with the thin pen; when checked,
        // a black one 3 further in makes the dot.
        dc.ellipse(r);
        if (window->IsChecked()) {
            dc.selectBrush(Brush::solid(Black));
            dc.ellipse(Inset(r, 3, 3));
        }
        break;
    // The three button types share one look. A face 80 wide and 20 high gets corners 5 wide and 20
    // high.
    case IFormField::TypeReset:
    case IFormField::TypeSubmit:
    case IFormField::TypeButton:
        // As the original look has it: the corner's width from the height, its height from the
        // width.
        dc.roundRect(r, (r.bottom - r.top) / 4, (r.right - r.left) / 4);
        BoxText(dc, text, r, ButtonText);
        break;
    case IFormField::TypeText:
        FramedBox(dc, r);
        BoxText(dc, text, r, TextLine);
        break;
    case IFormField::TypeDropDown: {
        FramedBox(dc, r);
        // The arrow button is a square as wide as the field is high, at its right end. With a
        // height of 18 the arrow's points lie at 6,6 and 12,6 and 9,12 from the square's corner,
        // so it points down. The text gets only the room left of the square.
        const int side = r.bottom - r.top;
        const Rect square { r.right - side, r.top, r.right, r.bottom };
        dc.frameRect(square, Brush::solid(Black));
        const int w = square.right - square.left;
        const int h = square.bottom - square.top;
        const std::array<Point, 3> arrow { Point { square.left + w / 3, square.top + h / 3 },
            Point { square.left + 2 * w / 3, square.top + h / 3 },
            Point { square.left + w / 2, square.top + 2 * h / 3 } };
        dc.selectBrush(Brush::solid(Black));
        dc.polygon(arrow);
        BoxText(dc, text, { r.left, r.top, square.left, r.bottom }, TextLine);
        break;
    }
    case IFormField::TypeListBox:
        FramedBox(dc, r);
        // Printing starts at the item the window is scrolled to, so paper shows the same part of
        // the list as the screen; a negative top index counts as 0.
        for (int i = std::max(window->GetTopIndex(), 0); i < window->GetItemCount(); ++i) {
            const Rect at = window->GetItemRect(i);
            // Item rectangles are relative to the list window, so the box's corner is added and
            // the result cut to the box. The right side is the box's own, which lets a selection
            // bar span the full width. With a box from 11 to 61, an item at 48 to 64 becomes 59 to
            // 61, and one at 64 to 80 ends above its top, is empty and is skipped.
            const Rect item { std::max(at.left + r.left, r.left), std::max(at.top + r.top, r.top),
                r.right, std::min(at.bottom + r.top, r.bottom) };
            const std::string label = window->GetItemText(i);
            if (item.isEmpty() || label.empty())
                continue;
            const bool selected = window->IsItemSelected(i);
            if (selected)
                dc.fillRect(item, Brush::solid(Black));
            // The colour is put back after each item, so a selected item's white text does not
            // carry over to the next one.
            const platform::win::COLORREF oldColour = dc.setTextColor(selected ? FormWhite : Black);
            dc.drawText(label, item, platform::win::DT_NOPREFIX);
            dc.setTextColor(oldColour);
        }
        break;
    case IFormField::TypeTextArea:
        FramedBox(dc, r);
        BoxText(dc, text, r, platform::win::DT_NOPREFIX);
        break;
    default:
        break;
    }

    if (oldFont)
        dc.selectFont(oldFont);
    dc.selectBrush(oldBrush);
    dc.selectPen(oldPen);
}

void CPageView::DrawBox(Dc& dc, ILayoutPage& page, const CFormField& field, const Rect& box)
{
    (void)page;
    const Rect r = Inset(box, 1, 1);
    // The frame is drawn before the window is looked at, so a search line without a window still
    // prints as an empty box.
    dc.frameRect(r, Brush::solid(Black));
    const IFormFieldWindow* window = field.GetWindow();
    if (!window)
        return;
    platform::win::FontPtr oldFont;
    if (window->GetFont())
        oldFont = dc.selectFont(window->GetFont());
    BoxText(dc, window->GetText(), r, TextLine);
    if (oldFont)
        dc.selectFont(oldFont);
}

} // namespace marvik
