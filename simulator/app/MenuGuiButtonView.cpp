/*
 * Implements a text-only button whose bounds are measured from its caption, so the area that
 * reacts to the mouse follows the text. Mouse and keyboard meet in two places: focus, which
 * getCaptionColour() turns into the colour used by draw(), and press(), the one path that fires
 * the action.
 */
#include "simulator/app/MenuGuiButtonView.h"

#include <algorithm>

#include "engine/gui/DrawContext.h"
#include "engine/gui/Font.h"
#include "engine/gui/Window.h"
#include "simulator/app/MenuGuiLabelView.h"
#include "simulator/app/SimApp.h"

namespace {

// Engine key codes.
constexpr int32_t kKeyEnter = 2;
constexpr int32_t kKeyUp = 131;
constexpr int32_t kKeyDown = 132;

} // namespace

MenuGuiButtonView::MenuGuiButtonView(const std::string& caption, int32_t x, int32_t y, int32_t textSize, bool centred)
    : caption(caption), centred(centred) {
    setBackgroundColour(vx3d::gui::Colour(0, 0, 0, 0));
    setForegroundColour(MenuGuiLabelView::kTextColour);
    // Sizes scaled from the viewport can round down to 0, as Menu::smallText() does for a height
    // of 30, so at least 1 is used.
    const int32_t size = std::max(textSize, 1);
    vx3d::gui::Font* font = vx3d::gui::createFont(size);
    setFont(font);
    const int32_t width = font->getTextWidth(caption);
    if (centred) {
        // Centred at (320, 240) with a width of 100 and size 20, the button starts at (270, 230).
        setBounds(x - width / 2, y - size / 2, width, size);
    } else {
        setBounds(x, y, width, size);
    }
}

void MenuGuiButtonView::setCaption(const std::string& text) {
    caption = text;
    const vx3d::gui::Rect bounds = getBounds();
    const int32_t width = getFont()->getTextWidth(text);
    // Half the change in width goes to each side: from left 270 and width 100 to width 60, the new
    // left is 290 and the centre stays at 320.
    const int32_t left = centred ? bounds.x + (bounds.width - width) / 2 : bounds.x;
    setBounds(left, bounds.y, width, bounds.height);
    invalidate();
}

vx3d::gui::Colour MenuGuiButtonView::getCaptionColour() const {
    // Tested before the focus, because a disabled button can still hold it.
    if (!isEnabled()) {
        return kDisabledColour;
    }
    return hasFocus() ? kFocusedColour : kEnabledColour;
}

void MenuGuiButtonView::draw(vx3d::gui::DrawContext& context) {
    context.setColour(getCaptionColour());
    context.setFont(getFont());
    context.drawText(0, 0, caption, 0);
}

void MenuGuiButtonView::mouseMove(int32_t x, int32_t y) {
    const auto [width, height] = getSize();
    // Coordinates are relative to the button, with the right and top edges excluded. The focus is
    // requested only when missing, not on each movement.
    if (!hasFocus() && x >= 0 && x < width && y >= 0 && y < height) {
        requestFocus();
    }
}

void MenuGuiButtonView::mouseButton(int32_t button, bool down, int32_t, int32_t) {
    if (button == 0 && down) {
        press();
    }
}

bool MenuGuiButtonView::keyEvent(int32_t key, bool down) {
    if (!down) {
        return false;
    }
    vx3d::gui::Window* window = getWindow();
    switch (key) {
    case kKeyEnter:
        press();
        return true;
    case kKeyDown:
        if (window != nullptr) {
            window->focusNext();
        }
        // Counts as handled even without a window to move the focus in.
        return true;
    case kKeyUp:
        if (window != nullptr) {
            window->focusPrevious();
        }
        return true;
    default:
        return false;
    }
}

// A disabled button does nothing: the ride button without a track would start a ride that
// can only fail.
void MenuGuiButtonView::press() {
    if (!isEnabled()) {
        return;
    }
    playClickSound();
    fireAction();
}
