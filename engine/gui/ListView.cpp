/*
 * Draws a column of items and turns mouse positions back into entries. Entry 0 is at the top while
 * y grows upwards, so drawing and entryAt both count rows down from the view's height, and both
 * must use the same row height. addItem and clear keep the size in step with the items.
 */
#include "engine/gui/ListView.h"

#include <algorithm>

#include "engine/gui/DrawContext.h"
#include "engine/gui/Font.h"

namespace vx3d::gui {

ListView::ListView() = default;

ListView::~ListView() {
    for (Object* item : items_) item->release();
}

int32_t ListView::getRowHeight() { return int32_t(getFont()->getSize()) + 5; }

Object* ListView::getItem(int32_t index) const {
    if (index < 0 || size_t(index) >= items_.size()) return nullptr;
    return items_[size_t(index)];
}

void ListView::addItem(Object* item) {
    if (!item) return;
    item->retain();
    items_.push_back(item);
    // The text is measured once, here; a text that changes later does not resize the view.
    widest_ = std::max(widest_, getFont()->getTextWidth(item->toString()));
    setSize(widest_, int32_t(items_.size()) * getRowHeight());
    invalidate();
}

void ListView::clear() {
    widest_ = 0;
    std::vector<Object*> items;
    // The list is empty before the releases, so an item's destructor cannot meet released entries
    // through it.
    items.swap(items_);
    for (Object* item : items) item->release();
    setSize(0, 0);
    invalidate();
}

void ListView::draw(DrawContext& context) {
    const auto [width, height] = getSize();
    Font* font = getFont();
    const int32_t row = int32_t(font->getSize()) + 5;
    if (highlighted_ >= 0 && size_t(highlighted_) < items_.size()) {
        context.setColour(Colour(0, 0, 255));
        // With font size 12 a row is 17 high; three entries make 51, and entry 0 starts at 51 - 17
        // = 34.
        context.fillRect(0, height - row * (highlighted_ + 1), width, row);
    }
    context.setFont(font);
    context.setColour(Colour::white);
    for (size_t i = 0; i < items_.size(); ++i)
        context.drawText(0, height - row * (int32_t(i) + 1) + 2, items_[i]->toString(), 0);
}

int32_t ListView::entryAt(int32_t y) {
    const int32_t above = getSize().second - y;
    if (above < 0) return -1;  // above the list (a captured drag): truncation would give entry 0
    // In that list of 51, y 20 lies 31 below the top, and 31 / 17 gives entry 1.
    const int32_t index = above / getRowHeight();
    return index >= 0 && size_t(index) < items_.size() ? index : -1;
}

void ListView::mouseMove(int32_t x, int32_t y) {
    (void)x;
    const int32_t index = entryAt(y);
    // Moving off the entries keeps the last highlight.
    if (index < 0 || index == highlighted_) return;
    highlighted_ = index;
    invalidate();
}

void ListView::mouseButton(int32_t button, bool down, int32_t x, int32_t y) {
    (void)x;
    if (button != 0 || !down) return;
    const int32_t index = entryAt(y);
    if (index < 0) return;
    Object* item = items_[size_t(index)];
    item->retain();  // a listener may clear the list while the others are still to be told
    notifyListeners([&](ActionListener* l) { l->listSelectionChanged(this, index, item); });
    item->release();
}

}  // namespace vx3d::gui
