/*
 * Serves a module's classes from a fixed list of rows: finds class objects by class id, and adds
 * or removes the registration of the rows and of an optional type library. Factories are made on
 * first request and kept in `made_`, whose index matches `rows_`. Registering stops at the first
 * failure, while unregistering goes through everything.
 */
#include "platform/com/server/ClassTable.h"

#include "platform/com/server/ModulePath.h"

namespace platform::com {

// `made_` is sized from `rows_` because the parameter is already moved from, so `rows_` must be
// declared first.
ClassTable::ClassTable(std::vector<Row> rows, const TypeLibrary* library)
    : rows_(std::move(rows))
    , library_(library)
    , made_(rows_.size())
{
}

HRESULT ClassTable::getClassObject(REFCLSID clsid, REFIID riid, void** object) noexcept
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        if (!(rows_[i].registration.clsid == clsid))
            continue;
        ComPtr<IClassFactory> factory;
        {
            // Test and creation share the lock, so concurrent first requests get one factory; a
            // failed creation leaves the slot empty for another try.
            std::lock_guard guard(lock_);
            if (!made_[i])
                made_[i] = rows_[i].makeFactory();
            factory = made_[i];
        }
        if (!factory)
            return E_OUTOFMEMORY;
        return factory->QueryInterface(riid, object);
    }
    return CLASS_E_CLASSNOTAVAILABLE;
}

HRESULT ClassTable::registerServer() noexcept
{
    try {
        const std::string path = modulePath();
        for (const Row& row : rows_) {
            // Rows registered before a failure stay registered.
            if (HRESULT hr = registerClass(row.registration, path); FAILED(hr))
                return hr;
        }
        return library_ ? registerTypeLibrary(*library_, path) : S_OK;
    } catch (...) {
        return E_OUTOFMEMORY;
    }
}

HRESULT ClassTable::unregisterServer() noexcept
{
    HRESULT first = S_OK;
    // Keeps the earliest failure: S_OK, E_FAIL, E_ACCESSDENIED gives E_FAIL.
    auto keep = [&first](HRESULT hr) {
        if (FAILED(hr) && SUCCEEDED(first))
            first = hr;
    };
    for (const Row& row : rows_)
        keep(unregisterClass(row.registration));
    if (library_)
        keep(unregisterTypeLibrary(*library_));
    return first;
}

} // namespace platform::com
