#pragma once

#include "platform/com/Guid.h"
#include "platform/com/HResult.h"

// The four entry points every module exports with C linkage (a module defines them in its own
// code). Each answers HRESULTs and lets no exception out.
extern "C" {
using DllGetClassObjectFunction = platform::com::HRESULT (*)(
    platform::com::REFCLSID clsid, platform::com::REFIID riid, void** object);
using DllCanUnloadNowFunction = platform::com::HRESULT (*)();
using DllRegisterServerFunction = platform::com::HRESULT (*)();
using DllUnregisterServerFunction = platform::com::HRESULT (*)();
}
