#pragma once
#include "engine/platform/WindowMessage.h"

namespace vx3d::system {

// Where the run loop gets its window messages and polls the mouse. The SDL window layer is the
// program's source; tests script one (FakeWindowSystem). Cursor positions are client
// coordinates of the one window (pixels, origin at the top left).
class EventSource {
public:
    virtual ~EventSource() = default;

    // Blocks until a message arrives: 1 and the message, 0 once the quit message was posted,
    // -1 when the source failed.
    virtual int getMessage(WindowMessage& out) = 0;
    // True when a message is waiting; does not remove it.
    virtual bool peekMessage() = 0;
    // Makes the next getMessage return 0. Messages still waiting for the old window are
    // dropped with it.
    virtual void postQuitMessage() = 0;
    // Appends a message for the window procedure and wakes a blocked getMessage.
    virtual void postMessage(const WindowMessage& message) = 0;

    // The cursor in client coordinates, taken from the window's position as the last WM_MOVE
    // told it; false without a window.
    virtual bool getCursorPosition(int& x, int& y) = 0;
    virtual void setCursorPosition(int x, int y) = 0;
    // Turns a screen position (as WM_MOUSEWHEEL carries it) into client coordinates.
    virtual void screenToClient(int& x, int& y) = 0;
    // Confines the cursor to the window's client area, or frees it.
    virtual void clipCursor(bool confined) = 0;
    virtual void setCursorVisible(bool visible) = 0;
};

} // namespace vx3d::system
