/*
 * Reads and writes the text of Qt's application clipboard, converting between byte strings and
 * QString on the way.
 */
#include "platform/win/Clipboard.h"

#include "platform/base/Cp1252.h"

#include <QClipboard>
#include <QGuiApplication>

namespace platform::win {

int setClipboardText(std::string_view text)
{
    // Without a NUL, find gives npos and substr keeps everything; "ab", NUL, "cd" becomes "ab" and
    // returns 2.
    text = text.substr(0, text.find('\0'));
    if (text.empty())
        return 0;
    QGuiApplication::clipboard()->setText(base::cp1252ToQString(text));
    return static_cast<int>(text.size());
}

std::string clipboardText()
{
    return base::qstringToCp1252(QGuiApplication::clipboard()->text());
}

} // namespace platform::win
