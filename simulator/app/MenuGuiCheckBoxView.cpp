/*
 * Draws a check box with its caption and toggles it by mouse. resized() derives the square box
 * from the view's height, and both drawing and hit testing use that box, so they stay in step.
 */
#include "simulator/app/MenuGuiCheckBoxView.h"

#include <algorithm>

#include "engine/gui/DrawContext.h"
#include "engine/gui/Font.h"

MenuGuiCheckBoxView::MenuGuiCheckBoxView(const std::string& caption, int32_t textSize) : caption(caption) {
    setBackgroundColour(vx3d::gui::Colour(0, 0, 0, 0));
    setFont(vx3d::gui::createFont(std::max(textSize, 1)));
}

void MenuGuiCheckBoxView::resized() {
    const int32_t height = getSize().second;
    box = vx3d::gui::Rect(0, 0, height, height);
    invalidate();
}

void MenuGuiCheckBoxView::draw(vx3d::gui::DrawContext& context) {
    using vx3d::gui::Colour;
    context.setColour(Colour::black);
    context.fillRect(box.x + 1, box.y + 1, box.width - 2, box.height - 2);
    context.setColour(Colour::grey);
    context.drawRect(box.x, box.y, box.width, box.height);
    context.setFont(getFont());
    // The gap scales with the box: at a width of 20 the caption starts at 26.
    context.drawText(box.x + box.width + static_cast<int32_t>(0.3 * box.width), 0, caption, 0);
    if (isChecked()) {
        const int32_t insetX = static_cast<int32_t>(0.2 * box.width);
        const int32_t insetY = static_cast<int32_t>(0.2 * box.height);
        context.setColour(Colour::red);
        // A box of 20 has insets of 4, leaving a mark of 12 by 12.
        context.fillRect(box.x + insetX, box.y + insetY, box.width - 2 * insetX, box.height - 2 * insetY);
    }
}

void MenuGuiCheckBoxView::mouseButton(int32_t, bool down, int32_t x, int32_t y) {
    // The box's edges and the caption do not count as hits.
    const bool inside = box.x < x && x < box.x + box.width && box.y < y && y < box.y + box.height;
    if (!down || !inside) {
        return;
    }
    // The state changes before listeners hear of it, as Menu::valueChanged() reads it back with
    // isChecked().
    setChecked(!isChecked());
    fireValueChanged();
}

void MenuGuiCheckBoxView::setChecked(bool checked) {
    ControlView::setChecked(checked);
    invalidate();
}
