#pragma once
// The GUI manager: the process-wide stack of open windows (bottom to top, each held with a
// reference), the input routing to them with one capture slot per mouse button, the drawing of
// all windows once per frame, the drawing context, the loaded GUI font and the mouse cursor.
// Coordinates are viewport pixels, origin bottom-left, y up: the caller flips window-system
// positions. Main thread only, with the GL context current for init, render and shutdown.
// The input entry points, render and shutdown drain the pending-release pool at their end.
#include <cstdint>
#include <string>

#include "engine/gui/Colour.h"
#include "engine/gui/Font.h"

namespace vx3d {
class File;
}

namespace vx3d::gui {

class Window;

// Starts the GUI: empty window list and capture slots, no cursor, a new drawing context, and
// the GUI font read from the file when one is given (the file stays the caller's). A font that
// cannot be loaded is logged and the GUI runs without text.
void init(File* fontFile);
// Releases every window, the cursor, the drawing context and the font; drains the pool.
void shutdown();

// Puts the window on top (taking a reference) unless it is open already, where it keeps its
// place; in both cases invalidates and activates it.
void openWindow(Window* window);
// Removes the window from the list and drops the list's reference; asks for a redraw.
void closeWindow(Window* window);
// The given window becomes the only active one of the list.
void activateWindow(Window* window);
// Bit 0: draw the cursor at the mouse position less its hot spot; bit 1: clear first.
inline constexpr uint32_t kRenderCursor = 1;
inline constexpr uint32_t kRenderClear = 2;
void render(uint32_t flags, int32_t mouseX, int32_t mouseY);
bool needsRedraw();

// Buttons 0 left, 1 right, 2 middle; wheel deltas of 120 per notch, positive away from the user.
void mouseButton(int32_t button, bool down, int32_t x, int32_t y);
void mouseMove(int32_t x, int32_t y);
void mouseWheel(int32_t delta, int32_t x, int32_t y);
// Engine key codes; only the topmost active window gets them.
void keyEvent(int32_t key, bool down);

// Loads the cursor picture with its alpha; none (silently) when it cannot be loaded.
void setMouseCursor(const std::string& path, int32_t hotSpotX, int32_t hotSpotY);
bool hasMouseCursor();
Rect getViewport();

// The open windows bottom to top, without references (for tests and tools).
int32_t getWindowCount();
Window* getWindow(int32_t index);

}  // namespace vx3d::gui
