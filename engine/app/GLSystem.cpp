/*
 * Turns a stored mode request into a window with an OpenGL context and takes both down again.
 * requestDisplayMode only stores the wish and raises windowPending; createGLWindow later tests the
 * fullscreen mode, tries pixel formats from rich to poor, creates the context, probes
 * multisampling and may build the window a second time with samples. One shared WindowState
 * carries the request, the flags that tell shutdownSystem what to undo and the driver facts the
 * getters return. glReady is the gate between the stages: it opens once a context is current and
 * closes before that context is deleted.
 */
#include "engine/app/GLSystem.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/app/DisplayModeList.h"
#include "engine/app/FatalError.h"
#include "engine/app/ShellState.h"
#include "engine/app/VX3DApp.h"
#include "engine/platform/Log.h"
#include "engine/platform/WindowSystem.h"
#include "engine/render/GL.h"
#include "engine/util/TextHelpers.h"

namespace vx3d {
namespace {

struct WindowState {
    bool glReady = false;
    bool fullscreenActive = false;  // the display mode was switched and must be restored
    DisplayMode desktop;
    DisplayModeRequest pending;
    bool hardwareAccelerated = false;
    int stencilBits = 0;
    int multisampleLevel = 0;
};

WindowState& windowState() {
    static WindowState state;
    return state;
}

system::WindowSystem& windowSystem() { return system::getWindowSystem(); }

DisplayMode toDisplayMode(const system::PlatformDisplayMode& mode) {
    return DisplayMode{mode.width, mode.height, mode.bits};
}

// Colour bits of the pixel format for the desktop depth.
int colorBitsForDesktop(int desktopBits) {
    // A 32-bit desktop gives 24, because the alpha bits are asked for separately in alphaBits.
    if (desktopBits >= 24) {
        return 24;
    }
    if (desktopBits >= 16) {
        return 16;
    }
    return desktopBits;
}

// Multisampling needs GL_ARB_multisample or OpenGL 1.3.
bool multisampleAvailable() {
    system::WindowSystem& ws = windowSystem();
    if (containsWord("GL_ARB_multisample", ws.getGLString(GL_EXTENSIONS).c_str())) {
        return true;
    }
    int major = 0;
    int minor = 0;
    // Reads the leading number pair and ignores what follows: "1.2.1" gives 12 and fails, "4.6.0"
    // gives 46 and passes. A string that does not start with such a pair, an empty one included,
    // counts as no multisampling.
    if (std::sscanf(ws.getGLString(GL_VERSION).c_str(), "%d.%d", &major, &minor) != 2) {
        return false;
    }
    return major * 10 + minor >= 13;
}

// Renderers that draw in software; the Windows counterpart is "GDI Generic".
bool isSoftwareRenderer(const std::string& renderer) {
    // A match anywhere in the string counts, since drivers put further text around these names, as
    // in "llvmpipe (LLVM ...)".
    for (const char* name : {"GDI Generic", "llvmpipe", "softpipe", "Software Rasterizer", "swrast"}) {
        if (renderer.find(name) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// Besides logging, this refreshes hardwareAccelerated, stencilBits and multisampleLevel. It needs
// a current context and runs once for each one, so the values of a second context replace those of
// the first.
void logDriverInfo() {
    WindowState& s = windowState();
    system::WindowSystem& ws = windowSystem();
    logPrintf("Driver Info...\n");
    const std::string renderer = ws.getGLString(GL_RENDERER);
    logPrintf("GL_VENDOR: %s\n", ws.getGLString(GL_VENDOR).c_str());
    logPrintf("GL_RENDERER: %s\n", renderer.c_str());
    logPrintf("GL_VERSION: %s\n", ws.getGLString(GL_VERSION).c_str());
    s.hardwareAccelerated = !isSoftwareRenderer(renderer);
    logPrintf("DescribePixelFormat\n");
    const system::GLFormat format = ws.getCurrentFormat();
    s.stencilBits = format.stencilBits;
    s.multisampleLevel = 0;
    if (multisampleAvailable() && format.samples > 0 && VX3DApp::getApplication() != nullptr) {
        // Counts the list entries the format reaches: with a list of 2, 4, 8 and a format of 4
        // samples the level is 2.
        for (int count : VX3DApp::getApplication()->multisampleList()) {
            if (count <= format.samples) {
                ++s.multisampleLevel;
            }
        }
    }
}

// Fills the multisample list with the sample counts the display offers for this format.
void probeMultisampling(std::vector<int>& list, system::GLWindowRequest request) {
    list.clear();
    if (multisampleAvailable()) {
        int best = 0;
        // Asks for the next even count above the last one found. With 2, 4 and 8 on offer the
        // requests are 2, 4, 6 (answered with 8) and 10, where the smaller answer ends the loop.
        // The list therefore rises strictly, so its last entry is the maximum and an index into it
        // works as a quality level.
        for (int wanted = 2;; wanted += 2) {
            // The request is a copy, so the caller's window description keeps its own sample
            // count.
            request.samples = wanted;
            const int found = windowSystem().probeSamples(request);
            if (found < wanted) {
                break;
            }
            if (found > best) {
                logPrintf("Samples found: %d\n", found);
                list.push_back(found);
                best = found;
                wanted = found;
            }
        }
    }
    if (list.empty()) {
        logPrintf("No FSAA support found!\n");
    } else {
        logPrintf("FSAA multisampling supported\n");
        logPrintf("Max FSAA samples supported: %d\n", list.back());
    }
}

// A failure after the window exists: release everything, then report.
int failAfterShutdown(const char* logLine, const char* report) {
    // Fetched before the teardown, so the text belongs to this failure and not to a later call on
    // the window layer.
    const std::string systemText = windowSystem().getErrorText();
    logPrintf("%s", logLine);
    GLSystem::shutdownSystem();
    // Reported last: shutdownSystem can report a failure of its own, and getLastErrorText should
    // end up with the original cause.
    reportFatalError(report, 0, 0, systemText);
    return 1;
}

// The display refused the fullscreen mode: the user has to set it by hand.
int failModeSwitch(const DisplayModeRequest& request) {
    const std::string systemText = windowSystem().getErrorText();
    char text[256];
    std::snprintf(text, sizeof text, "Can't switch to %dx%dx%d, please set mode manually!", request.width,
                  request.height, request.bitsPerPixel);
    reportFatalError(text, -2, 0, systemText);
    return 2;
}

// Brings the existing window to the ready state. glReady is still false when either step fails, so
// the shutdown inside failAfterShutdown skips deinitGL. By then everything is released and
// reported, and callers just return.
int createContext() {
    system::WindowSystem& ws = windowSystem();
    logPrintf("wglCreateContext\n");
    if (!ws.createContext()) {
        return failAfterShutdown("wglCreateContext...failed\n",
                                 "OpenGL Error...\nCan't create a rendering context!\n"
                                 "Please update your graphics driver.");
    }
    logPrintf("wglMakeCurrent\n");
    if (!ws.makeCurrent()) {
        return failAfterShutdown("wglMakeCurrent...failed\n",
                                 "OpenGL Error...\nCan't activate the rendering context!\n"
                                 "Please update your graphics driver.");
    }
    windowState().glReady = true;
    // Every GL call of the engine goes through the dispatch table; fill it for this context.
    gl::loadDispatch();
    logDriverInfo();
    return 0;
}

// Calls windowProc directly instead of going through the queue, so the shell state is up to date
// when the next line runs.
void sendToWindow(uint32_t message, uint64_t wParam, int64_t lParam) {
    if (VX3DApp* app = VX3DApp::getApplication()) {
        app->windowProc(system::WindowMessage{message, wParam, lParam});
    }
}

} // namespace

bool GLSystem::requestDisplayMode(const DisplayModeRequest& request, const DisplayModeList& modes) {
    if (request.fullscreen) {
        // Just the answer of findExact matters; the mode it fills in is not used. Windowed
        // requests are stored without a check.
        DisplayMode found;
        if (!modes.findExact(request.width, request.height, request.bitsPerPixel, found)) {
            reportFatalError("No suitable fullscreen mode found!", -1);
            return false;
        }
    }
    // Nothing is created here. The main loop sees the flag in its next pass, and a second request
    // made before then replaces the first.
    windowState().pending = request;
    shellState().windowPending = true;
    return true;
}

int GLSystem::createGLWindow() {
    WindowState& s = windowState();
    ShellState& shell = shellState();
    system::WindowSystem& ws = windowSystem();
    VX3DApp* app = VX3DApp::getApplication();

    logPrintf("startupSystem...\n");
    if (app == nullptr || !ws.startVideo()) {
        const std::string systemText = app == nullptr ? "no application" : ws.getErrorText();
        reportFatalError("Can't create window", 0, 0, systemText);
        return 1;
    }
    s.desktop = toDisplayMode(ws.getDesktopMode());
    logPrintf("current mode: %dx%dx%d\n", s.desktop.width, s.desktop.height, s.desktop.bitsPerPixel);

    const DisplayModeRequest request = s.pending;
    const bool fullscreen = request.fullscreen;
    if (fullscreen) {
        if (request.width != s.desktop.width || request.height != s.desktop.height ||
            request.bitsPerPixel != s.desktop.bitsPerPixel) {
            logPrintf("changeToFullscreen %ux%ux%u...\n", static_cast<unsigned>(request.width),
                      static_cast<unsigned>(request.height), static_cast<unsigned>(request.bitsPerPixel));
            logPrintf("Testing ChangeDisplaySettings...\n");
            // Tested before a window is made or fullscreenActive is set, so a refusal can return
            // without a shutdown.
            if (!ws.testFullscreenMode(request.width, request.height, request.bitsPerPixel)) {
                logPrintf("Testing ChangeDisplaySettings...failed: %d lasterror: %d\n", -1, 0);
                return failModeSwitch(request);
            }
            // The switch itself happens when the fullscreen window appears.
            logPrintf("ChangeDisplaySettings (%dx%dx%d)...\n", request.width, request.height,
                      request.bitsPerPixel);
            logPrintf("ChangeDisplaySettings...success.\n");
            // From here on the target mode counts as the desktop: a 16-bit mode chosen on a 32-bit
            // desktop leads to 16 colour bits below.
            s.desktop = DisplayMode{request.width, request.height, request.bitsPerPixel};
        }
        // Set even when the request equals the desktop mode and nothing was tested; shutdownSystem
        // then restores the display mode all the same.
        s.fullscreenActive = true;
        // Changes the stored request, not the copy used below. A further creation without a new
        // request would open an ordinary window of the same size.
        s.pending.fullscreen = false;
    }

    logPrintf("RegisterClass\n");
    logPrintf("CreateWindowEx\n");
    system::GLWindowRequest window;
    app->getWindowTitle(window.title);
    window.width = request.width;
    window.height = request.height;
    window.fullscreen = fullscreen;
    if (!fullscreen) {
        // Centres the window: 800 pixels on a 1920 wide desktop start at 560. A window of 2560
        // would start at -320, so it is held at 0 and its top left corner stays on the screen.
        window.x = std::max(0, (s.desktop.width - request.width) / 2);
        window.y = std::max(0, (s.desktop.height - request.height) / 2);
    }
    window.colorBits = colorBitsForDesktop(s.desktop.bitsPerPixel);
    window.stencilBits = request.stencilBits;

    // The pixel format: the best of alpha channel, 24-bit depth and the stencil asked for that
    // the display offers, dropping features in this order until a window can be made.
    struct FormatChoice {
        int alphaBits;
        int depthBits;
        bool stencil;
    };
    const FormatChoice choices[] = {{8, 24, true}, {0, 24, true}, {0, 16, true}, {0, 16, false}};
    logPrintf("testing pixel formats...\n");
    bool created = false;
    // Every try overwrites the same three fields, so after the break they hold the accepted
    // format. The log lines, the multisample probe and the second creation rely on that.
    for (const FormatChoice& choice : choices) {
        window.alphaBits = choice.alphaBits;
        window.depthBits = choice.depthBits;
        window.stencilBits = choice.stencil ? request.stencilBits : 0;
        if (ws.createWindow(window)) {
            created = true;
            break;
        }
        // A refused switch is no pixel-format problem: fewer features would not help.
        if (ws.modeSwitchFailed()) {
            logPrintf("ChangeDisplaySettings...failed\n");
            // The switch was refused, so a later shutdown has no mode to restore.
            s.fullscreenActive = false;
            return failModeSwitch(request);
        }
    }
    if (!created) {
        const std::string systemText = ws.getErrorText();
        logPrintf("CreateWindowEx...failed!\n");
        shutdownSystem();
        reportFatalError("OpenGL Error...\nNo Pixelformat found!\nPlease update your graphics driver.", 0,
                         0, systemText);
        return 1;
    }
    logPrintf(window.depthBits > 23 ? "High depth buffer supported\n" : "High depth buffer not supported\n");
    logPrintf(window.alphaBits > 7 ? "Alpha channel supported\n" : "Alpha channel not supported\n");
    logPrintf(window.stencilBits > 7 ? "Stencil buffer supported\n" : "Stencil buffer not supported\n");
    logPrintf("...testing pixel formats...\n");

    logPrintf("Initialising Input-Subsystem...\n");
    // Must be set before WM_ACTIVATE is sent below, since windowProc handles a hidden cursor only
    // when it is true.
    shell.inputReady = true;
    logPrintf("...finished.\n");
    int width = 0;
    int height = 0;
    ws.getClientSize(width, height);
    // glReady is still false, so windowProc just stores the client size and makes no resize call
    // without a context.
    sendToWindow(system::WM_SIZE, 0, system::makeLParam(width, height));

    if (createContext() != 0) {
        return 1;
    }

    // Samples belong to the pixel format fixed at window creation, while the probe needs a current
    // context to read the GL strings. The first window therefore serves the probe, and a second
    // one replaces it when multisampling is wanted.
    std::vector<int>& samples = app->multisampleList();
    probeMultisampling(samples, window);
    if (request.multisampleLevel > 0 && !samples.empty()) {
        // Levels count from 1: with a list of 2, 4, 8 level 2 selects 4 samples, and level 9 is
        // cut to 3 and selects 8.
        const int level = std::min(request.multisampleLevel, static_cast<int>(samples.size()));
        // initGL has not run yet, so a failure from here on must not lead to deinitGL. With the
        // flag down, messages handled during the exchange do not reach resize or the key hooks
        // either.
        s.glReady = false;
        // The context is released before it is deleted, and deleted before its window goes.
        ws.releaseCurrent();
        ws.deleteContext();
        ws.destroyWindow();
        window.samples = samples[static_cast<size_t>(level - 1)];
        logPrintf("CreateWindowEx\n");
        if (!ws.createWindow(window)) {
            return failAfterShutdown("CreateWindowEx...failed!\n", "Can't create window");
        }
        if (createContext() != 0) {
            return 1;
        }
        ws.enableMultisample();
    }

    logPrintf("ShowWindow\n");
    ws.showWindow();
    // Marks the window active at once; until windowActive is set the mouse is not polled and
    // buttons are not reported.
    sendToWindow(system::WM_ACTIVATE, system::WA_ACTIVE, 0);
    // Read again because the window may have been replaced or resized since the first reading.
    ws.getClientSize(width, height);
    logPrintf("GLSystem::createGLWindow...success\n");
    logPrintf("Calling initGL\n");
    // Called last, on the final context: objects made on the probing context would have been lost
    // with it.
    app->initGL(width, height);
    return 0;
}

// Undoes whatever exists, in the reverse order of creation. The context and window steps check
// first that there is something to release, so this works after a creation that stopped half way.
// The result is true for failure, not for success.
bool GLSystem::shutdownSystem() {
    WindowState& s = windowState();
    ShellState& shell = shellState();
    system::WindowSystem& ws = windowSystem();
    bool failed = false;

    logPrintf("shutdownSystem...\n");
    if (ws.hasContext()) {
        if (s.glReady) {
            logPrintf("Calling deinitGL\n");
            // deinitGL runs while the context is current and glReady is true, so it can still
            // delete its GL objects. A context that never became ready is just deleted.
            if (VX3DApp* app = VX3DApp::getApplication()) {
                app->deinitGL();
            }
            s.glReady = false;
            ws.finishGL();
            logPrintf("wglMakeCurrent\n");
            ws.releaseCurrent();
        }
        logPrintf("wglDeleteContext\n");
        ws.deleteContext();
    }
    s.glReady = false;

    // Cleared before WM_ACTIVATE is sent below, so windowProc leaves the cursor shown here as it
    // is.
    shell.cursorHidden = false;
    ws.setCursorVisible(true);
    shell.inputReady = false;

    if (ws.hasWindow()) {
        sendToWindow(system::WM_ACTIVATE, system::WA_INACTIVE, 0);
        ws.clipCursor(false);
        if (!ws.destroyWindow()) {
            reportFatalError("Can't destroy window", 0, 0, ws.getErrorText());
            failed = true;
        }
    }
    // Done even when the window could not be destroyed, so the user gets the desktop mode back in
    // either case.
    if (s.fullscreenActive) {
        logPrintf("ChangeDisplaySettings(NULL, 0)\n");
        ws.restoreDisplayMode();
        s.fullscreenActive = false;
    }
    return failed;
}

// The caller swaps the dispatch table for stubs first, so the GL calls made by deinitGL go
// nowhere. Clearing fullscreenActive keeps a later shutdown from restoring a mode on a display
// that is gone.
void GLSystem::abandonSystem() {
    WindowState& s = windowState();
    ShellState& shell = shellState();
    if (s.glReady) {
        logPrintf("Calling deinitGL\n");
        if (VX3DApp* app = VX3DApp::getApplication()) {
            app->deinitGL();
        }
    }
    s.glReady = false;
    s.fullscreenActive = false;
    shell.cursorHidden = false;
    shell.inputReady = false;
}

bool GLSystem::isGLReady() { return windowState().glReady; }
bool GLSystem::isHardwareAccelerated() { return windowState().hardwareAccelerated; }
DisplayMode GLSystem::getDesktopMode() { return windowState().desktop; }
int GLSystem::getStencilBits() { return windowState().stencilBits; }
int GLSystem::getMultisampleLevel() { return windowState().multisampleLevel; }

void GLSystem::resetState() {
    WindowState& s = windowState();
    s = WindowState{};
    s.desktop = toDisplayMode(windowSystem().getDesktopMode());
}

int getGLCapability(int id) {
    switch (id) {
    case 0: return GLSystem::getStencilBits();
    case 3: return GLSystem::getMultisampleLevel();
    default: return 0;
    }
}

void swapBuffers() { system::getWindowSystem().swapBuffers(); }

} // namespace vx3d
