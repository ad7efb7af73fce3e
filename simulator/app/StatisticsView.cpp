#include "simulator/app/StatisticsView.h"

#include "engine/gui/DrawContext.h"

namespace {

const vx3d::gui::Colour kTop(0, 0, 0, 255);
const vx3d::gui::Colour kMiddle(0, 0, 0, 204);
const vx3d::gui::Colour kBottom(0, 0, 0, 0);

} // namespace

// The window fills every view with its background first: a clear one leaves the gradient alone.
StatisticsView::StatisticsView() { setBackgroundColour(vx3d::gui::Colour(0, 0, 0, 0)); }

void StatisticsView::draw(vx3d::gui::DrawContext& context) {
    const auto [width, height] = getSize();
    const int32_t middle = height / 2;
    context.fillTriangle(0, height, 0, middle, width, middle, kTop, kMiddle, kMiddle);
    context.fillTriangle(0, height, width, middle, width, height, kTop, kMiddle, kTop);
    context.fillTriangle(0, middle, 0, 0, width, 0, kMiddle, kBottom, kBottom);
    context.fillTriangle(0, middle, width, 0, width, middle, kMiddle, kBottom, kMiddle);
}
