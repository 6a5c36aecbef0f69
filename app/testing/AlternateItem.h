#pragma once

#include <QString>

#include <optional>

// An alternate item is told apart by its answer key: "N1:1,3" check boxes, "N2:40" a fill-in
// value, "N3:10,20;110,80" a hot-spot picture with the correct rectangle. These read the keys and
// the stored hot-spot answers.
namespace velmora {

enum class ItemKind { None, CheckBox, FillIn, HotSpot };

// The kind a key names, by a case-sensitive search anywhere in it: "N3" a hot-spot item, else "N2"
// a fill-in item, else "N1" a check-box item; None for any other key (a classic item's is "").
ItemKind ItemKindOf(const QString& answerChar);

// The correct rectangle of a hot-spot key, in pixels from the picture's top-left corner: the first
// two ";"-fields after the colon, each "x,y". A corner that is not a number counts as 0.
struct HotSpotArea {
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
};
HotSpotArea HotSpotAreaOf(const QString& answerChar);

// The click marker is 20 by 20 pixels: its top-left corner lies this far left of and above the
// point clicked.
inline constexpr float kClickMarkerOffset = 10;

// The point of a stored hot-spot answer ("N3: 120,45 [correct]"), in pixels of the picture; none
// when nothing was clicked. A coordinate that is not a number counts as 0.
struct ClickPoint {
    float x = 0;
    float y = 0;
};
std::optional<ClickPoint> StoredClickPoint(const QString& answer);

} // namespace velmora
