/*
 * Supplies a form template that writes its events to one shared list, and a fixture that gives
 * each test an empty list and cleared hooks. A test sets the static hooks and values of a form
 * type, loads or shows that form, and then takes the recorded events to compare them. Handlers
 * that have a hook record first and call it afterwards, so whatever the hook triggers appears
 * later in the list.
 */
#pragma once

// Forms that record their events, for the runtime's tests.

#include "platform/forms/CommandButton.h"
#include "platform/forms/Form.h"
#include "platform/forms/TextBox.h"
#include "testsupport/FormsTest.h"

#include <functional>
#include <string>
#include <vector>

namespace formstest {

using namespace platform::forms;

// Every event of the test forms, as "frmA.Activate", "frmA.cmdOne_GotFocus", in order.
inline std::vector<std::string> events;

// Both buttons, the text box and the form's own handlers write through here. The form's name leads
// each entry because several forms share the list, which keeps the order of events across forms
// readable.
inline void record(const QString& form, const std::string& event)
{
    events.push_back(form.toStdString() + "." + event);
}

// A form with two buttons and a text box; tests give its handlers extra behaviour through hooks.
template <int N> class frmTest : public Form {
public:
    using Hook = std::function<void(frmTest&)>;
    // Static, so a test can set them before the form exists and they outlive its unloading. Each N
    // has its own set: a hook on frmA doesn't run for frmB. An empty hook is skipped.
    static inline Hook onLoad, onActivate, onDeactivate, onUnload, onClick;
    static inline int queryUnloadCancel = 0;
    // Stays -1 until a QueryUnload event arrives, which tells "not asked" apart from mode 0.
    static inline int lastUnloadMode = -1;
    static inline std::vector<int> keysDown;
    // The code that the form's key handlers turn into 0; -1 is the setting for leaving keys alone.
    static inline int swallowKeyCode = -1;
    static inline int swallowKeyAscii = -1;

    static void resetHooks()
    {
        // The assignments run from right to left: onClick is emptied first and each of the others
        // then copies an empty function.
        onLoad = onActivate = onDeactivate = onUnload = onClick = nullptr;
        queryUnloadCancel = 0;
        lastUnloadMode = -1;
        keysDown.clear();
        swallowKeyCode = swallowKeyAscii = -1;
    }

    // The letter is counted from A, so N = 1 names the form "frmB", in step with the aliases
    // below.
    frmTest()
        : Form(QString("frm%1").arg(QChar('A' + N)))
    {
        Move(0, 0, 4500, 3000);
        cmdOne.Move(150, 150, 1500, 450);
        cmdOne.setCaption("&One");
        cmdTwo.Move(150, 750, 1500, 450);
        cmdTwo.setCaption("&Two");
        txtInput.Move(150, 1350, 1500, 375);
        cmdOne.GotFocus = [this] { record(Name(), "cmdOne_GotFocus"); };
        cmdTwo.GotFocus = [this] { record(Name(), "cmdTwo_GotFocus"); };
        txtInput.GotFocus = [this] { record(Name(), "txtInput_GotFocus"); };
        cmdOne.Click = [this] {
            record(Name(), "cmdOne_Click");
            if (onClick)
                onClick(*this);
        };
        txtInput.KeyDown = [this](int& keyCode, int) {
            record(Name(), "txtInput_KeyDown " + std::to_string(keyCode));
        };
        txtInput.KeyPress = [this](int& keyAscii) {
            record(Name(), "txtInput_KeyPress " + std::to_string(keyAscii));
        };
    }

    // Members are built before the constructor's body runs, so the body can already place these
    // controls and attach handlers. Those handlers capture this and live inside the controls, so
    // they can't outlast the form.
    CommandButton cmdOne { *this, "cmdOne" };
    CommandButton cmdTwo { *this, "cmdTwo" };
    TextBox txtInput { *this, "txtInput" };

protected:
    void Form_Load() override
    {
        record(Name(), "Load");
        if (onLoad)
            onLoad(*this);
    }
    void Form_Activate() override
    {
        record(Name(), "Activate");
        if (onActivate)
            onActivate(*this);
    }
    void Form_Deactivate() override
    {
        record(Name(), "Deactivate");
        if (onDeactivate)
            onDeactivate(*this);
    }
    void Form_QueryUnload(int& Cancel, int UnloadMode) override
    {
        record(Name(), "QueryUnload " + std::to_string(UnloadMode));
        lastUnloadMode = UnloadMode;
        // Written on every query, so a test decides the answer in advance through
        // queryUnloadCancel; 0 is the value after a reset.
        Cancel = queryUnloadCancel;
    }
    void Form_Unload(int&) override
    {
        record(Name(), "Unload");
        if (onUnload)
            onUnload(*this);
    }
    void Form_KeyDown(int& KeyCode, int Shift) override
    {
        record(Name(), "KeyDown " + std::to_string(KeyCode) + " " + std::to_string(Shift));
        // Stored before the code may be set to 0 below, so the list keeps the key that arrived
        // even when it is swallowed.
        keysDown.push_back(KeyCode);
        if (KeyCode == swallowKeyCode)
            KeyCode = 0;
    }
    void Form_KeyPress(int& KeyAscii) override
    {
        record(Name(), "KeyPress " + std::to_string(KeyAscii));
        if (KeyAscii == swallowKeyAscii)
            KeyAscii = 0;
    }
};

using frmA = frmTest<0>;
using frmB = frmTest<1>;
using frmC = frmTest<2>;

// The fixture of the runtime's tests: FormsTest with the event record and the hooks cleared.
class FormsRuntimeTest : public testsupport::FormsTest {
protected:
    void SetUp() override
    {
        FormsTest::SetUp();
        events.clear();
        frmA::resetHooks();
        frmB::resetHooks();
        frmC::resetHooks();
    }
    void TearDown() override
    {
        // The hooks stay set while the base class tears down and are emptied afterwards, so none
        // that captured a finished test's local variables reaches the next test.
        FormsTest::TearDown();
        frmA::resetHooks();
        frmB::resetHooks();
        frmC::resetHooks();
    }
    // The events recorded since the last call.
    std::vector<std::string> takeEvents()
    {
        // Swapping with an empty list hands over the entries and clears the record in one step.
        std::vector<std::string> taken;
        taken.swap(events);
        return taken;
    }
};

} // namespace formstest
