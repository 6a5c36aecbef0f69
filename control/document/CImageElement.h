#pragma once

#include "control/document/CObjectElement.h"

#include <cstdint>
#include <memory>
#include <string>

namespace platform::win {
class Dc;
}

namespace marvik {

class ICachedPicture;

// IMG, and the page's background picture from BODY BACKGROUND. An IMG with a DYNSRC is a video:
// the source URL holds DYNSRC and the loop count LOOP.
class CImageElement : public CObjectElement {
public:
    enum ImageAlignment {
        ImageAlignTop = 0,
        ImageAlignLeft = 1,
        ImageAlignRight = 2,
        ImageAlignMiddle = 3,
        ImageAlignBottom = 4,
    };

    explicit CImageElement(const ElementArgs& args);
    ~CImageElement() override;

    std::string GetText() const override { return sourceUrl.empty() ? src : sourceUrl; }
    bool IsFloat() const override { return IsFloatLeft() || IsFloatRight(); }
    bool IsFloatLeft() const override { return alignment == ImageAlignLeft; }
    bool IsFloatRight() const override { return alignment == ImageAlignRight; }
    bool GetFloatPlaced() const override { return floatPlaced != 0; }
    bool IsVideo() const override { return !sourceUrl.empty(); }
    bool IsImage() const override { return true; }
    void OnPaletteChanged(QWidget* changedBy) override;
    void OnQueryNewPalette() override;
    void OnVisibilityChange(bool hidden) override;

    bool NeedsPlayer() const override;
    int CreatePlayer(
        IMediaPlayerFactory& factory, QWidget* parent, const std::string& file, int id) override;
    // Moves the video window to the item's place, showing it while any of it is in the view and
    // pausing it while none is.
    void PlacePlayer(const platform::base::Rect& rect, int viewWidth, int viewHeight) override;
    void PlayLoops() override;

    // The URL that finds the element's embedded object: none while the element has no known size.
    std::string GetSourceUrl() const { return placeholder ? std::string() : GetText(); }
    // Draws the current frame of the element's own picture into the box; 0 without one.
    int RenderToDC(platform::win::Dc& dc, const platform::base::Rect& box) const;

    ICachedPicture* GetCachedPicture() const { return cachedPicture.get(); }
    void SetCachedPicture(std::unique_ptr<ICachedPicture> picture);

    std::int32_t isMap = 0;
    std::string src;
    std::string alt;
    std::string useMap;
    std::int32_t startFileOpen = 0;
    std::int32_t startMouseOver = 0;
    std::int32_t floatPlaced = 0; // kept by the flow layout
    std::int32_t placeholder = 1; // set by the flow layout while the size is unknown
    std::int32_t widthPixels = 0;
    std::int32_t widthPercent = 0;
    std::int32_t heightPixels = 0;
    std::int32_t heightPercent = 0;
    std::int32_t border = 0;
    std::int32_t hspace = 0;
    std::int32_t vspace = 0;
    std::int32_t alignment = ImageAlignBottom;
    std::int32_t playerVisible = 0;
    platform::base::Rect playerRect;

private:
    std::unique_ptr<ICachedPicture> cachedPicture;
};

} // namespace marvik
