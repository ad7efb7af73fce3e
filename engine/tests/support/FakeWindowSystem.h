#pragma once
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/WindowSystem.h"

namespace vx3d::system {

// A scripted window layer for tests: the display modes are a list, the window and context
// exist only as flags, messages come from a queue the test fills, and the cursor is a point
// the test moves. Nothing blocks: when the queue is empty, getMessage calls onWait (which may
// queue more) and, when it is still empty, fails like a broken message source (-1) so a test
// that forgot to end its loop finishes instead of hanging.
class FakeWindowSystem : public WindowSystem {
public:
    FakeWindowSystem();

    // Script.
    void queue(uint32_t message, uint64_t wParam = 0, int64_t lParam = 0);
    std::function<void()> onWait;
    std::vector<PlatformDisplayMode> modes;
    PlatformDisplayMode desktop{1280, 1024, 32, 60};
    bool videoWorks = true;
    bool windowWorks = true;
    bool contextWorks = true;
    bool makeCurrentWorks = true;
    bool fullscreenWorks = true;  // false: mode tests and fullscreen windows are refused
    std::vector<int> sampleCounts;  // multisample counts the formats offer, increasing
    GLFormat format{24, 8, 24, 8, 0};
    int cursorX = 0;  // screen coordinates
    int cursorY = 0;
    int windowX = 0;  // the client area's screen position
    int windowY = 0;
    std::function<void()> onSwap;  // called by every swapBuffers

    // Record.
    int waitCount = 0;  // getMessage calls that found the queue empty (the loop blocked)
    int windowsCreated = 0;
    int samplesProbed = 0;
    int contextsCreated = 0;
    int displayModeRestores = 0;
    bool cursorClipped = false;
    bool cursorVisible = true;
    std::vector<std::pair<int, int>> cursorSets;  // client coordinates
    GLWindowRequest lastRequest;
    int clientWidth = 0;
    int clientHeight = 0;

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
    bool hasWindow() const override { return window_; }
    void getClientSize(int& width, int& height) override;
    int probeSamples(const GLWindowRequest& request) override;
    void showWindow() override {}
    void restoreDisplayMode() override;

    bool createContext() override;
    bool makeCurrent() override;
    void releaseCurrent() override {}
    void deleteContext() override { context_ = false; }
    bool hasContext() const override { return context_; }

    GLFormat getCurrentFormat() override;
    std::string getGLString(unsigned int name) override;
    void finishGL() override {}
    void enableMultisample() override {}
    void swapBuffers() override {
        if (onSwap) {
            onSwap();
        }
    }
    bool setSwapInterval(int) override { return false; }

    // The display connection breaks as under a killed X server: the window, context and video
    // are forgotten and the loss is reported, which ends the process.
    [[noreturn]] void loseDisplay(const std::string& displayName);

private:
    std::deque<WindowMessage> queue_;
    bool quitPosted_ = false;
    bool video_ = false;
    bool window_ = false;
    bool context_ = false;
    bool modeSwitchFailed_ = false;
    std::string error_;

    int formatSamplesFor(int samples) const;
};

} // namespace vx3d::system
