#pragma once
#include <optional>
#include <string>
#include <vector>

// The main window's place and its bars' layout between runs: the normal-position rectangle in
// "winx1", "winy1", "winx2", "winy2" and the bar layout text in "General", in the editor's
// settings.

struct WindowRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool operator==(const WindowRect&) const = default;
};

// The smallest window the frame allows.
inline constexpr int kMinFrameWidth = 350;
inline constexpr int kMinFrameHeight = 300;

// The four stored values, or nothing when any is missing.
std::optional<WindowRect> loadWindowPlacement();
void saveWindowPlacement(const WindowRect& rect);

// The rectangle to use for a stored one on a screen of that size: the left edge at most the
// screen width minus 100 and the top edge at most its height minus 100 (right and bottom kept);
// a rectangle smaller than the minimum grows to it from its left and top edges. Nothing (the
// default placement) without a stored one or for one whose edges are inverted.
std::optional<WindowRect> placementToRestore(const std::optional<WindowRect>& stored, int screenWidth,
                                             int screenHeight);

// The bar layout text, empty when none is stored.
std::string loadBarLayout();
void saveBarLayout(const std::string& layout);

// Whether a stored layout can be applied: the layout text form ("layout2|" then one part per
// pane, "name=...;..."), every pane it names among knownPanes and every known pane in it. Any
// other text leaves the default layout.
bool isUsableBarLayout(const std::string& layout, const std::vector<std::string>& knownPanes);
