#include "platform/com/OleColor.h"

#include <iterator>

namespace platform::com {
namespace {

// Index = the system colour number (scroll bar 0 ... menu bar 30).
constexpr COLORREF kSystemColors[] = {
    rgb(192, 192, 192), // scroll bar
    rgb(0, 128, 128), // desktop
    rgb(0, 0, 128), // active caption
    rgb(128, 128, 128), // inactive caption
    rgb(192, 192, 192), // menu
    rgb(255, 255, 255), // window
    rgb(0, 0, 0), // window frame
    rgb(0, 0, 0), // menu text
    rgb(0, 0, 0), // window text
    rgb(255, 255, 255), // caption text
    rgb(192, 192, 192), // active border
    rgb(192, 192, 192), // inactive border
    rgb(128, 128, 128), // application workspace
    rgb(0, 0, 128), // highlight
    rgb(255, 255, 255), // highlight text
    rgb(192, 192, 192), // button face
    rgb(128, 128, 128), // button shadow
    rgb(128, 128, 128), // grey text
    rgb(0, 0, 0), // button text
    rgb(192, 192, 192), // inactive caption text
    rgb(255, 255, 255), // button highlight
    rgb(0, 0, 0), // 3-D dark shadow
    rgb(223, 223, 223), // 3-D light
    rgb(0, 0, 0), // tool-tip text
    rgb(255, 255, 225), // tool-tip background
    rgb(192, 192, 192), // (unused)
    rgb(0, 0, 255), // hot-tracked item
    rgb(16, 132, 208), // active caption gradient
    rgb(181, 181, 181), // inactive caption gradient
    rgb(0, 0, 128), // menu highlight
    rgb(192, 192, 192), // menu bar
};

} // namespace

HRESULT OleTranslateColor(OLE_COLOR color, COLORREF* result) noexcept
{
    if (!result)
        return E_POINTER;
    const unsigned kind = color >> 24;
    if (kind == 0x00 || kind == 0x02) {
        *result = color & 0x00FFFFFF;
        return S_OK;
    }
    const unsigned index = color & 0x00FFFFFF;
    if (kind != 0x80 || index >= std::size(kSystemColors))
        return E_INVALIDARG;
    *result = kSystemColors[index];
    return S_OK;
}

} // namespace platform::com
