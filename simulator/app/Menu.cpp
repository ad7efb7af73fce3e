// The menu's life, its input routing and the moves between its screens.
#include "simulator/app/Menu.h"

#include <algorithm>
#include <cstdlib>

#include "engine/gui/GuiManager.h"
#include "engine/gui/ListView.h"
#include "engine/gui/SliderView.h"
#include "engine/gui/TableView.h"
#include "engine/gui/Window.h"
#include "engine/platform/Log.h"
#include "simulator/app/MenuGuiButtonView.h"
#include "simulator/app/MenuGuiCheckBoxView.h"
#include "simulator/app/MenuGuiLabelView.h"
#include "simulator/app/SimApp.h"

namespace {

// Fixed sizes offered for windowed mode. menuInit copies them into a list of its own because
// selectCurrentModes may append to it.
constexpr ModeEntry kWindowedModes[] = {
    {400, 300, 1.0f},  {512, 384, 1.0f},  {640, 480, 1.0f},   {800, 600, 1.0f},   {1024, 768, 1.0f},
    {1152, 864, 1.0f}, {1280, 960, 1.0f}, {1280, 1024, 1.0f}, {1600, 1200, 1.0f},
};

} // namespace

// Distance is the width difference plus the height difference. For 1280x1000 among the windowed
// modes, 1280x960 is 40 away and 1280x1024 only 24, so index 7 wins. The first entry wins a tie,
// and an empty list gives -1. The 64-bit arithmetic keeps extreme sizes from overflowing.
int32_t findNearestMode(const std::vector<ModeEntry>& modes, int32_t width, int32_t height) {
    int32_t nearest = -1;
    int64_t nearestDistance = 0;
    for (size_t i = 0; i < modes.size(); ++i) {
        const int64_t distance =
            std::llabs(int64_t(modes[i].width) - width) + std::llabs(int64_t(modes[i].height) - height);
        if (nearest < 0 || distance < nearestDistance) {
            nearest = static_cast<int32_t>(i);
            nearestDistance = distance;
        }
    }
    return nearest;
}

Menu& theMenu() {
    static Menu menu;
    return menu;
}

// Gives the working copy valid values before a settings screen first fills it from the live
// settings.
Menu::Menu() { workingSettings.setDefaults(); }

Menu::~Menu() { releaseScreens(); }

// Resets the state, builds every screen and opens the logo and main windows. The full-screen mode
// lists are left empty: addDisplayMode has to fill them afterwards, and selectCurrentModes then
// picks the entries that match the size remembered here.
void Menu::menuInit(VXSimApp& application, SimSettings& live, bool hardwareAccelerated) {
    vx3d::logPrintf("menuInit.\n");
    releaseScreens();  // entered twice without leaving: start from scratch
    app = &application;
    multisampleModeCount = static_cast<int32_t>(application.multisampleList().size());
    captureRow = -1;
    swallowMouse = false;
    resultCode = kResultNone;
    currentWidth = live.reswidth;
    currentHeight = live.resheight;
    const vx3d::gui::Rect v = vx3d::gui::getViewport();
    viewport = {v.x, v.y, v.width, v.height};

    windowedModes.assign(std::begin(kWindowedModes), std::end(kWindowedModes));
    modes16.clear();
    modes32.clear();
    // -1 means that no mode is chosen, as findNearestMode also reports for an empty list.
    windowedIndex = index16 = index32 = -1;
    chosenTrackName.clear();
    trackFolder.clear();
    environmentFolder.clear();
    trackFolderDepth = 0;

    buildLogoWindow();
    buildMainScreen(hardwareAccelerated);
    buildControlsScreen();
    buildInfoScreen();
    buildSetupScreen();
    buildGraphicsScreen();
    buildSoundScreen();
    buildTrackChooser();
    buildEnvironmentChooser();
    buildAdvancedScreen();
    buildOthersScreen();

    // The labels must exist before they can be filled, so this follows the building of the screens
    // and comes before anything is opened.
    updateOptionLabels(live);
    vx3d::gui::openWindow(ui.logo);
    // The main screen gets its default focus only here; switchScreen leaves it alone on later
    // returns.
    ui.main->focusDefault();
    vx3d::gui::openWindow(ui.main);
}

void Menu::menuDeinit() {
    vx3d::logPrintf("menuDeinit.\n");
    app = nullptr;
    releaseScreens();
    resultCode = kResultNone;
}

// Every screen is closed, not only the main and logo windows: a screen left open would keep
// drawing controls whose listener is gone.
void Menu::releaseScreens() {
    // The listeners are removed while the references in held still keep the controls alive; after
    // the releases below these pointers could dangle.
    for (vx3d::gui::ControlView* control : listenedTo) {
        control->removeActionListener(this);
    }
    listenedTo.clear();
    for (vx3d::gui::Window* window : {ui.main, ui.trackChooser, ui.environmentChooser, ui.controls, ui.setup,
                                      ui.sound, ui.graphics, ui.advanced, ui.others, ui.info, ui.logo}) {
        if (window != nullptr && window->isOpen()) {
            vx3d::gui::closeWindow(window);
        }
    }
    std::vector<vx3d::gui::Object*> references;
    // The references move to a local list and ui is cleared before anything is released, so no
    // member points at a destroyed object. A second call finds empty lists and does nothing, which
    // lets menuInit, menuDeinit and the destructor all call this freely.
    references.swap(held);
    ui = Screens{};
    for (vx3d::gui::Object* object : references) {
        object->release();
    }
}

void Menu::addDisplayMode(int width, int height, bool is32Bit, bool isDesktopMode) {
    std::vector<ModeEntry>& modes = is32Bit ? modes32 : modes16;
    modes.push_back({width, height, 1.0f});
    // Remembers the desktop's mode as the provisional choice for its colour depth;
    // selectCurrentModes later overwrites it with the mode nearest to the current size.
    if (isDesktopMode) {
        (is32Bit ? index32 : index16) = static_cast<int32_t>(modes.size()) - 1;
    }
}

// Call it once the modes have been added, because it searches the lists as they stand.
void Menu::selectCurrentModes() {
    index16 = findNearestMode(modes16, currentWidth, currentHeight);
    index32 = findNearestMode(modes32, currentWidth, currentHeight);
    windowedIndex = findNearestMode(windowedModes, currentWidth, currentHeight);
    const bool listed = std::any_of(windowedModes.begin(), windowedModes.end(), [this](const ModeEntry& m) {
        return m.width == currentWidth && m.height == currentHeight;
    });
    // A window size outside the fixed list gets an entry of its own. For 1366x768 the nearest is
    // 1280x960 at index 6, but the size is appended and index 9 chosen, so the current size is
    // kept exactly.
    if (!listed) {
        windowedModes.push_back({currentWidth, currentHeight, 1.0f});
        windowedIndex = static_cast<int32_t>(windowedModes.size()) - 1;
    }
    resultCode = kResultIdle;
}

// --- Input from the application.

bool Menu::mouseMove(int x, int y) {
    const int32_t width = screenWidth();
    const int32_t height = screenHeight();
    // The inner max keeps the upper bound from falling below 0 on an empty screen, since
    // std::clamp needs its bounds in order.
    cursorX = std::clamp(x, 0, std::max(width - 1, 0));
    // The application counts y from the top and the GUI from the bottom. At height 600, y = 0
    // gives 600, which is clamped to 599, and y = 600 gives 0.
    cursorY = std::clamp(height - y, 0, std::max(height - 1, 0));
    vx3d::gui::mouseMove(cursorX, cursorY);
    return true;
}

bool Menu::mouseButton(int button, bool down) {
    // Buttons 1 and 2 become GUI buttons 0 and 1, and every other button becomes 2.
    const int32_t guiButton = button == 1 ? 0 : button == 2 ? 1 : 2;
    // After a press was taken as a binding, the next button event is dropped, so that the release
    // of that click does not reach the GUI as input of its own.
    if (swallowMouse) {
        swallowMouse = false;
        return vx3d::gui::needsRedraw();
    }
    if (captureRow == -1) {
        vx3d::gui::mouseButton(guiButton, down, cursorX, cursorY);
    } else if (down) {
        // A captured button is passed as a bit mask, 1, 2 or 4, with key code 0; a captured key
        // comes with an empty mask instead.
        captureInput(0, static_cast<uint8_t>(1 << guiButton));
        swallowMouse = true;
    }
    return vx3d::gui::needsRedraw();
}

bool Menu::keyEvent(int code, bool down) {
    if (captureRow != -1) {
        captureInput(code, 0);
    } else {
        vx3d::gui::keyEvent(code, down);
    }
    return vx3d::gui::needsRedraw();
}

bool Menu::mouseWheel(int delta, int x, int y) {
    vx3d::gui::mouseWheel(delta, x, screenHeight() - y);
    return vx3d::gui::needsRedraw();
}

void Menu::render(bool mouseCaptured) {
    // Without the capture the system's own cursor is showing.
    const uint32_t flags = vx3d::gui::kRenderClear | (mouseCaptured ? vx3d::gui::kRenderCursor : 0u);
    vx3d::gui::render(flags, cursorX, cursorY);
}

// --- Screen switching.

void Menu::switchScreen(vx3d::gui::Window* from, vx3d::gui::Window* to) {
    vx3d::gui::closeWindow(from);
    // The main screen keeps the focus it had, so the user returns to the button last used.
    if (to != ui.main) {
        to->focusDefault();
    }
    vx3d::gui::openWindow(to);
}

void Menu::backToMain(vx3d::gui::Window* from) {
    updateRideButton();
    switchScreen(from, ui.main);
}

void Menu::openSettingsScreen(vx3d::gui::Window* screen) {
    // Each visit starts from the live settings, so nothing left in the working copy from an
    // earlier screen shows up. The controls are filled from that copy before the window opens.
    applySettingsCopy(workingSettings, *liveSettings);
    if (screen == ui.controls) {
        fillControlsTable();
    } else if (screen == ui.sound) {
        // The volume is stored as 0 to 255 and the slider takes 0 to 1, so 128 becomes about 0.5.
        ui.soundSlider->setValue(workingSettings.soundvolume / 255.0);
    } else if (screen == ui.graphics) {
        updateGraphicsLabels();
    } else if (screen == ui.advanced) {
        updateAdvancedLabels();
    } else if (screen == ui.others) {
        updateOthersLabels();
    }
    switchScreen(ui.setup, screen);
}

// Finds the pressed control by comparing pointers. The settings screens edit the working copy,
// which OK copies over the live settings and Cancel overwrites with them. Where a change needs
// more than that, resultCode tells the application what to do.
void Menu::actionPerformed(vx3d::gui::ControlView* control) {
    if (control == nullptr || liveSettings == nullptr) {
        return;
    }
    SimSettings& live = *liveSettings;
    SimSettings& working = workingSettings;
    const auto confirm = [&](vx3d::gui::Window* screen) {
        applySettingsCopy(live, working);
        switchScreen(screen, ui.setup);
    };
    const auto cancel = [&](vx3d::gui::Window* screen) {
        applySettingsCopy(working, live);
        switchScreen(screen, ui.setup);
    };

    if (control == ui.ride || control == ui.quit) {
        vx3d::gui::closeWindow(ui.main);
        resultCode = control == ui.ride ? kResultRide : kResultQuit;
    } else if (control == ui.track) {
        // The track list is filled again on each opening, before the chooser is shown.
        fillTrackList();
        switchScreen(ui.main, ui.trackChooser);
    } else if (control == ui.environment) {
        switchScreen(ui.main, ui.environmentChooser);
    } else if (control == ui.setupButton) {
        switchScreen(ui.main, ui.setup);
    } else if (control == ui.infoButton) {
        switchScreen(ui.main, ui.info);
    } else if (control == ui.setupControls) {
        openSettingsScreen(ui.controls);
    } else if (control == ui.setupGraphics) {
        openSettingsScreen(ui.graphics);
    } else if (control == ui.setupSound) {
        openSettingsScreen(ui.sound);
    } else if (control == ui.setupAdvanced) {
        openSettingsScreen(ui.advanced);
    } else if (control == ui.setupOthers) {
        openSettingsScreen(ui.others);
    } else if (control == ui.setupOk) {
        backToMain(ui.setup);
    } else if (control == ui.controlsOk) {
        confirm(ui.controls);
    } else if (control == ui.controlsCancel) {
        cancel(ui.controls);
    } else if (control == ui.soundOk) {
        // The comparison has to come before confirm: once that has copied the working values over
        // the live ones, the two no longer differ. The graphics and advanced screens depend on the
        // same order.
        if (working.soundvolume != live.soundvolume || working.musicvolume != live.musicvolume) {
            resultCode = kResultApplyOnTheFly;
        }
        confirm(ui.sound);
    } else if (control == ui.soundCancel) {
        cancel(ui.sound);
    } else if (control == ui.graphicsOk) {
        // A change of colour depth, mode or size needs a new window; without one the result code
        // stays as it was.
        if (working.bpp != live.bpp || working.mode != live.mode || working.reswidth != live.reswidth ||
            working.resheight != live.resheight) {
            resultCode = kResultNewWindow;
        }
        confirm(ui.graphics);
    } else if (control == ui.graphicsCancel) {
        cancel(ui.graphics);
    } else if (control == ui.advancedOk) {
        // Vertical sync, vertex engine and antialiasing need a new window, which takes precedence.
        // Dithering is applied on the fly, and only when it changed without any of those three.
        if (working.vertsync == live.vertsync && working.vertexengine == live.vertexengine &&
            working.fsaa == live.fsaa) {
            if (working.dithering != live.dithering) {
                resultCode = kResultApplyOnTheFly;
            }
        } else {
            resultCode = kResultNewWindow;
        }
        confirm(ui.advanced);
    } else if (control == ui.advancedCancel) {
        cancel(ui.advanced);
    } else if (control == ui.othersOk) {
        confirm(ui.others);
    } else if (control == ui.othersCancel) {
        cancel(ui.others);
    } else if (control == ui.trackCancel) {
        backToMain(ui.trackChooser);
    } else if (control == ui.environmentCancel) {
        backToMain(ui.environmentChooser);
    } else if (control == ui.infoOk) {
        backToMain(ui.info);
    } else {
        // A control that is no navigation, OK or Cancel button ends up here and is treated as an
        // option.
        handleOption(control);
    }
}
