/*
 * Serves a fixed list of texts through COM, by direct calls or through the member table. Count and
 * Item read the stored list, while _NewEnum fills a separate enumerator object.
 */
#include "testsupport/fakecontrol/FakeStringCollection.h"

#include "testsupport/fakecontrol/FakeEnumVariant.h"

namespace testsupport::fake {

const DispatchTable& FakeStringCollection::table()
{
    // Built on the first call and then shared by every instance, since it describes members and
    // holds no object state.
    static const DispatchTable t("IStringCollectQuillonPro3", IFakeStringCollection::iid,
        {
            memberEntry<&IFakeStringCollection::get_Count>(
                "Count", 1, DISPATCH_PROPERTYGET, { "count" }),
            memberEntry<&IFakeStringCollection::get_Item>(
                "Item", 6, DISPATCH_PROPERTYGET, { "index", "item" }),
            memberEntry<&IFakeStringCollection::get__NewEnum>(
                "_NewEnum", DISPID_NEWENUM, DISPATCH_PROPERTYGET, { "enumerator" }),
        });
    return t;
}

HRESULT FakeStringCollection::get_Count(LONG* count) noexcept
{
    if (!count)
        return E_POINTER;
    *count = static_cast<LONG>(items_.size());
    return S_OK;
}

HRESULT FakeStringCollection::get_Item(LONG index, BSTR* item) noexcept
{
    if (!item)
        return E_POINTER;
    // Indexes start at 1: with three items, 3 reads items_[2], while 0 and 4 are refused before
    // the unsigned cast could wrap.
    if (index < 1 || index > static_cast<LONG>(items_.size()))
        return E_INVALIDARG;
    *item = bstrFromUtf16(items_[static_cast<std::size_t>(index - 1)]);
    return S_OK;
}

HRESULT FakeStringCollection::get__NewEnum(IUnknown** enumerator) noexcept
{
    if (!enumerator)
        return E_POINTER;
    *enumerator = nullptr;
    // The method is noexcept, so an exception escaping from the copying would end the process; it
    // becomes a result instead.
    try {
        std::vector<Variant> copies;
        for (const std::u16string& item : items_)
            copies.push_back(Variant::text(item));
        ComPtr<FakeEnumVariant> made = makeObject<FakeEnumVariant>(std::move(copies));
        if (!made)
            return E_OUTOFMEMORY;
        return made->QueryInterface(IUnknown::iid, reinterpret_cast<void**>(enumerator));
    } catch (...) {
        return E_OUTOFMEMORY;
    }
}

} // namespace testsupport::fake
