#pragma once
#include <cstdint>
#include <string>

#include "engine/gui/ControlView.h"

// A grey line of menu text sized to its text. A centred label keeps its centre when the text
// changes; a left one keeps its left edge. It takes neither focus nor mouse input.
class MenuGuiLabelView : public vx3d::gui::ControlView {
public:
    // (x, y) is the centre of the label when centred, else its bottom-left corner.
    MenuGuiLabelView(const std::string& text, int32_t x, int32_t y, int32_t textSize, bool centred);

    bool isFocusable() const override { return false; }
    void draw(vx3d::gui::DrawContext& context) override;
    void mouseMove(int32_t, int32_t) override {}
    void mouseButton(int32_t, bool, int32_t, int32_t) override {}
    void setText(const std::string& text) override;

    static constexpr vx3d::gui::Colour kTextColour{153, 153, 153, 255};

private:
    bool centred;
};
