#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "simulator/app/RideOverlayLayout.h"
#include "simulator/app/RideScreen.h"
#include "simulator/base/KeyBinding.h"

namespace vx3d::gui {
class LabelView;
class TabView;
class View;
class Window;
}
class StatisticsView;
struct RideMessage;

// What a ride frame hands the overlay once the world is drawn.
struct RideOverlayFrame {
    bool statisticsVisible = true;
    int framesPerSecond = 0;
    float trainSpeed = 0.0f;  // m/s
    std::array<float, 3> g{1.0f, 0.0f, 0.0f};  // vertical, lateral, longitudinal
    bool imperial = false;
    GForceLimits limits;
    uint32_t now = 0;         // ride clock, ms
    float dt = 0.0f;          // simulated seconds of the frame
    bool screensaverMode = false;
    bool exitOnKey = false;   // the screensaver ends on a key press
    int helpPage = 0;         // 0: help hidden
};

// The ride's on-screen information on the GUI toolkit: a clear full-screen window with the
// statistics strip at the top, the centred message line and the help hint in the bottom-left
// corner, and the help window that fades in over it while a help page is asked for. Built when
// a ride starts, released when it ends; the meter, the hint's time and the fade outlive rides.
class RideOverlay {
public:
    RideOverlay() = default;
    ~RideOverlay();
    RideOverlay(const RideOverlay&) = delete;
    RideOverlay& operator=(const RideOverlay&) = delete;

    // Builds every window and view for a screen of width x height and the bindings, and opens
    // the overlay window on top; windows of an earlier ride go first. The statistics show
    // "mph" with imperial units, else "km/h".
    void createHelpScreen(int width, int height, const KeyBindingList& bindings, bool imperial);
    // Closes what is open and releases every window; the views go with them.
    void destroyGuiWindows();
    bool exists() const { return overlayWindow != nullptr; }

    // Gives the message label the text in a font of fontHeight pixels of a 480-line screen,
    // centred on the screen, and the detail labels the details, each centred under it in the
    // commands' smaller font and broken into lines that fit the screen (kDetailLines in all at
    // most). With details, a near-opaque dark panel stands behind the message and its lines, so
    // that they read over any scene. Nothing without a label (outside a ride).
    void placeMessage(const std::string& text, int fontHeight, int screenWidth, int screenHeight,
                      const std::vector<std::string>& details = {});

    // A frame's overlay work: the strip's visibility and values, the hint's lifetime, the
    // message line's visibility and expiry, and the help window's page and fade.
    void update(const RideOverlayFrame& frame, RideMessage& message);
    // Refreshes the strip's values and the g values' colours.
    void drawGForceMeter(const RideOverlayFrame& frame);

    GForceMeter meter;
    float helpTime = 0.0f;  // seconds ridden with the hint shown, summed over the program's rides
    HelpHint hint;
    HelpFade fade;

    // Held with one reference each; null outside a ride.
    vx3d::gui::Window* overlayWindow = nullptr;
    vx3d::gui::Window* helpWindow = nullptr;
    // Held by their windows.
    vx3d::gui::TabView* helpPages = nullptr;
    StatisticsView* statistics = nullptr;
    vx3d::gui::LabelView* messageLabel = nullptr;
    // The message's smaller lines under it (a crash's reason, its cause and how to go on).
    static constexpr size_t kDetailLines = 8;
    static constexpr int kDetailFontHeight = 14;  // of a 480-line screen, as the commands' messages
    std::array<vx3d::gui::LabelView*, kDetailLines> detailLabels{};
    size_t detailLineCount = 0;                  // lines given by the last placeMessage
    vx3d::gui::View* messagePanel = nullptr;     // behind a message with details
    vx3d::gui::LabelView* hintLabel = nullptr;  // none without a help binding
    // fps, speed, vertical, lateral and longitudinal g.
    static constexpr size_t kValueCount = 5;
    std::array<vx3d::gui::LabelView*, kValueCount> values{};

private:
    void setValue(size_t index, const std::string& text, uint32_t colour);

    std::array<int32_t, kValueCount> valueX{};  // right edges
    int32_t valueY = 0;
};
