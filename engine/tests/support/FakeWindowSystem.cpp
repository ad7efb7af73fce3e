/*
 * Plays a window system from memory: script fields decide whether a call succeeds, and counters
 * and last-seen values record what the caller did. Three flags stand for video, window and
 * context, and they build on each other: createWindow needs startVideo first, createContext needs
 * a window, and makeCurrent needs a context. A refused step leaves a text in error_ for
 * getErrorText. Messages pass through queue_ in order, with a posted quit overtaking them.
 */
#include "engine/tests/support/FakeWindowSystem.h"

#include "engine/platform/DisplayLoss.h"

namespace vx3d::system {

FakeWindowSystem::FakeWindowSystem() {
    modes = {{640, 480, 32, 60}, {800, 600, 32, 60}, {1280, 1024, 32, 60}};
}

void FakeWindowSystem::queue(uint32_t message, uint64_t wParam, int64_t lParam) {
    queue_.push_back(WindowMessage{message, wParam, lParam});
}

// Returns 1 for a message, 0 for quit and -1 when nothing is left. The quit flag is looked at
// before the queue and cleared on delivery, so one postQuitMessage ends one loop.
int FakeWindowSystem::getMessage(WindowMessage& out) {
    if (quitPosted_) {
        quitPosted_ = false;
        out = WindowMessage{WM_QUIT, 0, 0};
        return 0;
    }
    if (queue_.empty()) {
        ++waitCount;
        if (onWait) {
            onWait();
        }
        // onWait may have posted quit; the second call then takes the flag branch at once, so the
        // recursion is one level deep.
        if (quitPosted_) {
            return getMessage(out);
        }
        if (queue_.empty()) {
            error_ = "no more scripted messages";
            return -1;
        }
    }
    out = queue_.front();
    queue_.pop_front();
    return 1;
}

bool FakeWindowSystem::peekMessage() { return quitPosted_ || !queue_.empty(); }

void FakeWindowSystem::postQuitMessage() {
    quitPosted_ = true;
    // Messages still waiting are dropped; ones queued after this are delivered once the quit has
    // been taken.
    queue_.clear();
}

void FakeWindowSystem::postMessage(const WindowMessage& message) { queue_.push_back(message); }

bool FakeWindowSystem::getCursorPosition(int& x, int& y) {
    if (!window_) {
        return false;
    }
    x = cursorX;
    y = cursorY;
    screenToClient(x, y);
    return true;
}

void FakeWindowSystem::setCursorPosition(int x, int y) {
    // Takes client coordinates but stores screen ones: with windowX 100, x 30 gives cursorX 130,
    // which getCursorPosition turns back into 30.
    cursorX = windowX + x;
    cursorY = windowY + y;
    cursorSets.emplace_back(x, y);
}

void FakeWindowSystem::screenToClient(int& x, int& y) {
    x -= windowX;
    y -= windowY;
}

void FakeWindowSystem::clipCursor(bool confined) { cursorClipped = confined; }

void FakeWindowSystem::setCursorVisible(bool visible) { cursorVisible = visible; }

bool FakeWindowSystem::startVideo() {
    if (!videoWorks) {
        error_ = "no display";
        return false;
    }
    video_ = true;
    return true;
}

void FakeWindowSystem::stopVideo() {
    video_ = false;
    window_ = false;
    context_ = false;
}

std::string FakeWindowSystem::getErrorText() { return error_; }

bool FakeWindowSystem::getDisplayMode(int index, PlatformDisplayMode& out) {
    if (!video_ || index < 0 || index >= static_cast<int>(modes.size())) {
        return false;
    }
    out = modes[static_cast<size_t>(index)];
    return true;
}

PlatformDisplayMode FakeWindowSystem::getDesktopMode() { return video_ ? desktop : PlatformDisplayMode{}; }

bool FakeWindowSystem::testFullscreenMode(int width, int height, int bits) {
    if (!fullscreenWorks) {
        error_ = "mode switch refused";
        return false;
    }
    for (const PlatformDisplayMode& mode : modes) {
        if (mode.width == width && mode.height == height && mode.bits == bits) {
            return true;
        }
    }
    error_ = "no such mode";
    return false;
}

bool FakeWindowSystem::createWindow(const GLWindowRequest& request) {
    // Recorded before any check, so a refused request can be inspected too.
    lastRequest = request;
    // Cleared on each attempt, so only the fullscreen refusal below leaves it true.
    modeSwitchFailed_ = false;
    if (!video_ || window_ || !windowWorks) {
        error_ = "window refused";
        return false;
    }
    if (request.fullscreen && !fullscreenWorks) {
        error_ = "mode switch refused";
        modeSwitchFailed_ = true;
        return false;
    }
    const int samples = formatSamplesFor(request.samples);
    // With sampleCounts {2, 4}, a request for 3 gets 4, while 8 finds nothing and fails; a request
    // for 0 passes with 0.
    if (request.samples > 0 && samples == 0) {
        error_ = "no format with that many samples";
        return false;
    }
    format.samples = samples;
    window_ = true;
    ++windowsCreated;
    clientWidth = request.width;
    clientHeight = request.height;
    return true;
}

int FakeWindowSystem::formatSamplesFor(int samples) const {
    if (samples <= 0) {
        return 0;
    }
    // Takes the first count that is large enough, which is the smallest such count only while
    // sampleCounts is increasing.
    for (int count : sampleCounts) {
        if (count >= samples) {
            return count;
        }
    }
    return 0;
}

int FakeWindowSystem::probeSamples(const GLWindowRequest& request) {
    ++samplesProbed;
    return formatSamplesFor(request.samples);
}

bool FakeWindowSystem::destroyWindow() {
    window_ = false;
    return true;
}

void FakeWindowSystem::getClientSize(int& width, int& height) {
    width = window_ ? clientWidth : 0;
    height = window_ ? clientHeight : 0;
}

void FakeWindowSystem::restoreDisplayMode() { ++displayModeRestores; }

bool FakeWindowSystem::createContext() {
    if (!window_ || context_ || !contextWorks) {
        error_ = "context refused";
        return false;
    }
    context_ = true;
    ++contextsCreated;
    return true;
}

bool FakeWindowSystem::makeCurrent() {
    if (!context_ || !makeCurrentWorks) {
        error_ = "make current refused";
        return false;
    }
    return true;
}

GLFormat FakeWindowSystem::getCurrentFormat() { return context_ ? format : GLFormat{}; }

std::string FakeWindowSystem::getGLString(unsigned int name) {
    if (!context_) {
        return {};
    }
    switch (name) {
    case 0x1F00: return "Fake Vendor";
    case 0x1F01: return "Fake Renderer";
    case 0x1F02: return "1.4 Fake";
    case 0x1F03: return "GL_ARB_multitexture GL_ARB_multisample";
    default: return {};
    }
}

void FakeWindowSystem::loseDisplay(const std::string& displayName) {
    video_ = false;
    window_ = false;
    context_ = false;
    queue_.clear();
    // The flags and queue are cleared first because this call does not come back.
    reportDisplayLost(displayName);
}

} // namespace vx3d::system
