/*
 * Counts the process's control windows and ties their shared resources to that count: the first
 * opening takes them, the last closing lets them go. The state is one object behind Shared(), and
 * each read or change of it happens under ProcessControlLock. OpenWindow calls Tables while it
 * already holds that lock, so the lock has to be recursive.
 */
#include "control/shell/ControlProcess.h"

#include "control/load/net/CSocketLock.h"
#include "control/load/net/InternalPages.h"
#include "control/load/net/SocketGlobals.h"
#include "control/parser/HtmlTables.h"
#include "control/parser/SSException.h"
#include "control/shell/ControlMouseHook.h"
#include "control/shell/ProcessControlLock.h"
#include "control/shell/chrome/ButtonFaces.h"
#include "platform/win/MouseHook.h"

#include <memory>
#include <mutex>

namespace marvik {
namespace {

struct SharedState {
    int windows = 0;
    HtmlTableSet tables;
    int tableLoads = 0;
    CSocketLock* socketLock = nullptr; // one reference while windows exist
    std::unique_ptr<platform::win::MouseHook> hook;
};

// Under ProcessControlLock. Never destroyed: a detached worker may still ask for the tables while
// the process ends.
SharedState& Shared()
{
    static SharedState* const state = new SharedState;
    return *state;
}

} // namespace

void ControlProcess::StartUp()
{
    static std::once_flag once;
    std::call_once(once, [] {
        registerHtmlTables();
        registerInternalPages();
        registerButtonFaces();
    });
}

int ControlProcess::OpenWindow()
{
    std::lock_guard hold(ProcessControlLock());
    SharedState& state = Shared();
    if (++state.windows == 1) {
        InitWinsock();
        state.socketLock = CSocketLock::Acquire();
        Tables();
        state.hook = std::make_unique<platform::win::MouseHook>(&ControlMouseHook);
    }
    return state.windows;
}

int ControlProcess::CloseWindow()
{
    std::lock_guard hold(ProcessControlLock());
    SharedState& state = Shared();
    // A call at zero returns zero and releases nothing, so the count never goes negative. With two
    // windows, the first close returns 1 here and the second goes on to the release.
    if (state.windows == 0 || --state.windows > 0)
        return state.windows;
    state.hook.reset();
    state.tables = {};
    if (CSocketLock* lock = std::exchange(state.socketLock, nullptr))
        lock->Release();
    return 0;
}

int ControlProcess::WindowCount()
{
    std::lock_guard hold(ProcessControlLock());
    return Shared().windows;
}

HtmlTableSet ControlProcess::Tables()
{
    std::lock_guard hold(ProcessControlLock());
    SharedState& state = Shared();
    if (!state.tables) {
        try {
            // Tables can be the first call in the process, so the registrations come before the
            // load; call_once makes repeats do nothing.
            StartUp();
            state.tables = loadHtmlTables();
            ++state.tableLoads;
        } catch (const SSException&) {
            // Empty tables make the next call try the load again; tableLoads counts only loads
            // that succeeded.
            state.tables = {};
        }
    }
    return state.tables;
}

bool ControlProcess::HoldsTables()
{
    std::lock_guard hold(ProcessControlLock());
    return static_cast<bool>(Shared().tables);
}

int ControlProcess::TableLoads()
{
    std::lock_guard hold(ProcessControlLock());
    return Shared().tableLoads;
}

} // namespace marvik
