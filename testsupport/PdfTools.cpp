/*
 * Inspects PDF files by running the poppler command-line tools and reading what they produce. Each
 * query goes through run, which reports a tool that cannot start or that fails as a test failure
 * and returns a null text. pageCount and words parse the tool's output with regular expressions,
 * text joins the result of words, and renderPage loads the image file the tool wrote.
 */
#include "testsupport/PdfTools.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

namespace testsupport::pdf {

namespace {

// The tool's standard output, or a null text after a failure that fails the test.
QString run(const QString& tool, const QStringList& arguments)
{
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForStarted()) {
        ADD_FAILURE() << tool.toStdString()
                      << " cannot be started: install poppler-utils (scripts/setup)";
        return QString();
    }
    process.waitForFinished(60000);
    // The exit code means something only after a normal exit, so a crash is tested for first.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        ADD_FAILURE() << tool.toStdString() << " failed on " << arguments.join(' ').toStdString()
                      << ": " << process.readAllStandardError().toStdString();
        return QString();
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Finds name="number" in the element's attributes: xMin="72.5" gives 72.5. A missing attribute
// gives 0, and the name goes into the pattern as it is, so it must hold no special characters.
double attribute(const QString& element, const QString& name)
{
    const QRegularExpression pattern(name + QStringLiteral("=\"([-0-9.]+)\""));
    return pattern.match(element).captured(1).toDouble();
}

// pdftotext escapes the markup characters of a word.
QString unescaped(QString text)
{
    // The ampersand must come last: the escaped form "&amp;lt;" stands for the literal text
    // "&lt;", and replacing "&amp;" first would turn it into "<".
    return text.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
        .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
        .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
        .replace(QStringLiteral("&apos;"), QStringLiteral("'"))
        .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
}

} // namespace

int pageCount(const QString& path)
{
    const QString info = run(QStringLiteral("pdfinfo"), { path });
    // With the multiline option ^ and $ match at each line, so the "Pages:" line is found among
    // the others; "Pages:   12" captures 12.
    const QRegularExpressionMatch pages = QRegularExpression(
        QStringLiteral("^Pages:\\s+(\\d+)$"), QRegularExpression::MultilineOption)
                                              .match(info);
    // A null text has already failed the test in run, so only output without a page count adds a
    // failure here. Both cases return -1.
    if (info.isNull() || !pages.hasMatch()) {
        if (!info.isNull())
            ADD_FAILURE() << "pdfinfo gave no page count for " << path.toStdString();
        return -1;
    }
    return pages.captured(1).toInt();
}

std::vector<Word> words(const QString& path, int page)
{
    const QString number = QString::number(page);
    // The same number as first and last page limits the output to that page, counted from 1, and
    // the final "-" sends it to standard output.
    const QString boxes = run(QStringLiteral("pdftotext"),
        { QStringLiteral("-bbox"), QStringLiteral("-f"), number, QStringLiteral("-l"), number, path,
            QStringLiteral("-") });
    std::vector<Word> found;
    // Captures the attributes and then the word. A "<" inside a word arrives escaped, so the text
    // can be read up to the next "<".
    static const QRegularExpression word(QStringLiteral("<word ([^>]*)>([^<]*)</word>"));
    // After a failed run boxes is null and matches nothing, so the result is empty.
    for (auto it = word.globalMatch(boxes); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const QString box = match.captured(1);
        found.push_back({ unescaped(match.captured(2)), attribute(box, QStringLiteral("xMin")),
            attribute(box, QStringLiteral("yMin")), attribute(box, QStringLiteral("xMax")),
            attribute(box, QStringLiteral("yMax")) });
    }
    return found;
}

QImage renderPage(const QString& path, int page, int dpi)
{
    const QString number = QString::number(page);
    // Beside the PDF file, which lies in the test's own folder.
    const QString prefix = path + QStringLiteral("-page") + number;
    // It writes nothing to its standard output; a failure fails the test in run().
    run(QStringLiteral("pdftoppm"),
        { QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"), number,
            QStringLiteral("-l"), number, QStringLiteral("-png"), QStringLiteral("-singlefile"),
            path, prefix });
    // With -singlefile the tool adds just the extension to the prefix, without a page number of
    // its own: page 2 of a.pdf is read from a.pdf-page2.png.
    QImage image(prefix + QStringLiteral(".png"));
    if (image.isNull())
        ADD_FAILURE() << "pdftoppm wrote no readable page for " << path.toStdString();
    return image;
}

QString text(const QString& path, int page)
{
    QStringList parts;
    // The words keep the order the tool gives them and are joined by single blanks, so line breaks
    // and wider gaps are lost; a page without words gives an empty text.
    for (const Word& word : words(path, page))
        parts << word.text;
    return parts.join(QLatin1Char(' '));
}

} // namespace testsupport::pdf
