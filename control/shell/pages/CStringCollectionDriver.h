#pragma once

#include "platform/com/ComPtr.h"
#include "platform/com/IDispatch.h"
#include "platform/com/IEnumVARIANT.h"

#include <QStringList>

namespace marvik {

// A client's late-bound view of a string collection (IStringCollectQuillonPro3): the three calls
// the Proxy page makes, each by its dispid through the collection's IDispatch, so that any object
// offering that dispinterface serves.
class CStringCollectionDriver {
public:
    using HRESULT = platform::com::HRESULT;

    explicit CStringCollectionDriver(platform::com::ComPtr<platform::com::IDispatch> collection);

    // The enumerator (the property get of dispid -4, an IUnknown asked for IEnumVARIANT).
    HRESULT GetNewEnum(platform::com::ComPtr<platform::com::IEnumVARIANT>& enumerator) const;
    // Add (dispid 2) of one string; the new count when asked for.
    HRESULT Add(const QString& item, platform::com::LONG* count = nullptr) const;
    // RemoveAll (dispid 5).
    HRESULT RemoveAll() const;

    // Every string the enumerator hands out, in its order; items that are no strings are passed
    // over.
    HRESULT Strings(QStringList& strings) const;

private:
    platform::com::ComPtr<platform::com::IDispatch> m_collection;
};

} // namespace marvik
