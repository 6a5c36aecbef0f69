#pragma once

#include <QString>

namespace velmora {

// The client-needs numbering that both client-needs pickers save and read: field f (from 1) of
// one list of 14 fields is the code of entry value f - 1. A major category's field is a blank, so
// its entry selects nothing by itself.
QString NeedsCode(int field);

} // namespace velmora
