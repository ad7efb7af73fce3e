#include "engine/gui/Window.h"

#include "engine/gui/View.h"

namespace vx3d::gui {

Window::Window() = default;

Window::~Window() {
    replace(focus_, nullptr);
    replace(defaultFocus_, nullptr);
    if (root_) {
        root_->setWindow(nullptr);
        root_->release();
    }
}

void Window::setRootView(View* root) {
    if (root == root_) return;
    if (root) root->retain();
    replace(focus_, nullptr);
    replace(defaultFocus_, nullptr);
    if (root_) {
        root_->setWindow(nullptr);
        root_->release();
    }
    root_ = root;
    if (root_) root_->setWindow(this);
    invalidate();
}

bool Window::holds(const View* view) const { return view && root_ && root_->contains(view); }

void Window::replace(View*& slot, View* view) {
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
    auto inside = [removed](const View* v) { return v && (v == removed || removed->contains(v)); };
    if (inside(focus_)) setFocus(nullptr);
    if (inside(defaultFocus_)) setDefaultFocus(nullptr);
}

}  // namespace vx3d::gui
