/*
 * Turns screen-space input into calls on the views of one tree and draws that tree. A hit test
 * picks the view under a pointer event; a press stores it as the captured view, which then gets
 * moves and button events until both buttons are up. The focus, default focus and capture slots
 * each own a reference, swapped through one helper. Handlers may change the tree or the capture,
 * so a target is retained around each input call. Drawing recurses from the root, pushing clip and
 * translation for a view and popping them in reverse order.
 */
#include "engine/gui/Window.h"

#include <algorithm>
#include <tuple>

#include "engine/gui/DrawContext.h"

namespace vx3d::gui {

namespace {

// Hit test in a view's own coordinates: children are tried last added first, and only when
// the point lies inside the margins, so a point on a margin hits the view itself.
View* findView(View* view, int32_t x, int32_t y, int32_t& viewX, int32_t& viewY) {
    const Rect bounds = view->getBounds();
    if (x < 0 || x >= bounds.width || y < 0 || y >= bounds.height) return nullptr;
    const Rect margins = view->getMargins();  // top, left, bottom, right
    // The margin Rect is read by position: x is top, y left, width bottom, height right. With a
    // width of 100, left 10 and right 20, the x values 10 to 79 are inside.
    const bool insideMargins = x >= margins.y && x < bounds.width - margins.height &&
                               y >= margins.width && y < bounds.height - margins.x;
    if (insideMargins) {
        const auto [scrollX, scrollY] = view->getScrollOffset();
        const std::vector<View*>& children = view->getChildren();
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            const Rect child = (*it)->getBounds();
            // The parent's scroll offset shifts the child as drawn, so it is subtracted along with
            // the child's position: x 50, child at 20, scroll -10 gives 40. A miss returns before
            // writing viewX and viewY, so only the view that is hit sets them.
            if (View* hit = findView(*it, x - child.x - scrollX, y - child.y - scrollY, viewX, viewY))
                return hit;
        }
    }
    viewX = x, viewY = y;
    return view;
}

// The inclusive-edge intersection of two rectangles; empty sizes when they do not meet.
Rect intersect(const Rect& a, const Rect& b) {
    const int32_t x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    // Edges are the last pixel inside. Spans 0..9 and 5..14 meet in 5..9, width 5; spans 0..9 and
    // 20..29 give 9 - 20 + 1 = -10, which is why isEmpty tests for zero or less.
    const int32_t x1 = std::min(a.x + a.width - 1, b.x + b.width - 1);
    const int32_t y1 = std::min(a.y + a.height - 1, b.y + b.height - 1);
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

bool isEmpty(const Rect& r) { return r.width <= 0 || r.height <= 0; }

}  // namespace

// The window takes over the reference the new view starts with, so no retain here matches the
// release in the destructor.
Window::Window(int32_t unused) : root_(new View) {
    (void)unused;
    root_->setWindow(this);
}

Window::~Window() {
    if (captured_) {
        if (owns(captured_)) captured_->setWindow(nullptr);
        // Released even when it has left the tree: the window still holds its reference.
        captured_->release();
        captured_ = nullptr;
    }
    replace(focus_, nullptr);
    replace(defaultFocus_, nullptr);
    if (root_) {
        // Another holder may keep the root alive after this release, so its raw pointer to the
        // window is cleared first.
        root_->setWindow(nullptr);
        root_->release();
    }
}

void Window::setRootView(View* root) {
    if (root == root_) return;
    // Retained before the old root goes, because the new root may be a view that only the old tree
    // keeps alive.
    if (root) root->retain();
    replace(focus_, nullptr);
    replace(defaultFocus_, nullptr);
    if (root_) {
        root_->setWindow(nullptr);
        root_->release();
    }
    root_ = root;
    if (root_) {
        root_->setWindow(this);
        // The root sits at 0, 0: the window's own position is kept in x_ and y_ and taken off each
        // input point instead.
        root_->setBounds(0, 0, width_, height_);
    }
    invalidate();
}

void Window::setBounds(int32_t x, int32_t y, int32_t width, int32_t height) {
    x_ = x, y_ = y, width_ = width, height_ = height;
    if (root_) root_->setBounds(0, 0, width, height);
    invalidate();
}

void Window::setActive(bool active) {
    if (active_ == active) return;
    active_ = active;
    // The release of Shift may not arrive here while the window is inactive; a flag left set would
    // send the next Tab backwards.
    if (!active) shiftHeld_ = false;
    invalidate();
}

void Window::setOpen(bool open) {
    open_ = open;
    if (open) return;
    // A window closed between a press and its release would otherwise keep the captured view
    // and hand it the next press wherever that lands, once the window is open again.
    leftDown_ = rightDown_ = false;
    replace(captured_, nullptr);
}

void Window::setAlpha(uint8_t alpha) {
    if (alpha_ == alpha) return;
    alpha_ = alpha;
    invalidate();
}

bool Window::holds(const View* view) const { return view && root_ && root_->contains(view); }

void Window::replace(View*& slot, View* view) {
    // The retain comes first because slot and view can be the same object, as when moveFocus finds
    // no link and passes the focus itself; releasing first could destroy it.
    if (view) view->retain();
    if (slot) slot->release();
    slot = view;
}

void Window::setFocus(View* view) {
    replace(focus_, holds(view) ? view : nullptr);
    invalidate();
}

void Window::setDefaultFocus(View* view) { replace(defaultFocus_, holds(view) ? view : nullptr); }

void Window::forgetFocusIn(const View* removed) {
    // The test looks only at `removed` and what is below it, so it does not depend on that view
    // still being attached to the root.
    auto inside = [removed](const View* v) { return v && (v == removed || removed->contains(v)); };
    if (inside(focus_)) setFocus(nullptr);
    if (inside(defaultFocus_)) setDefaultFocus(nullptr);
}

void Window::moveFocus(bool forward) {
    if (focus_) {
        View* link = forward ? focus_->getNextFocus() : focus_->getPreviousFocus();
        // A missing link leaves the focus where it is. A link to a view outside the tree ends with
        // no focus, since setFocus checks it.
        setFocus(link ? link : focus_);
    } else if (defaultFocus_) {
        setFocus(defaultFocus_);
    }
}

void Window::focusNext() { moveFocus(true); }

void Window::focusPrevious() { moveFocus(false); }

void Window::focusDefault() {
    // Without this test a window with no default focus would lose its current focus here.
    if (defaultFocus_) setFocus(defaultFocus_);
}

void Window::AutoLayoutAssignIterator::visit(View* view) {
    if (!view->isFocusable()) {
        view->setNextFocus(nullptr);
        view->setPreviousFocus(nullptr);
        return;
    }
    // The first view gets no previous link, since `last` is still null. The newest view keeps its
    // old next link until another focusable view follows or assignTabOrder closes the ring.
    view->setPreviousFocus(last);
    if (last) last->setNextFocus(view);
    if (!first) first = view;
    last = view;
}

void Window::assignTabOrder() {
    if (!root_) return;
    AutoLayoutAssignIterator chain;
    root_->visit(chain);
    // For views A, B and C this joins A back to C and C on to A. A single focusable view is linked
    // to itself, so Tab leaves the focus on it.
    if (chain.first) {
        chain.first->setPreviousFocus(chain.last);
        chain.last->setNextFocus(chain.first);
    }
}

View* Window::viewAt(int32_t x, int32_t y, int32_t& viewX, int32_t& viewY) const {
    if (!root_) return nullptr;
    return findView(root_, x - x_, y - y_, viewX, viewY);
}

// Undoes the offsets findView applies, walking up from the view to the root. Nothing is checked
// against the bounds, so a drag outside gives points outside: with the window at (100, 50) and an
// unscrolled view at (10, 20) in the root, screen (105, 90) becomes (-5, 20).
std::pair<int32_t, int32_t> Window::toViewCoordinates(const View* view, int32_t x, int32_t y) const {
    x -= x_, y -= y_;
    for (const View* v = view; v && v != root_; v = v->getParent()) {
        const Rect bounds = v->getBounds();
        x -= bounds.x, y -= bounds.y;
        if (const View* parent = v->getParent()) {
            const auto [scrollX, scrollY] = parent->getScrollOffset();
            x -= scrollX, y -= scrollY;
        }
    }
    return {x, y};
}

void Window::mouseButton(int32_t button, bool down, int32_t x, int32_t y) {
    if (button != 0 && button != 1) return;
    (button == 0 ? leftDown_ : rightDown_) = down;
    if (down) {
        // A second button pressed while the first is held goes to the captured view, wherever the
        // pointer is.
        if (captured_) {
            if (!owns(captured_)) return;
            View* target = captured_;
            target->retain();  // the handler may end the capture or drop the view
            const auto [vx, vy] = toViewCoordinates(target, x, y);
            target->mouseButton(button, down, vx, vy);
            target->release();
            return;
        }
        int32_t vx = 0, vy = 0;
        View* target = viewAt(x, y, vx, vy);
        if (!target) return;
        // The capture is set before the handler runs, so a handler that closes the window ends it
        // for good. The separate retain below then keeps the target alive until its call returns.
        replace(captured_, target);
        target->retain();
        target->mouseButton(button, down, vx, vy);
        target->release();
        return;
    }
    if (!captured_) return;
    View* target = captured_;
    target->retain();
    // A view that has left the window gets no release event, but its capture still ends below.
    if (owns(target)) {
        const auto [vx, vy] = toViewCoordinates(target, x, y);
        target->mouseButton(button, down, vx, vy);
    }
    // With both buttons held, releasing one keeps the capture. The comparison leaves alone a
    // capture that the handler itself has changed.
    if (!leftDown_ && !rightDown_ && captured_ == target) replace(captured_, nullptr);
    target->release();
}

void Window::mouseMove(int32_t x, int32_t y) {
    int32_t vx = 0, vy = 0;
    View* target = viewAt(x, y, vx, vy);
    // During a capture the moves go to the captured view only. Its point is worked out anew unless
    // the hit test already found that same view.
    if (captured_ && target != captured_) {
        if (!owns(captured_)) return;
        target = captured_;
        std::tie(vx, vy) = toViewCoordinates(target, x, y);
    }
    if (!target) return;
    target->retain();
    target->mouseMove(vx, vy);
    target->release();
}

// The wheel ignores the capture and goes to the view under the pointer.
void Window::mouseWheel(int32_t delta, int32_t x, int32_t y) {
    int32_t vx = 0, vy = 0;
    View* target = viewAt(x, y, vx, vy);
    if (!target) return;
    target->retain();
    target->mouseWheel(delta, vx, vy);
    target->release();
}

void Window::keyEvent(int32_t key, bool down) {
    // Recorded before the focused view sees the key, so a view that handles Shift cannot leave the
    // flag stale.
    if (key == kKeyShift) shiftHeld_ = down;
    if (View* focused = focus_) {
        focused->retain();
        const bool handled = focused->keyEvent(key, down);
        focused->release();
        if (handled) return;
    }
    // Reached only when the focused view did not handle the key, so a view can use Tab for itself.
    if (down && key == kKeyTab) {
        if (shiftHeld_) focusPrevious();
        else focusNext();
    }
}

void Window::draw(DrawContext& context) {
    if (root_) drawView(root_, context);
    clearDirty();
}

void Window::drawView(View* view, DrawContext& context) {
    if (!view->isVisible()) return;  // its dirty flag stays set
    const Rect clip = context.getClipRect();
    const auto [tx, ty] = context.getTranslation();
    const Rect bounds = view->getBounds();
    // Cleared before the view draws, so a view that marks itself dirty while drawing stays dirty.
    // Views outside the clip are cleared too.
    view->clearDirty();
    if (isEmpty(clip) || isEmpty(bounds)) return;
    const Rect shown = intersect({bounds.x + tx, bounds.y + ty, bounds.width, bounds.height}, clip);
    if (isEmpty(shown)) return;

    // Other modes let the view and its children draw past its bounds, yet the whole subtree is
    // still skipped when those bounds miss the clip.
    const bool clips = view->getClipMode() == 1;
    if (clips) context.pushClipRect(shown);
    context.pushTranslation(bounds.x, bounds.y);
    context.setColour(view->getBackgroundColour());
    context.fillRect(0, 0, bounds.width, bounds.height);
    view->draw(context);

    if (view->getChildCount() > 0) {
        const Rect m = view->getMargins();  // top, left, bottom, right
        const int32_t top = m.x, left = m.y, bottom = m.width, right = m.height;
        bool drawChildren = true;
        bool pushedClip = false;
        if (top > 0 || left > 0 || bottom > 0 || right > 0) {
            // y runs upwards, so the bottom margin moves the origin while the top one only
            // shortens the height: a shown height of 100 with bottom 10 and top 20 leaves 70,
            // starting 10 higher.
            const Rect inner{shown.x + left, shown.y + bottom, shown.width - left - right,
                             shown.height - bottom - top};
            if (isEmpty(inner) || inner.x > shown.x + shown.width - 1 || inner.y > shown.y + shown.height - 1)
                drawChildren = false;
            else if (clips) {
                context.pushClipRect(inner);
                pushedClip = true;
            }
        }
        if (drawChildren) {
            const auto [scrollX, scrollY] = view->getScrollOffset();
            const bool scrolled = scrollX != 0 || scrollY != 0;
            if (scrolled) context.pushTranslation(scrollX, scrollY);
            // Indexed: a child's draw must not invalidate the walk if it changes the tree.
            const std::vector<View*>& children = view->getChildren();
            for (size_t i = 0; i < children.size(); ++i) drawView(children[i], context);
            if (scrolled) context.popTranslation();
        }
        if (pushedClip) context.popClipRect();
    }
    // Undone in the reverse order of the pushes, so siblings start from the parent's state.
    context.popTranslation();
    if (clips) context.popClipRect();
}

}  // namespace vx3d::gui
