#pragma once

#include "control/parser/HtmlTableSet.h"

namespace marvik {

// What every control window of the process shares, under the process-wide control lock: the count
// of live windows, the parser tables, a reference on the socket lock object and the hold on the
// mouse hook. The first window takes them, the last lets go of the process's references; parses
// still running keep the tables they hold. GUI thread, but for Tables, which any thread may ask.
class ControlProcess {
public:
    // The control's start-up: the resources it reads are registered, once per process.
    static void StartUp();

    // A control window is made: the count goes up, and the first window starts the sockets, takes
    // the socket lock object, the tables and the mouse hook. The new count.
    static int OpenWindow();
    // A control window goes: the count goes down, and with the last the process lets go of the
    // tables, the socket lock object and the hook. The new count.
    static int CloseWindow();
    static int WindowCount();

    // The parser tables, loaded when the process holds none: asked by the first window and by a
    // parse that starts before any window exists. Empty when they cannot be loaded.
    static HtmlTableSet Tables();
    // Whether the process holds the tables now, and how often they have been loaded; for tests.
    static bool HoldsTables();
    static int TableLoads();
};

} // namespace marvik
