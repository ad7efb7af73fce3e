/*
 * Keeps the open windows in one process-wide Manager, draws them bottom to top and sends input to
 * them. Mouse events find their window by searching from the top, except that a button release
 * goes first to the window that took the press; keys go to the active window. Handlers may open or
 * close windows while they run, so input calls and drawing hold extra references on the windows
 * they use. Those are dropped before the pool is drained at the end of the call.
 */
#include "engine/gui/GuiManager.h"

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "engine/files/File.h"
#include "engine/gui/DrawContext.h"
#include "engine/gui/FontFile.h"
#include "engine/gui/Picture.h"
#include "engine/gui/Window.h"
#include "engine/platform/Log.h"
#include "engine/render/GL.h"

namespace vx3d::gui {

namespace {

// The captured pointers stay valid because closeWindow and releaseAllWindows clear them before
// dropping the list's reference. New code that removes windows must do the same.
struct Manager {
    std::vector<Window*> windows;           // bottom to top, one reference each
    std::array<Window*, 3> captured{};      // per mouse button, no references
    bool redrawRequested = false;
    std::unique_ptr<DrawContext> context;
    std::unique_ptr<Picture> cursor;
    int32_t hotSpotX = 0, hotSpotY = 0;
};

Manager& manager() {
    static Manager state;
    return state;
}

// Both far edges count as inside: a window at x 10 with width 20 is hit from 10 to 30. Where two
// windows touch, the upper one in the stack wins.
bool contains(const Window* window, int32_t x, int32_t y) {
    const Rect b = window->getBounds();
    return x >= b.x && y >= b.y && x <= b.x + b.width && y <= b.y + b.height;
}

Window* topmostAt(int32_t x, int32_t y) {
    const auto& windows = manager().windows;
    for (auto it = windows.rbegin(); it != windows.rend(); ++it)
        if (contains(*it, x, y)) return *it;
    return nullptr;
}

// Runs an input call on a window kept alive through it (a handler may close the window), then
// drains the pool as every entry point does.
template <class Call>
void deliver(Window* window, Call call) {
    // With no target the call is skipped, but the pool is still drained below.
    if (window) {
        window->retain();
        call(window);
        window->release();
    }
    drainAutoreleased();
}

void releaseAllWindows() {
    Manager& m = manager();
    std::vector<Window*> windows;
    // The list and the capture slots are emptied before any window is told, so code reached from
    // setOpen or a destructor finds no half-released windows.
    windows.swap(m.windows);
    m.captured.fill(nullptr);
    for (Window* window : windows) {
        window->setOpen(false);
        window->release();
    }
}

}  // namespace

void init(File* fontFile) {
    Manager& m = manager();
    releaseAllWindows();
    m.redrawRequested = false;
    m.cursor.reset();
    m.hotSpotX = m.hotSpotY = 0;
    m.context = std::make_unique<DrawContext>();
    // Dropping the old set first means a failed load leaves no glyph set. Fonts made earlier hold
    // their own reference to the old one.
    setLoadedGlyphSet(nullptr);
    if (fontFile) {
        InternalFont* glyphs = loadFontFile(*fontFile);
        if (glyphs) {
            setLoadedGlyphSet(glyphs);
            // loadFontFile gave us one reference and setLoadedGlyphSet took its own, so ours is
            // given back here.
            glyphs->release();
        } else {
            logPrintf("Warning: font %s cannot be loaded!\n", fontFile->getPath());
        }
    }
}

void shutdown() {
    Manager& m = manager();
    releaseAllWindows();
    m.cursor.reset();
    m.context.reset();
    // Pooled fonts may hold the glyph set, so they go first; the next line can then drop the last
    // reference, which deletes the texture while the GL context is still current.
    drainAutoreleased();
    setLoadedGlyphSet(nullptr);
}

void openWindow(Window* window) {
    if (!window) return;
    auto& windows = manager().windows;
    if (std::find(windows.begin(), windows.end(), window) == windows.end()) {
        window->setOpen(true);
        window->retain();
        windows.push_back(window);
    }
    window->invalidate();
    // Must follow the push, since activateWindow sets the flag on listed windows only.
    activateWindow(window);
}

void closeWindow(Window* window) {
    Manager& m = manager();
    auto it = std::find(m.windows.begin(), m.windows.end(), window);
    const bool listed = it != m.windows.end();
    if (listed) m.windows.erase(it);
    for (Window*& slot : m.captured)
        if (slot == window) slot = nullptr;
    // A window that has left the list can no longer report itself dirty through needsRedraw, so
    // the flag asks for the frame that removes it from the screen.
    m.redrawRequested = true;
    if (listed) {
        window->setOpen(false);
        window->release();  // last: this may delete the window
    }
}

// Null, or a window that is not listed, leaves every listed window inactive.
void activateWindow(Window* window) {
    for (Window* listed : manager().windows) listed->setActive(listed == window);
}

bool needsRedraw() {
    const Manager& m = manager();
    if (m.redrawRequested) return true;
    return std::any_of(m.windows.begin(), m.windows.end(), [](const Window* w) { return w->isDirty(); });
}

Rect getViewport() {
    GLint v[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, v);
    return {v[0], v[1], v[2], v[3]};
}

void render(uint32_t flags, int32_t mouseX, int32_t mouseY) {
    Manager& m = manager();
    // Cleared before drawing, so a window closed by a view during this frame still asks for the
    // next one.
    m.redrawRequested = false;
    if (!m.context) {  // not started: nothing to draw with
        drainAutoreleased();
        return;
    }
    DrawContext& context = *m.context;
    context.begin((flags & kRenderClear) != 0);
    const Rect viewport = getViewport();
    // A copy: drawing must not be upset by a view that opens or closes a window.
    std::vector<Window*> windows = m.windows;
    for (Window* window : windows) window->retain();
    for (Window* window : windows) {
        context.reset();
        const Rect b = window->getBounds();
        // The lower-left corner decides whether a window is drawn; the skip comes before the
        // pushes, so pushes and pops stay paired. In a viewport 800 wide starting at 0, a window
        // at x 700 with width 200 passes and is clipped to 100.
        if (b.x < viewport.x || b.y < viewport.y || b.x >= viewport.x + viewport.width ||
            b.y >= viewport.y + viewport.height)
            continue;
        context.setGlobalAlpha(window->getAlpha());
        context.pushTranslation(b.x, b.y);
        context.pushClipRect({b.x, b.y, std::min(b.width, viewport.x + viewport.width - b.x),
                              std::min(b.height, viewport.y + viewport.height - b.y)});
        window->draw(context);
        context.popClipRect();
        context.popTranslation();
    }
    if ((flags & kRenderCursor) != 0 && m.cursor) {
        // The last window may have left its own alpha and colour behind; both are set again so the
        // cursor, drawn on top, is not tinted or faded.
        context.setGlobalAlpha(255);
        context.setColour(Colour::white);
        context.drawPicture(*m.cursor, mouseX - m.hotSpotX, mouseY - m.hotSpotY,
                            m.cursor->getImageWidth(), m.cursor->getImageHeight(), true);
    }
    context.end();
    for (Window* window : windows) window->release();
    drainAutoreleased();
}

void mouseButton(int32_t button, bool down, int32_t x, int32_t y) {
    Manager& m = manager();
    const bool slotted = button >= 0 && button <= 2;
    Window* target = nullptr;
    if (down) {
        target = topmostAt(x, y);
        // A press over no window stores null, so the matching release falls through to the search
        // by position. Buttons outside 0 to 2 have no slot and go by position for both.
        if (slotted) m.captured[size_t(button)] = target;
    } else if (slotted && m.captured[size_t(button)]) {
        target = m.captured[size_t(button)];
        m.captured[size_t(button)] = nullptr;
    } else {
        target = topmostAt(x, y);
    }
    deliver(target, [&](Window* w) { w->mouseButton(button, down, x, y); });
}

void mouseMove(int32_t x, int32_t y) {
    deliver(topmostAt(x, y), [&](Window* w) { w->mouseMove(x, y); });
}

void mouseWheel(int32_t delta, int32_t x, int32_t y) {
    deliver(topmostAt(x, y), [&](Window* w) { w->mouseWheel(delta, x, y); });
}

void keyEvent(int32_t key, bool down) {
    const auto& windows = manager().windows;
    Window* target = nullptr;
    for (auto it = windows.rbegin(); it != windows.rend() && !target; ++it)
        if ((*it)->isActive()) target = *it;
    deliver(target, [&](Window* w) { w->keyEvent(key, down); });
}

// The old cursor is gone before loading starts, so a failed load leaves none; the old hot spot
// then stays but is not used.
void setMouseCursor(const std::string& path, int32_t hotSpotX, int32_t hotSpotY) {
    Manager& m = manager();
    m.cursor = std::make_unique<Picture>();
    if (!m.cursor->load(path, true)) {
        m.cursor.reset();
        return;
    }
    m.hotSpotX = hotSpotX, m.hotSpotY = hotSpotY;
}

bool hasMouseCursor() { return manager().cursor != nullptr; }

int32_t getWindowCount() { return int32_t(manager().windows.size()); }

// Index 0 is the bottom window. Retain the result to keep it past a call that may close it.
Window* getWindow(int32_t index) {
    const auto& windows = manager().windows;
    if (index < 0 || size_t(index) >= windows.size()) return nullptr;
    return windows[size_t(index)];
}

}  // namespace vx3d::gui
