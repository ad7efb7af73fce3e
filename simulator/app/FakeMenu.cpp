#include "simulator/app/FakeMenu.h"

#include "engine/gui/GuiManager.h"
#include "engine/gui/LabelView.h"
#include "engine/gui/Window.h"
#include "simulator/app/SimApp.h"
#include "simulator/app/SimSettings.h"

namespace {

constexpr int kKeyEscape = 1;
constexpr int kKeyEnter = 2;

FakeMenu& standIn() {
    static FakeMenu menu;
    return menu;
}

// Not owned: an installed menu must stay alive until it is replaced or reset to null.
SimMenu* installed = nullptr;

} // namespace

SimMenu& simMenu() { return installed != nullptr ? *installed : standIn(); }

void setSimMenu(SimMenu* menu) { installed = menu; }

void menuInit() { simMenu().init(); }

void menuDeinit() { simMenu().deinit(); }

FakeMenu::~FakeMenu() {
    if (window != nullptr) {
        window->release();
    }
}

void FakeMenu::init() {
    // A repeated init first drops the earlier window, which would otherwise stay open and leak.
    deinit();
    const vx3d::gui::Rect viewport = vx3d::gui::getViewport();
    window = new vx3d::gui::Window(0);
    window->setBounds(0, 0, viewport.width, viewport.height);
    window->getRootView()->setBackgroundColour(vx3d::gui::Colour(20, 40, 90, 255));
    const char* lines[2] = {"Enter: ride the last track", "Esc: quit"};
    for (int i = 0; i < 2; ++i) {
        auto* label = new vx3d::gui::LabelView(lines[i]);
        label->setForegroundColour(vx3d::gui::Colour(255, 255, 255, 255));
        window->getRootView()->addChild(label);
        // Heights count from the bottom, so the second line sits 24 below the first: 300 and 276
        // in a viewport 600 high.
        label->placeAt(viewport.width / 2, viewport.height / 2 - i * 24, 2, 2);
        label->release();
    }
    vx3d::gui::openWindow(window);
}

void FakeMenu::deinit() {
    if (window != nullptr) {
        vx3d::gui::closeWindow(window);
        window->release();
        window = nullptr;
    }
}

bool FakeMenu::keyEvent(int code, bool down) {
    if (!down) {
        return false;
    }
    if (code == kKeyEscape) {
        resultCode = kResultQuit;
    } else if (code == kKeyEnter) {
        const SimSettings* settings = simState().settings;
        if (settings != nullptr && !settings->lasttrack.empty()) {
            resultCode = kResultRide;
        }
    }
    return false;
}

void FakeMenu::render(bool mouseCaptured) {
    vx3d::gui::render(mouseCaptured ? 3 : 2, 0, 0);
}
