#pragma once
#include <cstdint>
#include <string>

#include "engine/gui/ControlView.h"

// A menu button: its caption in red, orange while it has the keyboard focus, dark red when
// disabled. The mouse passing over it takes the focus; a left press or Enter fires it (not
// while disabled); the up and down arrows move the window's focus.
class MenuGuiButtonView : public vx3d::gui::ControlView {
public:
    // (x, y) is the centre of the button when centred, else its bottom-left corner.
    MenuGuiButtonView(const std::string& caption, int32_t x, int32_t y, int32_t textSize, bool centred);

    // The width follows the new caption; a centred button keeps its centre.
    void setCaption(const std::string& caption);
    const std::string& getCaption() const { return caption; }
    vx3d::gui::Colour getCaptionColour() const;

    bool isFocusable() const override { return true; }
    void draw(vx3d::gui::DrawContext& context) override;
    void mouseMove(int32_t x, int32_t y) override;
    void mouseButton(int32_t button, bool down, int32_t x, int32_t y) override;
    bool keyEvent(int32_t key, bool down) override;

    static constexpr vx3d::gui::Colour kEnabledColour{255, 0, 0, 255};
    static constexpr vx3d::gui::Colour kFocusedColour{255, 128, 0, 255};
    static constexpr vx3d::gui::Colour kDisabledColour{128, 0, 0, 255};

private:
    void press();

    std::string caption;
    bool centred;
};
