/*
 * Uses the child list as the page list, so a page's index is its place among the children, and
 * showSelected brings every page's visibility in line with the selection.
 */
#include "engine/gui/TabView.h"

namespace vx3d::gui {

TabView::TabView() { setBackgroundColour(Colour(0, 0, 0, 0)); }

void TabView::setPageCount(int32_t count) {
    if (count < 0) count = 0;
    while (getChildCount() < count) {
        View* page = new View;
        const auto [width, height] = getClientSize();
        page->setSize(width, height);
        page->setVisible(false);
        addChild(page);
        page->release();  // the child list holds the only reference
    }
    while (getChildCount() > count) removeChild(getChildren().back());
    if (selected_ >= count) {
        // With no pages left this becomes -1, the mark for no selection. The page that was shown
        // is gone, so the new last one has to be made visible.
        selected_ = count - 1;
        showSelected();
    }
}

void TabView::selectPage(int32_t index) {
    if (index == selected_) return;
    selected_ = index >= 0 && index < getChildCount() ? index : -1;
    showSelected();
}

void TabView::showSelected() {
    const std::vector<View*>& pages = getChildren();
    for (size_t i = 0; i < pages.size(); ++i) pages[i]->setVisible(int32_t(i) == selected_);
    invalidate();
}

}  // namespace vx3d::gui
