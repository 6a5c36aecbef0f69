#include "control/render/CPrintJob.h"

#include "control/render/CPrintStatusWindow.h"
#include "platform/base/Cp1252.h"
#include "platform/win/Dc.h"
#include "platform/win/MessageBox.h"
#include "platform/win/PrintDevice.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>

namespace marvik {

using platform::base::Rect;
using platform::win::DeviceCap;
namespace win = platform::win;

namespace {

// The job's strings, by their ids.
constexpr int IdsOnPort = 61504;
constexpr int IdsPageNumber = 61507;
constexpr int IdsFileExtension = 61509;
constexpr int IdsFileName = 61510;
constexpr int IdsFileFilter = 61511;
constexpr int IdsFileTitle = 61512;
constexpr int IdsToFile = 61513;
constexpr int IdsCannotPrint = 61702;

struct StringEntry {
    int id;
    const char* text;
};
constexpr StringEntry Strings[] = {
    { IdsOnPort, "on %1" },
    { IdsPageNumber, "Page %u" },
    { IdsFileExtension, "pdf" },
    { IdsFileName, "output.pdf" },
    { IdsFileFilter, "PDF files (*.pdf)" },
    { IdsFileTitle, "Print to File" },
    { IdsToFile, "to %1" },
    { IdsCannotPrint, "The document could not be printed." },
};

std::string LoadString(int id)
{
    for (const StringEntry& entry : Strings) {
        if (entry.id == id)
            return entry.text;
    }
    return {};
}

// The string with its placeholder (such as "%1" or "%u") replaced by value.
std::string Format(int id, std::string_view placeholder, std::string_view value)
{
    std::string text = LoadString(id);
    if (const std::size_t at = text.find(placeholder); at != std::string::npos)
        text.replace(at, placeholder.size(), value);
    return text;
}

// The caption of the control's message boxes.
constexpr char MessageCaption[] = "Quillon Pro";

// The printer that the last confirmed print dialog chose, which later jobs take as their default
// printer, as the framework keeps the dialog's choice; empty for the system's default printer.
std::string& ChosenPrinter()
{
    static std::string printer;
    return printer;
}

std::unique_ptr<win::IPrintDevice> MakeRealDevice(std::string_view printer)
{
    return std::make_unique<win::PrintDevice>(printer);
}

// The file's name without its folder, as the platform's file title has it (at most 260
// characters).
std::string FileTitle(const std::string& path)
{
    std::string title = platform::base::qstringToCp1252(
        QFileInfo(platform::base::cp1252ToQString(path)).fileName());
    if (title.size() > 260)
        title.resize(260);
    return title;
}

void EnableOwners(QWidget* owner, bool enable)
{
    if (!owner)
        return;
    // Here disabling a window reaches every window inside it, and each call marks the window it
    // names: the owner's own mark goes last when enabling.
    if (enable) {
        owner->window()->setEnabled(true);
        owner->setEnabled(true);
    } else {
        owner->setEnabled(false);
        owner->window()->setEnabled(false);
    }
}

} // namespace

CPrintJob::CPrintJob(QWidget* owner, DeviceMaker makeDevice)
    : m_owner(owner)
    , m_makeDevice(makeDevice ? std::move(makeDevice) : MakeRealDevice)
{
}

CPrintJob::~CPrintJob()
{
    if (m_docStarted || m_statusWindow)
        End(true);
}

CPrintStatusWindow* CPrintJob::GetStatusWindow() const
{
    return m_statusWindow;
}

int CPrintJob::Start(
    std::string_view documentName, int maxPage, int fromPage, int toPage, bool showDialog)
{
    if (m_docStarted)
        return 0;
    // Page limits, and the range offered when it is not all of them.
    m_printDialog.flags |= win::PD_NOSELECTION;
    m_printDialog.minPage = 1;
    m_printDialog.maxPage = maxPage;
    m_printDialog.fromPage = fromPage > 0 && fromPage <= maxPage ? fromPage : m_printDialog.minPage;
    m_printDialog.toPage
        = m_printDialog.fromPage <= toPage && toPage <= maxPage ? toPage : m_printDialog.maxPage;
    if (m_printDialog.fromPage != m_printDialog.minPage
        || m_printDialog.toPage != m_printDialog.maxPage)
        m_printDialog.flags |= win::PD_PAGENUMS;
    m_useDefaults = !showDialog;
    if (!DoPrintDialog())
        return 0;

    const bool toFile = (m_printDialog.flags & win::PD_PRINTTOFILE) != 0;
    // The file is asked for once: a start without the dialog keeps the one chosen before.
    if (toFile && m_printDialog.outputFile.empty() && !AskOutputFile())
        return 0;
    const std::string output = toFile ? m_printDialog.outputFile : std::string();
    const std::string portText = output.empty() ? Format(IdsOnPort, "%1", Device().printerName())
                                                : Format(IdsToFile, "%1", FileTitle(output));

    OpenStatusWindow(documentName, portText);
    if (Device().startDoc(documentName, output) <= 0) {
        CloseStatusWindow();
        win::messageBox(m_owner, LoadString(IdsCannotPrint), MessageCaption,
            win::MB_OK | win::MB_ICONEXCLAMATION);
        return 0;
    }
    m_docStarted = true;
    FixRange();
    return 1;
}

bool CPrintJob::AskOutputFile()
{
    win::FileDialogData file;
    file.save = true;
    file.flags = win::OFN_HIDEREADONLY | win::OFN_OVERWRITEPROMPT;
    file.title = LoadString(IdsFileTitle);
    file.defaultExtension = LoadString(IdsFileExtension);
    file.filter = LoadString(IdsFileFilter) + "|*." + file.defaultExtension + "||";
    file.fileName = LoadString(IdsFileName);
    if (!win::fileDialog(m_owner, file) || file.fileName.empty())
        return false;
    m_printDialog.outputFile = file.fileName;
    return true;
}

void CPrintJob::FixRange()
{
    const win::PrintDialogData& pd = m_printDialog;
    int from = pd.minPage;
    int to = pd.maxPage;
    if (pd.flags & (win::PD_SELECTION | win::PD_PAGENUMS)) {
        from = pd.fromPage;
        to = pd.toPage;
    }
    // Not std::clamp: a maximum of 0 lies below the minimum.
    const auto limit = [&](int page) { return std::max(pd.minPage, std::min(page, pd.maxPage)); };
    from = limit(from);
    to = limit(to);
    m_direction = to < from ? -1 : 1;
    m_endPage = to == UnknownPageCount ? to : to + m_direction;
    m_firstPage = from;
    m_currentPage = from;
    m_cancelled = false;
}

int CPrintJob::NextPage()
{
    if (!m_docStarted)
        return 0;
    if (m_currentPage != m_firstPage && Device().endPage() < 0) {
        End(true);
        return 0;
    }
    // The status window is modeless: its Cancel, and whatever else waits, get through here.
    if (TakeCancel()) {
        End(true);
        return 0;
    }
    m_continue = m_printDialog.maxPage != UnknownPageCount || m_currentPage == 1;
    // An unknown page count prints its first page only, and keeps it.
    if (m_currentPage == m_endPage || !m_continue) {
        End(false);
        return 0;
    }

    if (m_statusWindow)
        m_statusWindow->SetItemText(CPrintStatusWindow::PageText,
            Format(IdsPageNumber, "%u", std::to_string(static_cast<unsigned>(m_currentPage))));
    win::Dc& dc = Device().dc();
    m_pageRect = dc.dpToLp(
        Rect { 0, 0, dc.deviceCaps(DeviceCap::HorzRes), dc.deviceCaps(DeviceCap::VertRes) });
    if (Device().startPage() < 0) {
        End(true);
        return 0;
    }
    m_continue = m_printDialog.maxPage != UnknownPageCount || m_currentPage == 1;
    m_currentPage += m_direction;
    return 1;
}

void CPrintJob::End(bool abort)
{
    if (m_docStarted) {
        m_docStarted = false;
        if (abort)
            Device().abortDoc();
        else
            Device().endDoc();
    }
    CloseStatusWindow();
}

int CPrintJob::DoPrintDialog()
{
    if (m_useDefaults && m_printer)
        return 1;
    if (m_useDefaults
        && (!ChosenPrinter().empty() || platform::win::PrintDevice::defaultPrinterExists())) {
        m_printDialog.printerName = ChosenPrinter();
        m_printer = m_makeDevice(m_printDialog.printerName);
        return 1;
    }
    // Without a default printer the dialog is shown after all.
    m_printer.reset();
    m_printDialog.outputFile.clear();
    if (!win::printDialog(m_owner, m_printDialog))
        return 0;
    ChosenPrinter() = m_printDialog.printerName;
    m_printer = m_makeDevice(m_printDialog.printerName);
    return 1;
}

Rect CPrintJob::GetPrintableRect()
{
    win::Dc& dc = *GetPrinterDC();
    const int marginX = dc.deviceCaps(DeviceCap::LogPixelsX) / 2;
    const int marginY = dc.deviceCaps(DeviceCap::LogPixelsY) / 2;
    return { marginX, marginY, dc.deviceCaps(DeviceCap::HorzRes) - marginX,
        dc.deviceCaps(DeviceCap::VertRes) - marginY };
}

win::Dc* CPrintJob::GetPrinterDC()
{
    return &Device().dc();
}

win::IPrintDevice& CPrintJob::Device()
{
    if (!m_printer)
        m_printer = m_makeDevice(ChosenPrinter());
    return *m_printer;
}

void CPrintJob::OpenStatusWindow(std::string_view documentName, const std::string& portText)
{
    EnableOwners(m_owner, false);
    m_statusWindow = new CPrintStatusWindow(m_owner, [this] { m_cancelled = true; });
    // A window owned by a disabled one is disabled with it here, unlike on the platform.
    m_statusWindow->setEnabled(true);
    m_cancelled = false;
    m_statusWindow->SetItemText(CPrintStatusWindow::DocumentName, documentName);
    m_statusWindow->SetItemText(CPrintStatusWindow::PrinterName, Device().printerName());
    m_statusWindow->SetItemText(CPrintStatusWindow::PortText, portText);
    m_statusWindow->show();
    m_statusWindow->repaint();
}

void CPrintJob::CloseStatusWindow()
{
    delete m_statusWindow.data();
    EnableOwners(m_owner, true);
}

bool CPrintJob::TakeCancel()
{
    QCoreApplication::processEvents();
    return m_cancelled;
}

} // namespace marvik
