/*
 * Points the component registry at a temporary file, loads the fake module and has it register
 * itself there; the helpers then fetch its test interface and split the text it hands over into
 * lines. The environment variable is process-wide, so the lifetimes of two registrations must not
 * overlap.
 */
#include "testsupport/FakeControl.h"

#include "platform/com/ModuleLoader.h"
#include "platform/com/Registry.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>

namespace testsupport {

using namespace platform::com;

FakeControlRegistration::FakeControlRegistration(const std::string& modulePath)
{
    static std::atomic<int> made { 0 };
    // The counter gives each object in the process its own file: the first uses
    // fake-control-registry-1.json.
    file_ = std::filesystem::temp_directory_path()
        / ("fake-control-registry-" + std::to_string(++made) + ".json");
    // Has to come before registerServer, which would otherwise not find this file named as the
    // registry.
    setenv(Registry::kEnvironmentVariable, file_.c_str(), 1);
    result_ = ModuleLoader::load(modulePath, &module_);
    // A failed load keeps its own code; a module that loads but has no registration entry gives
    // CO_E_ERRORINDLL.
    if (SUCCEEDED(result_))
        result_ = module_->registerServer ? module_->registerServer() : CO_E_ERRORINDLL;
}

FakeControlRegistration::~FakeControlRegistration()
{
    unsetenv(Registry::kEnvironmentVariable);
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove(file_, ignored);
    std::filesystem::remove(file_.string() + ".lock", ignored);
}

HRESULT FakeControlRegistration::canUnloadNow() const
{
    return module_ && module_->canUnloadNow ? module_->canUnloadNow() : E_UNEXPECTED;
}

ComPtr<fake::IFakeControlScript> fakeScript(IUnknown* control)
{
    ComPtr<fake::IFakeControlScript> script;
    if (control)
        control->QueryInterface(fake::IFakeControlScript::iid, script.putVoid());
    return script;
}

namespace {

// The lines a member of the fake's test interface hands over.
std::vector<std::string> take(
    IUnknown* control, HRESULT (fake::IFakeControlScript::*member)(BSTR*) noexcept)
{
    std::vector<std::string> taken;
    ComPtr<fake::IFakeControlScript> script = fakeScript(control);
    Bstr joined;
    if (!script || FAILED(((*script).*member)(joined.out())))
        return taken;
    const std::string text = utf8FromBstr(joined.get());
    std::size_t start = 0;
    while (start < text.size()) {
        // The last line may lack a newline, so a failed find is cut to the text's size. "a\nb"
        // gives "a" and "b"; "a\n" gives just "a", since start then equals the size.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        taken.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return taken;
}

} // namespace

std::vector<std::string> takeFakeLog(IUnknown* control)
{
    return take(control, &fake::IFakeControlScript::TakeLog);
}

std::vector<std::string> takeFakeNameLookups(IUnknown* control)
{
    return take(control, &fake::IFakeControlScript::TakeNameLookups);
}

} // namespace testsupport
