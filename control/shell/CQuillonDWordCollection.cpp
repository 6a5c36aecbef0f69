/*
 * Offers a list of 32-bit numbers to COM callers, both through direct calls and by name through a
 * dispatch table. The methods check the caller's result pointer first and then leave the work and
 * the range checks to items_, whose result codes they pass on. Enumeration works on a copy of the
 * values, so it does not follow later changes to the list.
 */
#include "control/shell/CQuillonDWordCollection.h"

#include "control/shell/CQuillonEnumVariant.h"
#include "control/shell/ReadOnlyMember.h"

namespace marvik {

using namespace platform::com;

// Builds the member list in a form that can also serve a read-only collection. The flag goes to
// the entries that change the list: Add, Remove, RemoveAll and the setter of Item. The getters and
// Find are the same either way, and so is the setter of Count, which refuses in any case.
std::vector<DispatchMember> CQuillonDWordCollection::members(bool readOnly)
{
    using C = CQuillonDWordCollection;
    return {
        memberEntry<&C::get_Count>("Count", DISPID_COLLECTION_COUNT, DISPATCH_PROPERTYGET,
            { "count" }, "Number of longwords in the collection."),
        memberEntry<&C::put_Count>("Count", DISPID_COLLECTION_COUNT, DISPATCH_PROPERTYPUT,
            { "count" }, "Number of longwords in the collection."),
        readOnlyMember(memberEntry<&C::Add>("Add", DISPID_COLLECTION_ADD, DISPATCH_METHOD,
                           { "item", "count" }, "Add a longword to the collection."),
            readOnly),
        memberEntry<&C::Find>("Find", DISPID_COLLECTION_FIND, DISPATCH_METHOD, { "item", "index" },
            "Return the index for the longword or -1 if not found."),
        readOnlyMember(memberEntry<&C::Remove>("Remove", DISPID_COLLECTION_REMOVE, DISPATCH_METHOD,
                           { "index", "count" }, "Remove a longword from the collection by index."),
            readOnly),
        readOnlyMember(memberEntry<&C::RemoveAll>("RemoveAll", DISPID_COLLECTION_REMOVEALL,
                           DISPATCH_METHOD, "Remove all longwords from the collection."),
            readOnly),
        memberEntry<&C::get_Item>("Item", DISPID_COLLECTION_ITEM, DISPATCH_PROPERTYGET,
            { "index", "item" }, "Get the longword by index."),
        readOnlyMember(memberEntry<&C::put_Item>("Item", DISPID_COLLECTION_ITEM,
                           DISPATCH_PROPERTYPUT, { "index", "item" }, "Set the longword by index."),
            readOnly),
        memberEntry<&C::get__NewEnum>("_NewEnum", DISPID_COLLECTION_NEWENUM, DISPATCH_PROPERTYGET,
            { "enumerator" }, "Return an IEnumerator pointer."),
    };
}

const DispatchTable& CQuillonDWordCollection::table()
{
    // Built on the first call and shared by all later ones, as a function-local static; the
    // reference returned stays valid until the program ends.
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

// Listed as a member but refuses any number: through this interface the count changes by adding
// and removing items.
HRESULT CQuillonDWordCollection::put_Count(LONG) noexcept
{
    return E_NOTIMPL;
}

HRESULT CQuillonDWordCollection::Add(LONG item, LONG* count) noexcept
{
    if (!count)
        return E_POINTER;
    return items_.add(item, *count);
}

HRESULT CQuillonDWordCollection::Find(LONG item, LONG* index) noexcept
{
    if (!index)
        return E_POINTER;
    *index = items_.find([&](LONG value) { return value == item; });
    // A value that is not in the list is no error: the caller has to look at the index, not at the
    // result code, to tell.
    return S_OK;
}

HRESULT CQuillonDWordCollection::Remove(LONG index, LONG* count) noexcept
{
    if (!count)
        return E_POINTER;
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

// Returns an enumerator over the values as they stand now. The output is nulled before anything
// can fail, so a caller who gets an error from the copying does not see an old pointer.
HRESULT CQuillonDWordCollection::get__NewEnum(IUnknown** enumerator) noexcept
{
    if (!enumerator)
        return E_POINTER;
    *enumerator = nullptr;
    std::vector<Variant> snapshot;
    const HRESULT hr = items_.snapshot(
        [](LONG value, Variant& copy) {
            // Enumerators hand out variants, so each number is wrapped as a VT_I4; this step
            // cannot fail.
            copy = Variant::i4(value);
            return S_OK;
        },
        snapshot);
    if (FAILED(hr))
        return hr;
    // The copied values are moved into the enumerator, which from then on does not need this
    // collection's list.
    return CQuillonEnumVariant::create(std::move(snapshot), enumerator);
}

} // namespace marvik
