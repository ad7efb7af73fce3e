/*
 * Runs one SDL window with one OpenGL context and presents SDL's events as Windows-style messages.
 * Events pass through translate into pending_, which getMessage empties and peekMessage only
 * fills; posted messages join the same queue, while a posted quit is a flag that goes ahead of it.
 * startVideo has to succeed before a window can be made, and createWindow before createContext;
 * teardown deletes the context before the window. The window_, context_ and videoStarted_ members
 * guard the SDL calls, so losing the display only has to clear them.
 */
#include "engine/platform/SdlWindowSystem.h"

#include <SDL.h>
#include <SDL_opengl.h>

#include "engine/platform/DisplayLoss.h"
#include "engine/platform/Log.h"
#include "engine/platform/SdlKeyMap.h"
#include "engine/platform/TerminationSignals.h"
#include "engine/platform/X11DisplayWatch.h"

namespace vx3d::system {
namespace {

// Makes modes comparable with a requested depth: a format with 24 colour bits in four bytes gives
// 32, a 5-6-5 format gives 16.
int bitsOfFormat(uint32_t format) {
    // Colour stored in four bytes counts as 32 bits, whatever part of it carries colour.
    return SDL_BYTESPERPIXEL(format) == 4 ? 32 : static_cast<int>(SDL_BITSPERPIXEL(format));
}

// SDL takes these sizes as minimums, so asking 5 bits per channel for 16-bit colour also admits a
// 5-6-5 format.
void setColorAttributes(int colorBits) {
    const int channel = colorBits >= 24 ? 8 : 5;
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, channel);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, channel);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, channel);
}

// The instance whose X display is watched: the one that started video last.
SdlWindowSystem* watched = nullptr;

// A signal does not wake SDL's wait: the wait looks for one five times a second.
constexpr int kSignalLookMilliseconds = 200;

} // namespace

// Static because the display watch takes a plain function; watched leads back to the instance. The
// instance is cleared before the report, so code that runs from then on finds no window or context
// to release.
void SdlWindowSystem::displayLost(const char* displayName) {
    if (watched != nullptr) {
        watched->abandonDisplay();
    }
    reportDisplayLost(displayName);
}

void SdlWindowSystem::abandonDisplay() {
    // The window and context went with the connection; releasing them would call the display
    // again. What is left of them is the process's to drop when it ends.
    window_ = nullptr;
    context_ = nullptr;
    windowId_ = 0;
    // With this false the destructor and stopVideo skip their SDL calls, and getMessage answers -1
    // once nothing is queued instead of waiting on a dead connection.
    videoStarted_ = false;
    pending_.clear();
    buttons_ = 0;
}

SdlWindowSystem::~SdlWindowSystem() {
    // A display loss after this point must not reach a destroyed object through watched.
    if (watched == this) {
        watched = nullptr;
    }
    // The process-wide instance outlives main; by then the shell has shut everything down.
    if (videoStarted_) {
        deleteContext();
        destroyWindow();
    }
}

void SdlWindowSystem::push(uint32_t message, uint64_t wParam, int64_t lParam) {
    pending_.push_back(WindowMessage{message, wParam, lParam});
}

// Queues zero, one or several messages for one SDL event. Types without a case are dropped, among
// them the wake event of postMessage, whose only use is to end a wait.
void SdlWindowSystem::translate(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
        if (window_ != nullptr) {
            push(WM_CLOSE, 0, 0);
        }
        break;
    case SDL_WINDOWEVENT:
        if (window_ == nullptr || event.window.windowID != windowId_) {
            break;  // a probe window or one already destroyed
        }
        switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
            int width = 0;
            int height = 0;
            // Read from the window and not from the event, so WM_SIZE carries the same pixel size
            // that getClientSize reports.
            getClientSize(width, height);
            push(WM_SIZE, 0, makeLParam(width, height));
            break;
        }
        case SDL_WINDOWEVENT_MOVED: push(WM_MOVE, 0, makeLParam(event.window.data1, event.window.data2)); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: push(WM_ACTIVATE, WA_ACTIVE, 0); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: push(WM_ACTIVATE, WA_INACTIVE, 0); break;
        case SDL_WINDOWEVENT_EXPOSED: push(WM_PAINT, 0, 0); break;
        case SDL_WINDOWEVENT_CLOSE: push(WM_CLOSE, 0, 0); break;
        default: break;
        }
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const uint8_t virtualKey =
            virtualKeyFromSdl(event.key.keysym.scancode, event.key.keysym.sym);
        if (virtualKey == 0) {
            break;
        }
        const bool down = event.type == SDL_KEYDOWN;
        // The Alt key is tested by its own code as well, because its release may arrive with the
        // Alt modifier already cleared.
        const bool system = (event.key.keysym.mod & KMOD_ALT) != 0 || virtualKey == VK_MENU;
        const uint32_t message = down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN)
                                      : (system ? WM_SYSKEYUP : WM_KEYUP);
        push(message, virtualKey, event.key.repeat != 0 ? kKeyPreviouslyDown : 0);
        // These keys give no SDL text event, so their WM_CHAR is made here, right after the key
        // message. Combined with Alt they give none: Alt+Return sends only WM_SYSKEYDOWN.
        if (down && !system) {
            if (const uint8_t character = controlCharacterForKey(virtualKey)) {
                push(WM_CHAR, character, 0);
            }
        }
        break;
    }
    case SDL_TEXTINPUT: {
        // A Latin-1 character takes at least one byte of UTF-8, so a buffer as large as the
        // event's text holds the whole result.
        uint8_t characters[SDL_TEXTINPUTEVENT_TEXT_SIZE];
        const int count = decodeLatin1Characters(event.text.text, characters,
                                                 SDL_TEXTINPUTEVENT_TEXT_SIZE);
        for (int i = 0; i < count; ++i) {
            push(WM_CHAR, characters[i], 0);
        }
        break;
    }
    case SDL_MOUSEMOTION:
        push(WM_MOUSEMOVE, buttons_, makeLParam(event.motion.x, event.motion.y));
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const bool down = event.type == SDL_MOUSEBUTTONDOWN;
        uint64_t flag = 0;
        uint32_t message = 0;
        switch (event.button.button) {
        case SDL_BUTTON_LEFT: flag = MK_LBUTTON; message = down ? WM_LBUTTONDOWN : WM_LBUTTONUP; break;
        case SDL_BUTTON_RIGHT: flag = MK_RBUTTON; message = down ? WM_RBUTTONDOWN : WM_RBUTTONUP; break;
        case SDL_BUTTON_MIDDLE: flag = MK_MBUTTON; message = down ? WM_MBUTTONDOWN : WM_MBUTTONUP; break;
        // Other buttons leave without touching buttons_ or queueing a message.
        default: return;
        }
        // Updated before the push, so a press message includes its own button and a release
        // message no longer does. Later move and wheel messages reuse the same state.
        buttons_ = down ? (buttons_ | static_cast<uint32_t>(flag)) : (buttons_ & ~static_cast<uint32_t>(flag));
        push(message, buttons_, makeLParam(event.button.x, event.button.y));
        break;
    }
    case SDL_MOUSEWHEEL: {
        int notches = event.wheel.y;
        if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
            notches = -notches;
        }
        // A purely horizontal scroll has y 0 and sends nothing.
        if (notches == 0) {
            break;
        }
        int screenX = 0;
        int screenY = 0;
        // The wheel message carries screen coordinates, unlike the other mouse messages here, so a
        // receiver needs screenToClient to place it in the window.
        SDL_GetGlobalMouseState(&screenX, &screenY);
        // The cast to 16 unsigned bits keeps a backward turn within bits 16 to 31 of wParam.
        // Widened as a negative number it would set every bit above them as well.
        const uint64_t delta = static_cast<uint16_t>(static_cast<int16_t>(notches * kWheelDelta));
        push(WM_MOUSEWHEEL, delta << 16 | buttons_, makeLParam(screenX, screenY));
        break;
    }
    default:
        break;
    }
}

void SdlWindowSystem::closeOnTerminationSignal() {
    // TERM, INT and HUP close the program as its window's close box does, window or not. Each
    // is logged as it is taken, as the editors do.
    if (takeAndLogTerminationSignals() > 0) {
        push(WM_CLOSE, 0, 0);
    }
}

// Answers 1 with a message, 0 with WM_QUIT and -1 when there is nothing to wait on. Signals are
// looked at on each pass, so a blocked call still notices one after at most about one wait period.
int SdlWindowSystem::getMessage(WindowMessage& out) {
    for (;;) {
        closeOnTerminationSignal();
        // The flag is cleared as it is handed out, so one postQuitMessage yields one WM_QUIT.
        if (quitPosted_) {
            quitPosted_ = false;
            out = WindowMessage{WM_QUIT, 0, 0};
            return 0;
        }
        // Queued messages are delivered before the video check, so a posted message or a signal's
        // WM_CLOSE arrives even without video.
        if (!pending_.empty()) {
            out = pending_.front();
            pending_.pop_front();
            return 1;
        }
        if (!videoStarted_) {
            SDL_SetError("no video system to wait on");
            return -1;
        }
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, kSignalLookMilliseconds) != 0) {
            // The event may queue nothing or several messages, so the loop goes round to the queue
            // instead of returning here.
            translate(event);
        } else if (SDL_WasInit(SDL_INIT_EVENTS) == 0) {
            return -1;  // no event queue to wait on: not a time-out
        }
    }
}

// Tells whether getMessage would return at once with a message or quit. It removes nothing from
// pending_, so the message seen here is the one getMessage takes.
bool SdlWindowSystem::peekMessage() {
    closeOnTerminationSignal();
    if (quitPosted_) {
        return true;
    }
    if (videoStarted_) {
        SDL_Event event;
        // Goes on past events that translate to nothing and stops at the first that queues
        // something; the rest stay in SDL's queue.
        while (pending_.empty() && SDL_PollEvent(&event) != 0) {
            translate(event);
        }
    }
    return !pending_.empty();
}

// Drops what was queued, so no older message follows the quit. One posted afterwards stays queued
// until WM_QUIT has been taken.
void SdlWindowSystem::postQuitMessage() {
    quitPosted_ = true;
    pending_.clear();
}

void SdlWindowSystem::postMessage(const WindowMessage& message) {
    pending_.push_back(message);
    // SDL_RegisterEvents gives the value -1 when it has no event number left. The message is
    // queued all the same; only the early wake-up is missing.
    if (videoStarted_ && wakeEvent_ != static_cast<uint32_t>(-1)) {
        SDL_Event wake{};
        wake.type = wakeEvent_;
        SDL_PushEvent(&wake);
    }
}

bool SdlWindowSystem::getCursorPosition(int& x, int& y) {
    if (window_ == nullptr) {
        return false;
    }
    // Asks the display server, so a position set a moment ago is seen at once.
    SDL_GetGlobalMouseState(&x, &y);
    screenToClient(x, y);
    return true;
}

void SdlWindowSystem::setCursorPosition(int x, int y) {
    if (window_ == nullptr) {
        return;
    }
    // From the window's position as getCursorPosition reads it (that of the last WM_MOVE), not
    // the server's: a move not yet told would otherwise put the cursor off the centre it reads.
    int left = 0;
    int top = 0;
    SDL_GetWindowPosition(window_, &left, &top);
    // The inverse of screenToClient: with the window at 100, 50, client point 320, 240 is warped
    // to 420, 290 and reads back as 320, 240.
    SDL_WarpMouseGlobal(left + x, top + y);
}

void SdlWindowSystem::screenToClient(int& x, int& y) {
    if (window_ == nullptr) {
        return;
    }
    int left = 0;
    int top = 0;
    SDL_GetWindowPosition(window_, &left, &top);
    x -= left;
    y -= top;
}

void SdlWindowSystem::clipCursor(bool confined) {
    if (window_ != nullptr) {
        SDL_SetWindowGrab(window_, confined ? SDL_TRUE : SDL_FALSE);
    }
}

void SdlWindowSystem::setCursorVisible(bool visible) {
    if (videoStarted_) {
        SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
    }
}

// Calling it again while video runs succeeds without doing anything, which includes a call after
// stopVideo, since that leaves videoStarted_ set.
bool SdlWindowSystem::startVideo() {
    if (videoStarted_) {
        return true;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return false;
    }
    // Without a display SDL falls back to drivers that draw nowhere; a program that shows a
    // window must fail then, unless someone asked for such a driver by name.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* chosen = SDL_getenv("SDL_VIDEODRIVER");
    const bool invisible = driver != nullptr &&
                           (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
    // An SDL_VIDEODRIVER that is set but empty counts as no request.
    if (invisible && (chosen == nullptr || chosen[0] == '\0')) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        // Set after the subsystem is shut down, so that getErrorText reports this reason and
        // nothing the shutdown left.
        SDL_SetError("no display to open a window on");
        return false;
    }
    // SDL keeps the screen saver and monitor power-off away while video runs, which is what
    // the shell's refusal of those system commands asks for.
    videoStarted_ = true;
    wakeEvent_ = SDL_RegisterEvents(1);
    // The loss handler concerns an X connection only, so other drivers leave watched alone.
    if (driver != nullptr && SDL_strcmp(driver, "x11") == 0) {
        watched = this;
        watchX11DisplayLoss(&SdlWindowSystem::displayLost);
    }
    return true;
}

void SdlWindowSystem::stopVideo() {
    if (!videoStarted_) {
        return;
    }
    // The display connection stays open until the process ends: closing it unloads the GL
    // driver, and starting the shell again would have to load it anew. Only the window goes.
    deleteContext();
    destroyWindow();
    pending_.clear();
    buttons_ = 0;
}

std::string SdlWindowSystem::getErrorText() { return SDL_GetError(); }

// False for an index past the last mode, which is how testFullscreenMode finds the end of the
// list.
bool SdlWindowSystem::getDisplayMode(int index, PlatformDisplayMode& out) {
    SDL_DisplayMode mode;
    if (!videoStarted_ || SDL_GetDisplayMode(0, index, &mode) != 0) {
        return false;
    }
    out = PlatformDisplayMode{mode.w, mode.h, bitsOfFormat(mode.format), mode.refresh_rate};
    return true;
}

PlatformDisplayMode SdlWindowSystem::getDesktopMode() {
    SDL_DisplayMode mode;
    if (!videoStarted_ || SDL_GetDesktopDisplayMode(0, &mode) != 0) {
        return PlatformDisplayMode{};
    }
    return PlatformDisplayMode{mode.w, mode.h, bitsOfFormat(mode.format), mode.refresh_rate};
}

// Wants an exact match of size and depth. A 24-bit request fails against a mode stored in four
// bytes, because that is listed as 32.
bool SdlWindowSystem::testFullscreenMode(int width, int height, int bits) {
    PlatformDisplayMode mode;
    for (int i = 0; getDisplayMode(i, mode); ++i) {
        if (mode.width == width && mode.height == height && mode.bits == bits) {
            return true;
        }
    }
    // Replaces the error that the lookup past the last mode left in SDL.
    SDL_SetError("the display offers no mode %dx%dx%d", width, height, bits);
    return false;
}

SDL_Window* SdlWindowSystem::openWindow(const GLWindowRequest& request, uint32_t extraFlags) {
    // The attributes are global to SDL and apply to the next window, so they are reset to keep an
    // earlier request or a probe from leaking into this one.
    SDL_GL_ResetAttributes();
    setColorAttributes(request.colorBits);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, request.alphaBits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, request.depthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, request.stencilBits);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, request.samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, request.samples);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    // Shown later by showWindow, once the context is ready.
    return SDL_CreateWindow(request.title.c_str(), request.x, request.y, request.width,
                            request.height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | extraFlags);
}

bool SdlWindowSystem::createWindow(const GLWindowRequest& request) {
    // Cleared on each attempt, so when true it tells a refused display mode apart from the other
    // reasons for failing.
    modeSwitchFailed_ = false;
    if (!videoStarted_ || window_ != nullptr) {
        SDL_SetError(videoStarted_ ? "a window exists already" : "video system not started");
        return false;
    }
    window_ = openWindow(request, request.fullscreen ? SDL_WINDOW_FULLSCREEN : 0);
    if (window_ == nullptr) {
        return false;
    }
    if (request.fullscreen) {
        // Format and refresh rate stay 0, which leaves their choice to SDL. The closest mode may
        // be larger than the size asked for.
        SDL_DisplayMode wanted{};
        wanted.w = request.width;
        wanted.h = request.height;
        SDL_DisplayMode closest;
        if (SDL_GetClosestDisplayMode(0, &wanted, &closest) == nullptr ||
            SDL_SetWindowDisplayMode(window_, &closest) != 0) {
            // Undone completely, so that a new attempt, windowed for instance, is not refused
            // because a window exists.
            SDL_DestroyWindow(window_);
            window_ = nullptr;
            modeSwitchFailed_ = true;
            return false;
        }
    }
    // translate accepts window events for this id only.
    windowId_ = SDL_GetWindowID(window_);
    return true;
}

// Finds the sample count the driver really grants by making a throwaway hidden window and context.
// The answer is 0 when either cannot be made or no sample buffer was given.
int SdlWindowSystem::probeSamples(const GLWindowRequest& request) {
    if (!videoStarted_ || request.samples <= 0) {
        return 0;
    }
    GLWindowRequest probe = request;
    probe.fullscreen = false;
    probe.width = 16;
    probe.height = 16;
    SDL_Window* window = openWindow(probe, 0);
    if (window == nullptr) {
        return 0;
    }
    int samples = 0;
    if (SDL_GLContext context = SDL_GL_CreateContext(window)) {
        int sampleBuffers = 0;
        SDL_GL_GetAttribute(SDL_GL_MULTISAMPLEBUFFERS, &sampleBuffers);
        SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &samples);
        if (sampleBuffers == 0) {
            samples = 0;
        }
        // Unbound before it is deleted, so the probe context is not current when it goes.
        SDL_GL_MakeCurrent(window, nullptr);
        SDL_GL_DeleteContext(context);
    }
    SDL_DestroyWindow(window);
    // Creating the probe's context made it current, so the main one is bound again; without a main
    // window and context this does nothing.
    makeCurrent();
    return samples;
}

// Leaves context_ alone, so deleteContext must come first, as in stopVideo and the destructor.
// Having no window counts as success.
bool SdlWindowSystem::destroyWindow() {
    if (window_ == nullptr) {
        return true;
    }
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    windowId_ = 0;
    // The releases of buttons still held will not be delivered for this window, so they must not
    // show as pressed in the next one.
    buttons_ = 0;
    return true;
}

void SdlWindowSystem::getClientSize(int& width, int& height) {
    width = 0;
    height = 0;
    if (window_ != nullptr) {
        // The size is in drawable pixels, as a GL viewport needs, which can differ from window
        // units on a scaled display.
        SDL_GL_GetDrawableSize(window_, &width, &height);
    }
}

void SdlWindowSystem::showWindow() {
    if (window_ != nullptr) {
        SDL_ShowWindow(window_);
        SDL_RaiseWindow(window_);
    }
}

void SdlWindowSystem::restoreDisplayMode() {
    // SDL gives the display its desktop mode back when the fullscreen window goes away.
}

bool SdlWindowSystem::createContext() {
    if (window_ == nullptr || context_ != nullptr) {
        SDL_SetError(window_ == nullptr ? "no window for the context" : "a context exists already");
        return false;
    }
    // SDL also makes the new context current on the calling thread.
    context_ = SDL_GL_CreateContext(window_);
    return context_ != nullptr;
}

bool SdlWindowSystem::makeCurrent() {
    return window_ != nullptr && context_ != nullptr &&
           SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_)) == 0;
}

// Only unbinds: context_ is kept, so makeCurrent can bind it again, for instance on another
// thread.
void SdlWindowSystem::releaseCurrent() {
    if (window_ != nullptr && context_ != nullptr) {
        SDL_GL_MakeCurrent(window_, nullptr);
    }
}

void SdlWindowSystem::deleteContext() {
    if (context_ != nullptr) {
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
        context_ = nullptr;
    }
}

// Reports what was granted, not what was requested. SDL asks the current context, so this one must
// be bound.
GLFormat SdlWindowSystem::getCurrentFormat() {
    GLFormat format;
    if (context_ == nullptr) {
        return format;
    }
    int red = 0;
    int green = 0;
    int blue = 0;
    int sampleBuffers = 0;
    SDL_GL_GetAttribute(SDL_GL_RED_SIZE, &red);
    SDL_GL_GetAttribute(SDL_GL_GREEN_SIZE, &green);
    SDL_GL_GetAttribute(SDL_GL_BLUE_SIZE, &blue);
    SDL_GL_GetAttribute(SDL_GL_ALPHA_SIZE, &format.alphaBits);
    SDL_GL_GetAttribute(SDL_GL_DEPTH_SIZE, &format.depthBits);
    SDL_GL_GetAttribute(SDL_GL_STENCIL_SIZE, &format.stencilBits);
    SDL_GL_GetAttribute(SDL_GL_MULTISAMPLEBUFFERS, &sampleBuffers);
    SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &format.samples);
    // Alpha is not counted: 8 + 8 + 8 gives 24, where the display mode functions would say 32.
    format.colorBits = red + green + blue;
    if (sampleBuffers == 0) {
        format.samples = 0;
    }
    return format;
}

std::string SdlWindowSystem::getGLString(unsigned int name) {
    if (context_ == nullptr) {
        return {};
    }
    const GLubyte* text = glGetString(name);
    // glGetString gives null for a name it does not know or with no context bound; a std::string
    // must not be built from null.
    return text != nullptr ? reinterpret_cast<const char*>(text) : "";
}

void SdlWindowSystem::finishGL() {
    if (context_ != nullptr) {
        glFinish();
    }
}

void SdlWindowSystem::enableMultisample() {
    if (context_ != nullptr) {
        glEnable(GL_MULTISAMPLE);
    }
}

void SdlWindowSystem::swapBuffers() {
    if (window_ != nullptr && context_ != nullptr) {
        glFlush();
        SDL_GL_SwapWindow(window_);
    }
}

// False also when the driver refuses the interval, as it may for -1, SDL's adaptive sync; a caller
// can then try another value.
bool SdlWindowSystem::setSwapInterval(int interval) {
    return context_ != nullptr && SDL_GL_SetSwapInterval(interval) == 0;
}

} // namespace vx3d::system
