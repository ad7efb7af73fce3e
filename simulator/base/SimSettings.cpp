/*
 * Keeps the simulator's options in memory and moves them to and from two settings stores, using
 * tables that pair a stored name with a SimSettings member. Loading lays the stored values over
 * what the record already holds, so an absent value leaves the earlier one in place, and then
 * corrects some of them. The ordinary tables drive both loading and saving, while the screensaver
 * tables are only read. The screensaver's play lists carry played flags beside their paths; the
 * FindNext methods change these in memory, and they reach the store only through
 * saveScreensaverSettings.
 */
#include "simulator/base/SimSettings.h"

#include <algorithm>
#include <memory>

#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/platform/Settings.h"
#include "model/services/GlobalServices.h"
#include "simulator/base/SimCommand.h"

using vx3d::system::Settings;

namespace {

// How load corrects an out-of-range stored value.
enum class LoadRule { None, Clamp, OutsideIsZero };

// Ties a stored integer to a member through a member pointer, so one loop serves a whole table.
// Rows with LoadRule::None leave low and high at 0, and nothing reads them.
struct IntOption {
    const char* name;
    int SimSettings::*field;
    LoadRule rule;
    int low;
    int high;
};

struct BoolOption {
    const char* name;
    bool SimSettings::*field;
};

struct StringOption {
    const char* name;
    std::string SimSettings::*field;
};

// Upper limit for options bounded only from below, such as fsaa (at least 0) and timebasedseconds
// (at least 10).
constexpr int kIntMax = 0x7fffffff;

// Both load and save walk this table, so a new row is enough to persist an int option; its default
// must still be set in resetGraphics or setDefaults. Changing a name here leaves values stored
// under the old one unread.
const IntOption kIntOptions[] = {
    {"reswidth", &SimSettings::reswidth, LoadRule::None, 0, 0},
    {"resheight", &SimSettings::resheight, LoadRule::None, 0, 0},
    {"bpp", &SimSettings::bpp, LoadRule::None, 0, 0},
    {"fsaa", &SimSettings::fsaa, LoadRule::Clamp, 0, kIntMax},
    {"vertexengine", &SimSettings::vertexengine, LoadRule::None, 0, 0},
    {"dithering", &SimSettings::dithering, LoadRule::Clamp, 0, 2},
    {"texdepth", &SimSettings::texdepth, LoadRule::None, 0, 0},
    {"texlevel", &SimSettings::texlevel, LoadRule::Clamp, 0, 2},
    {"detaillevel", &SimSettings::detaillevel, LoadRule::Clamp, 0, 4},
    {"shadowlevel", &SimSettings::shadowlevel, LoadRule::None, 0, 0},
    {"dynshadowmode", &SimSettings::dynshadowmode, LoadRule::Clamp, 0, 2},
    {"reflectmode", &SimSettings::reflectmode, LoadRule::OutsideIsZero, 0, 3},
    {"lightmodel", &SimSettings::lightmodel, LoadRule::OutsideIsZero, 0, 3},
    {"water", &SimSettings::water, LoadRule::Clamp, 0, 1},
    {"fovymode", &SimSettings::fovymode, LoadRule::Clamp, 0, 6},
    {"motionblurquality", &SimSettings::motionblurquality, LoadRule::Clamp, 0, 3},
    {"units", &SimSettings::units, LoadRule::None, 0, 0},
};

// vertsync has no row although it is a bool, because it is stored as an integer; load and save
// handle it separately.
const BoolOption kBoolOptions[] = {
    {"mode", &SimSettings::mode},
    {"texfilter", &SimSettings::texfilter},
    {"scenery", &SimSettings::scenery},
    {"shadow", &SimSettings::shadow},
    {"flare", &SimSettings::flare},
    {"sky", &SimSettings::sky},
    {"shock", &SimSettings::shock},
    {"usetracksenv", &SimSettings::usetracksenv},
    {"toggley", &SimSettings::toggley},
    {"intellivibe", &SimSettings::intellivibe},
    {"optimizesupports", &SimSettings::optimizesupports},
};

const StringOption kStringOptions[] = {
    {"environment", &SimSettings::environment},
    {"lasttrack", &SimSettings::lasttrack},
    {"tracksdirectory", &SimSettings::tracksdirectory},
};

// The two volumes are plain ints, so the table can clamp them, unlike the uint8_t volumes of the
// ordinary options. Their stored names repeat the ordinary ones without a clash because they live
// under a different key.
const IntOption kScreensaverIntOptions[] = {
    {"trackchangemode", &SimSettings::trackchangemode, LoadRule::None, 0, 0},
    {"timebasedseconds", &SimSettings::timebasedseconds, LoadRule::Clamp, 10, kIntMax},
    {"musicvolume", &SimSettings::screensaverMusicVolume, LoadRule::Clamp, 0, 255},
    {"soundvolume", &SimSettings::screensaverSoundVolume, LoadRule::Clamp, 0, 255},
    {"viewchangemode", &SimSettings::viewchangemode, LoadRule::None, 0, 0},
    {"seatmode", &SimSettings::seatmode, LoadRule::None, 0, 0},
};

const BoolOption kScreensaverBoolOptions[] = {
    {"usedesktopmode", &SimSettings::usedesktopmode},
    {"randomtrack", &SimSettings::randomtrack},
    {"exitkeypress", &SimSettings::exitkeypress},
    {"exitmousemove", &SimSettings::exitmousemove},
    {"showstats", &SimSettings::showstats},
    {"playmusic", &SimSettings::playmusic},
    {"randommusic", &SimSettings::randommusic},
    {"allowflybyview", &SimSettings::allowflybyview},
    {"allowtargetview", &SimSettings::allowtargetview},
    {"allowpursuitview", &SimSettings::allowpursuitview},
    {"allowtrackingview", &SimSettings::allowtrackingview},
    {"allowrideview", &SimSettings::allowrideview},
    {"randommotionblur", &SimSettings::randommotionblur},
    {"randomslowmotion", &SimSettings::randomslowmotion},
};

// The two correcting rules differ for values that are too high: a detaillevel of 7 is clamped to
// 4, while a reflectmode of 7 falls back to 0 rather than 3.
int applyRule(const IntOption& option, int value) {
    switch (option.rule) {
    case LoadRule::Clamp:
        return std::clamp(value, option.low, option.high);
    case LoadRule::OutsideIsZero:
        return value < option.low || value > option.high ? 0 : value;
    case LoadRule::None:
        break;
    }
    return value;
}

using StoreHandle = std::unique_ptr<Settings, void (*)(Settings*)>;

// The handle carries destroySettings as its deleter, so the store is given back whichever way the
// calling function ends.
StoreHandle openStore(const char* keyPath) {
    return {vx3d::system::createSettings(keyPath, "TarvelonSimulator", false),
            &vx3d::system::destroySettings};
}

// Collects whether every write of one save went through, so a store that cannot be written
// is reported once instead of losing the settings without a word.
class WriteCheck {
public:
    // Keeps the pointer, not the text, so keyPath must outlive this object; the callers pass the
    // constant key names.
    explicit WriteCheck(const char* keyPath) : keyPath(keyPath) {}
    // Runs at the end of the save's scope, after the result of the last flush has been counted,
    // and gives one warning however many writes failed.
    ~WriteCheck() {
        if (failed) {
            vx3d::logPrintf("Warning: the settings under \"%s\" could not be written\n", keyPath);
        }
    }
    // A failure sticks, and later successes do not clear it. The write has already happened when
    // its result arrives, so one failure does not stop the values after it.
    void operator()(bool written) { failed = failed || !written; }

private:
    const char* keyPath;
    bool failed = false;
};

// Each field is both the fallback and the target of the read. The rule is applied even when
// nothing was stored, so a default must itself lie within its row's range to survive loading.
void readIntOptions(SimSettings& settings, Settings& store, const IntOption* options, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        int& field = settings.*options[i].field;
        store.getInt(options[i].name, field);
        field = applyRule(options[i], field);
    }
}

void readBoolOptions(SimSettings& settings, Settings& store, const BoolOption* options, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        store.getBool(options[i].name, settings.*options[i].field);
    }
}

// Reads through an int and clamps before narrowing: a stored 300 becomes 255, where the bare cast
// would wrap to 44.
void readVolume(Settings& store, const char* name, uint8_t& field) {
    int value = field;
    store.getInt(name, value);
    field = static_cast<uint8_t>(std::clamp(value, 0, 255));
}

// For example, "track", 3 and "_b" give "track3_b", the played flag that belongs to "track3".
std::string indexedName(const char* prefix, size_t index, const char* suffix = "") {
    return prefix + std::to_string(index) + suffix;
}

// Fills a play list from prefix0, prefix1, ... up to the first absent path.
void readPlayList(Settings& store, const char* prefix, std::vector<std::string>& paths,
                  std::vector<uint8_t>& played) {
    // Both vectors are emptied and then grow in step, so an index means the same entry in each;
    // the FindNext methods rely on this. With track0, track1 and track3 stored, only the first two
    // are read. An entry without a stored flag counts as unplayed.
    paths.clear();
    played.clear();
    for (size_t i = 0;; ++i) {
        std::string path;
        if (!store.getString(indexedName(prefix, i), path)) {
            break;
        }
        bool flag = false;
        store.getBool(indexedName(prefix, i, "_b"), flag);
        paths.push_back(path);
        played.push_back(flag ? 1 : 0);
    }
}

// The unplayed entry number offset (modulo the unplayed count), which is then marked played.
size_t takeNextUnplayed(std::vector<uint8_t>& played, int offset) {
    // At least one entry must be unplayed, or the modulo below divides by zero; callers ensure
    // this with clearWhenAllPlayed. With flags 1,0,1,0,0 the unplayed indices are 1, 3 and 4, so
    // offset 4 gives 4 % 3 = 1 and chooses index 3.
    std::vector<size_t> unplayed;
    for (size_t i = 0; i < played.size(); ++i) {
        if (!played[i]) {
            unplayed.push_back(i);
        }
    }
    const size_t chosen = unplayed[static_cast<size_t>(offset) % unplayed.size()];
    played[chosen] = 1;
    return chosen;
}

// Starts a new round once no flag is 0. This happens on the request after the last entry was
// handed out, so between the two calls every flag is set.
void clearWhenAllPlayed(std::vector<uint8_t>& played, bool log) {
    if (std::find(played.begin(), played.end(), 0) == played.end()) {
        if (log) {
            vx3d::logPrintf("All flagged\n");
        }
        std::fill(played.begin(), played.end(), 0);
    }
}

} // namespace

// The numeric and bool members have no initializers of their own, so a new one must get its value
// in setDefaults or resetGraphics, or it starts out indeterminate.
SimSettings::SimSettings() { setDefaults(); }

// dynshadowmode is not among these; setDefaults sets it, so resetting only the graphics leaves it
// as it is.
void SimSettings::resetGraphics() {
    reswidth = 800;
    resheight = 600;
    bpp = 16;
    mode = true;
    aspectFactor = 1.0f;
    fsaa = 0;
    vertsync = false;
    vertexengine = 2;
    dithering = 2;
    texdepth = 16;
    texlevel = 0;
    texfilter = false;
    detaillevel = 2;
    shadowlevel = 1;
    reflectmode = 1;
    lightmodel = 0;
    water = 1;
    scenery = true;
    shadow = true;
    flare = true;
    sky = true;
    shock = true;
    fovymode = 0;
    motionblurquality = 1;
    environment.clear();
    usetracksenv = true;
}

void SimSettings::setDefaults() {
    resetGraphics();
    dynshadowmode = 1;
    units = 0;
    toggley = false;
    soundvolume = 255;
    musicvolume = 255;
    tracksdirectory = "tracks";
    intellivibe = false;
    optimizesupports = true;
    appState = 0;
    bindings = makeDefaultBindings();

    usedesktopmode = true;
    randomtrack = false;
    exitkeypress = true;
    exitmousemove = true;
    showstats = true;
    trackchangemode = 0;
    timebasedseconds = 120;
    playmusic = false;
    randommusic = false;
    screensaverMusicVolume = 200;
    screensaverSoundVolume = 200;
    viewchangemode = 0;
    seatmode = 0;
    timechangeviews = 10;
    allowflybyview = true;
    allowtargetview = true;
    allowpursuitview = true;
    allowtrackingview = true;
    allowrideview = true;
    randommotionblur = false;
    randomslowmotion = false;
    screensaverTracks.clear();
    screensaverTrackPlayed.clear();
    screensaverMusic.clear();
    screensaverMusicPlayed.clear();
}

void SimSettings::load() {
    StoreHandle store = openStore(kSimulatorSettingsKey);
    readIntOptions(*this, *store, kIntOptions, std::size(kIntOptions));
    readBoolOptions(*this, *store, kBoolOptions, std::size(kBoolOptions));
    for (const StringOption& option : kStringOptions) {
        store->getString(option.name, this->*option.field);
    }
    // Only a stored 1 turns vertsync on; any other stored number turns it off, and an absent value
    // changes nothing.
    int sync = vertsync ? 1 : 0;
    if (store->getInt("vertsync", sync)) {
        vertsync = sync == 1;
    }
    readVolume(*store, "soundvolume", soundvolume);
    readVolume(*store, "musicvolume", musicvolume);
    // Starts at 1 because command 0, exit, has no binding name, and a std::string must not be
    // built from null. Its default binding therefore survives every load.
    for (int command = 1; command < kSimCommandCount; ++command) {
        loadBinding(command, getCommandBindValue(command), *store);
    }
    store->flush();
}

void SimSettings::save() {
    StoreHandle store = openStore(kSimulatorSettingsKey);
    WriteCheck written(kSimulatorSettingsKey);
    for (const IntOption& option : kIntOptions) {
        written(store->setInt(option.name, this->*option.field));
    }
    for (const BoolOption& option : kBoolOptions) {
        written(store->setBool(option.name, this->*option.field));
    }
    for (const StringOption& option : kStringOptions) {
        written(store->setString(option.name, this->*option.field));
    }
    written(store->setInt("vertsync", vertsync ? 1 : 0));
    written(store->setInt("soundvolume", soundvolume));
    written(store->setInt("musicvolume", musicvolume));
    // Skips exit for the same reason as load does.
    for (int command = 1; command < kSimCommandCount; ++command) {
        written(saveBinding(command, getCommandBindValue(command), *store));
    }
    written(store->flush());  // one write of the whole key
}

bool SimSettings::saveBinding(int command, const std::string& valueName, Settings& store) const {
    const KeyBinding* binding = findBinding(bindings, command);
    if (binding == nullptr) {
        return true;
    }
    // With key1 17, key2 200 and mouse mask 2 this stores 17 + 51200 + 131072 = 182289.
    return store.setInt(valueName, binding->key1 | binding->key2 << 8 | binding->mouseButtons << 16);
}

// Without a stored value the default binding stays. A stored 0 is different: it clears the binding
// and adds nothing, so a command the user left unbound stays unbound.
void SimSettings::loadBinding(int command, const std::string& valueName, Settings& store) {
    KeyBinding* binding = findBinding(bindings, command);
    int packed = 0;
    if (binding == nullptr || !store.getInt(valueName, packed)) {
        return;
    }
    // The defaults must go before the stored keys are added, or they would mix with them.
    binding->clear();
    const auto key1 = static_cast<uint8_t>(packed & 0xff);
    const auto key2 = static_cast<uint8_t>((packed >> 8) & 0xff);
    const auto mouse = static_cast<uint8_t>((packed >> 16) & 0xff);
    // key1 is added before key2 because the last key added ends up as key2, which restores the
    // saved order. Zeros mean no key and are skipped.
    if (key1 != 0) {
        binding->addKey(key1);
    }
    if (key2 != 0) {
        binding->addKey(key2);
    }
    if (mouse != 0) {
        binding->addMouseButton(mouse);
    }
}

int SimSettings::readAppState() {
    StoreHandle store = openStore(kSimulatorSettingsKey);
    // This start value is what remains when nothing is stored; it also replaces a stored number
    // out of range, so 7 reads as 1.
    int state = 1;
    store->getInt("appstate", state);
    appState = state >= 0 && state <= 4 ? state : 1;
    return appState;
}

// Writes and flushes this single value at once, without saving option changes that exist only in
// memory.
void SimSettings::writeAppState(int state) {
    appState = state;
    StoreHandle store = openStore(kSimulatorSettingsKey);
    WriteCheck written(kSimulatorSettingsKey);
    written(store->setInt("appstate", state));
    written(store->flush());
}

void SimSettings::loadScreensaverSettings() {
    StoreHandle store = openStore(kScreensaverSettingsKey);
    readIntOptions(*this, *store, kScreensaverIntOptions, std::size(kScreensaverIntOptions));
    readBoolOptions(*this, *store, kScreensaverBoolOptions, std::size(kScreensaverBoolOptions));
    // Read outside the table because its rule fits none of the LoadRule cases: a negative value
    // becomes 1, while 0 is kept.
    store->getInt("timechangeviews", timechangeviews);
    if (timechangeviews < 0) {
        timechangeviews = 1;
    }
    readPlayList(*store, "track", screensaverTracks, screensaverTrackPlayed);
    readPlayList(*store, "music", screensaverMusic, screensaverMusicPlayed);
}

void SimSettings::saveScreensaverSettings() const {
    StoreHandle store = openStore(kScreensaverSettingsKey);
    WriteCheck written(kScreensaverSettingsKey);
    // The index must be the entry's place in the loaded list, since readPlayList looks for the
    // flag under the same number. The paths themselves are left alone.
    for (size_t i = 0; i < screensaverTrackPlayed.size(); ++i) {
        written(store->setBool(indexedName("track", i, "_b"), screensaverTrackPlayed[i] != 0));
    }
    for (size_t i = 0; i < screensaverMusicPlayed.size(); ++i) {
        written(store->setBool(indexedName("music", i, "_b"), screensaverMusicPlayed[i] != 0));
    }
    written(store->flush());
}

std::optional<std::string> SimSettings::FindNextTrack() {
    vx3d::logPrintf("FindNextTrack:...\n");
    if (screensaverTracks.empty()) {
        vx3d::logPrintf("non found\n");
        return std::nullopt;
    }
    // Must come before takeNextUnplayed, which needs at least one unplayed entry.
    clearWhenAllPlayed(screensaverTrackPlayed, true);
    const int count = static_cast<int>(screensaverTracks.size());
    vx3d::logPrintf("Tracks: %d\n", count);
    // Offset 0 picks the first unplayed track, so without randomtrack the list plays in its stored
    // order. A random offset is drawn over the whole list and then reduced to the unplayed count.
    const int offset = randomtrack ? vx3d::randomNumber() % count : 0;
    vx3d::logPrintf("Offset: %d\n", offset);
    const size_t chosen = takeNextUnplayed(screensaverTrackPlayed, offset);
    vx3d::logPrintf("Cur Track: %d\n", static_cast<int>(chosen));
    return screensaverTracks[chosen];
}

std::optional<std::string> SimSettings::FindNextMusic() {
    // With music off this returns before touching the flags, so the round continues where it
    // stopped once music is on again.
    if (!playmusic || screensaverMusic.empty()) {
        return std::nullopt;
    }
    clearWhenAllPlayed(screensaverMusicPlayed, false);
    const int count = static_cast<int>(screensaverMusic.size());
    const int offset = randommusic ? vx3d::randomNumber() % count : 0;
    return screensaverMusic[takeNextUnplayed(screensaverMusicPlayed, offset)];
}

// The null check covers ids out of range, which have no language key to look up.
std::string getCommandCaption(int command) {
    const char* key = getCommandCaptionKey(command);
    return key != nullptr ? getLocalizedText(key) : std::string();
}
