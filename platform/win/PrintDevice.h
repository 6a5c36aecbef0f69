#pragma once

#include <memory>
#include <string_view>

namespace platform::win {

class Dc;
class QtDc;

// The printer that print jobs go to: the system's default printer or, when the PRINT_TO_PDF
// switch names a file, that PDF file, which then counts as a default printer and which each job
// replaces. Where a job goes is decided when it starts, reading the switch anew.
//
// A job is StartDoc, StartPage and EndPage around each page, then EndDoc or AbortDoc. Between
// StartPage and EndPage dc() draws on the page (a context marked as printing, in the printer's
// pixels); otherwise it measures for the printer and draws nothing. GUI thread only.
class PrintDevice {
public:
    PrintDevice();
    // A job still running is aborted.
    ~PrintDevice();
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
    int startDoc(std::string_view documentName, std::string_view outputFile = {});
    // Each returns a value above 0, or -1 outside a job or out of turn (a page started twice,
    // ended without being started) or when the printer fails.
    int startPage();
    int endPage();
    // Ends the page still open, then the job.
    int endDoc();
    // Ends the job, leaving nothing: the file it was writing is removed.
    int abortDoc();

    bool jobRunning() const { return job_ != nullptr; }
    Dc& dc();

private:
    struct Job;

    std::unique_ptr<QtDc> measuring_;
    std::unique_ptr<Job> job_;
    int jobs_ = 0;
};

} // namespace platform::win
