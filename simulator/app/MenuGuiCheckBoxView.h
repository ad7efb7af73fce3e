#pragma once
#include <cstdint>
#include <string>

#include "engine/gui/ControlView.h"

// A black square with a grey frame and caption; checked, it shows a red mark. Only a press
// inside the square toggles it (with any button) and tells the listeners through valueChanged.
// The screen places it; the square is as high as the view.
class MenuGuiCheckBoxView : public vx3d::gui::ControlView {
public:
    MenuGuiCheckBoxView(const std::string& caption, int32_t textSize);

    bool isFocusable() const override { return false; }
    void draw(vx3d::gui::DrawContext& context) override;
    void resized() override;
    void mouseMove(int32_t, int32_t) override {}
    void mouseButton(int32_t button, bool down, int32_t x, int32_t y) override;
    void setChecked(bool checked) override;

    vx3d::gui::Rect getBox() const { return box; }

private:
    std::string caption;
    vx3d::gui::Rect box;
};
