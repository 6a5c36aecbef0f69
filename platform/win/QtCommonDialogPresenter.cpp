/*
 * Shows Qt dialogs filled from the caller's data and writes the user's choice back. The print,
 * file, directory and colour choosers touch the data only after acceptance, so a cancelled one
 * returns false and leaves it as it was. Strings are converted from Windows-1252 on the way in and
 * back to it on the way out. Printing also translates its PD_ flags both ways, through optionsOf
 * and rangeOf before the dialog and flagsOf after it.
 */
#include "platform/win/QtCommonDialogPresenter.h"

#include "platform/base/Cp1252.h"
#include "platform/win/CommonDialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QDesktopServices>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QStringList>
#include <QUrl>

namespace platform::win {
namespace {

QWidget* parentOf(QWidget* owner)
{
    // Without an owner the dialog goes over the active window; when the program has none either,
    // it has no parent.
    return owner ? owner->window() : QApplication::activeWindow();
}

QAbstractPrintDialog::PrintDialogOptions optionsOf(unsigned flags)
{
    // Printing to a file is offered whatever the flags say; page range and selection are offered
    // unless their PD_NO flag is set.
    QAbstractPrintDialog::PrintDialogOptions options = QAbstractPrintDialog::PrintToFile;
    if (!(flags & PD_NOPAGENUMS))
        options |= QAbstractPrintDialog::PrintPageRange;
    if (!(flags & PD_NOSELECTION))
        options |= QAbstractPrintDialog::PrintSelection;
    return options;
}

QPrinter::PrintRange rangeOf(unsigned flags)
{
    // Selection wins when both range flags are set.
    if (flags & PD_SELECTION)
        return QPrinter::Selection;
    if (flags & PD_PAGENUMS)
        return QPrinter::PageRange;
    return QPrinter::AllPages;
}

unsigned flagsOf(QPrinter::PrintRange range)
{
    switch (range) {
    case QPrinter::Selection:
        return PD_SELECTION;
    case QPrinter::PageRange:
        return PD_PAGENUMS;
    default:
        return PD_ALLPAGES;
    }
}

} // namespace

bool QtCommonDialogPresenter::print(QWidget* owner, PrintDialogData& data)
{
    QPrinter printer(QPrinter::HighResolution);
    // Qt turns a printer given an empty name into a PDF writer, so the name is set only when there
    // is one and the default printer stays otherwise.
    if (!data.printerName.empty())
        printer.setPrinterName(base::cp1252ToQString(data.printerName));
    printer.setFromTo(data.fromPage, data.toPage);
    printer.setPrintRange(rangeOf(data.flags));
    QPrintDialog dialog(&printer, parentOf(owner));
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setOptions(optionsOf(data.flags));
    dialog.setMinMax(data.minPage, data.maxPage);
    if (dialog.exec() != QDialog::Accepted)
        return false;

    // The old answers are cleared first, or a range flag from the caller could remain beside the
    // new one. Other flags, such as PD_NOPAGENUMS, pass through.
    data.flags &= ~(PD_SELECTION | PD_PAGENUMS | PD_PRINTTOFILE);
    data.flags |= flagsOf(printer.printRange());
    // Unless a page range was chosen, the caller's page numbers stay as they were.
    if (printer.printRange() == QPrinter::PageRange) {
        data.fromPage = printer.fromPage();
        data.toPage = printer.toPage();
    }
    // Qt's print to file is its PDF output, to the file named in the dialog.
    if (printer.outputFormat() == QPrinter::PdfFormat) {
        data.flags |= PD_PRINTTOFILE;
        data.printerName.clear();
        data.outputFile = base::qstringToCp1252(printer.outputFileName());
    } else {
        // Either the printer's name or the output file is filled in and the other emptied, so the
        // caller cannot mistake an old value for the answer.
        data.printerName = base::qstringToCp1252(printer.printerName());
        data.outputFile.clear();
    }
    return true;
}

bool QtCommonDialogPresenter::file(QWidget* owner, FileDialogData& data)
{
    QFileDialog dialog(parentOf(owner), base::cp1252ToQString(data.title),
        base::cp1252ToQString(data.initialDirectory));
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setAcceptMode(data.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Saving has to accept a name that does not exist yet, so OFN_FILEMUSTEXIST counts only when
    // opening.
    dialog.setFileMode(data.save || !(data.flags & OFN_FILEMUSTEXIST) ? QFileDialog::AnyFile
                                                                      : QFileDialog::ExistingFile);
    QFileDialog::Options options;
    if (!(data.flags & OFN_OVERWRITEPROMPT))
        options |= QFileDialog::DontConfirmOverwrite;
    // Qt's dialogs have no read-only check box to hide (OFN_HIDEREADONLY).
    if (data.flags & OFN_NODEREFERENCELINKS)
        options |= QFileDialog::DontResolveSymlinks;
    // setOptions replaces the whole set, so the dialog's present options are merged in.
    dialog.setOptions(options | dialog.options() | QFileDialog::DontUseNativeDialog);
    if (!data.filter.empty())
        dialog.setNameFilter(qtFilter(data.filter));
    // Qt adds this suffix to a typed name that has no extension.
    dialog.setDefaultSuffix(base::cp1252ToQString(data.defaultExtension));
    if (!data.fileName.empty())
        dialog.selectFile(base::cp1252ToQString(data.fileName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    data.fileName = base::qstringToCp1252(dialog.selectedFiles().front());
    return true;
}

bool QtCommonDialogPresenter::directory(QWidget* owner, DirectoryDialogData& data)
{
    QFileDialog dialog(
        parentOf(owner), base::cp1252ToQString(data.title), base::cp1252ToQString(data.directory));
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOptions(
        dialog.options() | QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    data.directory = base::qstringToCp1252(dialog.selectedFiles().front());
    return true;
}

bool QtCommonDialogPresenter::color(QWidget* owner, ColorDialogData& data)
{
    // Red is the low byte, then green, then blue: 0x00FF8000 gives red 0, green 128, blue 255.
    const QColor initial(static_cast<int>(data.color & 0xFF),
        static_cast<int>((data.color >> 8) & 0xFF), static_cast<int>((data.color >> 16) & 0xFF));
    QColorDialog dialog(initial, parentOf(owner));
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const QColor chosen = dialog.selectedColor();
    // The components are made unsigned before shifting; the top byte comes out 0.
    data.color = static_cast<unsigned>(chosen.red()) | static_cast<unsigned>(chosen.green()) << 8
        | static_cast<unsigned>(chosen.blue()) << 16;
    return true;
}

int QtCommonDialogPresenter::run(QDialog& dialog)
{
    return dialog.exec();
}

QString QtCommonDialogPresenter::qtFilter(const std::string& filter)
{
    // Pieces come in pairs of description and patterns, and an empty description ends the list.
    // "Text (*.txt)|*.txt||" splits into four pieces: the first pair is kept, and the empty third
    // piece stops the loop. A last description without patterns is ignored.
    const QStringList parts = base::cp1252ToQString(filter).split('|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty())
            break;
        const QString patterns = QString(parts[i + 1]).replace(';', ' ');
        // Qt reads the patterns from the description's last parentheses.
        const QString inName = '(' + patterns + ')';
        // "Docs|*.doc;*.rtf" becomes "Docs (*.doc *.rtf)". A description that already ends in the
        // same parentheses is kept, so they do not appear twice; one that lists them with
        // semicolons gets the spaced form added after it.
        filters << (parts[i].endsWith(inName) ? parts[i] : parts[i] + ' ' + inName);
    }
    return filters.join(";;");
}

bool QtCommonDialogPresenter::open(const std::string& path)
{
    // Built as a local file URL, so a '#' or '%' in the path is taken as part of the name.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(base::cp1252ToQString(path)));
}

} // namespace platform::win
