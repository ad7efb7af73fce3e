/*
 * Keeps a line of text and the label's bounds in step. The constructor measures the text and
 * places the label; later changes go through setText, which measures again and moves the bounds
 * before asking for a redraw.
 */
#include "simulator/app/MenuGuiLabelView.h"

#include "engine/gui/DrawContext.h"
#include "engine/gui/Font.h"

MenuGuiLabelView::MenuGuiLabelView(const std::string& text, int32_t x, int32_t y, int32_t textSize, bool centred)
    : centred(centred) {
    setBackgroundColour(vx3d::gui::Colour(0, 0, 0, 0));
    setForegroundColour(kTextColour);
    vx3d::gui::Font* font = vx3d::gui::createFont(textSize);
    setFont(font);
    ControlView::setText(text);
    const int32_t width = font->getTextWidth(text) + 1;
    if (centred) {
        setBounds(x - width / 2, y - textSize / 2, width, textSize);
    } else {
        setBounds(x, y, width, textSize);
    }
}

void MenuGuiLabelView::setText(const std::string& text) {
    ControlView::setText(text);
    const vx3d::gui::Rect bounds = getBounds();
    const int32_t width = getFont()->getTextWidth(text);
    // Half of the width difference moves the left edge: x 100, width 50, new width 30 gives 110,
    // so the centre stays at 125.
    const int32_t left = centred ? bounds.x + (bounds.width - width) / 2 : bounds.x;
    setBounds(left, bounds.y, width, bounds.height);
    invalidate();
}

void MenuGuiLabelView::draw(vx3d::gui::DrawContext& context) {
    context.setColour(getForegroundColour());
    context.setFont(getFont());
    context.drawText(0, 0, getText(), 0);
}
