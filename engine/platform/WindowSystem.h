#pragma once
#include <string>

#include "engine/platform/EventSource.h"

namespace vx3d::system {

// One mode of the display as the system lists it. Colour stored in 32 bits counts as 32 bits
// even when only 24 of them carry colour.
struct PlatformDisplayMode {
    int width = 0;
    int height = 0;
    int bits = 0;
    int refreshRate = 0;  // Hz, 0 when unknown
};

// What the OpenGL window is asked for. Sizes are the client area in pixels; bit counts are
// minimums the chosen format must meet; samples 0 means no multisample buffer.
struct GLWindowRequest {
    std::string title;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool fullscreen = false;
    int colorBits = 24;
    int alphaBits = 0;
    int depthBits = 16;
    int stencilBits = 0;
    int samples = 0;
};

// What the current context's format really has.
struct GLFormat {
    int colorBits = 0;
    int alphaBits = 0;
    int depthBits = 0;
    int stencilBits = 0;
    int samples = 0;
};

// The window layer beneath the application shell: one window with a compatibility-profile
// OpenGL context, the display's modes, and the messages and cursor of EventSource. The
// program uses the SDL implementation; tests replace it with FakeWindowSystem.
class WindowSystem : public EventSource {
public:
    // Starts the video system; false (see getErrorText) when there is no display.
    virtual bool startVideo() = 0;
    virtual void stopVideo() = 0;
    // The text of the last failure of this layer.
    virtual std::string getErrorText() = 0;

    // Mode number index of the main display; false past the last one.
    virtual bool getDisplayMode(int index, PlatformDisplayMode& out) = 0;
    virtual PlatformDisplayMode getDesktopMode() = 0;
    // True when the display can be switched to exactly this fullscreen mode.
    virtual bool testFullscreenMode(int width, int height, int bits) = 0;

    // Creates the window with a pixel format that meets the request (and, for fullscreen,
    // switches the display to the requested mode). One window at a time.
    virtual bool createWindow(const GLWindowRequest& request) = 0;
    // Whether the last createWindow failed at the display-mode switch rather than for want of
    // a pixel format: no other format would help, the mode itself is refused.
    virtual bool modeSwitchFailed() const = 0;
    virtual bool destroyWindow() = 0;
    virtual bool hasWindow() const = 0;
    virtual void getClientSize(int& width, int& height) = 0;
    // The sample count of a format that meets the request with at least request.samples
    // samples (tried on a hidden window of its own; the current context stays current), or 0
    // when there is none.
    virtual int probeSamples(const GLWindowRequest& request) = 0;
    // Raises the window and gives it the keyboard focus.
    virtual void showWindow() = 0;
    // Gives the display back its desktop mode after a fullscreen switch.
    virtual void restoreDisplayMode() = 0;

    virtual bool createContext() = 0;
    virtual bool makeCurrent() = 0;
    // Leaves the context current on no window; the context itself stays.
    virtual void releaseCurrent() = 0;
    virtual void deleteContext() = 0;
    virtual bool hasContext() const = 0;

    // Reads of the current context. glString takes a GL name such as GL_VENDOR; an empty
    // text when the context has none.
    virtual GLFormat getCurrentFormat() = 0;
    virtual std::string getGLString(unsigned int name) = 0;
    virtual void finishGL() = 0;
    virtual void enableMultisample() = 0;
    // Flushes and shows the back buffer.
    virtual void swapBuffers() = 0;
    // 1 waits for the vertical retrace, 0 does not; false when the driver cannot.
    virtual bool setSwapInterval(int interval) = 0;
};

// The window layer the application shell uses: the SDL one unless a test set another. The
// caller keeps ownership of what it sets; nullptr brings the SDL layer back.
WindowSystem& getWindowSystem();
void setWindowSystem(WindowSystem* system);

} // namespace vx3d::system
