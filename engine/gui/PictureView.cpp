/*
 * Keeps one picture stretched over the view's whole size; loading replaces it and asks for a
 * redraw even on failure, because the earlier picture is gone by then.
 */
#include "engine/gui/PictureView.h"

#include "engine/gui/DrawContext.h"

namespace vx3d::gui {

PictureView::PictureView() { setBackgroundColour(Colour(0, 0, 0, 0)); }

bool PictureView::loadPicture(const std::string& path, bool keepAlpha) {
    const bool loaded = picture_.load(path, keepAlpha);
    invalidate();
    return loaded;
}

void PictureView::draw(DrawContext& context) {
    const auto [width, height] = getSize();
    context.setColour(getForegroundColour());
    context.drawPicture(picture_, 0, 0, width, height, false);
}

}  // namespace vx3d::gui
