#pragma once

class DDDEditorView;
class EditorView;

// The editing window as the mouse editing and picking see it: the view shown in it, the 3D
// view (whose camera mouse-look turns) and the window's client size in pixels.
class ViewWindow {
public:
    virtual ~ViewWindow() = default;
    virtual EditorView* getCurrentView() const = 0;
    virtual DDDEditorView* get3DView() const = 0;
    virtual bool isCurrentView3D() const = 0;
    virtual int getViewportWidth() const = 0;
    virtual int getViewportHeight() const = 0;
};
