#include "app/review/StudyAidsPage.h"

#include "app/core/TextHelpers.h"

namespace velmora {

namespace {

const QString kPageStart
    = QStringLiteral("<html><head></head><body><font face=\"Arial\" size=\"2\">");
const QString kPageEnd = QStringLiteral("</font></body></html>");
const QString kBreak = QStringLiteral("<br>");
const QString kItalic = QStringLiteral("<i>");

// For every "<br>" followed by exactly one character c and "<i>", every "<br>" c "<i>" of the page
// becomes "<br><i>" c. The texts swapped are equally long, so the positions stay where they were.
QString movedBehindItalics(QString page)
{
    for (qsizetype p = page.indexOf(kBreak); p >= 0; p = page.indexOf(kBreak, p + 1)) {
        const qsizetype c = p + kBreak.size();
        if (QStringView(page).mid(c + 1, kItalic.size()) != kItalic)
            continue;
        const QString single(page[c]);
        page = ReplaceAll(page, kBreak + single + kItalic, kBreak + kItalic + single);
    }
    return page;
}

} // namespace

QString StudyAidsPage(const QString& list)
{
    QString text = ReplaceAll(list, QStringLiteral("\r\n"), kBreak);
    text = ReplaceAll(text, QStringLiteral("<b>"), QStringLiteral("<p><b>"));
    return movedBehindItalics(kPageStart + text + kPageEnd);
}

} // namespace velmora
