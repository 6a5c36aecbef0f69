#include "platform/win/PrintDevice.h"

#include "platform/base/Cp1252.h"
#include "platform/base/print/PrintToPdf.h"
#include "platform/win/QtDc.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRandomGenerator>

#include <cstdio>

namespace platform::win {

namespace {

// A new, empty file beside the one a job is for, in which the job writes its PDF; empty when none
// can be made there. Made as a new file is (the user's default permissions), and named for the
// file it stands in for, so that one left behind tells what it was.
QString newPartialFile(const QString& target)
{
    const QFileInfo info(target);
    if (target.isEmpty() || info.isDir() || (info.exists() && !info.isWritable())
        || !info.absoluteDir().exists())
        return {};
    for (int attempt = 0; attempt < 16; ++attempt) {
        const QString name = info.absoluteDir().filePath(
            QStringLiteral(".%1.%2.pdf")
                .arg(info.fileName())
                .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0')));
        QFile file(name);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return name;
        if (!QFileInfo::exists(name))
            return {};
    }
    return {};
}

// Puts the finished file in the target's place in one step; the target keeps its permissions.
bool replaceWith(const QString& partial, const QString& target)
{
    if (QFileInfo::exists(target))
        QFile::setPermissions(partial, QFile::permissions(target));
    if (std::rename(QFile::encodeName(partial).constData(), QFile::encodeName(target).constData())
        == 0)
        return true;
    QFile::remove(partial);
    return false;
}

} // namespace

// Each job has a printer of its own, aimed when the job starts.
struct PrintDevice::Job {
    QPrinter printer { QPrinter::HighResolution };
    QPainter painter;
    std::unique_ptr<QtDc> page;
    int pagesEnded = 0;
    // The PDF file the job is for and the file it writes until it ends, which then takes that
    // one's place; both empty on a printer.
    QString file;
    QString partial;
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
    if (job->printer.outputFormat() == QPrinter::PdfFormat) {
        job->file = job->printer.outputFileName();
        job->partial = newPartialFile(job->file);
        if (job->partial.isEmpty())
            return -1;
        job->printer.setOutputFileName(job->partial);
    }
    job->printer.setDocName(base::cp1252ToQString(documentName));
    if (!job->painter.begin(&job->printer)) {
        if (!job->partial.isEmpty())
            QFile::remove(job->partial);
        return -1;
    }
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
    bool ended = job_->painter.end();
    if (!job_->partial.isEmpty()) {
        if (ended)
            ended = replaceWith(job_->partial, job_->file);
        else
            QFile::remove(job_->partial);
    }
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
    if (!job_->partial.isEmpty())
        QFile::remove(job_->partial);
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
