/*
 * Shows the intro picture and then loading progress in viewport-sized GUI windows, with one shared
 * state record holding whichever window is open. Both openers first call closeWindow, which drops
 * the previous window and its views, so they can be called in any order. Progress reports go to
 * the listener first and reach the screen only while the loading window's label and bar exist.
 */
#include "simulator/base/StartWindows.h"

#include <cstdint>
#include <string>

#include "engine/app/GLSystem.h"
#include "engine/gui/GuiManager.h"
#include "engine/gui/LabelView.h"
#include "engine/gui/PictureView.h"
#include "engine/gui/ProgressBarView.h"
#include "engine/gui/Window.h"
#include "simulator/base/SimClock.h"

namespace {

// label and bar are set only for the loading window, each with a reference of its own; null in
// either means there is no progress to draw.
struct StartWindowState {
    vx3d::gui::Window* window = nullptr;  // one reference while open
    vx3d::gui::LabelView* label = nullptr;
    vx3d::gui::ProgressBarView* bar = nullptr;
    uint32_t introStartTime = 0;
    std::function<void(const char*, float)> listener;
};

StartWindowState& state() {
    static StartWindowState s;
    return s;
}

// The window comes back unopened, so views can be added first; the caller stores it in the state,
// where closeWindow later releases it.
vx3d::gui::Window* openCoveringWindow(const vx3d::gui::Colour& background) {
    const vx3d::gui::Rect viewport = vx3d::gui::getViewport();
    auto* window = new vx3d::gui::Window(0);
    window->setBounds(0, 0, viewport.width, viewport.height);
    window->getRootView()->setBackgroundColour(background);
    return window;
}

// Clearing each pointer after its release makes a second call do nothing. The listener and the
// intro's start time are kept.
void closeWindow() {
    StartWindowState& s = state();
    if (s.window != nullptr) {
        vx3d::gui::closeWindow(s.window);
        s.window->release();
        s.window = nullptr;
    }
    if (s.label != nullptr) {
        s.label->release();
        s.label = nullptr;
    }
    if (s.bar != nullptr) {
        s.bar->release();
        s.bar = nullptr;
    }
}

} // namespace

void showIntroScreen() {
    closeWindow();
    StartWindowState& s = state();
    s.window = openCoveringWindow(vx3d::gui::Colour(0, 255, 0, 255));
    auto* picture = new vx3d::gui::PictureView;
    picture->setFillParent(true);
    picture->loadPicture("update15/title.jpg", false);
    s.window->getRootView()->addChild(picture);
    picture->release();
    vx3d::gui::openWindow(s.window);
    s.introStartTime = simTimeMilliseconds();
}

// Unsigned subtraction stays right when the 32-bit clock wraps: a start of 4294967000 and a
// reading of 3300 give 3596 ms, which is over the limit.
bool isIntroOver() { return simTimeMilliseconds() - state().introStartTime > kIntroMilliseconds; }

void closeIntroScreen() { closeWindow(); }

void drawGuiWindows() { vx3d::gui::render(2, 0, 0); }

void createLoadingWindow() {
    closeWindow();
    StartWindowState& s = state();
    const vx3d::gui::Rect viewport = vx3d::gui::getViewport();
    s.window = openCoveringWindow(vx3d::gui::Colour(0, 0, 0, 0));
    s.label = new vx3d::gui::LabelView;
    s.label->setForegroundColour(vx3d::gui::Colour(102, 51, 255));
    // Scales the font with the viewport: 14 at a height of 480, 28 at 960.
    vx3d::gui::Font* font = vx3d::gui::createFont(viewport.height * 14 / 480);
    if (font != nullptr) {
        s.label->setFont(font);
    }
    s.window->getRootView()->addChild(s.label);
    s.bar = new vx3d::gui::ProgressBarView(1);
    // A left edge at 35% and a width of 30% leave 35% on the right, which centres the bar
    // horizontally.
    s.bar->setBounds(static_cast<int32_t>(0.35 * viewport.width), static_cast<int32_t>(0.45 * viewport.height),
                     static_cast<int32_t>(0.30 * viewport.width), static_cast<int32_t>(0.02 * viewport.height));
    s.bar->setBackgroundColour(vx3d::gui::Colour(0, 0, 0, 0));
    s.window->getRootView()->addChild(s.bar);
    vx3d::gui::openWindow(s.window);
}

void showLoadingProgress(const char* text, float value) {
    StartWindowState& s = state();
    if (s.listener) {
        s.listener(text, value);
    }
    if (s.label == nullptr || s.bar == nullptr) {
        return;
    }
    // A null text keeps the label's previous wording while the bar still moves.
    if (text != nullptr) {
        s.label->setText(text);
    }
    const vx3d::gui::Rect viewport = vx3d::gui::getViewport();
    // Placed anew on each call, since both the text and the viewport may have changed since the
    // last one.
    s.label->placeAt(viewport.width / 2, viewport.height / 2, 2, 2);
    s.bar->setValue(value);
    drawGuiWindows();
    vx3d::swapBuffers();
}

void destroyLoadingWindow() { closeWindow(); }

void setLoadingProgressListener(std::function<void(const char*, float)> listener) {
    state().listener = std::move(listener);
}
