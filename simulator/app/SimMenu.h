#pragma once

// The in-game menu as the application drives it: the input operations answer whether the menu
// must be redrawn, render draws it, and resultCode tells the application what the user chose.
// The application installs one menu for the program's life; until the real menu exists a
// small stand-in (FakeMenu) answers the same protocol.
class SimMenu {
public:
    static constexpr int kResultNone = 0;
    static constexpr int kResultIdle = 1;          // applied on the fly; nothing pending
    static constexpr int kResultQuit = 2;
    static constexpr int kResultNewWindow = 3;     // the display mode changed
    static constexpr int kResultApplyOnTheFly = 4;
    static constexpr int kResultRide = 5;          // the chosen track is in "lasttrack"

    virtual ~SimMenu() = default;

    virtual void init() = 0;    // opens the menu's windows
    virtual void deinit() = 0;  // closes them
    virtual bool keyEvent(int code, bool down) = 0;
    virtual bool mouseButton(int button, bool down) = 0;
    virtual bool mouseMove(int x, int y) = 0;
    virtual bool mouseWheel(int delta, int x, int y) = 0;
    virtual void render(bool mouseCaptured) = 0;

    int resultCode = kResultNone;
    void setResultIdle() { resultCode = kResultIdle; }
    void clearResult() { resultCode = kResultNone; }
};

// The installed menu (the stand-in by default); setSimMenu(null) brings the stand-in back.
SimMenu& simMenu();
void setSimMenu(SimMenu* menu);
void menuInit();
void menuDeinit();
