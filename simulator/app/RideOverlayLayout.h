#pragma once
#include <string>

// The numbers of the ride's on-screen overlay: text and strip sizes by screen height, the help
// screen's paging, its fade and the help hint's lifetime. The windows that show them are built
// from these.

// Font height of every overlay text: 14 pixels on a 480-pixel-high screen, truncated.
int overlayFontHeight(int screenHeight);
// Height of the statistics strip at the top: 0.034 of the screen, truncated.
int statisticsStripHeight(int screenHeight);

constexpr int kHelpRowsPerPage = 13;
// Pages of the help screen for the number of bindings (every binding is listed).
int helpPageCount(int bindingCount);
// Rows on page (0-based) of the help screen.
int helpPageRows(int bindingCount, int page);
// "<caption> <page>/<count>", page from 1.
std::string helpPageTitle(const std::string& caption, int page, int pageCount);

// The help window's fade: opacity 0..1, 0.2 s in and out at time scale 1.
struct HelpFade {
    float value = 0.0f;
    bool windowOpen = false;
    // helpPage: the page asked for (0: none); dt: simulated seconds of the frame.
    void advance(int helpPage, float dt);
    int alpha() const { return static_cast<int>(value * 255.0f); }
};

// The help hint shows during the first 20 s of riding summed over the program's rides.
struct HelpHint {
    static constexpr float kShownSeconds = 20.0f;
    bool visible = true;
    // exitOnKey: screensaver mode with "exitkeypress", where the hint is never shown.
    void advance(float& helpTime, float dt, bool exitOnKey);
};
