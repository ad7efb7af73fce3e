/*
 * Paints a strip of small square pictures on a plain background, one after another from left to
 * right. The strip's painter first floods the canvas, then makes a fresh pen for each cell and
 * hands it to a small function that draws one picture. The pen turns cell coordinates into canvas
 * pixels, and its shapes all end in the same single-pixel write, where clipping and the vertical
 * flip happen. Within a picture later shapes cover earlier ones, so the order of calls matters
 * throughout. A picture's place in the strip follows solely from its position in the painter
 * tables.
 */
#include "tools/makeassets/TerraformerToolbar.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace makeassets {

namespace {

constexpr Colour kBlack{0.0f, 0.0f, 0.0f, 1.0f};
constexpr Colour kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Colour kGrey{0.55f, 0.55f, 0.55f, 1.0f};
constexpr Colour kLightGrey{0.8f, 0.8f, 0.8f, 1.0f};
constexpr Colour kDarkGrey{0.3f, 0.3f, 0.3f, 1.0f};
constexpr Colour kYellow{1.0f, 0.85f, 0.2f, 1.0f};
constexpr Colour kDarkYellow{0.7f, 0.55f, 0.1f, 1.0f};
constexpr Colour kBlue{0.15f, 0.35f, 0.85f, 1.0f};
constexpr Colour kDarkBlue{0.05f, 0.15f, 0.45f, 1.0f};
constexpr Colour kWater{0.25f, 0.55f, 1.0f, 1.0f};
constexpr Colour kRed{0.9f, 0.1f, 0.1f, 1.0f};
constexpr Colour kDarkRed{0.5f, 0.0f, 0.0f, 1.0f};
constexpr Colour kGreen{0.2f, 0.65f, 0.2f, 1.0f};
constexpr Colour kDarkGreen{0.05f, 0.35f, 0.05f, 1.0f};
constexpr Colour kBrown{0.6f, 0.4f, 0.2f, 1.0f};
constexpr Colour kDarkBrown{0.35f, 0.2f, 0.08f, 1.0f};

// Draws one picture of the strip with (0, 0) at its top left, the way pictures are drawn on
// paper; the canvas keeps row 0 at the bottom. Points outside the 16 x 16 cell are dropped, so
// no picture spills into its neighbour.
class IconPen {
public:
    // Picture 3, for example, starts at column 48. The pen keeps a reference, so the canvas has to
    // outlive it.
    IconPen(ImageCanvas& canvas, int index) : canvas(canvas), left(index * kToolbarImageSide) {}

    void dot(int x, int y, const Colour& colour) {
        // The test is against the cell and not the canvas, so the canvas itself must be large
        // enough for the pen's index. After the flip, y = 0 lands on row 15 and y = 15 on row 0.
        if (x >= 0 && x < kToolbarImageSide && y >= 0 && y < kToolbarImageSide) {
            canvas.at(left + x, kToolbarImageSide - 1 - y) = colour;
        }
    }
    // Both corners are included, unlike the half-open ranges usual elsewhere, and they must be
    // given in ascending order or nothing is drawn.
    void fill(int x0, int y0, int x1, int y1, const Colour& colour) {
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                dot(x, y, colour);
            }
        }
    }
    void frame(int x0, int y0, int x1, int y1, const Colour& colour) {
        line(x0, y0, x1, y0, colour);
        line(x1, y0, x1, y1, colour);
        line(x1, y1, x0, y1, colour);
        line(x0, y1, x0, y0, colour);
    }
    void box(int x0, int y0, int x1, int y1, const Colour& inside, const Colour& edge) {
        // Fills the edge pixels too; the frame then overwrites them, so the two calls cannot be
        // swapped.
        fill(x0, y0, x1, y1, inside);
        frame(x0, y0, x1, y1, edge);
    }
    void line(int x0, int y0, int x1, int y1, const Colour& colour) {
        // Bresenham's line in whole numbers, for any direction and with both ends drawn. dy is
        // held negative so that one error term serves both axes. From (8, 1) to (12, 5) the error
        // is 0 at every dot, so x and y step together and give five diagonal dots.
        const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
        const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
        for (int error = dx + dy;;) {
            dot(x0, y0, colour);
            if (x0 == x1 && y0 == y1) {
                return;
            }
            // Taken once before either step, because both tests must judge the same error even
            // after the first has changed it.
            const int twice = 2 * error;
            if (twice >= dy) {
                error += dy;
                x0 += sx;
            }
            if (twice <= dx) {
                error += dx;
                y0 += sy;
            }
        }
    }
    // Ground up to a height per column (0 = the bottom row), with its top row in `top`.
    template <class Height>
    void ground(Height height, const Colour& body, const Colour& top) {
        for (int x = 0; x < kToolbarImageSide; ++x) {
            // A height of 0 leaves the column empty, and the clamp to 15 keeps the top row of the
            // cell free. A height of 9 fills rows 7 to 15, with row 7 in the top colour.
            const int h = std::clamp(static_cast<int>(std::lround(height(x))), 0, kToolbarImageSide - 1);
            for (int y = kToolbarImageSide - h; y < kToolbarImageSide; ++y) {
                dot(x, y, y == kToolbarImageSide - h ? top : body);
            }
        }
    }
    // Pixels whose centre lies between the radii around (cx, cy) and that `keep` accepts.
    template <class Keep>
    void ring(float cx, float cy, float inner, float outer, const Colour& colour, Keep keep) {
        for (int y = 0; y < kToolbarImageSide; ++y) {
            for (int x = 0; x < kToolbarImageSide; ++x) {
                const float d = std::hypot(float(x) - cx, float(y) - cy);
                if (d >= inner && d <= outer && keep(x, y)) {
                    dot(x, y, colour);
                }
            }
        }
    }

private:
    ImageCanvas& canvas;
    int left;
};

void paintNew(IconPen& pen) {
    for (int y = 2; y <= 13; ++y) {
        for (int x = 4; x <= 11; ++x) {
            if (x - 8 < y) {  // below the folded corner's diagonal
                pen.dot(x, y, kWhite);
            }
        }
    }
    // Paints the fold. Once the outline below has covered the diagonal, three light grey pixels
    // remain under it and three background pixels outside it.
    for (int y = 2; y <= 4; ++y) {
        for (int x = 9; x <= 11; ++x) {
            pen.dot(x, y, x - 8 < y ? kLightGrey : kToolbarGround);
        }
    }
    pen.line(3, 1, 8, 1, kBlack);
    pen.line(8, 1, 12, 5, kBlack);
    pen.line(12, 5, 12, 14, kBlack);
    pen.line(12, 14, 3, 14, kBlack);
    pen.line(3, 14, 3, 1, kBlack);
    pen.line(8, 1, 8, 5, kBlack);
    pen.line(8, 5, 12, 5, kBlack);
}

void paintOpen(IconPen& pen) {
    pen.box(1, 3, 6, 5, kDarkYellow, kBlack);
    pen.box(1, 5, 13, 13, kDarkYellow, kBlack);
    for (int y = 7; y <= 13; ++y) {
        // Moves the flap left by one pixel every three rows: 0 for rows 7-9, 1 for 10-12 and 2 for
        // 13, which gives it its slant.
        const int shift = (y - 7) / 3;
        pen.line(3 - shift, y, 15 - shift, y, kYellow);
    }
    pen.line(3, 7, 15, 7, kBlack);
    pen.line(15, 7, 13, 13, kBlack);
    pen.line(3, 7, 1, 13, kBlack);
    pen.line(1, 13, 13, 13, kBlack);
}

void paintSave(IconPen& pen) {
    pen.box(1, 1, 14, 14, kBlue, kDarkBlue);
    pen.box(4, 1, 11, 6, kWhite, kDarkBlue);
    pen.line(5, 3, 10, 3, kLightGrey);
    pen.box(5, 10, 11, 14, kLightGrey, kDarkBlue);
    pen.fill(8, 11, 9, 13, kDarkBlue);
}

void paintUndo(IconPen& pen) {
    // Drops the lower left quarter of the ring, so the arc ends at the left, around column 4,
    // where the arrow head takes over.
    pen.ring(9.0f, 9.0f, 3.2f, 5.3f, kBlue, [](int x, int y) { return y <= 9 || x >= 9; });
    for (int y = 9; y <= 12; ++y) {
        // Each row loses a pixel at both ends, from columns 1-7 down to the single column 4, so
        // the head points down.
        pen.line(1 + (y - 9), y, 7 - (y - 9), y, kBlue);
    }
}

// A square of terrain with the markers the tools draw: red primary points inside a yellow area.
void paintMarkArea(IconPen& pen) {
    pen.box(1, 1, 14, 14, kGreen, kDarkGreen);
    pen.frame(3, 3, 12, 12, kYellow);
    pen.frame(4, 4, 11, 11, kYellow);
    pen.box(6, 6, 9, 9, kRed, kDarkRed);
}

float hump(int x, float centre, float width, float height) {
    // A bell curve: the full height at the centre, and about 0.37 of it one width away. The width
    // must not be zero.
    const float t = (float(x) - centre) / width;
    return height * std::exp(-t * t);
}

void paintAutoSmooth(IconPen& pen) {
    // The hump is centred at column 10 to leave the left side low, which makes room for the
    // letter.
    pen.ground([](int x) { return 2.0f + hump(x, 10.0f, 4.0f, 7.0f); }, kBrown, kGreen);
    // The letter A: automatic.
    pen.line(1, 8, 3, 1, kBlack);
    pen.line(3, 1, 5, 8, kBlack);
    pen.line(2, 5, 4, 5, kBlack);
}

void paintSize(IconPen& pen, int size) {
    // The side is 2 * size + 2 pixels, so size 1 covers 6..9 and size 5 covers 2..13, both centred
    // in the cell.
    pen.box(7 - size, 7 - size, 8 + size, 8 + size, kRed, kDarkRed);
}

void paintSmooth(IconPen& pen) {
    pen.ground([](int x) { return 2.0f + hump(x, 7.5f, 4.5f, 9.0f); }, kBrown, kGreen);
}

void paintErode(IconPen& pen) {
    // One height for each column. The array is static so that the lambda below can index it
    // without a capture.
    static constexpr int kPeaks[kToolbarImageSide] = {3, 5, 8, 6, 10, 12, 9, 7, 11, 13, 9, 6, 8, 5, 4, 3};
    pen.ground([](int x) { return float(kPeaks[x]); }, kBrown, kDarkBrown);
    for (const int x : {3, 7, 11}) {  // rain washing the slopes down
        pen.line(x, 0, x - 1, 3, kWater);
    }
}

void paintFlatten(IconPen& pen) {
    // The slopes rise 2 pixels per column from both sides until the cap of 7, giving heights 2, 4,
    // 6, 8 and then a plateau of 9 from column 4 to 11. Its top is row 7, just clear of the arrow
    // tip in row 5.
    pen.ground([](int x) { return 2.0f + std::min(7.0f, float(std::min(x, 15 - x)) * 2.0f); }, kBrown, kGreen);
    pen.line(7, 0, 7, 4, kBlack);
    pen.line(8, 0, 8, 4, kBlack);
    pen.line(5, 3, 7, 5, kBlack);
    pen.line(10, 3, 8, 5, kBlack);
}

void paintWalkway(IconPen& pen) {
    pen.box(1, 11, 5, 14, kGrey, kDarkGrey);
    pen.box(5, 8, 10, 14, kGrey, kDarkGrey);
    pen.box(10, 5, 14, 14, kGrey, kDarkGrey);
    pen.line(2, 11, 4, 11, kLightGrey);
    pen.line(6, 8, 9, 8, kLightGrey);
    pen.line(11, 5, 13, 5, kLightGrey);
}

void paintWaterway(IconPen& pen) {
    // The trench floor of height 3 starts at row 13 and the banks at row 7, so the water in rows 7
    // to 12 fills the trench exactly to the brim.
    pen.ground([](int x) { return x >= 5 && x <= 10 ? 3.0f : 9.0f; }, kBrown, kGreen);
    pen.fill(5, 7, 10, 12, kWater);
    pen.line(5, 7, 10, 7, kBlue);
}

void paintFilter(IconPen& pen) {
    pen.fill(1, 1, 13, 13, kWhite);
    pen.fill(5, 5, 9, 9, kBlue);
    // Lines at 1, 5, 9 and 13 divide the square into 3 x 3 cells, and drawing them last trims the
    // blue fill to the centre cell.
    for (int i = 1; i <= 13; i += 4) {
        pen.line(i, 1, i, 13, kBlack);
        pen.line(1, i, 13, i, kBlack);
    }
}

void paintConvert(IconPen& pen) {
    pen.box(0, 5, 4, 9, kRed, kDarkRed);
    pen.line(5, 7, 9, 7, kBlack);
    pen.line(7, 5, 9, 7, kBlack);
    pen.line(7, 9, 9, 7, kBlack);
    pen.box(10, 5, 14, 9, kYellow, kDarkYellow);
}

void paintClear(IconPen& pen) {
    pen.box(1, 1, 14, 14, kGreen, kDarkGreen);
    // Each stroke is drawn twice, shifted by one pixel, to make the cross thicker.
    for (int offset = 0; offset <= 1; ++offset) {
        pen.line(3 + offset, 3, 12, 12 - offset, kRed);
        pen.line(12 - offset, 3, 3, 12 - offset, kRed);
    }
}

void paintRide(IconPen& pen) {
    // Cutting the ring off after row 11 lets it stand on the rail drawn in row 12.
    pen.ring(8.0f, 7.0f, 4.3f, 5.6f, kDarkGrey, [](int, int y) { return y <= 11; });
    pen.line(0, 12, 15, 12, kDarkGrey);
    pen.box(9, 9, 14, 11, kRed, kDarkRed);
    pen.dot(10, 13, kBlack);
    pen.dot(13, 13, kBlack);
}

} // namespace

void paintTerraformerToolbar(ImageCanvas& canvas) {
    // Must run before any picture, since the painters touch only their own pixels and the rest has
    // to keep the background.
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            canvas.at(x, y) = kToolbarGround;
        }
    }
    using Painter = void (*)(IconPen&);
    // The order of both tables is the order of the pictures in the strip. The 6 entries here, 5
    // sizes and 9 entries below add up to kToolbarImageCount, so adding or removing one means
    // changing that constant too.
    static constexpr Painter kFirst[] = {paintNew, paintOpen, paintSave, paintUndo, paintMarkArea, paintAutoSmooth};
    static constexpr Painter kLast[] = {paintSmooth,  paintErode,  paintFlatten, paintWalkway, paintWaterway,
                                        paintFilter, paintConvert, paintClear,  paintRide};
    // Runs on through all three loops: 0-5 for the first table, 6-10 for the sizes and 11-19 for
    // the last table.
    int index = 0;
    for (const Painter paint : kFirst) {
        IconPen pen(canvas, index++);
        paint(pen);
    }
    // The size pictures need an extra argument, which the Painter type cannot carry, so they get a
    // loop of their own.
    for (int size = 1; size <= 5; ++size) {
        IconPen pen(canvas, index++);
        paintSize(pen, size);
    }
    for (const Painter paint : kLast) {
        IconPen pen(canvas, index++);
        paint(pen);
    }
}

} // namespace makeassets
