/*
 * Supplies cursors in two ways: Qt's own shapes for the standard ones, and pictures painted pixel
 * by pixel for the numbered resources. The first call of resourceCursor has makeResourceCursors
 * build them all, with makeCursor stacking the pictures of a cursor through draw; later calls only
 * look up the finished map. WaitCursor works apart from these, through the application's override
 * cursor.
 */
#include "platform/win/Cursors.h"

#include <QCursor>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>

#include <initializer_list>
#include <map>
#include <string_view>

namespace platform::win {
namespace {

// The cursor resources are pictures of our own, drawn here: '#' black, 'o' white, anything else
// transparent, on a 32 by 32 cursor.
constexpr int kCursorSize = 32;

using Picture = std::initializer_list<std::string_view>;

const Picture kHand = {
    "     ##",
    "    #oo#",
    "    #oo#",
    "    #oo#",
    "    #oo#",
    "    #oo###",
    "    #oo#oo###",
    "    #oo#oo#oo##",
    "    #oo#oo#oo#o#",
    " ## #oo#oo#oo#oo#",
    "#oo##ooooooooooo#",
    "#ooo#ooooooooooo#",
    " #oo#ooooooooooo#",
    "  #oooooooooooooo#",
    "  #oooooooooooooo#",
    "   #ooooooooooooo#",
    "   #oooooooooooo#",
    "    #ooooooooooo#",
    "    #ooooooooooo#",
    "     #ooooooooo#",
    "     #ooooooooo#",
    "     ###########",
};

const Picture kArrow = {
    "#",
    "##",
    "#o#",
    "#oo#",
    "#ooo#",
    "#oooo#",
    "#ooooo#",
    "#oooooo#",
    "#ooooooo#",
    "#oooooooo#",
    "#ooooo#####",
    "#oo#oo#",
    "#o# #oo#",
    "##  #oo#",
    "#    #oo#",
    "     #oo#",
    "      ##",
};

const Picture kHourglass = {
    "#########",
    "#ooooooo#",
    " #ooooo#",
    " #o###o#",
    "  #o#o#",
    "   #o#",
    "  #ooo#",
    " #oo#oo#",
    " #o###o#",
    "#ooooooo#",
    "#########",
};

// Characters other than '#' and 'o' write nothing, so what was drawn earlier shows through the
// gaps. The picture must fit the image at this offset, as pixels are not clipped here.
void draw(QImage& image, const Picture& picture, int left, int top)
{
    int y = top;
    for (std::string_view row : picture) {
        for (int x = 0; x < static_cast<int>(row.size()); ++x) {
            if (row[x] == '#')
                image.setPixel(left + x, y, qRgba(0, 0, 0, 255));
            else if (row[x] == 'o')
                image.setPixel(left + x, y, qRgba(255, 255, 255, 255));
        }
        ++y;
    }
}

// Holds a reference only; the pictures it is used with are constants at namespace scope and
// outlive it.
struct Layer {
    const Picture& picture;
    int left;
    int top;
};

QCursor makeCursor(std::initializer_list<Layer> layers, int hotX, int hotY)
{
    QImage image(kCursorSize, kCursorSize, QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so it must be cleared before the pictures go on.
    image.fill(Qt::transparent);
    // Later layers cover earlier ones, which puts the hourglass on top of the hand or arrow.
    for (const Layer& layer : layers)
        draw(image, layer.picture, layer.left, layer.top);
    return QCursor(QPixmap::fromImage(image), hotX, hotY);
}

std::map<int, QCursor> makeResourceCursors()
{
    std::map<int, QCursor> cursors;
    // The hot spot of the hand is the tip of its finger, that of the arrow its point.
    cursors.emplace(288, makeCursor({ { kHand, 0, 0 } }, 5, 0));
    // The hourglass is 9 wide and 11 high, so at 20, 18 it ends at 29, 29, inside the 32 by 32
    // image.
    cursors.emplace(289, makeCursor({ { kHand, 0, 0 }, { kHourglass, 20, 18 } }, 5, 0));
    cursors.emplace(308, makeCursor({ { kArrow, 0, 0 }, { kHourglass, 12, 14 } }, 0, 0));
    return cursors;
}

} // namespace

QCursor standardCursor(StandardCursor shape)
{
    switch (shape) {
    case StandardCursor::SizeNS:
        return QCursor(Qt::SizeVerCursor);
    case StandardCursor::SizeWE:
        return QCursor(Qt::SizeHorCursor);
    case StandardCursor::Wait:
        return QCursor(Qt::WaitCursor);
    case StandardCursor::Arrow:
        break;
    }
    // Reached for Arrow and for a value outside the enumeration.
    return QCursor(Qt::ArrowCursor);
}

const QCursor* resourceCursor(int id)
{
    // Never destroyed: the pictures must outlive every window that shows them, and a pixmap may
    // not be taken apart once the application has gone.
    static const auto* cursors = new std::map<int, QCursor>(makeResourceCursors());
    const auto found = cursors->find(id);
    // The address stays valid because the map is never changed after it is built.
    return found == cursors->end() ? nullptr : &found->second;
}

WaitCursor::WaitCursor()
{
    // Qt keeps override cursors on a stack, so nested WaitCursor objects work as long as each push
    // here meets its one pop in the destructor.
    QGuiApplication::setOverrideCursor(standardCursor(StandardCursor::Wait));
}

WaitCursor::~WaitCursor()
{
    QGuiApplication::restoreOverrideCursor();
}

} // namespace platform::win
