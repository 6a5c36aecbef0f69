#pragma once

#include "platform/base/Rect.h"
#include "platform/win/Stretch.h"

#include <QRgb>

#include <cstddef>
#include <memory>
#include <vector>

class QPainter;

namespace platform::win {

class Dib;

// The lines a stretch of a DIB drew on a raster device, kept so that the same stretch drawn again
// (a picture repainted in place, or drawn each time more of it is decoded) works out only the lines
// whose source rows were not final when they were worked out, or that show other source rows, and
// copies the others. It covers the lines of a box (the picture's place, of which a draw may fill a
// part) within the device's clip, for one stretch across: the same columns of the same source
// through the same mask. Its lines are made when the same stretch is asked for twice in a row, so
// that a picture drawn in a new place each time (scrolled) is drawn straight from its DIB without
// them. Window thread.
class StretchCache {
public:
    // Before each draw through the cache: the box, in the logical units of the context drawn on;
    // the rows of the DIB (counted from the bottom, as stored) that are final, they and their mask
    // bits holding what they will hold from now on; and which mask the draw goes through (0 for
    // none, another number for each other mask).
    void expect(const base::Rect& box, int firstFinalRow, int finalRowCount, int mask);
    const base::Rect& box() const { return box_; }

    // Draws the stretch within area (device units) as drawStretchedDib would, onto the canvas when
    // there is one (see QtDc), else through the painter; place is the box on the device, extent
    // what of it the clip leaves. False, drawing nothing, when the stretch or its place differs
    // from what the lines hold and from what was asked for before, or the lines cannot be had: the
    // caller then draws it itself.
    bool draw(QPainter& painter, QImage* canvas, const Dib& dib, const base::Rect& part,
        const Dib* mask, const StretchTarget& target, const base::Rect& area,
        const base::Rect& place, const base::Rect& extent);

    // What the lines hold.
    std::size_t bytes() const;

private:
    // What the kept lines depend on besides the rows they show.
    struct Across {
        base::Rect place;
        base::Rect extent;
        int deviceLeft = 0;
        int deviceRight = 0;
        bool mirrorX = false;
        int partLeft = 0;
        int partRight = 0;
        int width = 0;
        int height = 0;
        int bitCount = 0;
        bool masked = false;
        int mask = 0;
        bool operator==(const Across&) const = default;
    };
    // What picks the source line of each line of an area, besides the stretch across.
    struct Down {
        int deviceTop = 0;
        int deviceBottom = 0;
        bool mirrorY = false;
        int partTop = 0;
        int partBottom = 0;
        int areaTop = 0;
        int areaBottom = 0;
        bool operator==(const Down&) const = default;
    };
    // Memory for the lines, handed on when let go to the next cache made (see the
    // source).
    class Pixels {
    public:
        Pixels() = default;
        Pixels(Pixels&& other) noexcept;
        Pixels& operator=(Pixels&& other) noexcept;
        ~Pixels();
        // Room for count pixels, their values undefined; false, holding none, when it cannot be
        // had.
        bool hold(std::size_t count);
        void release();
        QRgb* data() const { return data_.get(); }
        std::size_t bytes() const { return capacity_ * sizeof(QRgb); }

    private:
        std::unique_ptr<QRgb[]> data_;
        std::size_t capacity_ = 0;
    };

    bool startOver(const Across& across);
    void release();
    bool rowFinal(int line) const;
    QRgb* line(int at) const;
    void drawLines(QPainter& painter, const base::Rect& area) const;

    base::Rect box_;
    int firstFinal_ = 0;
    int finalCount_ = 0;
    int mask_ = 0;
    // The stretch the lines hold, and the one the draw before asked for.
    Across across_;
    Across asked_;
    Pixels pixels_;
    // The source line each kept line shows, worked out from a final row; kNothing when it shows
    // none, kUnset when it is to be worked out (again).
    std::vector<int> shows_;
    // The lines of the area a draw works out again.
    std::vector<std::size_t> stale_;
    // The plan of the draw before, for the next draw of the same area.
    StretchPlan plan_;
    Down down_;
};

} // namespace platform::win
