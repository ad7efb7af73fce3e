/*
 * Maintains a tree of views in which a parent holds one reference to each child, while the
 * pointers to parent, window and focus neighbours hold none and must be cleared before their
 * target goes. A size change runs resized and then the parent's layoutChild, which fits
 * fill-parent children. addChild and removeChild keep the window pointer equal across a whole
 * subtree, and removal also cuts the focus links in both directions.
 */
#include "engine/gui/View.h"

#include <algorithm>

#include "engine/gui/Window.h"

namespace vx3d::gui {

View::View() = default;

View::~View() {
    // Every child loses its parent and window before the first release, so none can reach back
    // into this half-destroyed view. A child retained elsewhere lives on as the root of its own
    // tree.
    for (View* child : children_) child->detach();
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) (*it)->release();
}

void View::detach() {
    parent_ = nullptr;
    setWindow(nullptr);
}

void View::layoutChild(View* child) { child->applyFillParent(width_, height_); }

void View::mouseWheel(int32_t delta, int32_t x, int32_t y) {
    if (!parent_) return;
    // Converts the point to the parent's coordinates: x 5 in a child at 20, under a parent
    // scrolled by -50, becomes -25. Views without an override pass the event up until one handles
    // it or the root drops it.
    parent_->mouseWheel(delta, x + x_ + parent_->scrollX_, y + y_ + parent_->scrollY_);
}

void View::setBounds(int32_t x, int32_t y, int32_t width, int32_t height) {
    x_ = x, y_ = y, width_ = width, height_ = height;
    resized();
    // For a fill-parent view the parent's default layout replaces the bounds just set.
    if (parent_) parent_->layoutChild(this);
}

void View::setSize(int32_t width, int32_t height) {
    width_ = width, height_ = height;
    resized();
    if (parent_) parent_->layoutChild(this);
}

bool View::applyFillParent(int32_t width, int32_t height) {
    if (!fillParent_) return false;
    x_ = 0, y_ = 0, width_ = width, height_ = height;
    // Does not call the parent's layoutChild, which is normally the caller and would recurse
    // without end.
    resized();
    return true;
}

std::pair<int32_t, int32_t> View::getClientSize() const {
    // 64-bit so that extreme margins cannot overflow before the clamp.
    int64_t w = int64_t(width_) - marginLeft_ - marginRight_;
    int64_t h = int64_t(height_) - marginBottom_ - marginTop_;
    return {int32_t(std::clamp<int64_t>(w, 0, INT32_MAX)), int32_t(std::clamp<int64_t>(h, 0, INT32_MAX))};
}

void View::setFillParent(bool fill) {
    fillParent_ = fill;
    if (parent_) parent_->layoutChild(this);
}

void View::setMargins(int32_t top, int32_t left, int32_t bottom, int32_t right) {
    marginTop_ = top, marginLeft_ = left, marginBottom_ = bottom, marginRight_ = right;
}

void View::setVisible(bool visible) {
    if (visible_ == visible) return;
    visible_ = visible;
    invalidate();
}

void View::setClipMode(int32_t mode) {
    if (clipMode_ == mode) return;
    clipMode_ = mode;
    invalidate();
}

void View::invalidate() {
    // A view already marked does not notify the window again, so repeated changes cost one request
    // until the mark is cleared.
    if (dirty_) return;
    dirty_ = true;
    if (window_) window_->invalidate();
}

void View::addChild(View* child) {
    if (!child || child == this || child->parent_ == this) return;
    // Adding an ancestor would make a cycle that nothing ever frees.
    if (child->contains(this)) return;
    // Must precede the removal below, where the old parent gives up what may be the last
    // reference. This one then belongs to the new child list.
    child->retain();
    if (child->parent_) child->parent_->removeChild(child);
    children_.push_back(child);
    child->parent_ = this;
    child->setWindow(window_);
    layoutChild(child);
}

void View::removeChild(View* child) {
    if (!child) return;
    if (window_ && contains(child)) {
        // Focus anywhere inside the removed subtree goes, not only on the child itself: a
        // focused view that is no longer shown must not go on receiving keys.
        window_->forgetFocusIn(child);
    }
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    child->nextFocus_ = nullptr;
    child->previousFocus_ = nullptr;
    children_.erase(it);
    View* root = this;
    while (root->parent_) root = root->parent_;
    // The search for links starts at the top of the tree, since a view in any other branch may
    // point into the removed one.
    if (window_ && window_->getRootView()) root = window_->getRootView();
    // The child has left children_ by now, so this walk does not enter it, and its own links need
    // the separate call below.
    root->unlinkFocusInto(child);
    // Links out of the detached subtree would dangle once the window tree changes; the owner
    // rebuilds the tab order anyway.
    child->clearFocusLinks();
    child->detach();
    // Comes last because it may destroy the child.
    child->release();
}

View* View::getChild(int32_t index) {
    if (index < 0 || size_t(index) >= children_.size()) return nullptr;
    View* child = children_[size_t(index)];
    // The extra reference is handed to the release pool, so the caller need not release it and the
    // view survives a removal in the meantime.
    child->retain();
    autorelease(child);
    return child;
}

bool View::hasChild(const View* view) const {
    return std::find(children_.begin(), children_.end(), view) != children_.end();
}

// Searches all levels below but does not count the view itself, so callers compare for equality
// separately.
bool View::contains(const View* view) const {
    for (const View* child : children_)
        if (child == view || child->contains(view)) return true;
    return false;
}

void View::setWindow(Window* window) {
    window_ = window;
    for (View* child : children_) child->setWindow(window);
}

// Parents come before their children. The loop runs over the live child list, so a visitor must
// not add or remove children of a view being walked.
void View::visit(ViewIteratorCallback& visitor) {
    visitor.visit(this);
    for (View* child : children_) child->visit(visitor);
}

bool View::requestFocus() {
    if (!window_ || !isFocusable()) return false;
    window_->setFocus(this);
    invalidate();
    return true;
}

bool View::hasFocus() const { return window_ && window_->getFocus() == this; }

void View::setNextFocus(View* view) {
    if (!view) nextFocus_ = nullptr;
    else if (window_ && view->window_ == window_) nextFocus_ = view;
}

void View::setPreviousFocus(View* view) {
    if (!view) previousFocus_ = nullptr;
    else if (window_ && view->window_ == window_) previousFocus_ = view;
}

// Clears links to this one view only; unlinkFocusInto also covers everything below the view it is
// given.
void View::unlinkFocus(const View* view) {
    if (nextFocus_ == view) nextFocus_ = nullptr;
    if (previousFocus_ == view) previousFocus_ = nullptr;
    for (View* child : children_) child->unlinkFocus(view);
}

void View::clearFocusLinks() {
    nextFocus_ = previousFocus_ = nullptr;
    for (View* child : children_) child->clearFocusLinks();
}

void View::unlinkFocusInto(const View* removed) {
    // Tests against the removed view's own children, so it must run while that subtree is still
    // alive and whole.
    auto inside = [removed](const View* v) { return v && (v == removed || removed->contains(v)); };
    if (inside(nextFocus_)) nextFocus_ = nullptr;
    if (inside(previousFocus_)) previousFocus_ = nullptr;
    for (View* child : children_) child->unlinkFocusInto(removed);
}

}  // namespace vx3d::gui
