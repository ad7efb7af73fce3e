/*
 * Maps a value to a knob position and back. Setting the value or resizing places the knob from the
 * value; a drag works the other way, computing the value from the knob and leaving the knob under
 * the mouse. storeValue changes the value without moving the knob, which keeps the two directions
 * apart.
 */
#include "engine/gui/SliderView.h"

#include <algorithm>
#include <cmath>

#include "engine/gui/DrawContext.h"

namespace vx3d::gui {

namespace {
// Below this width the knob fills the slider and the value cannot be dragged.
constexpr int32_t kNarrow = 17;
constexpr int32_t kKnobWidth = 15;
constexpr float kStep = 0.1f;  // single precision: a step from 0.5 lands just under 0.4
}  // namespace

SliderView::SliderView() { placeKnob(); }

void SliderView::storeValue(double value) {
    ControlView::setValue(std::isnan(value) ? 0.0 : std::clamp(value, 0.0, 1.0));
}

void SliderView::setValue(double value) {
    storeValue(value);
    placeKnob();
    invalidate();
}

void SliderView::resized() {
    placeKnob();
    invalidate();
}

void SliderView::placeKnob() {
    const auto [width, height] = getSize();
    // The knob travels width - 17 pixels, starting after the frame: at width 117 value 0.5 gives x
    // 51 and value 1 gives x 101, whose last pixel touches the right frame.
    if (width > kNarrow) knob_ = {int32_t(double(width - kNarrow) * getValue()) + 1, 1, kKnobWidth, height - 2};
    else knob_ = {1, 1, width - 2, height - 2};
}

void SliderView::draw(DrawContext& context) {
    const auto [width, height] = getSize();
    context.setColour(Colour::black);
    context.fillRect(1, 1, width - 2, height - 2);
    context.setColour(Colour::grey);
    context.drawRect(0, 0, width, height);
    context.drawRect(knob_.x, knob_.y, knob_.width, knob_.height);
    context.setColour(Colour::red);
    context.fillRect(knob_.x + 1, knob_.y + 1, knob_.width - 2, knob_.height - 2);
}

void SliderView::mouseButton(int32_t button, bool down, int32_t x, int32_t y) {
    dragging_ = false;
    if (button != 0 || !down) return;
    const auto [width, height] = getSize();
    if (x >= knob_.x && x < knob_.x + knob_.width && y >= knob_.y && y < knob_.y + knob_.height) {
        dragging_ = true;
        grab_ = x - knob_.x;
        return;
    }
    const bool inside = y > 0 && y < height;
    if (inside && x > 0 && x < knob_.x) storeValue(getValue() - kStep);
    else if (inside && x > knob_.x + knob_.width && x < width) storeValue(getValue() + kStep);
    else return;
    fireValueChanged();
    // Placed after the listeners have run, so a value they set themselves is the one shown.
    placeKnob();
    invalidate();
}

void SliderView::mouseMove(int32_t x, int32_t y) {
    (void)y;
    if (!dragging_) return;
    const int32_t width = getSize().first;
    int32_t knobX = x - grab_;
    // At width 117 a knob at 26 stores 0.26. The width test keeps the divisor above zero.
    if (width > kNarrow) storeValue(double(knobX) / double(width - kNarrow));
    // Past either end the value is set exactly and the knob held inside the frame; a slider under
    // 16 wide keeps it at 1, as width - 15 would be 0 or less.
    if (knobX <= 0) {
        storeValue(0.0);
        knobX = 1;
    } else if (knobX > width - kKnobWidth) {
        storeValue(1.0);
        knobX = width < 16 ? 1 : width - kKnobWidth;
    }
    knob_.x = knobX;  // the knob follows the mouse rather than the value
    // Runs for each move of a drag, even if the value stays the same.
    fireValueChanged();
    invalidate();
}

}  // namespace vx3d::gui
