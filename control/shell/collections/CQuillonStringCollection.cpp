/*
 * Implements a string list that scripts reach through a dispatch table and the control calls
 * directly. Incoming text is converted to Windows-1252 before it is stored or compared, and
 * converted back on the way out. Methods with a result pointer test it first, so a null one gives
 * E_POINTER before the list is touched. Storage and index handling are left to items_.
 */
#include "control/shell/collections/CQuillonStringCollection.h"

#include "control/shell/collections/CQuillonEnumVariant.h"
#include "control/shell/collections/CollectionMembers.h"

#include <new>

namespace marvik {

using namespace platform::com;

namespace {

// The control's text of an automation string: a character outside Windows-1252 becomes "?".
HRESULT textOf(BSTR text, std::string& out) noexcept
{
    // The callers are noexcept, so an allocation failure that escaped from here would end the
    // process instead of reaching the script as an error code.
    try {
        out = cp1252FromBstr(text);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

} // namespace

std::vector<DispatchMember> CQuillonStringCollection::members(bool readOnly)
{
    return collectionMembers<CQuillonStringCollection>(
        { "string", "item", "Remove a string from the collection by index or value." }, readOnly);
}

const DispatchTable& CQuillonStringCollection::table()
{
    static const DispatchTable t("IStringCollectQuillonPro3", IStringCollectQuillonPro3::iid,
        members(false), "A list of strings.");
    return t;
}

HRESULT CQuillonStringCollection::get_Count(LONG* count) noexcept
{
    if (!count)
        return E_POINTER;
    *count = items_.count();
    return S_OK;
}

HRESULT CQuillonStringCollection::put_Count(LONG) noexcept
{
    return E_NOTIMPL;
}

HRESULT CQuillonStringCollection::Add(BSTR item, LONG* count) noexcept
{
    if (!count)
        return E_POINTER;
    std::string text;
    // The conversion is finished before the list is touched, so a failed one leaves the list as it
    // was.
    if (HRESULT hr = textOf(item, text); FAILED(hr))
        return hr;
    return items_.add(std::move(text), *count);
}

HRESULT CQuillonStringCollection::Find(BSTR item, LONG* index) noexcept
{
    if (!index)
        return E_POINTER;
    std::string text;
    if (HRESULT hr = textOf(item, text); FAILED(hr))
        return hr;
    *index = items_.find([&](const std::string& s) { return s == text; });
    return S_OK;
}

HRESULT CQuillonStringCollection::Remove(VARIANT indexOrItem, LONG* count) noexcept
{
    if (!count)
        return E_POINTER;
    Variant key;
    // Follows a by-reference argument to its value and makes an own copy, which the conversions
    // below may change without affecting the caller's variant.
    if (HRESULT hr = VariantCopyInd(&key, &indexOrItem); FAILED(hr))
        return hr;
    // The order decides the meaning: a string is never tried as a number, so "2" removes the
    // string "2", while a double 2.0 becomes the index 2 and removes the second string.
    if (key.vt != VT_BSTR && FAILED(key.changeType(VT_I4)) && FAILED(key.changeType(VT_BSTR)))
        return DISP_E_TYPEMISMATCH;
    if (key.vt == VT_I4)
        return items_.removeAt(key.lVal, *count);
    std::string text;
    if (HRESULT hr = textOf(key.bstrVal, text); FAILED(hr))
        return hr;
    return items_.removeFirst([&](const std::string& s) { return s == text; }, *count);
}

HRESULT CQuillonStringCollection::RemoveAll() noexcept
{
    items_.removeAll();
    return S_OK;
}

HRESULT CQuillonStringCollection::get_Item(LONG index, BSTR* item) noexcept
{
    if (!item)
        return E_POINTER;
    *item = nullptr;
    std::string text;
    // The text is copied out of the list first; the automation string made from it belongs to the
    // caller.
    if (HRESULT hr = items_.get(index, text); FAILED(hr))
        return hr;
    *item = bstrFromCp1252(text);
    return *item ? S_OK : E_OUTOFMEMORY;
}

HRESULT CQuillonStringCollection::put_Item(LONG index, BSTR item) noexcept
{
    std::string text;
    if (HRESULT hr = textOf(item, text); FAILED(hr))
        return hr;
    return items_.put(index, std::move(text));
}

HRESULT CQuillonStringCollection::get__NewEnum(IUnknown** enumerator) noexcept
{
    if (!enumerator)
        return E_POINTER;
    *enumerator = nullptr;
    std::vector<Variant> snapshot;
    const HRESULT hr = items_.snapshot(
        [](const std::string& text, Variant& copy) {
            copy.bstrVal = bstrFromCp1252(text);
            if (!copy.bstrVal)
                return E_OUTOFMEMORY;
            // The type is set only once the string exists, so a failed allocation never leaves a
            // variant that claims to hold one.
            copy.vt = VT_BSTR;
            return S_OK;
        },
        snapshot);
    if (FAILED(hr))
        return hr;
    return CQuillonEnumVariant::create(std::move(snapshot), enumerator);
}

} // namespace marvik
