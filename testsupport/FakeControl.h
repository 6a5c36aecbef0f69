#pragma once

#include "platform/com/ComPtr.h"
#include "testsupport/fakecontrol/IFakeControlScript.h"

#include <filesystem>
#include <string>
#include <vector>

namespace platform::com {
struct LoadedModule;
} // namespace platform::com

// Tests of forms that site the HTML control use the fake module of testsupport/fakecontrol in its
// place: registered for the test, created by the forms runtime, scripted and read through its test
// interface.
namespace testsupport {

// Registers the fake module (its path as the test's build gives it) under the control's ProgIDs in
// a registry file of its own, which COM_REGISTRY_FILE names while this object lives.
class FakeControlRegistration {
public:
    explicit FakeControlRegistration(const std::string& modulePath);
    ~FakeControlRegistration();
    FakeControlRegistration(const FakeControlRegistration&) = delete;
    FakeControlRegistration& operator=(const FakeControlRegistration&) = delete;

    // S_OK when the fake can be created.
    platform::com::HRESULT result() const { return result_; }
    // The module's DllCanUnloadNow: S_OK once no object of it is alive.
    platform::com::HRESULT canUnloadNow() const;

private:
    std::filesystem::path file_;
    const platform::com::LoadedModule* module_ = nullptr;
    platform::com::HRESULT result_;
};

// The fake's test interface, from any of its interfaces; null for another object.
platform::com::ComPtr<fake::IFakeControlScript> fakeScript(platform::com::IUnknown* control);
// The calls the fake recorded since the last take; empty for another object.
std::vector<std::string> takeFakeLog(platform::com::IUnknown* control);
// The member names the fake was asked to look up since the last take.
std::vector<std::string> takeFakeNameLookups(platform::com::IUnknown* control);

} // namespace testsupport
