#pragma once

namespace marvik {

class CUrl;

// Whether content of the page at from may load the URL without the user asking for it (a META or
// HTTP refresh, a FRAME's SRC): a page from the network never reaches local files or the control's
// own pages and commands that way, while a local file or an internal page may. A link the user
// follows is not asked about.
bool MayLoadUnasked(const CUrl& from, const CUrl& to);

} // namespace marvik
