/*
 * Prints text lines through one QPainter on a QPrinter, both held in a job that is created on
 * demand. Output goes through startPage, which calls startJob, so either is opened only when
 * needed. NewPage merely marks the page as ended, and EndDoc finishes the painter and drops the
 * job.
 */
#include "platform/forms/Printer.h"

#include "platform/base/Error.h"
#include "platform/base/print/PrintToPdf.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QStringList>

#include <cmath>

namespace platform::forms {

PrinterObject Printer;

struct PrinterObject::Job {
    // Declared before the painter so that it is destroyed after it; a painter must not outlive its
    // device.
    QPrinter printer { QPrinter::HighResolution };
    QPainter painter;
    // A page has begun and NewPage has not ended it.
    bool pageOpen = false;
    // The top of the next line, in device pixels below the printable area's top.
    qreal y = 0;
};

PrinterObject::PrinterObject() = default;

// A job still open when the program ends is left as it is: its painter cannot end once the
// application object (and with it the fonts) is gone.
PrinterObject::~PrinterObject()
{
    (void)job_.release();
}

PrinterObject::Job& PrinterObject::startJob()
{
    if (job_)
        return *job_;
    auto job = std::make_unique<Job>();
    if (!base::aimAtDefaultOutput(job->printer))
        throw base::Error(482, "No printer is available.");
    // The job is kept only once it has an output, so after a failure the next call tries afresh.
    job_ = std::move(job);
    return *job_;
}

PrinterObject::Job& PrinterObject::startPage()
{
    Job& job = startJob();
    if (job.pageOpen)
        return job;
    // Beginning the painter opens the first page by itself; only later pages need newPage().
    if (!job.painter.isActive()) {
        if (!job.painter.begin(&job.printer)) {
            job_.reset();
            throw base::Error(482, "Printer error");
        }
    } else if (!job.printer.newPage()) {
        throw base::Error(482, "Printer error");
    }
    job.pageOpen = true;
    job.y = 0;
    return job;
}

QPainter& PrinterObject::pagePainter()
{
    return startPage().painter;
}

QPaintDevice& PrinterObject::jobDevice()
{
    return startJob().printer;
}

void PrinterObject::Print(const QString& text)
{
    Job& job = startPage();
    // CR LF is tried first so that the pair counts as one break. Empty text still yields one empty
    // line, which moves down by a line.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    for (const QString& line : text.split(lineBreak))
        printLine(job, line);
}

void PrinterObject::printLine(Job& job, const QString& line)
{
    QFont font(fontName_);
    font.setPointSizeF(fontSize_);
    font.setBold(fontBold_);
    const QFontMetricsF metrics(font, &job.printer);
    // A line at the top of a page is drawn even if it is too tall, since a new page would not
    // help. The job reference stays valid across startPage, which resets y to 0.
    if (job.y > 0 && job.y + metrics.height() > job.printer.height()) {
        job.pageOpen = false;
        startPage();
    }
    job.painter.setFont(font);
    job.painter.setPen(Qt::black);
    const qreal tab = 8 * metrics.averageCharWidth();
    qreal x = 0;
    const QStringList pieces = line.split(QLatin1Char('\t'));
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        // With stops every 80 pixels, x of 95 moves to 160, and x of exactly 80 also moves to 160.
        if (i > 0)
            x = (std::floor(x / tab) + 1) * tab;
        job.painter.drawText(QPointF(x, job.y + metrics.ascent()), pieces[i]);
        x += metrics.horizontalAdvance(pieces[i]);
    }
    job.y += metrics.height();
}

void PrinterObject::NewPage()
{
    // Opens a page first if none is open, so two calls in a row produce an empty page.
    startPage().pageOpen = false;
}

void PrinterObject::EndDoc()
{
    Job& job = startJob();
    const bool ended = !job.painter.isActive() || job.painter.end();
    // The job is dropped before the error is raised, so later output starts a new one.
    job_.reset();
    if (!ended)
        throw base::Error(482, "Printer error");
}

} // namespace platform::forms
