#pragma once
#include <string>

class SimSettings;
class VXSimApp;

// The in-game menu as the application drives it: the input operations answer whether the menu
// must be redrawn, render draws it, and resultCode tells the application what the user chose.
// The program's menu is Menu (Menu.h); tests install scripted ones.
class SimMenu {
public:
    static constexpr int kResultNone = 0;
    static constexpr int kResultIdle = 1;          // applied on the fly; nothing pending
    static constexpr int kResultQuit = 2;
    static constexpr int kResultNewWindow = 3;     // the display mode changed
    static constexpr int kResultApplyOnTheFly = 4;
    static constexpr int kResultRide = 5;          // the chosen track is in rideTrack

    virtual ~SimMenu() = default;

    // Builds and opens the menu from the live settings; the application then adds the
    // display's modes and calls selectCurrentModes.
    virtual void init(VXSimApp& app, SimSettings& live, bool hardwareAccelerated) = 0;
    virtual void deinit() = 0;  // closes and releases the menu's windows
    virtual void addDisplayMode(int width, int height, bool is32Bit, bool isDesktopMode) {
        (void)width, (void)height, (void)is32Bit, (void)isDesktopMode;
    }
    virtual void selectCurrentModes() { resultCode = kResultIdle; }
    virtual bool keyEvent(int code, bool down) = 0;
    virtual bool mouseButton(int button, bool down) = 0;
    virtual bool mouseMove(int x, int y) = 0;
    virtual bool mouseWheel(int delta, int x, int y) = 0;
    virtual void render(bool mouseCaptured) = 0;

    int resultCode = kResultNone;
    // The track the ride result starts: "lasttrack" when the menu opens, then the user's choice.
    // The application remembers it as the last track only once it has loaded.
    std::string rideTrack;
    // A short line the main screen shows (why the last ride did not start); empty: none.
    std::string notice;
    void setResultIdle() { resultCode = kResultIdle; }
    void clearResult() { resultCode = kResultNone; }
};

// The installed menu (the program's Menu by default); setSimMenu(null) brings it back.
SimMenu& simMenu();
void setSimMenu(SimMenu* menu);
void menuInit(VXSimApp& app, SimSettings& live, bool hardwareAccelerated);
void menuDeinit();
