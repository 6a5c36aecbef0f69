#pragma once

#include "platform/com/ClassRegistration.h"
#include "platform/com/ComPtr.h"
#include "platform/com/IClassFactory.h"
#include "platform/com/server/ClassFactory.h"

#include <mutex>
#include <vector>

namespace platform::com {

// A module's table of creatable classes, in registration order, behind its exports: each row makes
// its class object on first request (under a lock, so two threads get the same one) and keeps it.
class ClassTable {
public:
    struct Row {
        ClassRegistration registration;
        ComPtr<IClassFactory> (*makeFactory)();
    };

    ClassTable(std::vector<Row> rows, const TypeLibrary* library = nullptr);

    // DllGetClassObject: E_POINTER, CLASS_E_CLASSNOTAVAILABLE, or the class object's answer.
    HRESULT getClassObject(REFCLSID clsid, REFIID riid, void** object) noexcept;
    // DllRegisterServer: each row in order, stopping at the first failure; then the type library.
    HRESULT registerServer() noexcept;
    // DllUnregisterServer: every row and the type library, whatever fails; then the first failure,
    // so that a registry left uncleaned is not reported as cleaned.
    HRESULT unregisterServer() noexcept;

private:
    std::vector<Row> rows_;
    const TypeLibrary* library_;
    std::mutex lock_;
    std::vector<ComPtr<IClassFactory>> made_;
};

// A row's factory maker for a class T.
template <class T> ComPtr<IClassFactory> makeFactoryFor()
{
    return makeObject<ClassFactory<T>>();
}

} // namespace platform::com
