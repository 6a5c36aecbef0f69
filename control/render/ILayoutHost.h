#pragma once

#include "control/render/PaintProperties.h"
#include "platform/com/ComTypes.h"
#include "platform/win/DcTypes.h"

#include <cstdint>
#include <memory>
#include <string>

class QWidget;

namespace platform::com {
class IFont;
}
namespace platform::win {
class Dc;
class Mailbox;
} // namespace platform::win

namespace marvik {

class IFormFieldWindowFactory;
class ILayoutPage;

// The frame that shows a page, as the layout passes reach it: its page, its view's client area
// and measuring context, and its margins. The page's frame implements it.
//
// Window thread only.
class ILayoutHost {
public:
    virtual ~ILayoutHost() = default;

    // Null while the frame shows no page.
    virtual ILayoutPage* GetLayoutPage() = 0;
    // The size of the view's client area, in pixels.
    virtual platform::win::Size GetClientSize() = 0;
    // A context with the view's fonts and metrics for measuring outside a paint; it draws nothing.
    virtual std::unique_ptr<platform::win::Dc> CreateMeasuringDc() = 0;
    // Between the view's edges and the text: the control's MarginHorizontal and MarginVertical, or
    // for a page shown in a frame the FRAME's MARGINWIDTH and MARGINHEIGHT when they are at least
    // 0.
    virtual int GetMarginHorizontal() = 0;
    virtual int GetMarginVertical() = 0;

    // The form fields' windows: the view they are children of, the factory that makes them and
    // the control's Font they show their text in (null: the stock system font). A host without a
    // view, as this base is, makes no field windows, and its fields lay out at their empty size.
    virtual QWidget* GetView() { return nullptr; }
    virtual IFormFieldWindowFactory* GetFieldWindowFactory() { return nullptr; }
    virtual platform::com::IFont* GetControlFont() { return nullptr; }
    // The control's ImageZoomFactor: the percentage pictures are drawn at, above 0.
    virtual int GetImageZoomFactor() { return 100; }
    // The control's colour, underline and printing properties that painting reads; the control's
    // defaults here.
    virtual PaintProperties GetPaintProperties() { return {}; }
    // The frame's scroll-bar styles: 0 never, 1 always, 2 when the page needs it (the default).
    virtual int GetVScrollStyle() { return ScrollAuto; }
    virtual int GetHScrollStyle() { return ScrollAuto; }

    // Printing. The control's PrintPageBreakForTables and PrintPageBreakForImages: the bottom part
    // of a page, in percent, within which a table or cell, or a picture, that crosses the page's
    // bottom edge starts the next page instead of being split. The header and footer texts of the
    // page being printed, as the control expanded them; empty: none.
    virtual int GetPrintPageBreakForTables() { return 20; }
    virtual int GetPrintPageBreakForImages() { return 20; }
    virtual std::string GetPrintHeaderText() { return {}; }
    virtual std::string GetPrintFooterText() { return {}; }

    // The control window the view reports to: its mailbox (null without a control), and whether
    // it is closing (nothing is posted then).
    virtual std::shared_ptr<platform::win::Mailbox> GetControlMailbox() { return nullptr; }
    virtual bool IsControlClosing() { return false; }
    // For the view's cursor: the control's CursorHandle (0: none), whether the control's current
    // page still loads (load state 0 to 2, or objects or frames pending), and whether the control
    // is busy.
    virtual platform::com::OLE_HANDLE GetControlCursor() { return 0; }
    virtual bool IsControlPageLoading() { return false; }
    virtual bool IsControlBusy() { return false; }
    // The control's HyperlinkOnMouseDown: links are followed on the press, so a press on a link
    // leaves the selection alone. A host without a control answers the property's default, 0.
    virtual bool IsHyperlinkOnMouseDown() { return false; }
    // The control's selection-changed hook, told the page's handle, the selection's state, its
    // start offset and its length; a page's frame passes it on to the control.
    virtual void OnSelectionChanged(std::int32_t page, int state, int start, int length)
    {
        (void)page, (void)state, (void)start, (void)length;
    }

    static constexpr int ScrollNever = 0;
    static constexpr int ScrollAlways = 1;
    static constexpr int ScrollAuto = 2;
};

} // namespace marvik
