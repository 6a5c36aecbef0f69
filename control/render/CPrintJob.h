#pragma once

#include "platform/base/Rect.h"
#include "platform/win/CommonDialogs.h"

#include <QPointer>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

class QWidget;

namespace platform::win {
class Dc;
class IPrintDevice;
} // namespace platform::win

namespace marvik {

class CPrintStatusWindow;

// One print job of the control on a printer: asks for the printer and the page range (or takes
// the default printer), optionally for an output file, starts the document, shows the modeless
// "Printing" window while the owner windows are disabled, brackets each page with StartPage and
// EndPage, and ends or aborts the document. The caller paginates with GetPrinterDC and
// GetPrintableRect, calls Start, then renders a page into GetPrinterDC after each NextPage that
// returns 1, until NextPage returns 0 or the caller ends the job.
//
// Every way out of a running job (its end, an abort, a failed start) destroys the status window
// and re-enables the owner and its top-level window. The status window's Cancel aborts the job:
// NextPage lets pending events through once per page and, once Cancel was pressed, aborts and
// returns 0. GUI thread only.
class CPrintJob {
public:
    // Makes the printer for a printer name (Windows-1252; empty for the default one).
    using DeviceMaker
        = std::function<std::unique_ptr<platform::win::IPrintDevice>(std::string_view printer)>;
    // The page count that stands for an unknown one.
    static constexpr int UnknownPageCount = 0xFFFF;

    // owner: the control's window, on which the dialogs and the status window show (may be
    // null). makeDevice: the printer's maker, the real print device by default.
    explicit CPrintJob(QWidget* owner, DeviceMaker makeDevice = {});
    // A job still running is aborted.
    ~CPrintJob();
    CPrintJob(const CPrintJob&) = delete;
    CPrintJob& operator=(const CPrintJob&) = delete;

    // Asks for what is needed and starts the document; 1 when it started, 0 when a dialog was
    // cancelled or the document could not start (the user was told). Printing to a file asks for
    // the file only when the print dialog named none, and once: a later start of the job without
    // the dialog writes the same file.
    int Start(
        std::string_view documentName, int maxPage, int fromPage, int toPage, bool showDialog);
    // Ends the previous page and starts the next; 1 while a page was started, 0 once the job is
    // over (ended or aborted).
    int NextPage();
    // Ends the document (aborts it with abort), destroys the status window and re-enables the
    // owners. Nothing is written for an aborted document.
    void End(bool abort);
    // Gets the printer: the default one with use defaults (the print dialog when there is none),
    // else the one the print dialog chooses. 1, or 0 when the dialog was cancelled.
    int DoPrintDialog();
    // The printer's page, in its device units, half an inch in from every side.
    platform::base::Rect GetPrintableRect();
    // The printer's context, made for the default printer when none was chosen yet: the page's
    // between NextPage calls while the job runs, else one that measures. Fetch it anew after each
    // NextPage.
    platform::win::Dc* GetPrinterDC();

    // The status window while the job runs; null otherwise.
    CPrintStatusWindow* GetStatusWindow() const;
    const platform::win::PrintDialogData& GetPrintDialogData() const { return m_printDialog; }
    int GetDirection() const { return m_direction; }
    int GetEndPage() const { return m_endPage; }
    int GetCurrentPage() const { return m_currentPage; }
    const platform::base::Rect& GetPageRect() const { return m_pageRect; }

private:
    platform::win::IPrintDevice& Device();
    // The save dialog for printing to a file; the file chosen becomes the job's output file.
    bool AskOutputFile();
    void FixRange();
    // Shows the status window with its names; the owners are disabled first.
    void OpenStatusWindow(std::string_view documentName, const std::string& portText);
    // Destroys the status window and re-enables the owners.
    void CloseStatusWindow();
    bool TakeCancel();

    int m_direction = 1;
    int m_endPage = 0;
    int m_firstPage = 0;
    // The printer: made by DoPrintDialog or GetPrinterDC, kept until the job goes.
    std::unique_ptr<platform::win::IPrintDevice> m_printer;
    platform::win::PrintDialogData m_printDialog;
    QPointer<QWidget> m_owner;
    bool m_useDefaults = false;
    bool m_continue = true;
    int m_currentPage = 0;
    platform::base::Rect m_pageRect;
    QPointer<CPrintStatusWindow> m_statusWindow;
    bool m_cancelled = false;

    DeviceMaker m_makeDevice;
    // While the document is started and not yet ended.
    bool m_docStarted = false;
};

} // namespace marvik
