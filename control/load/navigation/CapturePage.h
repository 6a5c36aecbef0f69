#pragma once

#include <string>

namespace marvik {

class CPageManager;

// Writes the top page, its loaded objects and, recursively, its frame pages with theirs straight
// into directory, each under the last segment of its URL's path ("Default.htm" when that is
// empty); sub-directories of the site are not made. A name something in the directory already
// has is numbered from 1 to 999 before its extension; an item for which all of those are taken
// is left out, so that nothing is overwritten. Only for a top page in load state 3 or 4 with
// stored content that is none of the control's own pages; false otherwise. An empty directory
// is the manager's current directory.
bool CapturePage(CPageManager& manager, const std::string& directory);

} // namespace marvik
