#pragma once

#include <cstdint>
#include <string>

namespace marvik {

// The control's stored properties, one field each, as the property table (QuillonPropertyTable.h)
// names them: a 32-bit field for longs, colours (0x00BBGGRR) and 32-bit enumerations, a 16-bit
// field for the 16-bit enumerations and lfClipPrecision, text in Windows-1252. The two process-wide
// settings and the font objects are kept elsewhere. The defaults are the table's, written by the
// control at construction and by InitNew.
struct QuillonProperties {
    std::int32_t BackColor = 0;
    std::int32_t ForeColor = 0;
    std::int16_t BevelStyleInner = 0;
    std::int16_t BevelStyleOuter = 0;
    std::int32_t BevelWidth = 0;
    std::int32_t BevelColorTop = 0;
    std::int32_t BevelColorDark = 0;
    std::int32_t BevelColorLight = 0;
    std::int16_t UrlWindowStyle = 0;
    std::int16_t TitleWindowStyle = 0;
    std::string PageURL;
    std::string PageTitle;
    std::int32_t AnchorColor = 0;
    std::string HomePage;
    std::string DownloadDir;
    std::int32_t PagesToCache = 0;
    std::int32_t IgnoreBaseInFile = 0;
    std::int32_t MaxSockets = 0;
    std::int32_t MaxPageLoads = 0;
    std::int32_t MarginHorizontal = 0;
    std::int32_t MarginVertical = 0;
    std::int32_t LoadImages = 0;
    std::int32_t ShowReferer = 0;
    std::string AuthenticName;
    std::string AuthenticPassword;
    std::string FromName;
    std::string BrowserName;
    std::int32_t ButtonMask = 0;
    std::string ProxyServerHTTP;
    std::int32_t ProxyPortHTTP = 0;
    std::int32_t ImageCacheKB = 0;
    std::string ShortcutDir;
    std::int16_t ScrollbarStyleVertical = 0;
    std::int16_t ScrollbarStyleHorizontal = 0;
    std::int32_t ReloadIncludesObjects = 0;
    std::int32_t PaletteForceBackground = 0;
    std::int32_t KeepForwardHistory = 0;
    std::string CookiesDir;
    std::int16_t CookieControl = 0;
    std::string ProxyServerUserNameHTTP;
    std::string ProxyServerPasswordHTTP;
    std::int32_t NoFrames = 0;
    std::int16_t MenuControl = 0;
    std::int16_t AnimationControl = 0;
    std::int32_t LayoutControl = 0;
    std::int32_t PaletteHandle = 0;
    std::int16_t PrintBackgroundColors = 0;
    std::int16_t ToolTipStyle = 0;
    std::int32_t CursorHandle = 0;
    std::int32_t PrintPageBreakForImages = 0;
    std::int32_t PrintPageBreakForTables = 0;
    std::int16_t TextCopyMode = 0;
    std::int32_t VisitedColor = 0;
    std::int16_t StatusDisplay = 0;
    std::int32_t ActiveColor = 0;
    std::int32_t HoverColor = 0;
    std::int16_t AnchorUnderline = 0;
    std::int16_t lfClipPrecision = 0;
    std::int32_t EventEnableMask = 0;
    std::string PrintHeader;
    std::string PrintFooter;
    std::int32_t ImageZoomFactor = 0;
    std::int32_t HyperlinkOnMouseDown = 0;
};

} // namespace marvik
