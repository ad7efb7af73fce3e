#pragma once
// Pages stacked in one place, at most one shown: the pages are the view's children, plain views
// made by setPageCount; selecting a page shows it and hides the others.
#include "engine/gui/View.h"

namespace vx3d::gui {

class TabView : public View {
public:
    TabView();

    // Adds hidden pages of the client size, or removes the last ones; a selected page past the
    // new count gives way to the last page (none without pages).
    void setPageCount(int32_t count);
    int32_t getPageCount() const { return getChildCount(); }
    // The page with a reference in the pending-release pool; none when out of range.
    View* getPage(int32_t index) { return getChild(index); }
    // An index outside the pages selects none (every page hidden).
    void selectPage(int32_t index);
    int32_t getSelectedPage() const { return selected_; }

private:
    void showSelected();

    int32_t selected_ = -1;
};

}  // namespace vx3d::gui
