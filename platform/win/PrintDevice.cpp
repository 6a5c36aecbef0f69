#include "platform/win/PrintDevice.h"

#include "platform/base/Cp1252.h"
#include "platform/base/print/PrintToPdf.h"
#include "platform/win/QtDc.h"

#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace platform::win {

// Each job has a printer of its own, aimed when the job starts.
struct PrintDevice::Job {
    QPrinter printer { QPrinter::HighResolution };
    QPainter painter;
    std::unique_ptr<QtDc> page;
    int pagesEnded = 0;
    // The PDF file the job writes; empty on a printer.
    QString file;
};

PrintDevice::PrintDevice(std::string_view printer)
    : printer_(printer)
{
    QPrinter measured(QPrinter::HighResolution);
    aim(measured);
    measuring_ = QtDc::forDevice(measured);
}

PrintDevice::~PrintDevice()
{
    if (job_)
        abortDoc();
}

bool PrintDevice::defaultPrinterExists()
{
    return base::defaultPrinterExists();
}

int PrintDevice::startDoc(std::string_view documentName, std::string_view outputFile)
{
    if (job_)
        return -1;
    auto job = std::make_unique<Job>();
    const bool toSwitchFile = !base::printToPdfPath().isEmpty();
    if (!aim(job->printer))
        return -1;
    if (!toSwitchFile && !outputFile.empty()) {
        job->printer.setOutputFormat(QPrinter::PdfFormat);
        job->printer.setOutputFileName(base::cp1252ToQString(outputFile));
    }
    if (job->printer.outputFormat() == QPrinter::PdfFormat)
        job->file = job->printer.outputFileName();
    job->printer.setDocName(base::cp1252ToQString(documentName));
    if (!job->painter.begin(&job->printer))
        return -1;
    job_ = std::move(job);
    return ++jobs_;
}

int PrintDevice::startPage()
{
    if (!job_ || job_->page)
        return -1;
    // The painter's first page begins with the job; each further one is asked for.
    if (job_->pagesEnded > 0 && !job_->printer.newPage())
        return -1;
    job_->page = std::make_unique<QtDc>(job_->painter);
    return 1;
}

int PrintDevice::endPage()
{
    if (!job_ || !job_->page)
        return -1;
    job_->page.reset();
    ++job_->pagesEnded;
    return 1;
}

int PrintDevice::endDoc()
{
    if (!job_)
        return -1;
    job_->page.reset();
    const bool ended = job_->painter.end();
    job_.reset();
    return ended ? 1 : -1;
}

int PrintDevice::abortDoc()
{
    if (!job_)
        return -1;
    job_->page.reset();
    if (job_->file.isEmpty())
        job_->printer.abort();
    job_->painter.end();
    if (!job_->file.isEmpty())
        QFile::remove(job_->file);
    job_.reset();
    return 1;
}

std::string PrintDevice::printerName() const
{
    const QString file = base::printToPdfPath();
    if (!file.isEmpty())
        return base::qstringToCp1252(QFileInfo(file).fileName());
    if (!printer_.empty())
        return printer_;
    return base::qstringToCp1252(QPrinterInfo::defaultPrinterName());
}

bool PrintDevice::aim(QPrinter& printer) const
{
    bool aimed = true;
    if (printer_.empty() || !base::printToPdfPath().isEmpty()) {
        aimed = base::aimAtDefaultOutput(printer);
    } else {
        printer.setOutputFormat(QPrinter::NativeFormat);
        printer.setPrinterName(base::cp1252ToQString(printer_));
    }
    // The whole sheet, set last: changing the output may bring a new engine.
    printer.setFullPage(true);
    return aimed;
}

Dc& PrintDevice::dc()
{
    if (job_ && job_->page)
        return *job_->page;
    return *measuring_;
}

} // namespace platform::win
