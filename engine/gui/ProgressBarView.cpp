/*
 * Turns a clamped value into a filled length measured from the left edge, and draws it in one of
 * two looks chosen at construction. Nothing is cached, so each draw works from the current size
 * and value.
 */
#include "engine/gui/ProgressBarView.h"

#include <algorithm>
#include <cmath>

#include "engine/gui/DrawContext.h"

namespace vx3d::gui {

ProgressBarView::ProgressBarView(int32_t style) : style_(style) {}

void ProgressBarView::setValue(double value) {
    ControlView::setValue(value >= 0.0 ? std::min(value, 1.0) : 0.0);
}

void ProgressBarView::draw(DrawContext& context) {
    const auto [width, height] = getSize();
    const double value = getValue();
    if (style_ == 1) {
        // A height of 20 gives a border of 5 on all four sides, so the bar is 10 high; at width
        // 100 and value 0.5 it is 45 long.
        const int32_t d = int32_t(std::lround(float(height) * 0.27f));
        context.setColour(getForegroundColour());
        context.fillRect(d, d, int32_t(double(width - 2 * d) * value), height - 2 * d);
        return;
    }
    context.setColour(Colour(153, 153, 153));
    context.drawRect(0, 0, width, height);
    const int32_t right = int32_t(double(width - 2) * value);
    if (right <= 1) return;  // nothing filled yet
    const int32_t inner = height - 2;
    // Five edges bound four bands: a height of 22 gives 1, 6, 11, 16 and 21, leaving the frame's
    // pixel free at both ends.
    const int32_t rows[5] = {1, int32_t(inner * 0.25 + 1), inner / 2 + 1, int32_t(inner * 0.75 + 1), height - 1};
    const Colour reds[5] = {Colour(26, 0, 0), Colour(153, 0, 0), Colour(255, 0, 0), Colour(153, 0, 0),
                            Colour(26, 0, 0)};
    for (int band = 0; band < 4; ++band) {
        const int32_t bottom = rows[band], top = rows[band + 1];
        const Colour& low = reds[band];
        const Colour& high = reds[band + 1];
        // Two triangles make up each band, with the colour set by the corner's height so that
        // neighbouring bands meet in the same shade.
        context.fillTriangle(1, bottom, right, bottom, right, top, low, low, high);
        context.fillTriangle(1, bottom, right, top, 1, top, low, high, high);
    }
}

}  // namespace vx3d::gui
