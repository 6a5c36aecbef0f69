#pragma once

#include <QString>

namespace velmora {

// The client-needs numbering that both client-needs pickers save and read: field f (from 1) of
// this list of 14 fields is the code of entry value f - 1. A major category's field is a blank,
// so its entry selects nothing by itself.
inline QString NeedsCodes()
{
    return QStringLiteral(" ,Man,Saf, ,Gro,Pre, ,Cop,Psy, ,Bas,Pha,Red,Phy");
}

} // namespace velmora
