#pragma once

#include <string>

namespace marvik {

class CHtmlPage;
class CPageManager;

// "Quillon://Command/load": the files of the control's current directory that match the pattern
// (ignoring case), each linked to itself, then its sub-directories and "..", each a link to the
// "cd" command; with a form to pick another pattern, and an ISINDEX field whose text the "/load"
// command opens. A given pattern is stored in the manager; an empty one takes the stored pattern,
// "*.htm*" when none is. Both lists are sorted by name, ignoring case. A directory that cannot be
// read lists no files, and ".." alone. Null without an owner.
CHtmlPage* MakeDirectoryPage(CPageManager& manager, const std::string& pattern);

} // namespace marvik
