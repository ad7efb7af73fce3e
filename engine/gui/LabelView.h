#pragma once
// One line of text in the control's font and foreground colour over a transparent background,
// aligned inside the view; placeAt sizes the label to its text around an anchor point.
#include <string>

#include "engine/gui/ControlView.h"

namespace vx3d::gui {

class LabelView : public ControlView {
public:
    LabelView();
    explicit LabelView(const std::string& text);

    // Horizontal: 0 left, 1 right, 2 centre (others 0); vertical: 0 top, 1 bottom, 2 middle
    // (others 1). (x, y) becomes that point of the label.
    void placeAt(int32_t x, int32_t y, int32_t horizontal, int32_t vertical);
    int32_t getHorizontalAlignment() const { return horizontal_; }
    int32_t getVerticalAlignment() const { return vertical_; }
    void draw(DrawContext& context) override;

private:
    int32_t horizontal_ = 0;
    int32_t vertical_ = 0;
};

}  // namespace vx3d::gui
