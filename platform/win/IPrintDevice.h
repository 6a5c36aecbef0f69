#pragma once

#include <string>
#include <string_view>

namespace platform::win {

class Dc;

// What a print job asks of its printer: a document of pages, StartDoc, StartPage and EndPage
// around each page, then EndDoc or AbortDoc. PrintDevice is the real one; tests put in their own.
// Results are above 0 on success and -1 on failure, as PrintDevice documents them.
class IPrintDevice {
public:
    virtual ~IPrintDevice() = default;

    // outputFile (Windows-1252; empty for none) is the file that printing to a file writes.
    virtual int startDoc(std::string_view documentName, std::string_view outputFile) = 0;
    virtual int startPage() = 0;
    virtual int endPage() = 0;
    virtual int endDoc() = 0;
    // Ends the job, leaving nothing of it.
    virtual int abortDoc() = 0;
    // The context of the page between startPage and endPage, else one that measures for the
    // printer and draws nothing; a reference valid until the next call of the device.
    virtual Dc& dc() = 0;
    // The printer's name as the user knows it (Windows-1252).
    virtual std::string printerName() const = 0;
};

} // namespace platform::win
