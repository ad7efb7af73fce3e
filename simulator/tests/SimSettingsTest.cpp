/*
 * Checks how the simulator's options, key bindings and screensaver play lists are loaded,
 * corrected, saved and stepped through. Fixture tests point the configuration folder at a
 * temporary one, then write values through a raw store handle and read them back through
 * SimSettings, or the other way round. The simulator and the screensaver use separate keys, so a
 * value name such as soundvolume can exist under both. The play list and caption tests use no
 * fixture and work on fields set directly in the object. The last tests make the disk write fail
 * and check both the log and what is left in the store.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/platform/Settings.h"
#include "engine/tests/TempFolder.h"
#include "simulator/base/SimCommand.h"
#include "simulator/base/SimSettings.h"

using vx3d::system::Settings;

namespace {

class SimSettingsTest : public ::testing::Test {
protected:
    // Must run before a store is opened, because the settings files are looked up below this
    // variable. The final 1 replaces a value the environment already has; with 0 the tests could
    // touch the user's real settings.
    void SetUp() override { ::setenv("XDG_CONFIG_HOME", folder.path.c_str(), 1); }

    // Returns an owning handle whose deleter is destroySettings, so a store closes when the handle
    // leaves its scope. Tests that read the same key through SimSettings either let the handle go
    // first or call flush.
    std::unique_ptr<Settings, void (*)(Settings*)> open(const char* key = kSimulatorSettingsKey) {
        return {vx3d::system::createSettings(key, "test", false), &vx3d::system::destroySettings};
    }

    // googletest builds a new fixture object for each test, and members are built before SetUp
    // runs, so the path is ready when the variable is set.
    TempFolder folder{"simsettings"};
};

// With nothing stored, both load calls must leave the constructed values in place. readAppState is
// separate from load: it returns the value and also puts it into the appState field.
TEST_F(SimSettingsTest, AFreshStoreKeepsTheDefaultsAndReadsAppStateOne) {
    SimSettings settings;
    settings.load();
    const SimSettings defaults;
    EXPECT_EQ(settings.reswidth, 800);
    EXPECT_EQ(settings.resheight, 600);
    EXPECT_TRUE(settings.mode);
    EXPECT_EQ(settings.vertexengine, 2);
    EXPECT_EQ(settings.soundvolume, 255);
    EXPECT_EQ(settings.tracksdirectory, "tracks");
    EXPECT_EQ(settings.bindings.size(), 33u);
    EXPECT_EQ(settings.readAppState(), 1);
    EXPECT_EQ(settings.appState, 1);
    settings.loadScreensaverSettings();
    EXPECT_EQ(settings.timebasedseconds, 120);
    EXPECT_EQ(settings.screensaverMusicVolume, 200);
    EXPECT_TRUE(settings.screensaverTracks.empty());
    // An empty play list gives no value at all, not an empty path, so callers have to test the
    // optional before using it.
    EXPECT_FALSE(settings.FindNextTrack().has_value());
}

// Separates three scopes: resetGraphics restores the resolution and view options only, setDefaults
// also restores units and the bindings, and lasttrack survives both.
TEST_F(SimSettingsTest, ResetGraphicsLeavesTheOtherOptionsAlone) {
    SimSettings settings;
    settings.reswidth = 1600;
    settings.fovymode = 5;
    settings.soundvolume = 7;
    settings.lasttrack = "tracks\\a.trk";
    settings.units = 1;
    // An emptied list shows whether a reset touches the bindings: it stays empty after
    // resetGraphics and has 33 entries again after setDefaults.
    settings.bindings.clear();
    settings.resetGraphics();
    EXPECT_EQ(settings.reswidth, 800);
    EXPECT_EQ(settings.fovymode, 0);
    EXPECT_EQ(settings.soundvolume, 7);
    EXPECT_EQ(settings.lasttrack, "tracks\\a.trk");
    EXPECT_EQ(settings.units, 1);
    EXPECT_TRUE(settings.bindings.empty());
    settings.setDefaults();
    EXPECT_EQ(settings.units, 0);
    EXPECT_EQ(settings.bindings.size(), 33u);
    EXPECT_EQ(settings.lasttrack, "tracks\\a.trk");  // set only by construction
}

// One stored number and the field it should end up in. The pointer to member lets a single loop
// check many int options without a branch for each.
struct LoadRuleCase {
    const char* name;
    int stored;
    int SimSettings::*field;
    int expected;
};

// Many options clamp to the nearest end of their range, so dithering 5 becomes 2 and texlevel -1
// becomes 0. reflectmode differs: 3 is accepted, but 4 falls back to 0 instead of 3. Changing that
// rule to a plain clamp would break the row for 4.
TEST_F(SimSettingsTest, LoadCorrectsOutOfRangeValues) {
    const LoadRuleCase cases[] = {
        {"fsaa", -3, &SimSettings::fsaa, 0},
        {"dithering", 5, &SimSettings::dithering, 2},
        {"texlevel", -1, &SimSettings::texlevel, 0},
        {"detaillevel", 9, &SimSettings::detaillevel, 4},
        {"dynshadowmode", 3, &SimSettings::dynshadowmode, 2},
        {"fovymode", 9, &SimSettings::fovymode, 6},
        {"fovymode", -1, &SimSettings::fovymode, 0},
        {"reflectmode", 4, &SimSettings::reflectmode, 0},
        {"reflectmode", 3, &SimSettings::reflectmode, 3},
        {"lightmodel", 3, &SimSettings::lightmodel, 3},
        {"lightmodel", -1, &SimSettings::lightmodel, 0},
        {"water", 2, &SimSettings::water, 1},
        {"motionblurquality", 4, &SimSettings::motionblurquality, 3},
        {"shadowlevel", 7, &SimSettings::shadowlevel, 7},  // no rule: kept as stored
        {"bpp", 24, &SimSettings::bpp, 24},
    };
    for (const LoadRuleCase& c : cases) {
        // The temporary handle is destroyed at the end of this statement, so the value is stored
        // before load reads the key. Rows share one folder and earlier values stay behind, which
        // does no harm because each row overwrites the name it checks.
        open()->setInt(c.name, c.stored);
        SimSettings settings;
        settings.load();
        EXPECT_EQ(settings.*c.field, c.expected) << c.name << " " << c.stored;
    }
}

// Volumes are clamped before they are narrowed to a byte: 300 gives 255, whereas plain narrowing
// would give 44. vertsync is on for a stored 1 only, so 2 reads as false although it is not zero.
TEST_F(SimSettingsTest, LoadClampsVolumesAndReadsVertsyncOnlyFromOne) {
    const struct {
        int stored;
        uint8_t volume;
        bool vertsync;
    } cases[] = {{300, 255, false}, {-5, 0, false}, {1, 1, true}, {2, 2, false}, {0, 0, false}};
    for (const auto& c : cases) {
        auto store = open();
        store->setInt("soundvolume", c.stored);
        store->setInt("musicvolume", c.stored);
        store->setInt("vertsync", c.stored);
        // This handle stays open while load runs, so the values have to be pushed out explicitly
        // instead of by closing it.
        store->flush();
        SimSettings settings;
        // Starting from true shows that load really assigns false for 300, -5, 2 and 0, and does
        // not merely leave a false default alone.
        settings.vertsync = true;
        settings.load();
        EXPECT_EQ(settings.soundvolume, c.volume) << c.stored;
        EXPECT_EQ(settings.musicvolume, c.volume) << c.stored;
        EXPECT_EQ(settings.vertsync, c.vertsync) << c.stored;
    }
}

// The correction happens on reading, not on writing: writeAppState keeps 7 in the field as given,
// and a later readAppState turns it into 1.
TEST_F(SimSettingsTest, AppStateOutsideTheKnownValuesReadsAsOne) {
    const int cases[][2] = {{0, 0}, {2, 2}, {4, 4}, {7, 1}, {-1, 1}};
    for (const auto& c : cases) {
        SimSettings settings;
        settings.writeAppState(c[0]);
        EXPECT_EQ(settings.appState, c[0]);
        // A second object does the reading, so the result has to come from the store and not from
        // the field set above.
        EXPECT_EQ(SimSettings().readAppState(), c[1]) << c[0];
    }
}

// The chosen values lie inside the ranges that load accepts, several of them at the top, such as
// detaillevel 4 and fovymode 6. A value beyond its range would be corrected on loading and the
// comparison would fail. A new option needs a line both in the setup and in the comparisons.
TEST_F(SimSettingsTest, EveryOptionAndBindingSurvivesARoundTrip) {
    SimSettings saved;
    saved.reswidth = 1280;
    saved.resheight = 1024;
    saved.bpp = 32;
    saved.mode = false;
    saved.fsaa = 2;
    saved.vertsync = true;
    saved.vertexengine = 1;
    saved.dithering = 0;
    saved.texdepth = 32;
    saved.texlevel = 2;
    saved.texfilter = true;
    saved.detaillevel = 4;
    saved.shadowlevel = 3;
    saved.dynshadowmode = 2;
    saved.reflectmode = 3;
    saved.lightmodel = 2;
    saved.water = 0;
    saved.scenery = false;
    saved.shadow = false;
    saved.flare = false;
    saved.sky = false;
    saved.shock = false;
    saved.fovymode = 6;
    saved.motionblurquality = 3;
    saved.environment = "environments\\night.env";
    saved.usetracksenv = false;
    saved.units = 1;
    saved.toggley = true;
    saved.soundvolume = 12;
    saved.musicvolume = 34;
    saved.lasttrack = "/home/me/tracks/My Track.trk";
    saved.tracksdirectory = "mytracks";
    saved.intellivibe = true;
    saved.optimizesupports = false;
    saved.appState = 3;  // never written by save
    findBinding(saved.bindings, CmdFlyForward)->mouseButtons = 0;
    // 131 is above 127, so it would come back changed if the packed byte were unpacked as a signed
    // number.
    findBinding(saved.bindings, CmdFlyForward)->addKey(131);
    KeyBinding* help = findBinding(saved.bindings, CmdHelp);
    help->clear();
    help->addMouseButton(4);  // mouse only
    // An unbound command must be saved as an explicit 0. If its name were left out, loading would
    // bring the default key back.
    findBinding(saved.bindings, CmdPause)->clear();
    saved.save();

    SimSettings loaded;
    loaded.load();
    EXPECT_EQ(loaded.readAppState(), 1);
    loaded.appState = saved.appState;
    EXPECT_EQ(loaded.reswidth, saved.reswidth);
    EXPECT_EQ(loaded.resheight, saved.resheight);
    EXPECT_EQ(loaded.bpp, saved.bpp);
    EXPECT_EQ(loaded.mode, saved.mode);
    EXPECT_EQ(loaded.fsaa, saved.fsaa);
    EXPECT_EQ(loaded.vertsync, saved.vertsync);
    EXPECT_EQ(loaded.vertexengine, saved.vertexengine);
    EXPECT_EQ(loaded.dithering, saved.dithering);
    EXPECT_EQ(loaded.texdepth, saved.texdepth);
    EXPECT_EQ(loaded.texlevel, saved.texlevel);
    EXPECT_EQ(loaded.texfilter, saved.texfilter);
    EXPECT_EQ(loaded.detaillevel, saved.detaillevel);
    EXPECT_EQ(loaded.shadowlevel, saved.shadowlevel);
    EXPECT_EQ(loaded.dynshadowmode, saved.dynshadowmode);
    EXPECT_EQ(loaded.reflectmode, saved.reflectmode);
    EXPECT_EQ(loaded.lightmodel, saved.lightmodel);
    EXPECT_EQ(loaded.water, saved.water);
    EXPECT_EQ(loaded.scenery, saved.scenery);
    EXPECT_EQ(loaded.shadow, saved.shadow);
    EXPECT_EQ(loaded.flare, saved.flare);
    EXPECT_EQ(loaded.sky, saved.sky);
    EXPECT_EQ(loaded.shock, saved.shock);
    EXPECT_EQ(loaded.fovymode, saved.fovymode);
    EXPECT_EQ(loaded.motionblurquality, saved.motionblurquality);
    EXPECT_EQ(loaded.environment, saved.environment);
    EXPECT_EQ(loaded.usetracksenv, saved.usetracksenv);
    EXPECT_EQ(loaded.units, saved.units);
    EXPECT_EQ(loaded.toggley, saved.toggley);
    EXPECT_EQ(loaded.soundvolume, saved.soundvolume);
    EXPECT_EQ(loaded.musicvolume, saved.musicvolume);
    EXPECT_EQ(loaded.lasttrack, saved.lasttrack);
    EXPECT_EQ(loaded.tracksdirectory, saved.tracksdirectory);
    EXPECT_EQ(loaded.intellivibe, saved.intellivibe);
    EXPECT_EQ(loaded.optimizesupports, saved.optimizesupports);
    ASSERT_EQ(loaded.bindings.size(), saved.bindings.size());
    // Compares by index as well as by content, so the order of the bindings has to be the same in
    // both objects.
    for (size_t i = 0; i < saved.bindings.size(); ++i) {
        const KeyBinding& a = saved.bindings[i];
        const KeyBinding& b = loaded.bindings[i];
        EXPECT_EQ(b.command, a.command);
        EXPECT_EQ(b.key1, a.key1) << a.command;
        EXPECT_EQ(b.key2, a.key2) << a.command;
        EXPECT_EQ(b.mouseButtons, a.mouseButtons) << a.command;
        EXPECT_EQ(b.flags, a.flags) << a.command;
    }

    int packed = -1;
    auto store = open();
    EXPECT_FALSE(store->getInt("appstate", packed));
    // saved.mode serves only as the output argument here; what counts is that the name is not
    // found under the simulator's key.
    EXPECT_FALSE(store->getBool("usedesktopmode", saved.mode));  // screensaver field
    EXPECT_TRUE(store->getInt("sim.cmd.help.bind", packed));
    // The button mask sits in the third byte, so 4 << 16 gives 0x040000, and both key bytes are
    // zero for a binding with a mouse button only.
    EXPECT_EQ(packed, 0x040000);
    EXPECT_TRUE(store->getInt("sim.cmd.pause.bind", packed));
    EXPECT_EQ(packed, 0);
}

// When stored is false the name is left out of the store and value is ignored. That case differs
// from a stored 0, which removes the binding.
struct BindingValueCase {
    const char* label;
    bool stored;
    int value;
    uint8_t key1, key2, mouse;
};

// From the lowest byte up, the value holds key1, key2 and the mouse buttons; the top byte is
// dropped. For example 'w' | 1 << 16 gives key1 'w' and button mask 1, since the shift binds
// tighter than the or. When only the second byte is set, as in 'x' << 8, the key moves into key1
// and key2 stays 0.
TEST_F(SimSettingsTest, ABindingValueUnpacksIntoKeysAndButtons) {
    const BindingValueCase cases[] = {
        {"zero unbinds", true, 0, 0, 0, 0},
        {"W and left button", true, 'w' | 1 << 16, 'w', 0, 1},
        {"absent keeps the default", false, 0, 'w', 0, 1},
        {"byte 1 alone becomes key1", true, 'x' << 8, 'x', 0, 0},
        {"both keys", true, 'x' | 'y' << 8, 'x', 'y', 0},
        {"byte 3 ignored", true, 'x' | 0x7f << 24, 'x', 0, 0},
    };
    for (const BindingValueCase& c : cases) {
        auto store = open();
        SimSettings settings;
        if (c.stored) {
            store->setInt("sim.cmd.flyforward.bind", c.value);
        }
        settings.loadBinding(CmdFlyForward, "sim.cmd.flyforward.bind", *store);
        const KeyBinding* binding = findBinding(settings.bindings, CmdFlyForward);
        EXPECT_EQ(binding->key1, c.key1) << c.label;
        EXPECT_EQ(binding->key2, c.key2) << c.label;
        EXPECT_EQ(binding->mouseButtons, c.mouse) << c.label;
        // Repeating is not part of the packed value, so it must survive each row, even the one
        // that unbinds the command.
        EXPECT_TRUE(binding->repeats()) << c.label;
        // The handle goes before the file is deleted, so that closing it cannot write the file
        // again. Without the deletion, the row with no stored value would find the number left by
        // the row before it and not see the default.
        store.reset();
        std::remove(folder.file("tarvelon/Software/Tarvelon Coasters/Tarvelon Simulator.settings").c_str());
    }
}

// Saving a command that has no binding counts as success, because there is nothing to write.
// Loading one does not create an entry even when the store has a value, so the list itself decides
// which commands can be bound.
TEST_F(SimSettingsTest, ACommandWithoutABindingIsNeitherReadNorWritten) {
    auto store = open();
    SimSettings settings;
    settings.bindings.clear();
    EXPECT_TRUE(settings.saveBinding(CmdPause, "sim.cmd.pause.bind", *store));
    int value = -1;
    EXPECT_FALSE(store->getInt("sim.cmd.pause.bind", value));
    store->setInt("sim.cmd.pause.bind", 'p');
    settings.loadBinding(CmdPause, "sim.cmd.pause.bind", *store);
    EXPECT_TRUE(settings.bindings.empty());
}

// timebasedseconds has a lower limit of 10 and timechangeviews one of 1, so 5 and -2 are raised to
// those. The volumes are clamped to 0 through 255 like the simulator's.
TEST_F(SimSettingsTest, ScreensaverOptionsLoadWithTheirRules) {
    auto store = open(kScreensaverSettingsKey);
    store->setInt("timebasedseconds", 5);
    store->setInt("timechangeviews", -2);
    store->setInt("musicvolume", 999);
    store->setInt("soundvolume", -4);
    store->setBool("randomtrack", true);
    store->setInt("seatmode", 2);
    store->flush();
    SimSettings settings;
    settings.loadScreensaverSettings();
    EXPECT_EQ(settings.timebasedseconds, 10);
    EXPECT_EQ(settings.timechangeviews, 1);
    EXPECT_EQ(settings.screensaverMusicVolume, 255);
    EXPECT_EQ(settings.screensaverSoundVolume, 0);
    EXPECT_TRUE(settings.randomtrack);
    EXPECT_EQ(settings.seatmode, 2);
    EXPECT_EQ(settings.soundvolume, 255);  // the simulator's own volume is another value
}

// Entries are read as track0, track1 and so on until a number is missing. With track2 absent the
// list ends at two entries and track3 is ignored. A missing played flag, as for track0, reads as
// not played.
TEST_F(SimSettingsTest, PlayListsEndAtTheFirstGapAndOnlyPlayedFlagsAreWritten) {
    {
        // The inner scope closes this handle, so the entries are stored before they are loaded
        // below.
        auto store = open(kScreensaverSettingsKey);
        store->setString("track0", "a.trk");
        store->setString("track1", "b.trk");
        store->setBool("track1_b", true);
        store->setString("track3", "d.trk");
        store->setString("music0", "m.ogg");
    }
    SimSettings settings;
    settings.loadScreensaverSettings();
    ASSERT_EQ(settings.screensaverTracks.size(), 2u);
    EXPECT_EQ(settings.screensaverTrackPlayed, (std::vector<uint8_t>{0, 1}));
    EXPECT_EQ(settings.screensaverMusic, std::vector<std::string>{"m.ogg"});

    settings.screensaverTrackPlayed = {1, 0};
    settings.screensaverMusicPlayed = {1};
    // This path and the time below are changed only to show that saving leaves them out: track0
    // must still read a.trk, and timebasedseconds must not appear at all.
    settings.screensaverTracks[0] = "changed.trk";
    settings.timebasedseconds = 77;
    settings.saveScreensaverSettings();
    auto store = open(kScreensaverSettingsKey);
    bool flag = false;
    EXPECT_TRUE(store->getBool("track0_b", flag));
    EXPECT_TRUE(flag);
    // track1_b was stored as true earlier, so reading false shows that cleared flags are written
    // too and not skipped. Otherwise a restarted list would still look played after the next load.
    EXPECT_TRUE(store->getBool("track1_b", flag));
    EXPECT_FALSE(flag);
    EXPECT_TRUE(store->getBool("music0_b", flag));
    EXPECT_TRUE(flag);
    std::string path;
    EXPECT_TRUE(store->getString("track0", path));
    EXPECT_EQ(path, "a.trk");
    int seconds = 0;
    EXPECT_FALSE(store->getInt("timebasedseconds", seconds));
}

// Without randomtrack the offset is 0, so the first unplayed entry is taken and flagged. From {0,
// 1, 0} the calls give a, then c, which leaves all entries flagged. The third call clears the
// flags, picks a again and flags it, leaving {1, 0, 0}.
TEST(SimSettingsPlayList, FindNextTrackSkipsPlayedTracksAndStartsOverWhenAllArePlayed) {
    SimSettings settings;
    settings.screensaverTracks = {"a", "b", "c"};
    settings.screensaverTrackPlayed = {0, 1, 0};
    // The log has to be open before the calls, because the restart is also checked through the
    // text it writes.
    vx3d::logOpen();
    EXPECT_EQ(settings.FindNextTrack(), "a");
    EXPECT_EQ(settings.FindNextTrack(), "c");
    EXPECT_EQ(settings.screensaverTrackPlayed, (std::vector<uint8_t>{1, 1, 1}));
    EXPECT_EQ(settings.FindNextTrack(), "a");
    EXPECT_EQ(settings.screensaverTrackPlayed, (std::vector<uint8_t>{1, 0, 0}));
    const std::string log = vx3d::getCollectedLogText();
    EXPECT_NE(log.find("All flagged\nTracks: 3\nOffset: 0\nCur Track: 0\n"), std::string::npos) << log;
}

TEST(SimSettingsPlayList, TheOffsetCountsUnplayedEntriesFromTheStart) {
    // Offset 1 with track 1 played: unplayed are 0 and 2, so the second of them.
    SimSettings settings;
    settings.randomtrack = true;
    settings.screensaverTracks = {"a", "b", "c"};
    // Searches for a seed instead of fixing one, so the test does not depend on the exact sequence
    // of the random generator, only on one of the 64 seeds giving remainder 1.
    for (uint32_t seed = 0; seed < 64; ++seed) {
        vx3d::seedRandom(seed);
        // The remainder is taken by the full list length of 3, not by the two tracks still
        // unplayed.
        const int offset = vx3d::randomNumber() % 3;
        if (offset != 1) {
            continue;
        }
        // The probe above used up the first random number. Seeding again makes FindNextTrack draw
        // that same number.
        vx3d::seedRandom(seed);
        settings.screensaverTrackPlayed = {0, 1, 0};
        EXPECT_EQ(settings.FindNextTrack(), "c");
        return;
    }
    FAIL() << "no seed gives offset 1";
}

// With playmusic off the call gives nothing and flags nothing, so y.ogg is still unplayed
// afterwards. Once it has been returned all entries are flagged, and the next call starts over at
// x.ogg.
TEST(SimSettingsPlayList, FindNextMusicNeedsPlayMusic) {
    SimSettings settings;
    settings.screensaverMusic = {"x.ogg", "y.ogg"};
    settings.screensaverMusicPlayed = {1, 0};
    EXPECT_FALSE(settings.FindNextMusic().has_value());
    settings.playmusic = true;
    EXPECT_EQ(settings.FindNextMusic(), "y.ogg");
    EXPECT_EQ(settings.FindNextMusic(), "x.ogg");
}

// The caption follows the table and not the constant's name: CmdRideView maps to the onboardview
// text. Numbers outside the table, on either side, give an empty string.
TEST(SimSettingsCaption, CaptionsComeFromTheCommandTable) {
    EXPECT_EQ(getCommandCaption(CmdRideView), "sim.cmd.onboardview.caption");
    EXPECT_EQ(getCommandCaption(CmdMotionBlur), "sim.cmd.motionblur.caption");
    EXPECT_EQ(getCommandCaption(33), "");
    EXPECT_EQ(getCommandCaption(-1), "");
}

TEST_F(SimSettingsTest, AStoreThatCannotBeWrittenLogsOneWarning) {
    // A file where the key's folder should be: nothing under it can be made.
    std::ofstream(folder.file("tarvelon")) << "not a folder";
    vx3d::logOpen();
    SimSettings settings;
    settings.save();
    const std::string log = vx3d::getCollectedLogText();
    const std::string warning = "Warning: the settings under \"" + std::string(kSimulatorSettingsKey) + "\"";
    const size_t first = log.find(warning);
    ASSERT_NE(first, std::string::npos) << log;
    // Searching again from one character past the first match proves there is a single warning for
    // the whole save, not one for each value that failed.
    EXPECT_EQ(log.find(warning, first + 1), std::string::npos) << log;
    settings.load();  // reading finds nothing and keeps the defaults
    EXPECT_EQ(settings.reswidth, 800);
}

// A save replaces the whole key or nothing of it: one write per key-path file, so a failure
// (a crash, a full disk) between values can never leave a mix of old and new options.
TEST_F(SimSettingsTest, ASaveWritesTheKeyOnceAndAFailedSaveKeepsEveryOldValue) {
    // Puts a complete set of old options on disk, the state that a failed save has to leave
    // untouched.
    SimSettings old;
    old.setDefaults();
    old.save();
    const std::string file = folder.file("tarvelon/Software/Tarvelon Coasters/Tarvelon Simulator.settings");
    // Opens the file anew on each call and reads it in binary, so the comparison covers the exact
    // bytes on disk.
    const auto bytesOf = [&] {
        std::ifstream in(file, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    const std::string before = bytesOf();
    SimSettings changed;
    changed.setDefaults();
    changed.reswidth = 1024;
    changed.soundvolume = 7;
    changed.lasttrack = "/home/me/a.vxtrack";
    findBinding(changed.bindings, CmdPause)->clear();

    // The order of the rows matters. The failing one comes first, while the store still holds the
    // old options; the second replaces them with the changed ones.
    const struct {
        const char* label;
        int renamesAllowed;  // renames that succeed before every further one fails
        bool saved;
    } cases[] = {{"every rename fails", 0, false}, {"the renames after the first fail", 1, true}};
    for (const auto& c : cases) {
        int renames = 0;
        // Stands in for the rename that puts a finished file in place. It counts failed attempts
        // too and returns -1 for a failure, as std::rename may. With a limit of 1 the first call
        // does the real rename and later ones would fail.
        vx3d::system::setAtomicRename([&](const char* from, const char* to) {
            return ++renames <= c.renamesAllowed ? std::rename(from, to) : -1;
        });
        vx3d::logOpen();
        changed.save();
        // The text is taken before the log is closed.
        const std::string log = vx3d::getCollectedLogText();
        vx3d::logClose();
        // The hook holds a reference to renames, which ends with this pass of the loop, so it must
        // be removed before then.
        vx3d::system::setAtomicRename(nullptr);

        // Holds for both rows: a failure is not followed by further attempts for other values, and
        // a success has stored everything in that one step. Saving value by value would raise the
        // count.
        EXPECT_EQ(renames, 1) << c.label << ": one write for the whole key";
        SimSettings loaded;
        loaded.load();
        const SimSettings& expected = c.saved ? changed : old;
        EXPECT_EQ(loaded.reswidth, expected.reswidth) << c.label;
        EXPECT_EQ(loaded.soundvolume, expected.soundvolume) << c.label;
        EXPECT_EQ(loaded.lasttrack, expected.lasttrack) << c.label;
        EXPECT_EQ(findBinding(loaded.bindings, CmdPause)->key1, findBinding(expected.bindings, CmdPause)->key1)
            << c.label;
        // Beyond the loaded fields, a failed save must leave the file identical byte for byte and
        // must report the failure in the log.
        if (!c.saved) {
            EXPECT_EQ(bytesOf(), before) << c.label;
            EXPECT_NE(log.find("could not be written"), std::string::npos) << c.label << "\n" << log;
        }
    }
}

} // namespace
