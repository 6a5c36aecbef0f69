#pragma once

namespace marvik {

// The control's built-in HTML pages, resources of type "HTMLPAGE" read through
// "Quillon://Internal/<id>".
constexpr const char* InternalPageType = "HTMLPAGE";
constexpr int BlankPageId = 315;

// Adds the compiled-in internal pages to the resource registry; calling it again changes nothing.
void registerInternalPages();

} // namespace marvik
