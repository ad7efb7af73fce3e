/*
 * Places one line of text: placeAt fits the bounds to the text and stores the alignment, and draw
 * uses that alignment again inside whatever bounds the view then has.
 */
#include "engine/gui/LabelView.h"

#include "engine/gui/DrawContext.h"
#include "engine/gui/Font.h"

namespace vx3d::gui {

LabelView::LabelView() { setBackgroundColour(Colour(0, 0, 0, 0)); }

LabelView::LabelView(const std::string& text) : LabelView() { setText(text); }

void LabelView::placeAt(int32_t x, int32_t y, int32_t horizontal, int32_t vertical) {
    Font* font = getFont();
    const int32_t width = font->getTextWidth(getText());
    const int32_t size = int32_t(font->getSize());
    horizontal_ = horizontal == 1 || horizontal == 2 ? horizontal : 0;
    vertical_ = vertical == 0 || vertical == 2 ? vertical : 1;
    // The anchor is moved back to the lower-left corner: centred text 41 wide at x 100 starts at
    // 80.
    if (horizontal_ == 1) x -= width;
    else if (horizontal_ == 2) x -= width / 2;
    if (vertical_ == 0) y -= size;
    else if (vertical_ == 2) y -= size / 2;
    setBounds(x, y, width, size);
}

void LabelView::draw(DrawContext& context) {
    const auto [width, height] = getSize();
    Font* font = getFont();
    const int32_t size = int32_t(font->getSize());
    context.setFont(font);
    context.setColour(getForegroundColour());
    int32_t x = 0;
    if (horizontal_ == 1) x = width;
    else if (horizontal_ == 2) x = width / 2;
    int32_t y = 0;
    // With y up, top alignment is the highest start that still fits one font size; bottom
    // alignment stays at 0.
    if (vertical_ == 0) y = height - size;
    else if (vertical_ == 2) y = (height - size) / 2;
    context.drawText(x, y, getText(), horizontal_);
}

}  // namespace vx3d::gui
