#pragma once
// The menu without a window: the GUI toolkit lays the screens out on the recording backend,
// whose viewport the test chooses. Every glyph of the installed set is one font size wide, so
// buttons have a size and can be clicked through the menu's own input path.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Properties.h"
#include "engine/gui/ControlView.h"
#include "engine/gui/Font.h"
#include "engine/gui/GuiManager.h"
#include "engine/gui/Window.h"
#include "engine/render/GL.h"
#include "engine/render/RecordingBackend.h"
#include "model/services/GlobalServices.h"
#include "simulator/app/DefaultTexts.h"
#include "simulator/app/Menu.h"
#include "simulator/app/SimApp.h"

namespace menu_test {

inline void installSquareGlyphs() {
    auto* glyphs = new vx3d::gui::InternalFont;
    for (int c = 32; c < 256; ++c) {
        if (c < 127 || c >= 160) {
            glyphs->glyphs[size_t(c)] = {0, 1, 0, 1, 1, 0, 0, true};
        }
    }
    vx3d::gui::setLoadedGlyphSet(glyphs);
    glyphs->release();
}

// A point of a view (its own coordinates, y up) in the window system's coordinates (y down
// from the viewport's top).
inline std::pair<int, int> pointOf(const vx3d::gui::View* view, int localX, int localY, int viewportHeight) {
    const vx3d::gui::Rect b = view->getBounds();
    int x = b.x + localX;
    int y = b.y + localY;
    for (const vx3d::gui::View* p = view->getParent(); p != nullptr; p = p->getParent()) {
        const vx3d::gui::Rect pb = p->getBounds();
        const auto [sx, sy] = p->getScrollOffset();
        x += pb.x + sx;
        y += pb.y + sy;
    }
    const vx3d::gui::Rect w = view->getWindow()->getBounds();
    return {x + w.x, viewportHeight - (y + w.y)};
}

// Public: the table-driven tests act on it from lambdas.
class MenuFixture : public ::testing::Test {
public:
    void SetUp() override {
        createGlobalServices();
        registerDefaultTexts();
        vx3d::gui::init(nullptr);
        installSquareGlyphs();
        live.setDefaults();
        live.mode = false;
        live.reswidth = 640;
        live.resheight = 480;
        live.lasttrack.clear();
    }
    void TearDown() override {
        menu.menuDeinit();
        vx3d::gui::shutdown();
        destroyGlobalServices();
    }

    void enter(int width = 640, int height = 480) {
        recording.setIntegers(GL_VIEWPORT, {0, 0, width, height});
        menu.menuInit(app, live, true);
        menu.selectCurrentModes();
    }

    // A click through the menu's input as the application hands it over (engine button 1 is
    // the left one, y down): at the view's centre, or at a point of its own.
    void click(const vx3d::gui::View* view, int engineButton = 1) {
        const vx3d::gui::Rect b = view->getBounds();
        clickAt(view, b.width / 2, b.height / 2, engineButton);
    }
    void clickAt(const vx3d::gui::View* view, int localX, int localY, int engineButton = 1) {
        const auto [x, y] = pointOf(view, localX, localY, menu.viewport[3]);
        menu.mouseMove(x, y);
        menu.mouseButton(engineButton, true);
        menu.mouseButton(engineButton, false);
    }

    bool isOpen(const vx3d::gui::Window* window) const { return window != nullptr && window->isOpen(); }

    vx3d::gl::RecordingBackend recording;
    VXSimApp app;
    SimSettings live;
    Menu menu;
};

} // namespace menu_test
