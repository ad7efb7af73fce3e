#pragma once
#include <optional>
#include <string>

#include "simulator/base/KeyBinding.h"

namespace vx3d::gui {
class Font;
class TabView;
class Window;
}

// The help screen: a semi-transparent window over the middle of the ride screen (0.82 x 0.76
// of it) whose tab view holds one page per 13 bindings, in the order of the binding list. A
// page has the title "<caption> <page>/<count>" and a row per binding: its keys right-aligned
// against the middle, the command's caption to their right.
struct HelpScreen {
    // The window for a screen of width x height with every text in font. The window comes
    // with one reference for the caller and is not opened; pages is the window's tab view.
    static HelpScreen create(int width, int height, const KeyBindingList& bindings, vx3d::gui::Font* font);

    vx3d::gui::Window* window = nullptr;
    vx3d::gui::TabView* pages = nullptr;  // held by the window
};

// "Press <keys of the help command> for Help"; none without a help binding.
std::optional<std::string> helpHintText(const KeyBindingList& bindings);
