#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "simulator/base/KeyBinding.h"

namespace vx3d::system {
class Settings;
}

// The simulator's settings record. The ordinary options, the bindings and the application
// state live in the user's store under kSimulatorSettingsKey; the screensaver's options and
// play lists under kScreensaverSettingsKey, of which the simulator writes only the played
// flags. Copyable as a whole: the menu edits a copy and copies it back.
class SimSettings {
public:
    SimSettings();

    void setDefaults();    // resetGraphics, then every other default and the default bindings
    void resetGraphics();  // only the graphics options

    void load();
    void save();  // never writes appState, aspectFactor or the screensaver fields

    // Reads "appstate" (absent or outside 0..4 reads as 1), keeps it in appState and returns it.
    int readAppState();
    void writeAppState(int state);

    // One binding value: the command's first binding packed as key1 | key2 << 8 | mouse << 16.
    // A command without a binding writes nothing; false when the store refused the value.
    bool saveBinding(int command, const std::string& valueName, vx3d::system::Settings& store) const;
    void loadBinding(int command, const std::string& valueName, vx3d::system::Settings& store);

    void loadScreensaverSettings();
    void saveScreensaverSettings() const;  // the played flags only

    // The next screensaver track (or music file) not yet played, which is then marked played;
    // nothing when the list is empty (or music is off). When every entry was played the flags
    // start over.
    std::optional<std::string> FindNextTrack();
    std::optional<std::string> FindNextMusic();

    // Ordinary options.
    int reswidth;
    int resheight;
    int bpp;
    bool mode;  // fullscreen
    float aspectFactor;
    int fsaa;
    bool vertsync;
    int vertexengine;
    int dithering;
    int texdepth;
    int texlevel;
    bool texfilter;
    int detaillevel;
    int shadowlevel;
    int dynshadowmode;
    int reflectmode;
    int lightmodel;
    int water;
    bool scenery;
    bool shadow;
    bool flare;
    bool sky;
    bool shock;
    int fovymode;
    int motionblurquality;
    std::string environment;
    bool usetracksenv;
    int units;
    bool toggley;
    uint8_t soundvolume;
    uint8_t musicvolume;
    std::string lasttrack;
    std::string tracksdirectory;
    bool intellivibe;
    bool optimizesupports;
    int appState;
    KeyBindingList bindings;

    // Screensaver options.
    bool usedesktopmode;
    bool randomtrack;
    bool exitkeypress;
    bool exitmousemove;
    bool showstats;
    int trackchangemode;
    int timebasedseconds;
    bool playmusic;
    bool randommusic;
    int screensaverMusicVolume;
    int screensaverSoundVolume;
    int viewchangemode;
    int seatmode;
    int timechangeviews;
    bool allowflybyview;
    bool allowtargetview;
    bool allowpursuitview;
    bool allowtrackingview;
    bool allowrideview;
    bool randommotionblur;
    bool randomslowmotion;
    std::vector<std::string> screensaverTracks;
    std::vector<uint8_t> screensaverTrackPlayed;  // one flag per track
    std::vector<std::string> screensaverMusic;
    std::vector<uint8_t> screensaverMusicPlayed;  // one flag per music file
};

inline constexpr const char* kSimulatorSettingsKey = "Software\\Tarvelon Coasters\\Tarvelon Simulator";
inline constexpr const char* kScreensaverSettingsKey = "Software\\Tarvelon Coasters\\Tarvelon ScreenSaver";

// The localized caption of a command; empty outside 0..32.
std::string getCommandCaption(int command);
