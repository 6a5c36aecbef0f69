#pragma once

namespace marvik {

// The picture an image element keeps for drawing, made by painting on first use and owned by the
// element from then on.
class ICachedPicture {
public:
    virtual ~ICachedPicture() = default;
};

} // namespace marvik
