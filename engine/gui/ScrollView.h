#pragma once
// A scroll area: one content view moved under the visible area, with a 15-pixel vertical bar on
// the right and a horizontal bar along the bottom when the content does not fit. Bars page on
// a press beside the thumb and follow a dragged thumb; the wheel scrolls vertically (the wheel
// events of the content's views bubble up here). Scroll y counts from the content's top down.
#include "engine/gui/View.h"

namespace vx3d::gui {

class ScrollView : public View {
public:
    ScrollView();

    // Holds the view (one reference) as the only scrolled child; the previous content goes.
    void setContent(View* content);
    View* getContent() const { return content_; }
    // Decides the bars, sizes a fill-parent content, clamps the scroll position and places the
    // thumbs and the content.
    void updateLayout();

    void layoutChild(View* child) override;
    void resized() override;
    void draw(DrawContext& context) override;
    void mouseMove(int32_t x, int32_t y) override;
    void mouseButton(int32_t button, bool down, int32_t x, int32_t y) override;
    void mouseWheel(int32_t delta, int32_t x, int32_t y) override;

    std::pair<int32_t, int32_t> getScrollPosition() const { return {scrollX_, scrollY_}; }
    void setScrollPosition(int32_t x, int32_t y);
    bool hasHorizontalBar() const { return horizontalBar_; }
    bool hasVerticalBar() const { return verticalBar_; }
    Rect getHorizontalThumb() const { return {hThumbX_, hThumbY_, hThumbWidth_, hThumbHeight_}; }
    Rect getVerticalThumb() const { return {vThumbX_, vThumbY_, vThumbWidth_, vThumbHeight_}; }
    std::pair<int32_t, int32_t> getContentSize() const { return {contentWidth_, contentHeight_}; }
    std::pair<int32_t, int32_t> getVisibleSize() const { return {visibleWidth_, visibleHeight_}; }

protected:
    ~ScrollView() override;

private:
    void clampScroll();
    void placeThumbs();
    void applyScroll();
    // After the position changed: clamp, thumbs, content offset, redraw.
    void scrolled();

    int32_t hTrack_ = 0, vTrack_ = 0;
    int32_t hThumbX_ = 0, hThumbY_ = 1, hThumbWidth_ = 0, hThumbHeight_ = 13;
    int32_t vThumbX_ = 0, vThumbY_ = 0, vThumbWidth_ = 13, vThumbHeight_ = 0;
    int32_t scrollX_ = 0, scrollY_ = 0;
    int32_t contentWidth_ = 0, contentHeight_ = 0;
    int32_t visibleWidth_ = 0, visibleHeight_ = 0;
    int32_t hGrab_ = 0, vGrab_ = 0;
    bool draggingH_ = false, draggingV_ = false;
    bool horizontalBar_ = false, verticalBar_ = false;
    View* content_ = nullptr;
    bool layingOut_ = false;
};

}  // namespace vx3d::gui
