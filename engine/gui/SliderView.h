#pragma once
// A horizontal slider: a value 0..1 shown as a 15-pixel knob in a framed track. Dragging the
// knob or pressing beside it (steps of 0.1) changes the value and tells the listeners.
#include "engine/gui/ControlView.h"

namespace vx3d::gui {

class SliderView : public ControlView {
public:
    SliderView();

    // Clamped to 0..1 (NaN becomes 0); places the knob.
    void setValue(double value) override;
    void resized() override;
    void draw(DrawContext& context) override;
    void mouseMove(int32_t x, int32_t y) override;
    void mouseButton(int32_t button, bool down, int32_t x, int32_t y) override;

    Rect getKnob() const { return knob_; }
    bool isDragging() const { return dragging_; }

private:
    void placeKnob();
    void storeValue(double value);

    Rect knob_;
    int32_t grab_ = 0;
    bool dragging_ = false;
};

}  // namespace vx3d::gui
