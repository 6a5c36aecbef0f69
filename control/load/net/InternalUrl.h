#pragma once

namespace marvik {

class CUrl;

// Whether the URL names one of the control's own pages or commands: scheme "Quillon" with host
// "Internal" or "Command". Such pages live in the page cache like any other but stay out of every
// list the interface hands out. (CUrl::IsInternalPage answers another question: it also holds for
// every ".htm" path.)
bool IsInternalUrl(const CUrl& url);

} // namespace marvik
