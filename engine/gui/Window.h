#pragma once
// A GUI window: one root view, a dirty flag, and the focused and default-focus views (each
// held with a reference and always inside the root view's subtree).
#include "engine/gui/Object.h"

namespace vx3d::gui {

class View;

class Window : public Object {
public:
    Window();

    void setRootView(View* root);
    View* getRootView() const { return root_; }

    void invalidate() { dirty_ = true; }
    bool isDirty() const { return dirty_; }
    void clearDirty() { dirty_ = false; }

    // A view outside the root view's subtree (the root itself included) becomes none.
    void setFocus(View* view);
    View* getFocus() const { return focus_; }
    void setDefaultFocus(View* view);
    View* getDefaultFocus() const { return defaultFocus_; }
    // Drops the focus and the default focus when they lie in the subtree of `removed`.
    void forgetFocusIn(const View* removed);

protected:
    ~Window() override;

private:
    bool holds(const View* view) const;
    static void replace(View*& slot, View* view);

    View* root_ = nullptr;
    View* focus_ = nullptr;
    View* defaultFocus_ = nullptr;
    bool dirty_ = true;  // a new window has never been drawn
};

}  // namespace vx3d::gui
