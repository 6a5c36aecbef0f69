#pragma once

#include <memory>

class QImage;

namespace platform::win {

class Dc;

// A memory context: a device context drawing on a bitmap of its own (a context compatible with
// the screen, with a compatible bitmap selected), which other contexts copy from with BitBlt and
// StretchBlt. The bitmap is opaque and starts black. GUI thread only.
class MemoryDc {
public:
    // Null when a side is 0 or beyond the budget of a DIB's, or the bitmap cannot be made.
    static std::unique_ptr<MemoryDc> create(int width, int height);
    ~MemoryDc();
    MemoryDc(const MemoryDc&) = delete;
    MemoryDc& operator=(const MemoryDc&) = delete;

    Dc& dc();
    // Changes as the context draws; QImage::copy() keeps what it holds now.
    const QImage& bitmap() const;

private:
    struct Parts;
    explicit MemoryDc(std::unique_ptr<Parts> parts);

    std::unique_ptr<Parts> parts_;
};

} // namespace platform::win
