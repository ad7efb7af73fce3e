#pragma once
// A bar filled from the left by a value 0..1: style 1 flat in the foreground colour inside a
// border of about a quarter of the height, any other style framed and shaded dark-bright-dark
// red from bottom to top.
#include "engine/gui/ControlView.h"

namespace vx3d::gui {

class ProgressBarView : public ControlView {
public:
    explicit ProgressBarView(int32_t style);

    // Clamped to 0..1; anything not at least 0 (NaN too) becomes 0. Does not invalidate: the
    // owner draws the next frame itself.
    void setValue(double value) override;
    int32_t getStyle() const { return style_; }
    void draw(DrawContext& context) override;

private:
    int32_t style_;
};

}  // namespace vx3d::gui
