/*
 * Calls a string collection through IDispatch by fixed dispids and turns the answers into Qt
 * strings. Strings gets its enumerator from GetNewEnum and reads it in batches, while Add and
 * RemoveAll each make one call. A driver holding a null collection answers E_POINTER from each of
 * its calls.
 */
#include "control/shell/pages/CStringCollectionDriver.h"

#include "control/shell/QuillonIds.h"
#include "platform/com/Bstr.h"
#include "platform/com/LateBound.h"

#include <QString>

#include <algorithm>
#include <iterator>

namespace marvik {

using namespace platform::com;

CStringCollectionDriver::CStringCollectionDriver(ComPtr<IDispatch> collection)
    : m_collection(std::move(collection))
{
}

HRESULT CStringCollectionDriver::GetNewEnum(ComPtr<IEnumVARIANT>& enumerator) const
{
    enumerator.reset();
    if (!m_collection)
        return E_POINTER;
    Variant value;
    if (HRESULT hr = getProperty(m_collection.get(), DISPID_COLLECTION_NEWENUM, value); FAILED(hr))
        return hr;
    // The enumerator may come as IUnknown or as IDispatch; another type, or a null pointer in
    // either, ends as a type mismatch.
    IUnknown* object = value.vt == VT_UNKNOWN ? value.punkVal
        : value.vt == VT_DISPATCH             ? value.pdispVal
                                              : nullptr;
    if (!object)
        return DISP_E_TYPEMISMATCH;
    return object->QueryInterface(IEnumVARIANT::iid, enumerator.putVoid());
}

HRESULT CStringCollectionDriver::Add(const QString& item, LONG* count) const
{
    if (!m_collection)
        return E_POINTER;
    Variant text;
    text.vt = VT_BSTR;
    text.bstrVal = bstrFromQString(item);
    if (!text.bstrVal)
        return E_OUTOFMEMORY;
    Variant result;
    if (HRESULT hr = invokeMethod(m_collection.get(), DISPID_COLLECTION_ADD, { text }, &result);
        FAILED(hr))
        return hr;
    if (count) {
        // The collection may return its count in another numeric type, so it is converted before
        // lVal is read.
        if (HRESULT hr = result.changeType(VT_I4); FAILED(hr))
            return hr;
        *count = result.lVal;
    }
    return S_OK;
}

HRESULT CStringCollectionDriver::RemoveAll() const
{
    if (!m_collection)
        return E_POINTER;
    return invokeMethod(m_collection.get(), DISPID_COLLECTION_REMOVEALL, {});
}

HRESULT CStringCollectionDriver::Strings(QStringList& strings) const
{
    strings.clear();
    ComPtr<IEnumVARIANT> enumerator;
    if (HRESULT hr = GetNewEnum(enumerator); FAILED(hr))
        return hr;
    for (;;) {
        VARIANT items[16];
        for (VARIANT& item : items)
            VariantInit(&item);
        ULONG fetched = 0;
        const HRESULT hr = enumerator->Next(std::size(items), items, &fetched);
        // Strings from earlier batches stay in the list when a later one fails.
        if (FAILED(hr))
            return hr;
        fetched = std::min<ULONG>(fetched, std::size(items));
        for (ULONG i = 0; i < fetched; ++i) {
            if (items[i].vt == VT_BSTR)
                strings.append(qstringFromBstr(items[i].bstrVal));
            VariantClear(&items[i]);
        }
        // S_FALSE marks a short last batch: 20 strings come as 16 with S_OK, then 4 with S_FALSE.
        // The test for 0 ends the loop even if an enumerator keeps answering S_OK with nothing.
        if (hr != S_OK || fetched == 0)
            return S_OK;
    }
}

} // namespace marvik
