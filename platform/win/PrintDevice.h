#pragma once

#include "platform/win/IPrintDevice.h"

#include <memory>
#include <string>
#include <string_view>

class QPrinter;

namespace platform::win {

class Dc;
class QtDc;

// The printer that print jobs go to: the system's default printer or, when the PRINT_TO_PDF
// switch names a file, that PDF file, which then counts as a default printer and which each job
// replaces. A PDF file is written beside its name and takes the place of what was there only when
// its job ends: an aborted job leaves the file as it was. Where a job goes is decided when it starts, reading the switch anew. A device may be
// made for a printer chosen by name instead of the default one; the switch's file wins over it.
// Pages are the whole sheet: the printer's own margins are 0, so that the caller alone decides
// where on the sheet it prints.
//
// A job is StartDoc, StartPage and EndPage around each page, then EndDoc or AbortDoc. Between
// StartPage and EndPage dc() draws on the page (a context marked as printing, in the printer's
// pixels); otherwise it measures for the printer and draws nothing. GUI thread only.
class PrintDevice final : public IPrintDevice {
public:
    // printer (Windows-1252): the name of the printer to use; empty for the default one.
    explicit PrintDevice(std::string_view printer = {});
    // A job still running is aborted.
    ~PrintDevice() override;
    PrintDevice(const PrintDevice&) = delete;
    PrintDevice& operator=(const PrintDevice&) = delete;

    // Whether a job would have somewhere to go: the switch's file or the system's default
    // printer, as the replaceable printer question answers.
    static bool defaultPrinterExists();

    // Starts a job under a document name (Windows-1252). outputFile (Windows-1252; empty for
    // none) is the file that printing to a file writes, as PDF; the switch's file wins over it.
    // Returns the job's number, above 0; -1, with nothing written, when there is neither a
    // default printer nor the switch's file, or while a job runs; -1 too when the job cannot
    // start (a file that cannot be written).
    int startDoc(std::string_view documentName, std::string_view outputFile = {}) override;
    // Each returns a value above 0, or -1 outside a job or out of turn (a page started twice,
    // ended without being started) or when the printer fails.
    int startPage() override;
    int endPage() override;
    // Ends the page still open, then the job; a PDF file the job wrote takes its place now. -1
    // when it cannot (its folder no longer takes it), the file as it was before.
    int endDoc() override;
    // Ends the job, leaving nothing: what it wrote is removed, a file it was for stays as it was.
    int abortDoc() override;

    bool jobRunning() const { return job_ != nullptr; }
    Dc& dc() override;
    // The switch's file name while the switch is set, else the chosen printer's name, else the
    // default printer's (empty when there is none).
    std::string printerName() const override;

private:
    struct Job;

    // Aims a printer where this device's jobs go; false when there is nowhere.
    bool aim(QPrinter& printer) const;

    std::string printer_;

    std::unique_ptr<QtDc> measuring_;
    std::unique_ptr<Job> job_;
    int jobs_ = 0;
};

} // namespace platform::win
