#pragma once
// A top-level GUI window: a root view (made by the constructor, sized to the window), a screen
// position of its bottom-left corner, an opacity, the focused and default-focus views (each held
// with a reference and always inside the root view's subtree), and the captured control that
// got the last mouse press and keeps every button event until both buttons are up.
// The GUI manager hands it input in screen coordinates; the window routes it to its views.
#include <cstdint>

#include "engine/gui/Colour.h"
#include "engine/gui/Object.h"
#include "engine/gui/View.h"

namespace vx3d::gui {

class DrawContext;

class Window : public Object {
public:
    // The argument is unused; callers pass 0.
    explicit Window(int32_t unused = 0);

    View* getRootView() const { return root_; }
    // Replaces the root view (held with a reference); the focus goes.
    void setRootView(View* root);

    void setBounds(int32_t x, int32_t y, int32_t width, int32_t height);
    Rect getBounds() const { return {x_, y_, width_, height_}; }
    void setActive(bool active);
    bool isActive() const { return active_; }
    void setAlpha(uint8_t alpha);
    uint8_t getAlpha() const { return alpha_; }
    // Kept by the GUI manager: true while the window is in its list. Closing also forgets the
    // buttons held and the capture: their releases no longer come here.
    void setOpen(bool open);
    bool isOpen() const { return open_; }
    bool isShiftHeld() const { return shiftHeld_; }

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
    void focusNext();
    void focusPrevious();
    void focusDefault();
    // Links every focusable view of the tree into a ring in tree order (parents before
    // children, children in the order added) and clears the links of all other views.
    void assignTabOrder();

    // Chains the focusable views it visits; first and last stay none without any.
    class AutoLayoutAssignIterator : public ViewIteratorCallback {
    public:
        void visit(View* view) override;
        View* first = nullptr;
        View* last = nullptr;
    };

    // Input in screen coordinates. Only buttons 0 (left) and 1 (right) reach views.
    void mouseButton(int32_t button, bool down, int32_t x, int32_t y);
    void mouseMove(int32_t x, int32_t y);
    void mouseWheel(int32_t delta, int32_t x, int32_t y);
    // Key codes of the engine: 3 Tab, 130 Shift.
    void keyEvent(int32_t key, bool down);
    View* getCapturedControl() const { return captured_; }

    // Draws the view tree with the context's translation at the window's corner, clipped to
    // the context's clip rectangle; clears the dirty flag.
    void draw(DrawContext& context);
    // The deepest view under a screen point and the point in its coordinates; none outside the
    // root view. Hidden views are found like shown ones.
    View* viewAt(int32_t x, int32_t y, int32_t& viewX, int32_t& viewY) const;

    static constexpr int32_t kKeyTab = 3;
    static constexpr int32_t kKeyShift = 130;

protected:
    ~Window() override;

private:
    bool holds(const View* view) const;
    // Along the focus links; without a focus, to the default focus.
    void moveFocus(bool forward);
    bool owns(const View* view) const { return view && view->getWindow() == this; }
    static void replace(View*& slot, View* view);
    // A screen point in the coordinates of a view of this window.
    std::pair<int32_t, int32_t> toViewCoordinates(const View* view, int32_t x, int32_t y) const;
    void drawView(View* view, DrawContext& context);

    View* root_ = nullptr;
    int32_t x_ = 0, y_ = 0, width_ = 0, height_ = 0;
    View* captured_ = nullptr;
    View* focus_ = nullptr;
    View* defaultFocus_ = nullptr;
    uint8_t alpha_ = 255;
    bool leftDown_ = false;
    bool rightDown_ = false;
    bool dirty_ = true;  // a new window has never been drawn
    bool active_ = false;
    bool shiftHeld_ = false;
    bool open_ = false;
};

}  // namespace vx3d::gui
