// The page's hyperlinks, walked against the parse, and the colour of a link.
#include "control/load/page/CHtmlPage.h"

#include "control/document/CAnchorElement.h"
#include "control/document/CMapElement.h"
#include "control/load/host/CPageHost.h"
#include "control/load/page/CVisitedUrls.h"

#include <mutex>

namespace marvik {
namespace {

// An A with an HREF, or one area of a MAP.
struct Link {
    const CAnchorElement* anchor = nullptr;
    int index = 0; // the A's element index
    const MapArea* area = nullptr;
};

// Calls visit for each link in element order until it returns true; true when it did. The
// caller holds the store's lock: the parse writes an anchor's HREF, a map's areas and the map it
// is reading under it.
template <class Visit> bool VisitLinks(const CDocumentStore& document, bool areas, Visit visit)
{
    const int last = document.GetLastIndex();
    for (int i = 0; i <= last; ++i) {
        const CHtmlElement* element = document.GetAt(i);
        if (!element)
            continue;
        if (element->kind == KindAnchor) {
            const auto* anchor = dynamic_cast<const CAnchorElement*>(element);
            if (anchor && anchor->hasHref && visit(Link { anchor, i, nullptr }))
                return true;
        } else if (areas && element->kind == KindMap) {
            const auto* map = dynamic_cast<const CMapElement*>(element);
            if (!map)
                continue;
            // The area whose tag the parse is still reading is published once the tag ends:
            // until then its HREF may not have arrived.
            const bool parsing = document.Pending().map == element;
            const int count = static_cast<int>(map->areas.size());
            for (int a = 0; a < count; ++a) {
                if (parsing && a == map->currentArea)
                    continue;
                if (visit(Link { nullptr, i, &map->areas[a] }))
                    return true;
            }
        }
    }
    return false;
}

} // namespace

int CHtmlPage::GetLinkCount() const
{
    std::lock_guard pageGuard(m_lock);
    std::lock_guard storeGuard(m_document.GetLock());
    int count = 0;
    VisitLinks(m_document, true, [&count](const Link&) {
        ++count;
        return false;
    });
    return count;
}

bool CHtmlPage::GetLinkUrl(int n, std::string& url) const
{
    std::string text;
    {
        std::lock_guard pageGuard(m_lock);
        std::lock_guard storeGuard(m_document.GetLock());
        int seen = 0;
        const bool found = n >= 0 && VisitLinks(m_document, true, [&](const Link& link) {
            if (seen++ != n)
                return false;
            text = link.anchor ? link.anchor->href : link.area->href;
            return true;
        });
        if (!found)
            return false;
    }
    // Resolved outside the locks: the settings come from the owner.
    url = text.starts_with('#') ? text : ResolveFrameUrl(text).GetUrlString(false, true, true);
    return true;
}

bool CHtmlPage::GetLinkRange(int n, int& start, int& length) const
{
    std::lock_guard pageGuard(m_lock);
    std::lock_guard storeGuard(m_document.GetLock());
    int seen = 0;
    int index = -1;
    VisitLinks(m_document, false, [&](const Link& link) {
        if (seen++ != n)
            return false;
        index = link.index;
        return true;
    });
    if (n < 0 || index < 0)
        return false;
    start = m_document.GetAt(index)->mainOffset;
    int end = m_document.GetTextLength();
    const int last = m_document.GetLastIndex();
    for (int i = index + 1; i <= last; ++i) {
        const CHtmlElement* element = m_document.GetAt(i);
        if (element && (!element->HasStyle(StyleInLink) || element->kind == KindAnchor)) {
            end = element->mainOffset;
            break;
        }
    }
    length = std::max(0, end - start);
    return true;
}

std::int32_t CHtmlPage::GetLinkColor(const std::string& url)
{
    CPageHost* owner = GetOwner();
    const CVisitedUrls* visited = owner ? owner->GetVisitedUrls() : nullptr;
    return visited && visited->Contains(url) ? GetColour(ColourVisitedLink) : GetColour(ColourLink);
}

} // namespace marvik
