#pragma once
// A rectangle of a GUI window: children (each holding one reference), margins, a scroll offset,
// focus links, colours and the virtual operations through which it draws and takes input.
// Coordinates are pixels in the parent's space, origin bottom-left, y upwards.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/gui/Colour.h"
#include "engine/gui/Object.h"

namespace vx3d::gui {

class DrawContext;
class View;
class Window;

class ViewIteratorCallback {
public:
    virtual ~ViewIteratorCallback() = default;
    virtual void visit(View* view) = 0;
};

class View : public Object {
public:
    View();

    // --- Virtual operations; mouse points are in this view's own coordinates.
    virtual void layoutChild(View* child);
    virtual bool isFocusable() const { return false; }
    virtual void draw(DrawContext& context) { (void)context; }
    virtual void resized() { invalidate(); }
    virtual void mouseMove(int32_t x, int32_t y) { (void)x, (void)y; }
    virtual void mouseButton(int32_t button, bool down, int32_t x, int32_t y) {
        (void)button, (void)down, (void)x, (void)y;
    }
    virtual void mouseWheel(int32_t delta, int32_t x, int32_t y);
    virtual bool keyEvent(int32_t key, bool down) { (void)key, (void)down; return false; }

    // --- Geometry.
    void setBounds(int32_t x, int32_t y, int32_t width, int32_t height);
    Rect getBounds() const { return {x_, y_, width_, height_}; }
    void setSize(int32_t width, int32_t height);
    std::pair<int32_t, int32_t> getSize() const { return {width_, height_}; }
    bool applyFillParent(int32_t width, int32_t height);
    std::pair<int32_t, int32_t> getClientSize() const;
    void setFillParent(bool fill);
    bool isFillParent() const { return fillParent_; }
    void setMargins(int32_t top, int32_t left, int32_t bottom, int32_t right);
    // top, left, bottom, right
    Rect getMargins() const { return {marginTop_, marginLeft_, marginBottom_, marginRight_}; }
    void setScrollOffset(int32_t x, int32_t y) { scrollX_ = x, scrollY_ = y; }
    std::pair<int32_t, int32_t> getScrollOffset() const { return {scrollX_, scrollY_}; }

    // --- Appearance.
    void setVisible(bool visible);
    bool isVisible() const { return visible_; }
    void setClipMode(int32_t mode);
    int32_t getClipMode() const { return clipMode_; }
    void setBackgroundColour(const Colour& colour) { background_ = colour; }
    const Colour& getBackgroundColour() const { return background_; }
    void setForegroundColour(const Colour& colour) { foreground_ = colour; }
    const Colour& getForegroundColour() const { return foreground_; }
    void invalidate();
    bool isDirty() const { return dirty_; }
    void clearDirty() { dirty_ = false; }

    // --- Tree.
    void addChild(View* child);
    void removeChild(View* child);
    // The child with a reference in the pending-release pool; none when out of range.
    View* getChild(int32_t index);
    int32_t getChildCount() const { return int32_t(children_.size()); }
    // The children in the order they were added, without references: for the window's walks.
    const std::vector<View*>& getChildren() const { return children_; }
    View* getParent() const { return parent_; }
    bool hasChild(const View* view) const;
    bool contains(const View* view) const;  // anywhere below, not the view itself
    void setWindow(Window* window);
    Window* getWindow() const { return window_; }
    void visit(ViewIteratorCallback& visitor);

    // --- Focus.
    bool requestFocus();
    bool hasFocus() const;
    void setNextFocus(View* view);
    void setPreviousFocus(View* view);
    View* getNextFocus() const { return nextFocus_; }
    View* getPreviousFocus() const { return previousFocus_; }
    // Clears every focus link in this subtree that points to the view.
    void unlinkFocus(const View* view);

protected:
    ~View() override;

private:
    void detach();
    // Clears every focus link in this subtree pointing into the subtree of `removed`.
    void unlinkFocusInto(const View* removed);
    void clearFocusLinks();

    int32_t x_ = 0, y_ = 0, width_ = 0, height_ = 0;
    std::vector<View*> children_;
    View* parent_ = nullptr;
    int32_t marginTop_ = 0, marginLeft_ = 0, marginBottom_ = 0, marginRight_ = 0;
    int32_t scrollX_ = 0, scrollY_ = 0;
    View* nextFocus_ = nullptr;
    View* previousFocus_ = nullptr;
    bool fillParent_ = false;
    bool visible_ = true;
    bool dirty_ = false;
    Colour background_{0, 0, 48, 255};
    Colour foreground_{255, 255, 255, 255};
    Window* window_ = nullptr;
    int32_t clipMode_ = 1;
};

}  // namespace vx3d::gui
