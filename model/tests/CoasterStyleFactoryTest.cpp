/*
 * Checks the objects that createCoasterStyle returns against values written out by hand, and
 * checks what those objects write into the records and property stores passed to them. A table of
 * expected styles drives the first two tests, which walk ids 0 to 99 and treat an id without a row
 * as one that must give null. The remaining tests take single styles and look at fallback, object
 * identity, track types, default settings, partly filled records and clamping. The tests share the
 * process-wide services object, which selects the program and the global property store, so the
 * fixture copies it before a test and puts the copy back afterwards.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/core/Properties.h"
#include "model/catalogue/CatalogueServices.h"
#include "model/catalogue/CoasterStyleFactory.h"
#include "model/tests/support/TrainDescription.h"
#include "model/train/Train.h"
#include "model/train/TrainLimits.h"

namespace {

// The style table, typed in from the catalogue's documentation on its own (not generated from
// the library's table), so that a slip in either shows up here.
struct ExpectedStyle {
    int id;
    const char* className;
    // Not unique per style: ids 3, 6, 7 and 8 all expect type 3, so the class name and the id are
    // needed to tell such rows apart.
    int trackTypeId;
    int cars;
    const char* name;
    // Compared without tolerance, so the literal must be the exact float the style returns. The
    // inverted styles 2, 4, 14 and 15 carry negative values.
    float heartline;
    float shake;
    unsigned version;
    // Independent of wooden: the mine trains 34 and 35 get the wooden station textures although
    // isWooden() is false for them.
    bool woodenStation;
    bool wooden;
    // Stored as the opposite of canChangeCarCount(). Rows 36 and 47 set it, and clampCarCount then
    // answers 1 for a request of 5.
    bool fixedCarCount;
    const char* commentKey;  // null: no comment
    // Must contain ".lock", because the expected unlock key is derived from this one by replacing
    // that part.
    const char* lockKey;     // null: no lock command
    // True for 34, 35 and 50, which the simulator's catalogue must not offer; 27 rows less these 3
    // give the 24 styles expected there.
    bool editorOnly;
};

// Ids have gaps, so a row's position is not its id and lookups go through findExpected. In the two
// names with \xF6 the escape ends before the h, which is no hex digit, leaving a single byte that
// the string comparison matches as it stands. Adding or removing a row also changes the totals 27
// and 24 asserted below.
const ExpectedStyle kExpected[] = {
    {0, "SchwarzkopfClassicStyle", 0, 6, "Classic Steel Looping", 1.1f, 1.0f, 0x01060000, false, false, false, nullptr, nullptr, false},
    {1, "VekomaSitdownStyle", 1, 7, "Corkscrew Coaster", 0.8f, 1.5f, 0x01050000, false, false, false, nullptr, nullptr, false},
    {2, "VekomaSLCStyle", 2, 10, "Inverted Coaster (2-Seat)", -0.9f, 1.7f, 0x01050000, false, false, false, nullptr, nullptr, false},
    {3, "BAndMSitdownStyle", 3, 8, "Twisted Steel Coaster", 1.1f, 0.8f, 0x01060000, false, false, false, nullptr, nullptr, false},
    {4, "BAndMInvStyle", 4, 8, "Inverted Coaster (4-Seat)", -1.1f, 0.6f, 0x01060000, false, false, false, nullptr, nullptr, false},
    {5, "IntaminHyperStyle", 5, 7, "Hyper Coaster", 0.9f, 0.7f, 0x01050000, false, false, false, nullptr, nullptr, false},
    {6, "BAndMFloorlessStyle", 3, 8, "Floorless Twisted Steel Coaster", 1.3f, 0.8f, 0x01060000, false, false, false, nullptr, nullptr, false},
    {7, "BAndMStandupStyle", 3, 8, "Stand-Up Twisted Steel Coaster", 1.6f, 0.8f, 0x01060000, false, false, false, nullptr, nullptr, false},
    {8, "BAndMHyperStyle", 3, 9, "Hyper Coaster (4-Seat)", 1.1f, 0.8f, 0x01060000, false, false, false, nullptr, nullptr, false},
    {9, "WoodyGCIStyle", 7, 10, "Wooden Coaster (Trailered 2-Seat)", 1.0f, 2.0f, 0x01000000, true, true, false, nullptr, nullptr, false},
    {10, "WoodyPTC2Style", 7, 5, "Wooden Coaster (Classic 4-Seat)", 1.0f, 2.0f, 0x01000000, true, true, false, nullptr, nullptr, false},
    {11, "WoodyPTC3Style", 7, 4, "Wooden Coaster (Classic 6-Seat)", 1.0f, 2.0f, 0x01000000, true, true, false, nullptr, nullptr, false},
    {12, "WoodyMorganStyle", 7, 5, "Wooden Coaster (Trailered 4-Seat)", 1.0f, 2.0f, 0x01000000, true, true, false, nullptr, nullptr, false},
    {13, "PremierStyle", 8, 6, "LIM Launched Coaster", 1.1f, 1.0f, 0x01050000, false, false, false, nullptr, nullptr, false},
    {14, "VekomaFace2FaceStyle", 2, 7, "Inverted Face-to-Face Coaster", -0.9f, 1.6f, 0x01050000, false, false, false, nullptr, nullptr, false},
    {15, "IntaminInvertedStyle", 6, 7, "Inverted Impulse Coaster", -1.16f, 0.7f, 0x01050000, false, false, false, nullptr, nullptr, false},
    {18, "VekomaFlyingStyle", 1, 7, "Vekoma Flying Dutchman", 0.8f, 1.5f, 0x01050000, false, false, false,
     "tarvelon.styles.motorbike.comment", "edit.gui.lockseats.text", false},
    {20, "MaurerSpinningCoasterStyle", 15, 1, "Maurer S\xF6hne Spinning Coaster", 1.15f, 1.0f, 0x01050000, false, false, false,
     "tarvelon.styles.maurerspinning.comment", "edit.gui.lockspinning.text", false},
    {34, "VekomaMineTrainCoasterStyle", 19, 5, "Vekoma Minetrain Coaster", 1.2f, 1.0f, 0x01060000, true, false, false,
     "tarvelon.styles.motorbike.comment", nullptr, true},
    {35, "VekomaMineTrainCoasterStyle", 19, 5, "Vekoma Minetrain Coaster with locomotive", 1.2f, 1.0f, 0x01060000, true, false,
     false, "tarvelon.styles.motorbike.comment", nullptr, true},
    {36, "Gerstlauer95DropStyle", 9, 1, "Gerstlauer Euro-Fighter", 1.1f, 0.8f, 0x01050000, false, false, true,
     "tarvelon.styles.95drop.comment", nullptr, false},
    {38, "VekomaMotorbikeStyle", 11, 4, "Vekoma Motorbike Coaster", 1.1f, 1.0f, 0x01050000, false, false, false,
     "tarvelon.styles.motorbike.comment", nullptr, false},
    {39, "GerstlauerBobsledStyle", 10, 1, "Gerstlauer Bobsled Coaster", 1.0f, 1.0f, 0x01050000, false, false, false,
     "tarvelon.styles.bobsled.comment", nullptr, false},
    {41, "GerstlauerSpinnerStyle", 10, 1, "Gerstlauer Spinning Coaster", 1.0f, 1.0f, 0x01050000, false, false, false,
     "tarvelon.styles.spinner.comment", "edit.gui.lockspinning.text", false},
    {47, "Gerstlauer95Drop2Style", 9, 1, "Gerstlauer Euro-Fighter 2", 1.1f, 0.8f, 0x01050000, false, false, true,
     "tarvelon.styles.95drop.comment", nullptr, false},
    {49, "SchwarzkopfStyle", 0, 6, "Steel Looping Coaster (Modern)", 1.1f, 1.0f, 0x01060000, false, false, false, nullptr, nullptr,
     false},
    {50, "MaurerXCarCoasterStyle", 16, 2, "Maurer S\xF6hne X-Car Coaster", 1.3f, 1.0f, 0x01060000, false, false, false,
     "tarvelon.styles.maurerspinning.comment", nullptr, true},
};

// Linear search that returns a pointer into the static table, or null for an id without a row.
// With duplicate ids the first row would win and the second would go unchecked.
const ExpectedStyle* findExpected(int id) {
    for (const ExpectedStyle& e : kExpected) {
        if (e.id == id) {
            return &e;
        }
    }
    return nullptr;
}

// Each test leaves the process-wide catalogue services as it found them.
class CatalogueTest : public ::testing::Test {
protected:
    // Copies the services by value, including the globalProperties pointer but not the store
    // behind it. A test should therefore point the services at a store of its own rather than
    // change the one already installed.
    void SetUp() override { saved = catalogueServices(); }
    // Runs even when an ASSERT ends the test early. It also replaces pointers to stores that were
    // local to the test body and are gone by now.
    void TearDown() override { catalogueServices() = saved; }

    CatalogueServices saved;
};

using CoasterStyleFactory = CatalogueTest;

// The store holds these keys with these values and nothing else.
template <size_t N>
void expectExactly(const Properties& store, const std::pair<const char*, const char*> (&entries)[N]) {
    // The size check rules out extra keys, and the loop proves that the listed ones are present.
    // This works only while the keys in entries are distinct, since a repeated key would make N
    // larger than the number of stored keys.
    EXPECT_EQ(store.size(), N);
    for (const auto& [key, value] : entries) {
        // A failed ASSERT leaves this helper but not the test that called it, so the caller's
        // later checks still run.
        ASSERT_NE(store.getString(key), nullptr) << key;
        EXPECT_STREQ(store.getString(key), value) << key;
    }
}

TEST_F(CoasterStyleFactory, EveryIdFrom0To99AnswersTheStyleTable) {
    Properties texts;
    // Only the comment key of style 41 has a text here. The other comment keys stay unknown to the
    // store, so one pass covers both the lookup and the fallback to the key.
    texts.set("tarvelon.styles.spinner.comment", "Spins.");
    catalogueServices().globalProperties = &texts;
    int found = 0;
    for (unsigned id = 0; id < 100; ++id) {
        // Adds the id to any failure message from this pass, as the checks below do not print it
        // themselves.
        SCOPED_TRACE(id);
        std::unique_ptr<CoasterStyle> style = createCoasterStyle(id, false);
        const ExpectedStyle* e = findExpected(static_cast<int>(id));
        // Covers both directions, a style without a row and a row without a style. It has to be an
        // ASSERT because the code below dereferences both pointers.
        ASSERT_EQ(style != nullptr, e != nullptr);
        if (e == nullptr) {
            continue;
        }
        ++found;
        EXPECT_EQ(style->getStyleId(), e->id);
        EXPECT_EQ(train_description::classOf(*style), e->className);
        EXPECT_EQ(style->getTrackType()->getTypeId(), e->trackTypeId);
        EXPECT_EQ(style->getDefaultCarCount(), e->cars);
        EXPECT_STREQ(style->getDisplayName(), e->name);
        EXPECT_EQ(style->getHeartlineHeight(), e->heartline);
        EXPECT_EQ(style->getCameraShakeStrength(), e->shake);
        EXPECT_EQ(style->getMinFileVersion(), e->version);
        EXPECT_EQ(style->isWooden(), e->wooden);
        // Rows store the fixed property, hence the negation.
        EXPECT_EQ(style->canChangeCarCount(), !e->fixedCarCount);
        if (e->commentKey == nullptr) {
            EXPECT_EQ(style->getComment(), "");
        } else if (std::strcmp(e->commentKey, "tarvelon.styles.spinner.comment") == 0) {
            EXPECT_EQ(style->getComment(), "Spins.");
        } else {
            // Shows that a missing text is not an error: style 36, for instance, returns
            // "tarvelon.styles.95drop.comment" itself.
            EXPECT_EQ(style->getComment(), e->commentKey);  // no text: the key itself
        }
        if (e->lockKey == nullptr) {
            EXPECT_EQ(style->getLockText(), nullptr);
            EXPECT_EQ(style->getUnlockText(), nullptr);
        } else {
            EXPECT_STREQ(style->getLockText(), e->lockKey);
            std::string unlock = e->lockKey;
            // Turns "edit.gui.lockseats.text" into "edit.gui.unlockseats.text". If ".lock" were
            // absent, find would return npos and replace would throw std::out_of_range.
            unlock.replace(unlock.find(".lock"), 5, ".unlock");
            EXPECT_STREQ(style->getUnlockText(), unlock.c_str());
        }
        Properties environment;
        style->applyDefaultSettings(environment);
        const char* track = environment.getString("sim.stationtrack.texture.path");
        // Must stop the test on null, because building a std::string from a null pointer is
        // undefined behaviour.
        ASSERT_NE(track, nullptr);
        // rfind with position 0 can match only at the start of the string, so a result of 0 means
        // that the path begins with the prefix.
        EXPECT_EQ(std::string(track).rfind(e->woodenStation ? "woody/" : "update15/station/", 0), 0u) << track;
    }
    // Catches what the loop cannot: a row with an id of 100 or more, a duplicate row, or a style
    // removed from both the table and the library.
    EXPECT_EQ(found, 27);
}

TEST_F(CoasterStyleFactory, TheSimulatorsCatalogueLacksTheMineTrainAndTheXCar) {
    // The factory reads the program from the shared services, not from an argument, so this has to
    // be set before the first createCoasterStyle call.
    catalogueServices().program = CatalogueProgram::Simulator;
    int found = 0;
    for (unsigned id = 0; id < 100; ++id) {
        std::unique_ptr<CoasterStyle> style = createCoasterStyle(id, false);
        const ExpectedStyle* e = findExpected(static_cast<int>(id));
        EXPECT_EQ(style != nullptr, e != nullptr && !e->editorOnly) << id;
        found += style != nullptr ? 1 : 0;
    }
    EXPECT_EQ(found, 24);
    // Style 35 has a row but is editor-only, so here it must be treated like an unknown id and be
    // replaced by style 0.
    std::unique_ptr<CoasterStyle> fallback = createCoasterStyle(35, true);
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(fallback->getStyleId(), 0);
}

TEST_F(CoasterStyleFactory, AnUnknownIdFallsBackToStyle0OnlyWhenAsked) {
    // Takes ids from the gaps between rows, such as 16 and 37, then ids past the last row, and
    // finally the largest 32-bit value, which would turn into -1 if it were handled as a signed
    // int.
    for (unsigned id : {16u, 17u, 19u, 21u, 33u, 37u, 48u, 51u, 99u, 1000u, 0xFFFFFFFFu}) {
        EXPECT_EQ(createCoasterStyle(id, false), nullptr) << id;
        std::unique_ptr<CoasterStyle> style = createCoasterStyle(id, true);
        ASSERT_NE(style, nullptr) << id;
        EXPECT_EQ(style->getStyleId(), 0) << id;
    }
}

TEST_F(CoasterStyleFactory, EveryCallMakesAFreshObject) {
    // Both objects must stay alive until the comparison. If the first were destroyed earlier, the
    // second could be given the same address and the check would fail for no reason.
    std::unique_ptr<CoasterStyle> a = createCoasterStyle(0, false);
    std::unique_ptr<CoasterStyle> b = createCoasterStyle(0, false);
    EXPECT_NE(a.get(), b.get());
    EXPECT_NE(a->getTrackType(), b->getTrackType());
}

TEST_F(CoasterStyleFactory, TheTwoMineTrainsAreOneClassThatDiffersInItsLocomotive) {
    std::unique_ptr<CoasterStyle> mineTrain = createCoasterStyle(34, false);
    std::unique_ptr<CoasterStyle> withLocomotive = createCoasterStyle(35, false);
    // typeid on the dereferenced pointers compares the run-time classes, so the locomotive has to
    // come from state within one class rather than from a subclass.
    EXPECT_EQ(typeid(*mineTrain), typeid(*withLocomotive));
    EXPECT_STREQ(mineTrain->getPreviewImage(), "update17/vekminetrain/minetrainedit_wo_loco.jpg");
    EXPECT_STREQ(withLocomotive->getPreviewImage(), "update17/vekminetrain/minetrainedit.jpg");
    EXPECT_STREQ(mineTrain->getCarModel(0, 5), "update17/vekminetrain/vekminetrain_car.vxpm");
    // The engine takes the place of car 0 only; car 1 of the same train already uses the model
    // that style 34 has at car 0.
    EXPECT_STREQ(withLocomotive->getCarModel(0, 5), "update17/vekminetrain/vekminetrain_engine.vxpm");
    EXPECT_STREQ(withLocomotive->getCarModel(1, 5), "update17/vekminetrain/vekminetrain_car.vxpm");
    for (const CoasterStyle* style : {mineTrain.get(), withLocomotive.get()}) {
        EXPECT_FALSE(style->isWooden());
        EXPECT_EQ(style->getTrackType()->getTypeId(), 19);
        EXPECT_STREQ(style->getWoodTexture(), "");
        TunnelParameters tunnel;
        // A marker value. For these styles getCarSpacing sets kind to 1 and fills the two wooden
        // sizes, and 7.0 must survive the call; style 4 in a later test does the reverse, with
        // kind 0 and modelSize written.
        tunnel.modelSize = 7.0f;
        style->getCarSpacing(tunnel);
        EXPECT_EQ(tunnel.kind, 1);
        EXPECT_EQ(tunnel.woodenSizeA, 4.2f);
        EXPECT_EQ(tunnel.woodenSizeB, 4.2f);
        EXPECT_EQ(tunnel.modelSize, 7.0f);
        EXPECT_EQ(tunnel.verticalOffset, 0.87f);
    }
}

TEST_F(CoasterStyleFactory, StylesEmbedTheirOwnTrackTypes) {
    // Ties a style to the class of its track type, which the numeric type id in the table does not
    // show. Styles 36 and 47 are different styles that expect the same track class.
    struct TypeCase { unsigned style; const char* trackType; };
    const TypeCase cases[] = {
        {4, "BAndMInvTrackType"},         {36, "Gerstlauer1200TrackType"}, {47, "Gerstlauer1200TrackType"},
        {18, "VekomaFlyerMK1200TrackType"}, {14, "VekomaMK1200InvertedTrackType"}, {39, "Gerstlauer800TrackType"},
        {13, "PremierTrackType"},         {12, "WoodyTrackType"},          {0, "SchwarzkopfClassicTrackType"},
    };
    for (const TypeCase& c : cases) {
        std::unique_ptr<CoasterStyle> style = createCoasterStyle(c.style, false);
        EXPECT_EQ(train_description::classOf(*style->getTrackType()), c.trackType) << c.style;
    }
}

using CoasterStyleDefaults = CatalogueTest;

TEST_F(CoasterStyleDefaults, SteelDefaultsWriteTheStationAndTheChainSoundIntoTheGlobalStore) {
    Properties global;
    Properties environment;
    catalogueServices().globalProperties = &global;
    // The style exists only for this statement, so everything checked below is read from the two
    // stores after it has been destroyed.
    createCoasterStyle(0, false)->applyDefaultSettings(environment);

    const std::pair<const char*, const char*> station[] = {
        {"sim.stationrafters.enabled", "true"},
        {"sim.stationrafters.texture.path", "update15/station/steel-rafters.png"},
        {"sim.stationwaitgate.texture.path", "update15/station/steel-gate.png"},
        {"sim.stationwaitrailing.texture.path", "update15/station/steel-gaterail.png"},
        {"sim.stationtrack.texture.path", "update15/station/steel-center.jpg"},
        {"sim.stationfloor.texture.path", "update15/station/steel-floor.jpg"},
        {"sim.stationside.texture.path", "update15/station/steel-bricks.jpg"},
        {"sim.stationtop.texture.path", "update15/station/steel-roof.jpg"},
        {"sim.stationrailing.texture.path", "update15/station/steel-railing.png"},
        {"sim.stationtopside.texture.path", "update15/station/steel-front.jpg"},
    };
    expectExactly(environment, station);
    EXPECT_STREQ(global.getString("sim.chain.loopsound.path"), "update16/newchain.wav");
    EXPECT_STREQ(global.getString("sim.chain.loopsound.db"), "0");
    // Exactly the two chain keys: the station keys belong in the environment store and must not
    // leak into the global one.
    EXPECT_EQ(global.size(), 2u);
}

TEST_F(CoasterStyleDefaults, WoodenDefaultsWriteTheWoodenStationAndLeaveTheChainAlone) {
    Properties global;
    // Preset so that an overwrite would show. The size of 1 checked at the end also proves that no
    // volume key was added next to it.
    global.set("sim.chain.loopsound.path", "mine.wav");
    Properties environment;
    catalogueServices().globalProperties = &global;
    createCoasterStyle(9, false)->applyDefaultSettings(environment);
    const std::pair<const char*, const char*> station[] = {
        {"sim.stationrafters.enabled", "true"},
        {"sim.stationrafters.texture.path", "woody/wooden-type_rafters.tgx"},
        {"sim.stationtrack.texture.path", "woody/wooden-type_track.jpx"},
        {"sim.stationfloor.texture.path", "woody/wooden-type_floor.jpx"},
        {"sim.stationside.texture.path", "woody/wooden-type_side.jpx"},
        {"sim.stationtop.texture.path", "woody/wooden-type_roof.jpx"},
        {"sim.stationrailing.texture.path", "woody/wooden-type_railing.tgx"},
        {"sim.stationtopside.texture.path", "woody/wooden-type_topside.jpx"},
        {"sim.stationwaitrailing.texture.path", "woody/wooden-type_waitrail.tgx"},
        {"sim.stationwaitgate.texture.path", "woody/wooden-type_gate.tgx"},
    };
    expectExactly(environment, station);
    EXPECT_STREQ(global.getString("sim.chain.loopsound.path"), "mine.wav");
    EXPECT_EQ(global.size(), 1u);
}

TEST_F(CoasterStyleDefaults, ARecordKeepsEveryFieldTheStyleDoesNotName) {
    std::unique_ptr<CoasterStyle> style = createCoasterStyle(4, false);
    CarGeometry geometry;
    // Fields are preset to unusual values before the call. Those the style does not write must
    // come back unchanged, so callers have to initialise a record themselves before passing it in.
    geometry.leftPlatformExtra = 7.0;
    geometry.stopZoneStart = 0.9;
    style->getCarGeometry(geometry);
    // These are float values widened to double: 2.4f becomes 2.4000000953674316, so the double
    // literal 2.4 would fail this exact comparison. The value -2.0 has an exact float form and
    // needs no such spelling.
    EXPECT_EQ(geometry.troughWidth, 2.4000000953674316);
    EXPECT_EQ(geometry.platformHeight, -1.7999999523162842);
    EXPECT_EQ(geometry.troughFloorHeight, -2.0);
    EXPECT_EQ(geometry.roofHeight, 3.0999999046325684);
    EXPECT_EQ(geometry.leftPlatformExtra, 7.0);
    EXPECT_EQ(geometry.stopZoneStart, 0.9);
    EXPECT_EQ(geometry.preBrakeZoneEnd, 0.333);

    TunnelParameters tunnel;
    tunnel.woodenSizeA = 5.0f;
    // Starts away from the expected 0 so that a write of 0 can be told apart from a field left
    // alone. The innerRailing and chainKind presets below work the same way.
    tunnel.kind = 3;
    style->getCarSpacing(tunnel);
    EXPECT_EQ(tunnel.kind, 0);
    EXPECT_EQ(tunnel.woodenSizeA, 5.0f);
    EXPECT_EQ(tunnel.modelSize, 1.85f);
    EXPECT_EQ(tunnel.verticalOffset, -0.9f);

    PlatformParameters platform;
    platform.width = 9.0f;
    platform.innerRailing = 1;
    style->getLiftPlatform(platform);
    EXPECT_EQ(platform.present, 1);
    EXPECT_EQ(platform.height, -2.0f);
    EXPECT_EQ(platform.floorPlate, 1);
    EXPECT_EQ(platform.innerRailing, 0);
    EXPECT_EQ(platform.width, 9.0f);

    LiftChainParameters chain;
    chain.chainWidth = 4.0f;
    chain.chainKind = 1;
    chain.unused = 3.0f;
    // The chain record is filled by the track type, not by the style, but follows the same rule:
    // chainKind is reset from 1 to 0 while chainWidth and unused keep their presets.
    style->getTrackType()->getRailConnectorOffsets(chain);
    EXPECT_EQ(chain.chainWidth, 4.0f);
    EXPECT_EQ(chain.unused, 3.0f);
    EXPECT_EQ(chain.chainKind, 0);
    EXPECT_EQ(chain.chainHeight, 0.64f);
    EXPECT_EQ(chain.rackLateral, 0.0f);
}

// One request to clampCarCount and the count it must return for that style.
struct CarCountCase {
    unsigned styleId;
    int requested;
    int cars;
};

TEST_F(CoasterStyleDefaults, CarCountsAreClampedBeforeATrainIsBuilt) {
    // Style 0 shows the range 1 to 32: -5 and 0 rise to 1, 32 stays, and 33 drops to 32. Styles 36
    // and 47 have a fixed count and give 1 whatever these cases ask for. Style 20 has a default of
    // 1 car but may be changed, so 12 passes through.
    const CarCountCase cases[] = {
        {0, 0, 1}, {0, -5, 1}, {0, 1, 1}, {0, 32, 32}, {0, 33, 32}, {0, 1000000, 32},
        {36, 5, 1}, {47, 0, 1}, {20, 12, 12},
    };
    for (const auto& c : cases) {
        std::unique_ptr<CoasterStyle> style = createCoasterStyle(c.styleId, false);
        EXPECT_EQ(style->clampCarCount(c.requested), c.cars) << c.styleId << " " << c.requested;
    }
    // The unique_ptr takes ownership of the new train. The temporary style is destroyed at the end
    // of this statement, so the train has to answer the calls below without it.
    std::unique_ptr<Train> train(createCoasterStyle(0, false)->buildTrain(0, 0, true));
    ASSERT_NE(train, nullptr);
    EXPECT_EQ(train->getCarCount(), 1);
    EXPECT_EQ(train->getGearCount(), 2);
    // Trains share the upper limit of 32 with cars, but their lower limit is 0, not 1: a track may
    // have no train, while a train keeps at least one car.
    EXPECT_EQ(clampTrainsPerTrack(40), 32);
    EXPECT_EQ(clampTrainsPerTrack(-1), 0);
    EXPECT_EQ(clampTrainsPerTrack(3), 3);
}

} // namespace
