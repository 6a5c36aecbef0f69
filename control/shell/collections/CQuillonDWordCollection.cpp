/*
 * Presents a locked list of 32-bit values through automation-style methods. They reject a null
 * output pointer before touching the list, then leave locking and index checks to items_.
 * Enumeration works on copies, so later edits don't disturb a running enumerator.
 */
#include "control/shell/collections/CQuillonDWordCollection.h"

#include "control/shell/collections/CQuillonEnumVariant.h"
#include "control/shell/collections/CollectionMembers.h"

namespace marvik {

using namespace platform::com;

std::vector<DispatchMember> CQuillonDWordCollection::members(bool readOnly)
{
    return collectionMembers<CQuillonDWordCollection>(
        { "longword", "index", "Remove a longword from the collection by index." }, readOnly);
}

const DispatchTable& CQuillonDWordCollection::table()
{
    // Built on the first call and shared by all instances afterwards.
    static const DispatchTable t("IDWordCollectQuillonPro3", IDWordCollectQuillonPro3::iid,
        members(false), "A list of longwords.");
    return t;
}

HRESULT CQuillonDWordCollection::get_Count(LONG* count) noexcept
{
    if (!count)
        return E_POINTER;
    *count = items_.count();
    return S_OK;
}

HRESULT CQuillonDWordCollection::put_Count(LONG) noexcept
{
    return E_NOTIMPL;
}

HRESULT CQuillonDWordCollection::Add(LONG item, LONG* count) noexcept
{
    if (!count)
        return E_POINTER;
    // The pointer is checked first because items_ writes the new count through a reference; a
    // rejected call adds nothing.
    return items_.add(item, *count);
}

HRESULT CQuillonDWordCollection::Find(LONG item, LONG* index) noexcept
{
    // A miss still returns S_OK, with -1 as the index. In 5, 7, 7 a search for 7 gives 2.
    if (!index)
        return E_POINTER;
    *index = items_.find([&](LONG value) { return value == item; });
    return S_OK;
}

HRESULT CQuillonDWordCollection::Remove(LONG index, LONG* count) noexcept
{
    if (!count)
        return E_POINTER;
    // Later items move down: removing index 1 from 10, 20, 30 leaves 20 at index 1 and a count of
    // 2.
    return items_.removeAt(index, *count);
}

HRESULT CQuillonDWordCollection::RemoveAll() noexcept
{
    items_.removeAll();
    return S_OK;
}

HRESULT CQuillonDWordCollection::get_Item(LONG index, LONG* item) noexcept
{
    if (!item)
        return E_POINTER;
    return items_.get(index, *item);
}

HRESULT CQuillonDWordCollection::put_Item(LONG index, LONG item) noexcept
{
    return items_.put(index, item);
}

HRESULT CQuillonDWordCollection::get__NewEnum(IUnknown** enumerator) noexcept
{
    if (!enumerator)
        return E_POINTER;
    *enumerator = nullptr;
    std::vector<Variant> snapshot;
    // The lambda runs while the list's non-recursive mutex is held, so it must not call back into
    // items_.
    const HRESULT hr = items_.snapshot(
        [](LONG value, Variant& copy) {
            copy = Variant::i4(value);
            return S_OK;
        },
        snapshot);
    if (FAILED(hr))
        return hr;
    return CQuillonEnumVariant::create(std::move(snapshot), enumerator);
}

} // namespace marvik
