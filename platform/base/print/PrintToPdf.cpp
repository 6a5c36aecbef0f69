/*
 * Decides where a print job goes, asking the environment variable first and the printer question
 * second, so a named PDF file wins even when a printer exists.
 */
#include "platform/base/print/PrintToPdf.h"

#include <QPrinter>
#include <QPrinterInfo>
#include <QtGlobal>

namespace platform::base {

namespace {

bool systemHasDefaultPrinter()
{
    return !QPrinterInfo::defaultPrinter().isNull();
}

std::function<bool()>& printerQuestion()
{
    // Held in a function-local static so that setPrinterQuestion can replace it through the
    // reference.
    static std::function<bool()> question = systemHasDefaultPrinter;
    return question;
}

} // namespace

QString printToPdfPath()
{
    return qEnvironmentVariable(PrintToPdfVariable);
}

bool defaultPrinterExists()
{
    return !printToPdfPath().isEmpty() || printerQuestion()();
}

void setPrinterQuestion(std::function<bool()> question)
{
    printerQuestion() = question ? std::move(question) : systemHasDefaultPrinter;
}

bool aimAtDefaultOutput(QPrinter& printer)
{
    const QString pdf = printToPdfPath();
    if (!pdf.isEmpty()) {
        // Set outright, so a file name without a .pdf ending still yields PDF.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    }
    if (!printerQuestion()())
        return false;
    printer.setOutputFormat(QPrinter::NativeFormat);
    printer.setPrinterName(QPrinterInfo::defaultPrinterName());
    return true;
}

} // namespace platform::base
