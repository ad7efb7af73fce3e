/*
 * Shows one content view through a smaller area and turns bar presses, thumb drags and wheel steps
 * into a scroll position. updateLayout settles the bars and the visible and content sizes; the
 * input methods change only the position and call scrolled, which reuses those sizes. Both routes
 * clamp first, because placing the thumbs and the content reads the position. The stored thumb
 * rectangles serve drawing and hit testing alike. View y grows upwards while scroll y grows
 * downwards, hence the subtractions in the vertical formulas.
 */
#include "engine/gui/ScrollView.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <tuple>

#include "engine/gui/DrawContext.h"

namespace vx3d::gui {

namespace {
constexpr int32_t kBar = 15;       // a bar's thickness, frame included
constexpr int32_t kMinThumb = 10;

// The thumb's share of the track, rounded up in single precision.
int32_t thumbLength(int32_t visible, int32_t content, int32_t track) {
    int32_t length = track;
    if (content > 0) length = int32_t(std::ceil(float(visible) / float(content) * float(track)));
    // The track has the last word: one shorter than 10 pixels gets a thumb of its own length
    // rather than one that sticks out.
    return std::min(std::max(length, kMinThumb), track);
}

// Pixels of content per pixel of track; 0 for an empty track or content.
float perTrackPixel(int32_t track, int32_t content) {
    // Multiplying a scroll position by this gives the thumb's offset: track 98 over content 400 is
    // 0.245, so scroll 200 moves the thumb 49 pixels.
    return content > 0 ? float(track) / float(content) : 0.0f;
}
}  // namespace

ScrollView::ScrollView() = default;

ScrollView::~ScrollView() {
    // This is the reference taken in setContent; the child list holds another, which View's
    // destructor gives back.
    if (content_) content_->release();
}

void ScrollView::setContent(View* content) {
    if (content == content_) {
        updateLayout();
        return;
    }
    // Retained before the old content goes, in case that one holds the last other reference to it.
    if (content) content->retain();
    View* old = content_;
    content_ = nullptr;
    if (old) {
        // The old content may have moved to another parent since, but the reference held here
        // still has to be released.
        if (hasChild(old)) removeChild(old);
        old->release();
    }
    // Set before addChild, whose layoutChild call acts only on the view stored here.
    content_ = content;
    if (content_) addChild(content_);
    updateLayout();
}

void ScrollView::layoutChild(View* child) {
    if (child == content_) updateLayout();  // other children get no layout
}

void ScrollView::resized() {
    // The bars depend on the area's size as much as on the content's.
    updateLayout();
    View::resized();
}

void ScrollView::setScrollPosition(int32_t x, int32_t y) {
    scrollX_ = x, scrollY_ = y;
    scrolled();
}

void ScrollView::updateLayout() {
    // Resizing a fill-parent content below comes back here through layoutChild.
    if (layingOut_) return;
    layingOut_ = true;
    const auto [width, height] = getSize();
    visibleWidth_ = width, visibleHeight_ = height;
    contentWidth_ = contentHeight_ = 0;
    if (content_) std::tie(contentWidth_, contentHeight_) = content_->getSize();

    horizontalBar_ = width < contentWidth_;
    verticalBar_ = height < contentHeight_;
    // One bar takes 15 pixels from the other direction and can force the second: a 100 x 100 view
    // with 90 x 150 content needs the vertical bar, which leaves 85 < 90, so the horizontal one
    // appears too.
    if (verticalBar_ && !horizontalBar_ && width - kBar < contentWidth_) horizontalBar_ = true;
    else if (horizontalBar_ && !verticalBar_ && height - kBar < contentHeight_) verticalBar_ = true;

    if (verticalBar_) visibleWidth_ -= kBar;
    if (horizontalBar_) visibleHeight_ -= kBar;
    // Content smaller than the area counts as filling it, which makes the thumb as long as its
    // track and the scroll range zero.
    contentWidth_ = std::max(contentWidth_, visibleWidth_);
    contentHeight_ = std::max(contentHeight_, visibleHeight_);

    clampScroll();
    placeThumbs();
    // A fill-parent content can grow here but not shrink, since its present size already went into
    // these two values.
    if (content_) content_->applyFillParent(contentWidth_, contentHeight_);
    setMargins(0, 0, horizontalBar_ ? kBar : 0, verticalBar_ ? kBar : 0);
    applyScroll();
    layingOut_ = false;
}

void ScrollView::clampScroll() {
    // Content 400 with 85 visible allows 0 to 315; without a bar the position returns to 0.
    scrollX_ = horizontalBar_ ? std::clamp(scrollX_, 0, std::max(contentWidth_ - visibleWidth_, 0)) : 0;
    scrollY_ = verticalBar_ ? std::clamp(scrollY_, 0, std::max(contentHeight_ - visibleHeight_, 0)) : 0;
}

void ScrollView::placeThumbs() {
    const auto [width, height] = getSize();
    // The 2 pixels are the frame at both ends of the bar.
    hTrack_ = width - 2 - (verticalBar_ ? kBar : 0);
    hThumbWidth_ = thumbLength(visibleWidth_, contentWidth_, hTrack_);
    hThumbX_ = int32_t(float(scrollX_) * perTrackPixel(hTrack_, contentWidth_)) + 1;
    hThumbY_ = 1, hThumbHeight_ = 13;

    vTrack_ = height - 2 - (horizontalBar_ ? kBar : 0);
    vThumbX_ = width - kBar, vThumbWidth_ = 13;
    vThumbHeight_ = thumbLength(visibleHeight_, contentHeight_, vTrack_);
    // Measured down from the track's top. With height 100, content 400 and no horizontal bar the
    // track is 98 and the thumb 25: scroll 0 gives y 74, and the largest scroll, 300, gives y 1.
    vThumbY_ = vTrack_ - int32_t(float(scrollY_) * perTrackPixel(vTrack_, contentHeight_)) - vThumbHeight_ + 1 +
               (horizontalBar_ ? kBar : 0);
}

void ScrollView::applyScroll() {
    const int32_t bottom = horizontalBar_ ? kBar : 0;
    // Scroll y 0 puts the content's top edge at the view's top edge.
    setScrollOffset(-scrollX_, visibleHeight_ + scrollY_ + bottom - contentHeight_);
}

void ScrollView::scrolled() {
    clampScroll();
    placeThumbs();
    applyScroll();
    invalidate();
}

void ScrollView::draw(DrawContext& context) {
    const auto [width, height] = getSize();
    if (horizontalBar_ && verticalBar_) {
        context.setColour(Colour::grey);
        context.fillRect(width - 14, 0, 14, 14);
    }
    if (horizontalBar_) {
        context.setColour(Colour::grey);
        context.drawRect(0, 0, verticalBar_ ? width - kBar : width, kBar);
        context.setColour(Colour::black);
        context.fillRect(1, 1, hTrack_, 13);
        context.setColour(Colour::grey);
        context.drawRect(hThumbX_, hThumbY_, hThumbWidth_, hThumbHeight_);
        context.setColour(Colour::red);
        context.fillRect(hThumbX_ + 1, hThumbY_ + 1, hThumbWidth_ - 2, hThumbHeight_ - 2);
    }
    if (verticalBar_) {
        const int32_t base = horizontalBar_ ? kBar : 0;
        context.setColour(Colour::grey);
        context.drawRect(width - kBar, base, kBar, height - base);
        context.setColour(Colour::black);
        context.fillRect(width - 14, base + 1, 13, vTrack_);
        context.setColour(Colour::grey);
        context.drawRect(vThumbX_ + 1, vThumbY_, 13, vThumbHeight_);
        context.setColour(Colour::red);
        context.fillRect(vThumbX_ + 2, vThumbY_ + 1, 11, vThumbHeight_ - 2);
    }
}

void ScrollView::mouseButton(int32_t button, bool down, int32_t x, int32_t y) {
    // Any button event ends a drag, be it the release or a press of another button.
    draggingH_ = draggingV_ = false;
    if (button != 0 || !down) return;
    const auto [width, height] = getSize();
    if (verticalBar_ && x >= width - kBar && x < width && y >= 0 && y < height) {
        if (x >= vThumbX_ && x < vThumbX_ + 13) {
            // A smaller y is lower on the screen, so a press there pages down. The result may
            // leave the range until scrolled clamps it.
            if (y < vThumbY_) scrollY_ += visibleHeight_;
            else if (y < vThumbY_ + vThumbHeight_) {
                draggingV_ = true;
                // Where the thumb was gripped, so that it does not jump to the mouse on the first
                // move.
                vGrab_ = y - vThumbY_;
            } else scrollY_ -= visibleHeight_;
        }
        scrolled();
    }
    if (horizontalBar_ && x >= 0 && x < width && y >= 0 && y < kBar) {
        if (x < hThumbX_) scrollX_ -= visibleWidth_;
        else if (x < hThumbX_ + hThumbWidth_) {
            if (y >= hThumbY_ && y < hThumbY_ + hThumbHeight_) {
                draggingH_ = true;
                hGrab_ = x - hThumbX_;
            }
        } else scrollX_ += visibleWidth_;
        scrolled();
    }
}

void ScrollView::mouseMove(int32_t x, int32_t y) {
    if (!draggingH_ && !draggingV_) return;
    // The distance from the thumb's present place is scaled to content pixels: 10 pixels down on a
    // track of 98 with content 400 adds 40. scrolled then moves the thumb, so the next event
    // measures only the new movement.
    if (draggingV_ && vTrack_ != 0)
        scrollY_ = int32_t(float(scrollY_) - float(y - vGrab_ - vThumbY_) * (float(contentHeight_) / float(vTrack_)));
    if (draggingH_ && hTrack_ != 0)
        scrollX_ = int32_t(float(x - hGrab_ - hThumbX_) * (float(contentWidth_) / float(hTrack_)) + float(scrollX_));
    scrolled();
}

// A positive delta moves towards the content's top. The event stops here and is not handed to the
// parent, even at the end of the range.
void ScrollView::mouseWheel(int32_t delta, int32_t x, int32_t y) {
    (void)x, (void)y;
    // Clamped later; widened first so that no delta can overflow.
    scrollY_ = int32_t(std::clamp<int64_t>(int64_t(scrollY_) - delta, INT32_MIN, INT32_MAX));
    scrolled();
}

}  // namespace vx3d::gui
