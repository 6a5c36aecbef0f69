/*
 * Turns the compiled-in PNG faces of the title-bar buttons into packed 24-bit DIBs, publishes them
 * as bitmap resources and reads such resources back as images. registerButtonFaces walks the map
 * that Dibs builds on first use, with FaceIds naming the pictures to look up and PackedDib
 * encoding each one. LoadBitmapImage goes the other way, from resource bytes through a Dib to a
 * QImage, so registerButtonFaces has to run before a face made here can be found.
 */
#include "control/shell/chrome/ButtonFaces.h"

#include "control/render/Bitmaps.h"
#include "control/shell/chrome/TitleButtonTable.h"
#include "platform/base/ResourceRegistry.h"
#include "platform/win/Dib.h"
#include "platform/win/DibImage.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <vector>

namespace marvik {

namespace {

using platform::base::ResourceRegistry;

std::set<int> FaceIds()
{
    // A set, so that an id named by several buttons or animation tables is converted once.
    std::set<int> ids;
    for (const TitleButtonInfo& button : TitleButtons()) {
        ids.insert(button.normal);
        ids.insert(button.pressed);
        // A disabled id of 0 means that the button has no such face, so it is not looked up.
        if (button.disabled != 0)
            ids.insert(button.disabled);
    }
    ids.insert(std::begin(LoadingFaces), std::end(LoadingFaces));
    ids.insert(std::begin(WaitingFaces), std::end(WaitingFaces));
    ids.insert(std::begin(MovieFaces), std::end(MovieFaces));
    return ids;
}

// A 24-bit bottom-up DIB of the picture.
std::vector<std::uint8_t> PackedDib(const QImage& picture)
{
    const QImage image = picture.convertToFormat(QImage::Format_RGB888);
    const auto stride = static_cast<std::size_t>(platform::win::dibStride(image.width(), 24));
    std::vector<std::uint8_t> bytes(
        platform::win::BitmapInfoHeader::kSize + stride * static_cast<std::size_t>(image.height()));
    platform::win::BitmapInfoHeader header;
    header.biWidth = image.width();
    header.biHeight = image.height();
    header.biBitCount = 24;
    header.biSizeImage = static_cast<std::uint32_t>(stride * image.height());
    header.write(bytes);
    for (int y = 0; y < image.height(); ++y) {
        const std::uint8_t* line = image.constScanLine(image.height() - 1 - y);
        std::uint8_t* row = bytes.data() + platform::win::BitmapInfoHeader::kSize
            + stride * static_cast<std::size_t>(y);
        for (int x = 0; x < image.width(); ++x) {
            // RGB888 has red first and a DIB has blue first, so the outer bytes change places. The
            // padding up to the stride keeps the zeros the vector was made with.
            row[3 * x] = line[3 * x + 2];
            row[3 * x + 1] = line[3 * x + 1];
            row[3 * x + 2] = line[3 * x];
        }
    }
    return bytes;
}

// Made once and kept for the process: the registry holds views of them.
const std::map<int, std::vector<std::uint8_t>>& Dibs()
{
    // The map is never freed, so the registry's views stay valid even while other statics are
    // destroyed at exit.
    static const auto* const dibs = [] {
        registerButtonFacePictures();
        auto* made = new std::map<int, std::vector<std::uint8_t>>;
        for (const int id : FaceIds()) {
            const auto png
                = ResourceRegistry::find(ButtonFacePictureType, ResourceRegistry::idName(id));
            // A picture that is missing or cannot be decoded is left out, and its id gets no
            // bitmap from here.
            if (!png)
                continue;
            const QImage picture = QImage::fromData(png->data(), static_cast<int>(png->size()));
            if (!picture.isNull())
                (*made)[id] = PackedDib(picture);
        }
        return made;
    }();
    return *dibs;
}

} // namespace

void registerButtonFaces()
{
    for (const auto& [id, bytes] : Dibs())
        ResourceRegistry::add(BitmapType, id, bytes);
}

QImage LoadBitmapImage(int id)
{
    const auto bytes = ResourceRegistry::find(BitmapType, ResourceRegistry::idName(id));
    if (!bytes)
        return {};
    const std::optional<platform::win::Dib> dib = platform::win::Dib::fromPacked(*bytes);
    return dib ? platform::win::toQImage(*dib) : QImage();
}

} // namespace marvik
