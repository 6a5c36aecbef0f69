#pragma once

#include <QString>

namespace platform::forms {

// Sends keystrokes to what has the focus in the active form, as if typed: plain characters and the
// codes {TAB}, {ENTER}, {ESC}, {BS}, {UP}, {DOWN}, {LEFT}, {RIGHT}, {PGUP}, {PGDN}, {HOME}, {END},
// {DEL} (a brace itself as {{} or {}}). With wait the keys are processed before it returns;
// without, they are queued. Throws platform::base::Error 5 for an unknown code.
void SendKeys(const QString& keys, bool wait = false);

} // namespace platform::forms
