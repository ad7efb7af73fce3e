#pragma once

// While a dialog or a plug-in's window is open in mouse-look, the cursor is shown and free;
// afterwards it is hidden and held in the view again. Nothing happens outside mouse-look.
class MouseLookCursorFreed {
public:
    MouseLookCursorFreed();
    ~MouseLookCursorFreed();
    MouseLookCursorFreed(const MouseLookCursorFreed&) = delete;
    MouseLookCursorFreed& operator=(const MouseLookCursorFreed&) = delete;

private:
    bool freed;
};

// Leaves mouse-look for good: the camera stops, the cursor is shown and free, the flag cleared.
void leaveMouseLook();
