/*
 * Looks up one code by its position in a comma-separated list created on the first call.
 */
#include "app/core/NeedsCodes.h"

#include "app/core/TextHelpers.h"

namespace velmora {

QString NeedsCode(int field)
{
    static const QString codes = QStringLiteral(" ,Man,Saf, ,Gro,Pre, ,Cop,Psy, ,Bas,Pha,Red,Phy");
    return GetField(field, codes, QStringLiteral(","));
}

} // namespace velmora
