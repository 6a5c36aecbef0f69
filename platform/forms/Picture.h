#pragma once

#include <QString>

#include <memory>

class QCursor;
class QIcon;
class QImage;
class QPixmap;

namespace platform::forms {

// A picture loaded from a file: a bitmap, icon or cursor (bmp, gif, jpg, png, ico, cur). Copies
// share the image. It goes into Image.setPicture, Form.setIcon and Screen.setMouseIcon.
class Picture {
public:
    Picture();

    bool isNull() const;
    int widthPixels() const;
    int heightPixels() const;
    // The hot spot of a cursor file; 0, 0 for every other picture.
    int hotSpotX() const;
    int hotSpotY() const;

    // The first (for icons: the largest) image; a null image for an empty picture.
    const QImage& image() const;
    QPixmap pixmap() const;
    // Every size an icon file holds.
    QIcon icon() const;
    QCursor cursor() const;

private:
    struct Data;
    std::shared_ptr<const Data> data_;
    friend Picture LoadPicture(const QString& path);
};

// Loads a picture from a file; an empty path gives an empty picture. Throws platform::base::Error
// 53 "File not found" or 481 "Invalid picture".
Picture LoadPicture(const QString& path);

} // namespace platform::forms
