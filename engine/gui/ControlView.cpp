/*
 * Holds a control's font reference and its unowned listeners, and tells those listeners of actions
 * and value changes in the order they were added.
 */
#include "engine/gui/ControlView.h"

#include <algorithm>

#include "engine/gui/Font.h"

namespace vx3d::gui {

ControlView::ControlView() = default;

ControlView::~ControlView() {
    if (font_) font_->release();
}

// Retains before releasing, so setting the same font again cannot drop its last reference; null
// keeps the current font.
void ControlView::setFont(Font* font) {
    if (!font) return;
    font->retain();
    if (font_) font_->release();
    font_ = font;
}

Font* ControlView::getFont() {
    if (!font_) {
        font_ = createFont(12);
        font_->retain();
    }
    // This reference is the caller's, handed to the pool; the control keeps its own.
    font_->retain();
    autorelease(font_);
    return font_;
}

void ControlView::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    invalidate();
}

void ControlView::addActionListener(ActionListener* listener) {
    if (listener) listeners_.push_back(listener);
}

// Removes one entry per call, so a listener added twice needs two removals.
void ControlView::removeActionListener(ActionListener* listener) {
    auto it = std::find(listeners_.begin(), listeners_.end(), listener);
    if (it != listeners_.end()) listeners_.erase(it);
}

void ControlView::fireAction() {
    notifyListeners([this](ActionListener* listener) { listener->actionPerformed(this); });
}

void ControlView::fireValueChanged() {
    notifyListeners([this](ActionListener* listener) { listener->valueChanged(this); });
}

}  // namespace vx3d::gui
