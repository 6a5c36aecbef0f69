/*
 * Picks the source object that will deliver a URL's bytes, and can also build a small HTML page
 * around a media URL and serve it from memory. The choice tests flags first, inline text before
 * the others, and falls back to scheme and host. HasUrlSource repeats the same conditions, so a
 * new kind of source must be added to both.
 */
#include "control/load/net/CreateUrlSource.h"

#include "control/load/net/CFileSource.h"
#include "control/load/net/CHttpSource.h"
#include "control/load/net/CMemorySource.h"
#include "control/load/net/CResourceSource.h"
#include "control/url/StringHelpers.h"

#include <string>
#include <utility>

namespace marvik {

UrlSourcePtr CreateUrlSource(CUrl& url, CPageHost* owner)
{
    if (url.flags & CUrl::FlagInlineText) {
        // The text must leave the URL before the source is built from it; clear() is needed
        // because a moved-from string has no guaranteed content.
        std::string text = std::move(url.query);
        url.query.clear();
        url.flags &= ~CUrl::FlagInlineText;
        return UrlSourcePtr(new CMemorySource(url, owner, std::move(text)));
    }
    if (url.flags & CUrl::FlagFile)
        return UrlSourcePtr(new CFileSource(url, owner));
    if (url.flags & CUrl::FlagHttp)
        return UrlSourcePtr(new CHttpSource(url, owner));
    if (url.scheme == "Quillon" && url.host == "Internal")
        return UrlSourcePtr(new CResourceSource(url, owner));
    return nullptr;
}

// CreateUrlSource takes the inline-text flag away, so ask this beforehand.
bool HasUrlSource(const CUrl& url)
{
    if (url.flags & (CUrl::FlagInlineText | CUrl::FlagFile | CUrl::FlagHttp))
        return true;
    return url.scheme == "Quillon" && url.host == "Internal";
}

bool IsMediaUrl(const CUrl& url)
{
    return url.IsImageUrl() || EndsWithNoCase(url.path, ".avi") || url.IsWavUrl();
}

UrlSourcePtr MakeMediaWrapperPage(const CUrl& url, CPageHost* owner)
{
    std::string text;
    if (EndsWithNoCase(url.path, ".avi"))
        text = "<HTML><BODY><IMG LOOP=1 DYNSRC=\"";
    else if (url.IsWavUrl())
        text = "<HTML><BODY><BGSOUND LOOP=1 SRC=\"";
    else
        text = "<HTML><BODY><IMG SRC=\"";
    for (char c : url.GetUrlString(false, true, true)) {
        if (c == '"')
            text += "&quot;";
        else
            text += c;
    }
    text += "\"><BODY></HTML>";
    return UrlSourcePtr(new CMemorySource(url, owner, std::move(text)));
}

} // namespace marvik
