#pragma once

#include "control/document/ICachedPicture.h"

#include <memory>

namespace marvik {

class CHtmlImage;

// An image element's own picture: a use of its embedded object's image, whose current frame it
// draws. The element may be released on a worker thread (a document reset); the image's last
// release, with its drawing caches, then still runs on the window thread.
class CCachedImage final : public ICachedPicture {
public:
    explicit CCachedImage(std::shared_ptr<CHtmlImage> image);
    ~CCachedImage() override;

    int DrawCurrentFrame(platform::win::Dc& dc, const platform::base::Rect& box) override;
    const std::shared_ptr<CHtmlImage>& GetImage() const { return m_image; }

private:
    std::shared_ptr<CHtmlImage> m_image;
};

} // namespace marvik
