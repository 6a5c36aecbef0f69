/*
 * Prepares HTML fragments by plain text replacement, without parsing the markup, so a tag written
 * with attributes passes through unchanged.
 */
#include "app/testing/ClassicText.h"

#include "app/core/TextHelpers.h"

namespace velmora {

namespace {

// Wraps every lower-case tag pair into small type when the text holds the tag in any case.
QString wrapSmall(const QString& text, const QString& tag)
{
    const QString open = QStringLiteral("<") + tag + QStringLiteral(">");
    if (!text.toLower().contains(open))
        return text;
    const QString close = QStringLiteral("</") + tag + QStringLiteral(">");
    // "x<sub>2</sub>" becomes "x<small><sub>2</sub></small>". A second run over the same text
    // would wrap it again.
    QString result = ReplaceAll(text, open, QStringLiteral("<small>") + open);
    return ReplaceAll(result, close, close + QStringLiteral("</small>"));
}

} // namespace

QString WrapSubSup(const QString& text)
{
    // The two passes look for different tags, and neither adds the other's, so their order does
    // not matter.
    return wrapSmall(wrapSmall(text, QStringLiteral("sub")), QStringLiteral("sup"));
}

QString ConvertTagMarkers(const QString& text)
{
    // No opening marker is part of its closing one, because of the slash, so the four replacements
    // cannot disturb each other.
    QString result = ReplaceAll(text, QStringLiteral("<!gloss>"), QStringLiteral("{!gloss}"));
    result = ReplaceAll(result, QStringLiteral("</!gloss>"), QStringLiteral("{/!gloss}"));
    result = ReplaceAll(result, QStringLiteral("<!hint>"), QStringLiteral("{!hint}"));
    return ReplaceAll(result, QStringLiteral("</!hint>"), QStringLiteral("{/!hint}"));
}

QString ClassicHtml(const QString& fragment)
{
    return QStringLiteral("<html><head></head><body><font face=\"Arial\" size=\"3\">") + fragment
        + QStringLiteral("</font></body></html>");
}

} // namespace velmora
