#pragma once

// The user-interface port's mouse cursor: the busy cursor, the editing view's pointer (shown,
// kept inside the view, moved to a view pixel, its tool shape) and the mouse capture. Each
// default does nothing.
class CursorPort {
public:
    virtual ~CursorPort() = default;

    virtual void setWaitCursor(bool on);
    virtual void setMouseCursorVisible(bool visible);
    virtual void clipMouseCursor(bool clip);
    virtual void warpMouseCursor(int viewX, int viewY);
    virtual void setViewCursor(int kind);
    virtual void captureMouse();
    virtual void releaseMouse();
};
