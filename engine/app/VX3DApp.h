#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/app/DisplayMode.h"
#include "engine/app/DisplayModeList.h"
#include "engine/platform/WindowMessage.h"

namespace vx3d {

// The application shell: one per process, with one OpenGL window. A program derives from it
// and overrides the operations it needs; the run loop (mainLoop) creates the window, polls the
// mouse, calls step, draws when a redraw was requested and otherwise sleeps until a window
// message arrives. Engine key codes and mouse buttons (1 left, 2 right, 4 middle) reach the
// application only while the GL context exists; the wheel always does.
class VX3DApp {
public:
    VX3DApp();
    virtual ~VX3DApp();

    VX3DApp(const VX3DApp&) = delete;
    VX3DApp& operator=(const VX3DApp&) = delete;

    virtual int main(int argc, char** argv);
    virtual void onChar(int code);
    virtual void onKey(int keyCode, bool down);
    // Always follows an onMouseMove with the cursor where the button went.
    virtual void onMouseButton(int button, bool down);
    virtual void onMouseMove(int x, int y);
    virtual void onMouseDelta(int dx, int dy);
    // delta: 120 per notch, positive away from the user; x, y client coordinates.
    virtual void onMouseWheel(int delta, int x, int y);
    // Never called by the shell; kept for applications that drive it themselves.
    virtual void onIdle();
    virtual void beforeWindowRecreate();
    virtual void afterWindowRecreate();
    virtual void renderFrame();
    virtual void resize(int width, int height);
    virtual void step();
    // The context is current; width and height are the client size. The base logs the size
    // and calls resize.
    virtual void initGL(int width, int height);
    virtual void deinitGL();
    // The display went away under the program (see DisplayLoss.h): deinitGL has run with the GL
    // calls going nowhere, and the process ends with exit code 1 after this returns. The place
    // to save what a normal end would save; the window system and GL must not be called.
    virtual void onDisplayLost();
    virtual void getWindowTitle(std::string& out);
    virtual void getApplicationName(std::string& out);
    virtual int getIconResourceId();

    // Starts the shell: lists the display's modes, fills the key table, reads the desktop
    // mode, and takes over the end of the program should the display be lost. Called once
    // after construction, before mainLoop.
    void createDisplayModeList();
    // Empties the mode and multisample lists and stops the video system; after mainLoop.
    void clearWindowState();
    // 0 the loop ended normally, 1 fatal failure (see getLastErrorText), 2 the display mode
    // could not be switched and must be set by hand.
    int mainLoop(DisplayModeRequest request);
    // Asks for a new window in that mode at the next loop pass. False, and nothing changes,
    // when a fullscreen mode was asked that the list does not hold exactly.
    bool changeDisplayMode(DisplayModeRequest request);

    void requestRedraw();
    void requestQuit();
    // Non-null while the window exists.
    const void* getWindowHandle() const;
    static const char* getLastErrorText();
    static VX3DApp* getApplication();

    // Display modes.
    void sortDisplayModes();
    int getDisplayModeCount() const;
    DisplayMode getDisplayMode(int index) const;
    bool findExactDisplayMode(int width, int height, int bitsPerPixel, DisplayMode& out) const;
    bool findNearestDisplayMode(DisplayMode& mode, int minWidth, int minHeight) const;
    DisplayMode getDesktopMode() const;

    // 1: hardware-accelerated renderer; 2: multisampling available. Other ids: false.
    bool queryState(int id) const;
    bool setSwapInterval(bool on);

    // The window procedure: the window layer's messages, in the Windows form.
    void windowProc(const system::WindowMessage& message);

    DisplayModeList& displayModes() { return displayModes_; }
    // Sample counts the display offers, increasing; filled when the window is created.
    std::vector<int>& multisampleList() { return multisampleList_; }

private:
    int recreateWindow();
    void endAfterDisplayLost();
    void pollMouse();
    // Reports a move (and its delta) when the cursor is not where the loop last saw it; a
    // captured cursor is put back to the client centre.
    void cursorSeenAt(int x, int y);
    // A window move: the cursor's new client position becomes the last one seen, no motion.
    void rebaseCursor();
    // A button message: the cursor at the message's position, then every button that changed.
    void reportButtons(const system::WindowMessage& message);

    bool firstWindow_ = true;
    DisplayModeList displayModes_;
    std::vector<int> multisampleList_;
};

// Remembers the flag; a captured mouse is confined to the window and the run loop puts the
// cursor back to the client centre after every move, reporting each move as a delta.
void setMouseCaptured(bool captured);
// Remembers the flag and hides or shows the cursor over the window.
void showMouseCursor(bool hidden);

} // namespace vx3d
