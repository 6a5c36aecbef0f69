#pragma once

#include <QString>

namespace velmora {

// The page the study-aids form shows for a list (StudyAidLists.h): line breaks become "<br>", each
// heading starts a paragraph, the text is set in small Arial, and a single character standing
// between a "<br>" and an "<i>" moves behind the "<i>" (an entry that begins with a blank before
// its italic title keeps the blank inside the title), wherever the page puts it.
QString StudyAidsPage(const QString& list);

} // namespace velmora
