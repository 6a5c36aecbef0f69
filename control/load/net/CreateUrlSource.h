#pragma once

#include "control/load/net/CUrlSource.h"

namespace marvik {

class CPageHost;

// The source for a URL, chosen by its flags: inline text, file, http; else "Quillon://Internal/"
// pages; null for any other scheme (mailto and the like fail the load). Inline text moves out of
// the URL: the caller's URL loses its query and inline-text flag, and so does the source's copy,
// so that nothing resolved against the page inherits the page text as a query.
UrlSourcePtr CreateUrlSource(CUrl& url, CPageHost* owner);
// Whether CreateUrlSource has a source for the URL: false for the schemes nothing here can load.
bool HasUrlSource(const CUrl& url);

// Whether the URL names a picture, a video (".avi") or a sound (".wav"), which a page shows through
// a wrapper page.
bool IsMediaUrl(const CUrl& url);

// A page that shows a picture or plays a video or sound from the URL: a memory source over
// "<HTML><BODY><IMG SRC="url"><BODY></HTML>", with "<IMG LOOP=1 DYNSRC=" for ".avi" and
// "<BGSOUND LOOP=1 SRC=" for ".wav". A double quote in the URL is written as "&quot;", the one
// character that could end the attribute; every other byte stands as it is.
UrlSourcePtr MakeMediaWrapperPage(const CUrl& url, CPageHost* owner);

} // namespace marvik
