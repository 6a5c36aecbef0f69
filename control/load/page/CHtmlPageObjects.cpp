// The page's table of its embedded objects, kept on the window thread.
#include "control/load/page/CHtmlPage.h"

#include "control/load/page/CObjectManager.h"
#include "control/render/CHtmlImage.h"
#include "control/render/ViewMessages.h"
#include "platform/win/PrivateEvent.h"

namespace marvik {
namespace {

bool IsSettled(const CLoadable& object)
{
    const int state = object.GetState();
    return state == StateDone || state == StateFailed;
}

} // namespace

CObjectManager* CHtmlPage::GetObjectManager() const
{
    CPageHost* owner = GetOwner();
    return owner ? owner->GetObjectManager() : nullptr;
}

PageColours CHtmlPage::GetPageColours() const
{
    return { GetColour(ColourBackground), GetColour(ColourText), GetColour(ColourLink),
        GetColour(ColourVisitedLink), GetColour(ColourActiveLink) };
}

void CHtmlPage::PostPageActivate()
{
    PostToControl(std::make_unique<platform::win::PrivateEvent>(WM_PAGE_ACTIVATE));
}

std::string CHtmlPage::ResolveUrl(const std::string& text) const
{
    const CUrl base = GetResolutionBase();
    CPageHost* owner = GetOwner();
    const bool ignoreBase = owner && owner->GetPageSettings().IgnoreBaseInFile;
    const std::string reference
        = ignoreBase && (base.flags & CUrl::FlagFile) ? CUrl(text).path : text;
    return CUrl(reference, &base).GetUrlString(false, true, false);
}

CObjectEntry* CHtmlPage::FindOrAddObject(const std::string& text)
{
    CObjectManager* manager = GetObjectManager();
    if (!manager)
        return nullptr;
    const std::string key = ResolveUrl(text);
    auto it = m_objects.find(key);
    // The entry's use keeps its object in the manager: only a reload of the objects takes it out.
    const bool kept = it != m_objects.end()
        && (!m_objectsNeedUpdate || IsReleased()
            || manager->FindObject(key) == it->second.GetObject());
    if (!kept) {
        // The container hears of a new object and may do anything meanwhile: the object is held,
        // and the table looked at afresh.
        const EmbeddedObjectPtr object = manager->FindOrCreateObject(key);
        it = m_objects.find(key);
        if (it == m_objects.end() || it->second.GetObject() != object.get()) {
            it = m_objects.insert_or_assign(key, CObjectEntry(object)).first;
            if (!IsSettled(*object))
                ++m_pendingObjects;
        }
    }
    if (CEmbeddedObject* object = it->second.GetObject())
        object->Touch(manager->Now());
    return &it->second;
}

EmbeddedObjectPtr CHtmlPage::GetEmbeddedObject(const std::string& text)
{
    CObjectManager* manager = GetObjectManager();
    if (!manager)
        return nullptr;
    if (text.empty())
        return manager->GetObject(text);
    if (const CObjectEntry* entry = FindOrAddObject(text); entry && entry->GetObject())
        return EmbeddedObjectPtr(&manager->GetShownObject(*entry->GetObject()));
    return manager->GetObject(ResolveUrl(text));
}

std::vector<std::string> CHtmlPage::GetObjectUrls() const
{
    std::vector<std::string> urls;
    for (const auto& [key, entry] : m_objects)
        urls.push_back(key);
    return urls;
}

std::string CHtmlPage::GetOldestWaitingObjectUrl() const
{
    const std::string* oldestKey = nullptr;
    const CEmbeddedObject* oldest = nullptr;
    for (const auto& [key, entry] : m_objects) {
        const CEmbeddedObject* object = entry.GetObject();
        if (!object || !object->IsWaiting())
            continue;
        if (!oldest || object->GetLastAccess() < oldest->GetLastAccess()) {
            oldest = object;
            oldestKey = &key;
        }
    }
    return oldestKey ? *oldestKey : std::string();
}

int CHtmlPage::RecountPendingObjects()
{
    int pending = 0;
    for (const auto& [key, entry] : m_objects) {
        if (const CEmbeddedObject* object = entry.GetObject(); object && !IsSettled(*object))
            ++pending;
    }
    m_pendingObjects = pending;
    return pending;
}

void CHtmlPage::RequestFramesAndObjects()
{
    LoadFramesAndObjects();
    CountLoadingFrames();
    // A page that layout passes lay out is finished by the pass that reaches its last element;
    // marking it here could stop that pass from ever running.
    CPageHost* owner = GetOwner();
    const bool laidOutByPasses
        = (owner ? owner->GetPageSettings() : CPageSettings {}).LayoutControl != 0;
    if (HasLoadEnded() && !laidOutByPasses) {
        m_documentComplete = true;
        m_laidOutCompletely = true;
    }
}

int CHtmlPage::MediaObjectStatus() const
{
    // The wrapper page names the picture by the URL its source had, resolved against itself.
    const std::string key = ResolveUrl(GetRequestUrl().GetUrlString(false, true, true));
    const auto it = m_objects.find(key);
    if (it == m_objects.end())
        return ConnectingToHost;
    const CEmbeddedObject* object = it->second.GetObject();
    return object ? object->GetLoadStatus() : ConnectingToHost;
}

LayoutObject CHtmlPage::DescribeObject(CEmbeddedObject* object) const
{
    LayoutObject description;
    CObjectManager* manager = GetObjectManager();
    if (!object || !manager)
        return description;
    description.object = object;
    description.loadingPlaceholder = object == &manager->GetLoadingPlaceholder();
    description.placeholder
        = description.loadingPlaceholder || object == &manager->GetFailedPlaceholder();
    if (const std::shared_ptr<CHtmlImage>& image = object->GetImage())
        description.pictureSize = { image->GetScreenWidth(), image->GetScreenHeight() };
    return description;
}

LayoutObject CHtmlPage::RegisterObject(const std::string& url)
{
    const CObjectEntry* entry = FindOrAddObject(url);
    CObjectManager* manager = GetObjectManager();
    CEmbeddedObject* object = entry ? entry->GetObject() : nullptr;
    const LayoutObject description
        = DescribeObject(object && manager ? &manager->GetShownObject(*object) : nullptr);
    // A placeholder held while the object loads or after it failed is no size of the object's
    // own: layout then asks what the page shows in its place.
    return description.placeholder ? LayoutObject {} : description;
}

LayoutObject CHtmlPage::LookUpObject(const std::string& url)
{
    const EmbeddedObjectPtr object = GetEmbeddedObject(url);
    return DescribeObject(object.get());
}

LayoutObject CHtmlPage::GetBackgroundPicture(const std::string& /*url*/)
{
    return DescribeObject(m_background.get());
}

} // namespace marvik
