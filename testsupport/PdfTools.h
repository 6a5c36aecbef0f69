#pragma once

#include <QImage>
#include <QString>

#include <vector>

// Reads PDF files back with poppler's command-line tools (pdfinfo, pdftotext, pdftoppm, from
// poppler-utils in scripts/setup). A missing tool or an unreadable file fails the calling test; it
// never skips it.
namespace testsupport::pdf {

// The number of pages in the file's page tree, or -1 after a failure.
int pageCount(const QString& path);

// A word of a page as pdftotext places it: its text and its box in points from the page's top left.
struct Word {
    QString text;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
};

// The words of one page (1-based) in reading order; empty after a failure.
std::vector<Word> words(const QString& path, int page);

// The words of one page joined by single blanks.
QString text(const QString& path, int page);

// One page (1-based) rendered at a resolution, in dots per inch; a null image after a failure.
QImage renderPage(const QString& path, int page, int dpi);

} // namespace testsupport::pdf
