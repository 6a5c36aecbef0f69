#pragma once

#include "platform/forms/PrinterSurface.h"

#include <QString>

#include <memory>

class QPaintDevice;
class QPainter;

namespace platform::forms {

// The runtime's Printer object: text output to the default printer, or to the PDF file that
// PRINT_TO_PDF names (platform/base/print/PrintToPdf.h), read when each job starts.
//
// A job starts at the first Print, NewPage, EndDoc or use of the page surface; when no printer is
// available that call raises Error 482 "No printer is available." and prints nothing, and a job
// that cannot start (a PDF file that cannot be written) raises Error 482 "Printer error". A page
// begins at its first output: NewPage ends the page, and the next one begins at the next Print or
// use of the surface, so EndDoc right after NewPage adds no empty sheet. EndDoc ends the job.
class PrinterObject {
public:
    PrinterObject();
    ~PrinterObject();
    PrinterObject(const PrinterObject&) = delete;
    PrinterObject& operator=(const PrinterObject&) = delete;

    // The font of the next Print; setting it only records it.
    const QString& FontName() const { return fontName_; }
    void setFontName(const QString& name) { fontName_ = name; }
    bool FontBold() const { return fontBold_; }
    void setFontBold(bool on) { fontBold_ = on; }
    float FontSize() const { return fontSize_; } // points
    void setFontSize(float points) { fontSize_ = points; }

    // Draws the text from the left of the current line, then ends the line. A CR LF (or a lone CR
    // or LF) inside the text ends a line too; a tab advances to the next multiple of eight average
    // character widths. A line that does not fit below the last one goes on a new page.
    void Print(const QString& text = QString());
    void NewPage();
    void EndDoc();

    // The surface of the current page (see PrinterSurface).
    PrinterSurface& Surface() { return surface_; }

private:
    friend class PrinterSurface;
    struct Job;

    Job& startJob();
    Job& startPage();
    QPainter& pagePainter();
    QPaintDevice& jobDevice();
    void printLine(Job& job, const QString& line);

    QString fontName_ = QStringLiteral("Arial");
    bool fontBold_ = false;
    float fontSize_ = 10;
    std::unique_ptr<Job> job_;
    PrinterSurface surface_ { *this };
};

extern PrinterObject Printer;

} // namespace platform::forms
