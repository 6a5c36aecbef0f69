#pragma once

#include <QImage>

namespace marvik {

// The title-bar buttons' faces, compiled in as PNG pictures of type "PNG" under their bitmap ids
// (registerButtonFacePictures, generated).
inline constexpr const char* ButtonFacePictureType = "PNG";
void registerButtonFacePictures();

// Adds each face as a "BITMAP" resource under its id: a DIB like every bitmap of the control,
// made from its picture once. Calling it again changes nothing.
void registerButtonFaces();

// The "BITMAP" resource with the id as an image; null when there is none or it is no DIB.
QImage LoadBitmapImage(int id);

} // namespace marvik
