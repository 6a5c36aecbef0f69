#pragma once

class QPaintDevice;
class QPainter;

namespace platform::forms {

class PrinterObject;

// The surface of the printer's current page, which a rich-text view prints its pages on (in place
// of the printer's device context): Printer.Surface() gives it. Using it starts the print job and
// the page when they have not started (after NewPage, the next page); both raise Error 482 as
// Printer.Print does when no printer is available or the job cannot start.
class PrinterSurface {
public:
    // The painter on the current page, at the printer's resolution, its origin at the top left of
    // the printable area.
    QPainter& painter();
    // The printer itself, for laying pages out: its width and height are the printable area in
    // device pixels, its logical resolution the printer's. Starts the job, not the page.
    QPaintDevice& device();

private:
    friend class PrinterObject;
    explicit PrinterSurface(PrinterObject& printer)
        : printer_(printer)
    {
    }

    PrinterObject& printer_;
};

} // namespace platform::forms
