#include "control/render/tests/PrintTesting.h"

#include "control/render/CDisplayList.h"
#include "control/render/CPageList.h"
#include "control/render/CPrintCopy.h"
#include "control/render/CPrintPage.h"
#include "control/render/tests/DisplayListDump.h"

#include <map>
#include <sstream>
#include <vector>

namespace marvik::testing {

std::string DumpPages(const CPageList& pages, const CDocumentStore& document)
{
    const CDisplayList* list
        = pages.GetSourcePage() ? pages.GetSourcePage()->GetDisplayList() : nullptr;
    if (!list)
        return {};
    // The whole list's dump, line by line, looked up by the items' indexes.
    std::vector<std::string> lines;
    std::istringstream all(DumpDisplayList(*list, document));
    for (std::string line; std::getline(all, line);)
        lines.push_back(line);
    std::map<const CDisplayItem*, int> index;
    for (int i = 0; i < list->GetCount(); ++i)
        index[list->GetAt(i)] = i;

    std::string out;
    for (int p = 0; p < pages.GetPageCount(); ++p) {
        const CPrintPage* page = pages.GetAt(p);
        if (!page)
            continue;
        out += "page " + std::to_string(p + 1) + " at " + std::to_string(page->originY) + "\n";
        for (const CDisplayItem* item : page->items)
            out += lines.at(static_cast<std::size_t>(index.at(item))) + "\n";
    }
    return out;
}

std::string RealPageHtml(const std::string& pictureUrl)
{
    return "<p>Alpha paragraph of the first page.<p>Bravo paragraph before the table."
           "<table border=2 height=1400><tr><td>Plain cell<td bgcolor=#00C000>Green cell</table>"
           "<p>Charlie paragraph <img src=\""
        + pictureUrl
        + "\" width=60 height=30> after the table."
          "<qvprinter pagebreak><p>Delta paragraph on its own page.";
}

} // namespace marvik::testing
