/*
 * Runs the application: lists the display modes, then loops over window creation, drawing and
 * message dispatch until a quit, calling hooks whose defaults here mostly do nothing.
 * createDisplayModeList has to run before mainLoop asks for a fullscreen mode, because requests
 * are checked against its list. windowProc turns several messages into flags of the shared
 * ShellState, and mainLoop acts on them: redrawPending draws a frame, quitRequested shuts down,
 * and windowPending, raised by a mode request, builds a new window. Cursor positions come from the
 * loop's poll and from button messages and meet in cursorSeenAt, which keeps the last position.
 */
#include "engine/app/VX3DApp.h"

#include "engine/app/FatalError.h"
#include "engine/app/GLSystem.h"
#include "engine/app/ShellState.h"
#include "engine/platform/DisplayLoss.h"
#include "engine/platform/Log.h"
#include "engine/platform/WindowSystem.h"
#include "engine/render/GLDispatch.h"

namespace vx3d {

using namespace system;

namespace {

WindowSystem& windowSystem() { return getWindowSystem(); }

// One bit for each button, in the left, right, middle order of the buttonDown and buttonReported
// arrays.
constexpr int kButtonNumbers[3] = {1, 2, 4};
constexpr uint64_t kButtonFlags[3] = {MK_LBUTTON, MK_RBUTTON, MK_MBUTTON};

} // namespace

VX3DApp::VX3DApp() { shellState().application = this; }

VX3DApp::~VX3DApp() {
    // An application constructed later has taken this place and must stay registered.
    if (shellState().application == this) {
        shellState().application = nullptr;
    }
}

int VX3DApp::main(int, char**) { return 0; }
void VX3DApp::onChar(int) {}
void VX3DApp::onKey(int, bool) {}
void VX3DApp::onMouseButton(int, bool) {}
void VX3DApp::onMouseMove(int, int) {}
void VX3DApp::onMouseDelta(int, int) {}
void VX3DApp::onMouseWheel(int, int, int) {}
void VX3DApp::onIdle() {}
void VX3DApp::beforeWindowRecreate() {}
void VX3DApp::afterWindowRecreate() {}
void VX3DApp::renderFrame() {}
void VX3DApp::resize(int, int) {}
void VX3DApp::step() {}

// The first resize of a new window comes from here, since the WM_SIZE sent during creation arrives
// before GL is ready.
void VX3DApp::initGL(int width, int height) {
    const ShellState& shell = shellState();
    logPrintf("Calling resize: %dx%d\n", shell.clientWidth, shell.clientHeight);
    resize(width, height);
}

void VX3DApp::deinitGL() {}
void VX3DApp::onDisplayLost() {}
void VX3DApp::getWindowTitle(std::string& out) { out = "VX3DApplication"; }
void VX3DApp::getApplicationName(std::string& out) { out = "VX3DApplication"; }
int VX3DApp::getIconResourceId() { return 0; }

VX3DApp* VX3DApp::getApplication() { return shellState().application; }
const char* VX3DApp::getLastErrorText() { return vx3d::getLastErrorText(); }

void VX3DApp::createDisplayModeList() {
    resetLastErrorText();
    ShellState& shell = shellState();
    shell.keys.fill();

    // The handler looks the application up when it is called, so it does nothing once the
    // application has been destroyed.
    setDisplayLostHandler([] {
        if (VX3DApp* app = getApplication()) {
            app->endAfterDisplayLost();
        }
    });

    logPrintf("Creating mode list... (%d)\n", 0);
    WindowSystem& ws = windowSystem();
    // A failed start is just logged here; if no mode turns up afterwards, the report below makes
    // it the last error text.
    if (!ws.startVideo()) {
        logText("Video system: " + ws.getErrorText() + "\n");
    }
    PlatformDisplayMode mode;
    int index = 0;
    for (; ws.getDisplayMode(index, mode); ++index) {
        // Duplicates also return true: a mode offered at 60 and at 75 Hz is logged twice as
        // suitable but kept once.
        if (displayModes_.add(DisplayMode{mode.width, mode.height, mode.bits})) {
            logPrintf("Suitable mode found: %dx%dx%d (%d)\n", mode.width, mode.height, mode.bits,
                      mode.refreshRate);
        } else {
            logPrintf("Non-suitable mode found: %dx%dx%d (%d)\n", mode.width, mode.height, mode.bits,
                      mode.refreshRate);
        }
    }
    // Counts the modes the display named, not those kept, so a display offering just unsuitable
    // depths is not reported here.
    if (index == 0) {
        reportFatalError("EnumDisplaySettings returned no mode!", 0, 0, ws.getErrorText());
    }
    sortDisplayModes();

    GLSystem::resetState();
    const DisplayMode desktop = GLSystem::getDesktopMode();
    logPrintf("current mode: %dx%dx%d\n", desktop.width, desktop.height, desktop.bitsPerPixel);
    // This also drops windowPending, so a mode requested before this call has to be requested
    // again.
    shell.resetWindowFlags();
    // Tells the next recreateWindow that there is no earlier window to shut down.
    firstWindow_ = true;
}

void VX3DApp::clearWindowState() {
    displayModes_.clear();
    multisampleList_.clear();
    windowSystem().stopVideo();
}

bool VX3DApp::changeDisplayMode(DisplayModeRequest request) {
    // A refused request leaves the current window alone: re-creating it from the previous
    // request would only tear down a working window, or make one of size 0 x 0.
    return GLSystem::requestDisplayMode(request, displayModes_);
}

// Each pass creates a pending window, honours a quit, steps and draws, then waits for messages.
// The result is 0 after a quit without failure, 1 for a refused request, a failed shutdown or a
// failed message wait, and 1 or 2 from a failed creation.
int VX3DApp::mainLoop(DisplayModeRequest request) {
    if (!GLSystem::requestDisplayMode(request, displayModes_)) {
        return 1;
    }
    ShellState& shell = shellState();
    WindowSystem& ws = windowSystem();
    int result = 0;
    for (;;) {
        if (shell.windowPending) {
            // Cleared before the creation, so a mode asked for from initGL or
            // afterWindowRecreate is honoured at the next pass instead of being lost.
            shell.windowPending = false;
            const int created = recreateWindow();
            if (created != 0) {
                return created;
            }
        }
        if (shell.quitRequested) {
            // The shutdown clears glReady, so this pass skips stepping and drawing and goes on to
            // the message wait, where the posted quit message ends the loop with this result.
            result = GLSystem::shutdownSystem() ? 1 : 0;
            ws.postQuitMessage();
        }
        if (GLSystem::isGLReady()) {
            if (shell.windowActive && shell.inputReady) {
                pollMouse();
            }
            step();
            if (shell.redrawPending) {
                // Cleared before drawing, so a renderFrame that calls requestRedraw gets another
                // frame in the next pass.
                shell.redrawPending = false;
                renderFrame();
                if (!ws.peekMessage()) {
                    // With no message waiting the loop goes round without sleeping, which lets an
                    // application that keeps asking for redraws animate. Waiting messages are
                    // dispatched first.
                    continue;
                }
            } else if (shell.quitRequested) {
                // step itself may have asked to quit; going round handles that now instead of
                // after the next message.
                continue;
            }
        }
        // Sleep until a message arrives, then dispatch every message waiting.
        for (;;) {
            WindowMessage message;
            const int got = ws.getMessage(message);
            if (got == 0) {
                // Lowered so that a later mainLoop does not quit in its first pass.
                shell.quitRequested = false;
                return result;
            }
            if (got < 0) {
                reportFatalError("GetMessage", -1, 0, ws.getErrorText());
                return 1;
            }
            windowProc(message);
            if (!ws.peekMessage()) {
                break;
            }
        }
    }
}

void VX3DApp::endAfterDisplayLost() {
    // The context went with the display: from here on the engine's GL calls reach the table's
    // stubs, so the teardown below lets go of every object without a word to the driver.
    gl::dispatch = gl::GLDispatch{};
    GLSystem::abandonSystem();
    onDisplayLost();
}

// The two hooks enclose the change on every path, failures included, so whatever
// beforeWindowRecreate sets aside can be taken up again. After a success initGL has already run
// when afterWindowRecreate is called.
int VX3DApp::recreateWindow() {
    beforeWindowRecreate();
    if (firstWindow_) {
        firstWindow_ = false;
    } else if (GLSystem::shutdownSystem()) {
        afterWindowRecreate();
        return 1;
    }
    const int result = GLSystem::createGLWindow();
    afterWindowRecreate();
    return result;
}

void VX3DApp::pollMouse() {
    WindowSystem& ws = windowSystem();
    int x = 0;
    int y = 0;
    if (!ws.getCursorPosition(x, y)) {
        return;
    }
    cursorSeenAt(x, y);
}

// Reports a move against the last position, then picks the base for the next one. With the mouse
// captured in an 800 x 600 window the base is 400, 300: a cursor at 410, 300 gives a delta of 10,
// 0 and is put back to the centre. Since the centre is stored as the last position, that jump back
// is not taken for motion, and the mouse can turn without reaching an edge.
void VX3DApp::cursorSeenAt(int x, int y) {
    ShellState& shell = shellState();
    WindowSystem& ws = windowSystem();
    if (x != shell.lastCursorX || y != shell.lastCursorY) {
        onMouseMove(x, y);
        onMouseDelta(x - shell.lastCursorX, y - shell.lastCursorY);
    }
    if (shell.mouseCaptured) {
        shell.lastCursorX = shell.clientWidth / 2;
        shell.lastCursorY = shell.clientHeight / 2;
        if (x != shell.lastCursorX || y != shell.lastCursorY) {
            ws.setCursorPosition(shell.lastCursorX, shell.lastCursorY);
        }
    } else {
        shell.lastCursorX = x;
        shell.lastCursorY = y;
    }
}

void VX3DApp::rebaseCursor() {
    // The cursor keeps its place on the screen while the window moves under it (a window
    // manager placing the window after the ride began): its new client position is where the
    // next motion starts from, else the move reads as the user's hand and turns the view.
    ShellState& shell = shellState();
    int x = 0;
    int y = 0;
    if (windowSystem().getCursorPosition(x, y)) {
        shell.lastCursorX = x;
        shell.lastCursorY = y;
    }
}

void VX3DApp::reportButtons(const system::WindowMessage& message) {
    ShellState& shell = shellState();
    for (int i = 0; i < 3; ++i) {
        // Every button message carries the state of all three buttons, so a change missed earlier
        // is picked up here.
        shell.buttonDown[i] = (message.wParam & kButtonFlags[i]) != 0;
    }
    // buttonDown is already up to date but buttonReported is not, so the difference is told with
    // the first button message after the window is ready and active again.
    if (!GLSystem::isGLReady() || !shell.windowActive || !shell.inputReady) {
        return;
    }
    // The loop polls the cursor only between batches of messages, and a move and a click that
    // come in one batch would otherwise act where the cursor was before the move. The position
    // is told even when the loop saw it already: the application may have lost track of it.
    const int x = signedLowWord(message.lParam);
    const int y = signedHighWord(message.lParam);
    // Worked out before cursorSeenAt changes the last position. Either that call or the one below
    // tells the move, so the application gets one onMouseMove before the button changes.
    const bool moved = x != shell.lastCursorX || y != shell.lastCursorY;
    cursorSeenAt(x, y);
    if (!moved) {
        onMouseMove(x, y);
    }
    for (int i = 0; i < 3; ++i) {
        if (shell.buttonDown[i] != shell.buttonReported[i]) {
            // Stored before the hook runs, so a button message handled inside it does not report
            // this change again.
            shell.buttonReported[i] = shell.buttonDown[i];
            onMouseButton(kButtonNumbers[i], shell.buttonDown[i]);
        }
    }
}

// Called by the main loop and directly by GLSystem while it builds or removes the window, so it
// must cope with GL not being ready: resizes, keys and characters are passed on only when it is.
void VX3DApp::windowProc(const WindowMessage& message) {
    ShellState& shell = shellState();
    WindowSystem& ws = windowSystem();
    const bool glReady = GLSystem::isGLReady();
    switch (message.message) {
    case WM_SIZE:
        // The low word is the width and the high word the height: 0x02580320 means 800 x 600.
        shell.clientWidth = lowWord(message.lParam);
        shell.clientHeight = highWord(message.lParam);
        if (glReady) {
            resize(shell.clientWidth, shell.clientHeight);
        }
        break;
    case WM_MOVE:
        rebaseCursor();
        break;
    case WM_ACTIVATE:
        // Only the low word tells the activation; on Windows the high word carries the minimised
        // state.
        shell.windowActive = lowWord(static_cast<int64_t>(message.wParam)) != 0;
        if (shell.inputReady && shell.cursorHidden) {
            // A hidden cursor is shown, and a captured one set free, while another window is
            // active; both are undone on return.
            ws.setCursorVisible(!shell.windowActive);
            if (shell.mouseCaptured) {
                ws.clipCursor(shell.windowActive);
            }
        }
        break;
    case WM_PAINT:
        // Drawing is left to the loop, so several paint messages in one batch cost one frame.
        shell.redrawPending = true;
        break;
    case WM_CLOSE:
        // The window is not destroyed inside its own message; the loop shuts it down in the next
        // pass.
        shell.quitRequested = true;
        break;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        // A held key sends this message repeatedly; the flag filters the repeats, so onKey reports
        // one press. Repeated text still comes through WM_CHAR.
        if (glReady && (message.lParam & kKeyPreviouslyDown) == 0) {
            if (const uint8_t code = shell.keys.translate(message.wParam)) {
                onKey(code, true);
            }
        }
        break;
    case WM_KEYUP:
    case WM_SYSKEYUP:
        if (glReady) {
            if (const uint8_t code = shell.keys.translate(message.wParam)) {
                onKey(code, false);
            }
        }
        break;
    case WM_CHAR:
        if (glReady) {
            onChar(static_cast<int>(message.wParam));
        }
        break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
        reportButtons(message);
        break;
    case WM_MOUSEWHEEL: {
        // Wheel messages give screen coordinates, unlike button messages, so they are converted.
        // They are read as signed because a monitor left of or above the main one has negative
        // positions.
        int x = signedLowWord(message.lParam);
        int y = signedHighWord(message.lParam);
        ws.screenToClient(x, y);
        // The turn is the signed high word, 120 for a notch: 0xFF88 gives -120, a notch towards
        // the user.
        onMouseWheel(signedHighWord(static_cast<int64_t>(message.wParam)), x, y);
        break;
    }
    case WM_ENTERMENULOOP:
    case WM_ENTERSIZEMOVE:
        // Menus and window dragging need a visible cursor. cursorHidden keeps its value, so the
        // matching exit message knows to hide it again.
        if (shell.inputReady && shell.cursorHidden) {
            ws.setCursorVisible(true);
        }
        break;
    case WM_EXITMENULOOP:
    case WM_EXITSIZEMOVE:
        if (shell.inputReady && shell.cursorHidden) {
            ws.setCursorVisible(false);
        }
        break;
    default:
        // WM_SYSCOMMAND (the screen saver and monitor power-off stay refused), mouse moves
        // (the run loop polls the cursor) and the rest need nothing here.
        break;
    }
}

void VX3DApp::requestRedraw() { shellState().redrawPending = true; }
void VX3DApp::requestQuit() { shellState().quitRequested = true; }

// The result is the address of the window layer, not a native handle; null means there is no
// window.
const void* VX3DApp::getWindowHandle() const {
    WindowSystem& ws = windowSystem();
    return ws.hasWindow() ? &ws : nullptr;
}

void VX3DApp::sortDisplayModes() { displayModes_.sort(); }
int VX3DApp::getDisplayModeCount() const { return displayModes_.getCount(); }
DisplayMode VX3DApp::getDisplayMode(int index) const { return displayModes_.get(index); }

bool VX3DApp::findExactDisplayMode(int width, int height, int bitsPerPixel, DisplayMode& out) const {
    return displayModes_.findExact(width, height, bitsPerPixel, out);
}

bool VX3DApp::findNearestDisplayMode(DisplayMode& mode, int minWidth, int minHeight) const {
    return displayModes_.findNearest(mode, minWidth, minHeight);
}

DisplayMode VX3DApp::getDesktopMode() const { return GLSystem::getDesktopMode(); }

// Id 1 asks whether the renderer draws in hardware, id 2 whether the last probe found
// multisampling; other ids give false.
bool VX3DApp::queryState(int id) const {
    switch (id) {
    case 1: return GLSystem::isHardwareAccelerated();
    case 2: return !multisampleList_.empty();
    default: return false;
    }
}

bool VX3DApp::setSwapInterval(bool on) { return windowSystem().setSwapInterval(on ? 1 : 0); }

// The cursor is confined at once, but pulling it back to the centre starts with the next position
// seen.
void setMouseCaptured(bool captured) {
    shellState().mouseCaptured = captured;
    getWindowSystem().clipCursor(captured);
}

// The argument is the hidden state, so true hides the cursor. It is remembered because activation
// and menu messages change the visible cursor for a while and need to know what to return to.
void showMouseCursor(bool hidden) {
    shellState().cursorHidden = hidden;
    getWindowSystem().setCursorVisible(!hidden);
}

} // namespace vx3d
