#include "app/testing/OptionLayout.h"

namespace velmora {

int FirstOptionTop(int lastLineTop)
{
    if (lastLineTop <= 246)
        return kFirstOptionTop;
    if (lastLineTop < 693)
        return 130;
    // A stem whose last line lies exactly here is given a step of its own.
    if (lastLineTop == 693)
        return 145;
    if (lastLineTop < 980)
        return 150;
    if (lastLineTop < 1230)
        return 165;
    return 175;
}

} // namespace velmora
