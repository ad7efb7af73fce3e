#pragma once
#include <cstdint>
#include <deque>

#include "engine/platform/WindowSystem.h"

struct SDL_Window;
union SDL_Event;

namespace vx3d::system {

// The window layer on SDL2: one window with a compatibility-profile OpenGL context. SDL events
// become the Windows-style messages of WindowMessage.h: window close and the quit event become
// WM_CLOSE, moves WM_MOVE, focus changes WM_ACTIVATE, exposure WM_PAINT, keys WM_KEYDOWN/WM_KEYUP (with Alt
// held WM_SYSKEYDOWN/WM_SYSKEYUP, auto-repeats flagged in bit 30) with virtual-key codes, text
// input WM_CHAR (Latin-1 only), buttons, motion and the wheel their mouse messages. A broken
// X connection is reported through reportDisplayLost (DisplayLoss.h), after the window, context
// and video are forgotten without another call to the display.
class SdlWindowSystem : public WindowSystem {
public:
    SdlWindowSystem() = default;
    ~SdlWindowSystem() override;

    int getMessage(WindowMessage& out) override;
    bool peekMessage() override;
    void postQuitMessage() override;
    void postMessage(const WindowMessage& message) override;
    bool getCursorPosition(int& x, int& y) override;
    void setCursorPosition(int x, int y) override;
    void screenToClient(int& x, int& y) override;
    void clipCursor(bool confined) override;
    void setCursorVisible(bool visible) override;

    bool startVideo() override;
    void stopVideo() override;
    std::string getErrorText() override;
    bool getDisplayMode(int index, PlatformDisplayMode& out) override;
    PlatformDisplayMode getDesktopMode() override;
    bool testFullscreenMode(int width, int height, int bits) override;

    bool createWindow(const GLWindowRequest& request) override;
    bool modeSwitchFailed() const override { return modeSwitchFailed_; }
    bool destroyWindow() override;
    bool hasWindow() const override { return window_ != nullptr; }
    void getClientSize(int& width, int& height) override;
    int probeSamples(const GLWindowRequest& request) override;
    void showWindow() override;
    void restoreDisplayMode() override;

    bool createContext() override;
    bool makeCurrent() override;
    void releaseCurrent() override;
    void deleteContext() override;
    bool hasContext() const override { return context_ != nullptr; }

    GLFormat getCurrentFormat() override;
    std::string getGLString(unsigned int name) override;
    void finishGL() override;
    void enableMultisample() override;
    void swapBuffers() override;
    bool setSwapInterval(int interval) override;

private:
    static void displayLost(const char* displayName);
    void abandonDisplay();
    void translate(const SDL_Event& event);
    void closeOnTerminationSignal();
    SDL_Window* openWindow(const GLWindowRequest& request, uint32_t extraFlags);
    void push(uint32_t message, uint64_t wParam, int64_t lParam);

    bool videoStarted_ = false;
    SDL_Window* window_ = nullptr;
    bool modeSwitchFailed_ = false;
    void* context_ = nullptr;  // SDL_GLContext
    uint32_t windowId_ = 0;
    uint32_t wakeEvent_ = 0;  // SDL user event that wakes a blocked getMessage
    std::deque<WindowMessage> pending_;
    bool quitPosted_ = false;
    uint32_t buttons_ = 0;  // MK_ flags of the buttons held, as the events told them
};

} // namespace vx3d::system
