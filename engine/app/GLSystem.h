#pragma once
#include "engine/app/DisplayMode.h"

namespace vx3d {

class DisplayModeList;

// The graphics half of the application shell: the mode request, the window with its pixel
// format and OpenGL context, and their release. Process-wide, as there is one window.
class GLSystem {
public:
    // Stores the request for the next window. A fullscreen request must name a listed mode
    // exactly; otherwise "No suitable fullscreen mode found!" is reported and false returned.
    static bool requestDisplayMode(const DisplayModeRequest& request, const DisplayModeList& modes);

    // Creates the window and context for the stored request and calls the application's
    // initGL: 0 success, 1 failure (reported, everything released), 2 the mode switch failed.
    static int createGLWindow();
    // Calls deinitGL, releases the context and window and restores the display mode; true
    // when a failure was reported.
    static bool shutdownSystem();
    // The display went away with the window and context: calls deinitGL when GL was ready and
    // forgets the window's flags, without a call to the window layer.
    static void abandonSystem();

    static bool isGLReady();
    static bool isHardwareAccelerated();
    static DisplayMode getDesktopMode();
    static int getStencilBits();
    static int getMultisampleLevel();

    // Forgets every window, request and flag; reads the desktop mode again.
    static void resetState();
};

// 0: stencil bits of the current pixel format; 3: its multisample level (how many entries of
// the multisample list it reaches). Other ids: 0.
int getGLCapability(int id);
// Flushes and shows the frame drawn.
void swapBuffers();

} // namespace vx3d
