#pragma once
#include "simulator/app/SimMenu.h"

namespace vx3d::gui {
class Window;
}

// The stand-in menu: one window with two lines of text. Enter rides the last track (when
// one is set), Esc quits; everything else is ignored.
class FakeMenu : public SimMenu {
public:
    ~FakeMenu() override;
    void init() override;
    void deinit() override;
    bool keyEvent(int code, bool down) override;
    bool mouseButton(int, bool) override { return false; }
    bool mouseMove(int, int) override { return false; }
    bool mouseWheel(int, int, int) override { return false; }
    void render(bool mouseCaptured) override;

private:
    vx3d::gui::Window* window = nullptr;
};
