/*
 * Runs the settings commands on a scene and checks what they do to the track, to the undo history
 * and to the number of dialogs shown. A command opens its dialog through the fake, which cancels
 * or answers from a callback such as fake.lift, and writes an accepted answer into the document;
 * undo and redo then work without the dialog. Whole-track comparisons use the bytes of a saved
 * file, so the file format has to be installed before the first save. Further tests look at the
 * rules of single commands: lift runs, station devices, trains and terrain maps.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor/commands/VXBrakeSegmentSettingsCommand.h"
#include "editor/commands/VXCoasterSettingsCommand.h"
#include "editor/commands/VXLiftSegmentSettingsCommand.h"
#include "editor/commands/VXStationSegmentSettingsCommand.h"
#include "editor/commands/VXTerrainSettingsCommand.h"
#include "editor/commands/VXTrackSegmentSettingsCommand.h"
#include "editor/commands/VXTransportSegmentSettingsCommand.h"
#include "editor/scene/VXScene.h"
#include "editor/tests/support/FakeSettingsDialogs.h"
#include "engine/files/MemoryFile.h"
#include "model/catalogue/CoasterStyle.h"
#include "model/document/TrackDocument.h"
#include "model/document/TrackFileFormat.h"
#include "model/document/TrackLayout.h"
#include "model/file/TarvelonFile.h"
#include "model/section/LiftSection.h"
#include "model/section/StationSection.h"
#include "model/terrain/TerrainMap.h"
#include "model/train/Train.h"
#include "model/track/TrackSegment.h"

namespace {

// Segment kinds of the test circuit: 0 station, 2-3 lift, 4 transport, 5 brake, others track.
constexpr int kStation = 0;
// These constants are segment indices, not section kinds: index 0 has kind 1 in the list given to
// buildKinds, and index 1 has kind 0.
constexpr int kPlain = 1;
constexpr int kLift = 2;
constexpr int kTransport = 4;
constexpr int kBrake = 5;

// Gives vertex i of a circle the section kind kinds[i], where 0 is plain track, 1 a station, 2 a
// lift, 3 a transport and 4 a brake.
void buildKinds(TrackDocument& document, const std::vector<int>& kinds, bool closed) {
    std::vector<LayoutVertex> layout = circleLayout(static_cast<int>(kinds.size()), 40.0f, 2.0f);
    for (size_t i = 0; i < kinds.size(); ++i) {
        layout[i].sectionKind = kinds[i];
    }
    buildTrackLayout(document, layout, closed);
}

// Saves to memory and returns the file's bytes, so two states can be compared in everything the
// file holds. A failed save is reported but does not end the test, since ASSERT cannot be used in
// a function that returns a value.
std::vector<uint8_t> savedBytes(TrackDocument& document) {
    vx3d::intern::MemoryFile file;
    std::string error;
    EXPECT_EQ(document.saveToFile(file, error), 0) << error << ": " << document.getLastError();
    return std::vector<uint8_t>(file.getData(), file.getData() + file.getSize());
}

struct SettingsCommands : ::testing::Test {
    SettingsCommands() {
        // The file format is installed before the scene is made, and the destructor takes both
        // down in the opposite order.
        installTrackFileFormat();
        createScene();
        scene = getScene();
        document = scene->getDocument();
        buildKinds(*document, {1, 0, 2, 2, 3, 4, 0, 0, 0, 0}, true);
    }
    ~SettingsCommands() override {
        deleteScene();
        trackFileFormat() = TrackFileFormat{};
    }

    // The seven commands, each made on the test circuit.
    std::vector<std::pair<const char*, std::function<Command*()>>> commands() {
        // These are factories rather than commands: a test gets a new command from each call, made
        // on the track as it is at that moment.
        return {
            {"track", [this] { return new VXTrackSegmentSettingsCommand(*document); }},
            {"transport", [this] { return new VXTransportSegmentSettingsCommand(*document, kTransport); }},
            {"brake", [this] { return new VXBrakeSegmentSettingsCommand(*document, kBrake); }},
            {"lift", [this] { return new VXLiftSegmentSettingsCommand(*document, kLift); }},
            {"station", [this] { return new VXStationSegmentSettingsCommand(*document, kStation); }},
            {"coaster", [this] { return new VXCoasterSettingsCommand(*document); }},
            {"terrain", [this] { return new VXTerrainSettingsCommand(*document); }},
        };
    }
    // Every dialog answers OK and changes something that shows in the saved track.
    void answerOkWithChanges() { fake.answerOkWithChanges(); }

    FakeSettingsDialogs fake;
    VXScene* scene = nullptr;
    TrackDocument* document = nullptr;
};

} // namespace

TEST_F(SettingsCommands, CancelRecordsNoStepAndLeavesTheTrackAsItWas) {
    // The track command works on the selected segments and shows no dialog when there are none, so
    // a plain segment is selected first.
    document->spline().getSegment(kPlain)->selected = true;
    for (const auto& [name, make] : commands()) {
        fake.dialogCalls = 0;
        const std::vector<uint8_t> before = savedBytes(*document);
        scene->execute(make());
        EXPECT_EQ(fake.dialogCalls, 1) << name;
        EXPECT_FALSE(scene->canUndo()) << name;
        EXPECT_EQ(savedBytes(*document), before) << name;
    }
}

TEST_F(SettingsCommands, TheDialogRunsOnlyInTheFirstExecutionAndUndoRedoSwapTheKeptValues) {
    document->spline().getSegment(kPlain)->selected = true;
    answerOkWithChanges();
    for (const auto& [name, make] : commands()) {
        // The count is cleared per command, so the 1 expected at the end covers execute, undo and
        // redo together.
        fake.dialogCalls = 0;
        const std::vector<uint8_t> before = savedBytes(*document);
        scene->execute(make());
        ASSERT_TRUE(scene->canUndo()) << name;
        const std::vector<uint8_t> after = savedBytes(*document);
        EXPECT_NE(after, before) << name;
        scene->undo();
        EXPECT_EQ(savedBytes(*document), before) << name;
        scene->redo();
        EXPECT_EQ(savedBytes(*document), after) << name;
        EXPECT_EQ(fake.dialogCalls, 1) << name;
        // Takes the redone change out again, so the next command starts from the same track.
        scene->undo();
        scene->clear();
    }
}

TEST_F(SettingsCommands, TrackSettingsGiveEverySelectedSegmentTheLastOnesHighBitsAndTheDialogsLowBits) {
    const int indices[] = {1, 6, 7};
    const int32_t words[] = {0x00010105, 0x00020240, 0x00FF0380};
    for (int i = 0; i < 3; ++i) {
        document->spline().getSegment(indices[i])->selected = true;
        document->spline().getSegment(indices[i])->flags = words[i];
    }
    TrackSegmentSettings shown;
    fake.track = [&](TrackSegmentSettings& t) {
        shown = t;
        t.flags = 0xFFFFFF32u;  // only bits 0-7 may count
        t.mainTrackColor = 0xFF00FF00u;
        return true;
    };
    // The new word has two sources: bits 8-31 of the last selected segment, 0x00FF0380, and bits
    // 0-7 of the dialog's answer, 0xFFFFFF32. That gives 0x00FF0332 for all three segments.
    scene->execute(new VXTrackSegmentSettingsCommand(*document));
    EXPECT_EQ(shown.flags, 0x00010105u) << "the dialog starts from the first selected segment";
    for (int index : indices) {
        EXPECT_EQ(document->spline().getSegment(index)->flags, 0x00FF0332) << index;
        EXPECT_EQ(document->spline().getSegment(index)->mainRailColor, static_cast<int32_t>(0xFF00FF00u)) << index;
    }
    scene->undo();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(document->spline().getSegment(indices[i])->flags, words[i]) << indices[i];
        // -1 is the colour these segments had from the build. Undo restores the flags segment by
        // segment, not as one common word.
        EXPECT_EQ(document->spline().getSegment(indices[i])->mainRailColor, -1) << indices[i];
    }
    for (TrackSegment* segment :
         {document->spline().getSegment(1), document->spline().getSegment(6), document->spline().getSegment(7)}) {
        segment->selected = false;
    }
    fake.dialogCalls = 0;
    scene->execute(new VXTrackSegmentSettingsCommand(*document));
    EXPECT_EQ(fake.dialogCalls, 0) << "nothing selected: no dialog";
}

// A layout with the segment the search starts from and the indices expected back, in track order.
struct LiftRunCase {
    const char* name;
    std::vector<int> kinds;
    bool closed;
    int from;
    std::vector<int> run;
};

TEST(LiftRun, FollowsConsecutiveLiftsAcrossTheClosingPointAndVisitsEachOnce) {
    const LiftRunCase cases[] = {
        {"lifts 8, 9, 0, 1 of a closed ten", {2, 2, 0, 0, 0, 0, 0, 0, 2, 2}, true, 9, {8, 9, 0, 1}},
        {"the same from 0", {2, 2, 0, 0, 0, 0, 0, 0, 2, 2}, true, 0, {8, 9, 0, 1}},
        {"an open track stops at its ends", {2, 2, 0, 0, 0, 0, 0, 2, 2, 2}, false, 1, {0, 1}},
        {"a run inside the track", {0, 2, 2, 2, 0, 0}, true, 2, {1, 2, 3}},
        {"a circuit of lifts only is one run of every segment", {2, 2, 2, 2, 2}, true, 2, {3, 4, 0, 1, 2}},
        {"a circuit of lifts only from its last segment", {2, 2, 2, 2}, true, 3, {0, 1, 2, 3}},
    };
    // The run starts at its first lift whichever lift is asked, so 9 and 0 both give 8, 9, 0, 1;
    // the open track does not join 7-9 to 0-1. With lifts only there is no first one: the run then
    // starts after the given segment and ends with it, as 2 gives 3, 4, 0, 1, 2.
    for (const LiftRunCase& c : cases) {
        TrackDocument document;
        buildKinds(document, c.kinds, c.closed);
        EXPECT_EQ(VXLiftSegmentSettingsCommand::getLiftRun(document, c.from), c.run) << c.name;
    }
}

TEST_F(SettingsCommands, LiftSettingsChangeTheWholeRunAndUndoGivesEachSegmentItsOwnValues) {
    buildKinds(*document, {2, 2, 0, 0, 0, 0, 0, 0, 2, 2}, true);
    // The cast gives null for a segment that is no lift; the calls below use it just for 8, 9, 0
    // and 1, which the layout makes lifts.
    auto liftAt = [&](int index) {
        return dynamic_cast<LiftSection*>(document->spline().getSegment(index)->getSection());
    };
    const int run[] = {8, 9, 0, 1};
    for (int i = 0; i < 4; ++i) {
        // Speeds of 2, 3, 4 and 5 in run order tell the segments apart. 5 belongs to segment 1,
        // the end of the run, although the command is started at 9.
        liftAt(run[i])->setLiftParameters(0, 2.0f + static_cast<float>(i), 1.0f, 1.0f, false);
    }
    float shownSpeed = 0.0f;
    fake.lift = [&](TrackSegmentSettings&, LiftSectionSettings& s) {
        shownSpeed = s.speed;
        s.speed = 7.5f;
        s.liftType = 1;
        return true;
    };
    scene->execute(new VXLiftSegmentSettingsCommand(*document, 9));
    EXPECT_EQ(shownSpeed, 5.0f) << "the dialog shows the run's last segment";
    for (int index : run) {
        int32_t kind = 0;
        float speed = 0.0f, acceleration = 0.0f, deceleration = 0.0f;
        bool atEnd = false;
        liftAt(index)->getLiftParameters(kind, speed, acceleration, deceleration, atEnd);
        EXPECT_EQ(speed, 7.5f) << index;
        EXPECT_EQ(kind, 1) << index;
    }
    scene->undo();
    for (int i = 0; i < 4; ++i) {
        int32_t kind = 0;
        float speed = 0.0f, acceleration = 0.0f, deceleration = 0.0f;
        bool atEnd = false;
        liftAt(run[i])->getLiftParameters(kind, speed, acceleration, deceleration, atEnd);
        EXPECT_EQ(speed, 2.0f + static_cast<float>(i)) << run[i];
        EXPECT_EQ(kind, 0) << run[i];
    }
}

TEST_F(SettingsCommands, TheStationsOptionalDeviceTurnsTheDriveOrThePreBrakeOn) {
    // Fetched once for all cases, which relies on the command changing the section in place and
    // not replacing it.
    auto* station = dynamic_cast<StationSection*>(document->spline().getSegment(kStation)->getSection());
    ASSERT_NE(station, nullptr);
    struct Case {
        int device;
        bool drive;
        bool preBrake;
    };
    const Case cases[] = {{1, true, false}, {2, false, true}, {0, false, false}};
    // Device 1 is the drive, 2 the pre-brake and 0 neither. The redo at the end of a round leaves
    // the new device on, so the second case starts from 1 and the third from 2.
    for (const Case& c : cases) {
        int shownDevice = -1;
        fake.station = [&](TrackSegmentSettings&, StationSectionSettings& s) {
            shownDevice = s.optionalDevice;
            s.optionalDevice = c.device;
            return true;
        };
        const int before = station->hasTransportDevice() ? 1 : station->preBrakeEnabled != 0 ? 2 : 0;
        scene->execute(new VXStationSegmentSettingsCommand(*document, kStation));
        EXPECT_EQ(shownDevice, before) << c.device;
        EXPECT_EQ(station->hasTransportDevice(), c.drive) << c.device;
        EXPECT_EQ(station->preBrakeEnabled != 0, c.preBrake) << c.device;
        scene->undo();
        const int after = station->hasTransportDevice() ? 1 : station->preBrakeEnabled != 0 ? 2 : 0;
        EXPECT_EQ(after, before) << "undo gives the old device back, " << c.device;
        scene->redo();
    }
}

TEST_F(SettingsCommands, CoasterSettingsKeepTheStyleForCountsAndRebuildTrainsForAStyle) {
    document->rebuildTrains(2, 3, true);
    document->trains().getTrain(0)->setName("a.png");
    document->trains().getTrain(1)->carColor = 0xFF00FF00u;
    document->trains().getTrain(1)->individualColor = true;
    const CoasterStyle* style = document->getStyle();
    const int styleId = style->getStyleId();

    int listed = 0;
    fake.coaster = [&](CoasterSettings& s) {
        listed = static_cast<int>(s.styles.size());
        EXPECT_EQ(s.trains[0].carTextures, "a.png");
        EXPECT_EQ(s.trains[2].carColor, 0xFF0000FFu) << "entries past the trains start red";
        // The dialog's list reaches past the trains that exist, so entry 2 can be filled for the
        // third train that the new count adds.
        s.trainCount = 3;
        s.trains[2].carTextures = "c.png";
        return true;
    };
    scene->execute(new VXCoasterSettingsCommand(*document));
    EXPECT_GE(listed, 20);
    EXPECT_EQ(document->getStyle(), style) << "only the count changed: the same style object";
    ASSERT_EQ(document->trains().getTrainCount(), 3);
    EXPECT_STREQ(document->trains().getTrain(2)->getName(), "c.png");
    scene->undo();
    ASSERT_EQ(document->trains().getTrainCount(), 2);
    EXPECT_STREQ(document->trains().getTrain(0)->getName(), "a.png");
    EXPECT_EQ(document->trains().getTrain(1)->carColor, 0xFF00FF00u);
    EXPECT_TRUE(document->trains().getTrain(1)->individualColor);

    // Kept for comparing the address; the train itself may be gone after the style change.
    const Train* trainBefore = document->trains().getTrain(0);
    fake.coaster = [&](CoasterSettings& s) {
        s.styleIndex = s.styleIndex == 0 ? 1 : 0;
        // Entry 8 of the dialog's colours is the one stored under kColorTunnel.
        s.colors[8] = 0xFF445566u;
        return true;
    };
    scene->execute(new VXCoasterSettingsCommand(*document));
    EXPECT_NE(document->getStyle()->getStyleId(), styleId);
    EXPECT_EQ(document->trains().getTrainCount(), 2) << "equal counts";
    EXPECT_NE(document->trains().getTrain(0), trainBefore) << "a style change rebuilds the trains";
    EXPECT_EQ(document->properties().getColor(kColorTunnel), 0xFF445566u);
    scene->undo();
    EXPECT_EQ(document->getStyle()->getStyleId(), styleId);
    // Undoing the style change has to restore the trains' own texture name and colour too, not
    // just their number.
    EXPECT_STREQ(document->trains().getTrain(0)->getName(), "a.png");
    EXPECT_EQ(document->trains().getTrain(1)->carColor, 0xFF00FF00u);
    EXPECT_TRUE(document->trains().getTrain(1)->individualColor);
}

TEST_F(SettingsCommands, AddingATerrainMakesAFlatLowDetailMapAndUndoRemovesIt) {
    fake.terrain = [](TerrainSettings& s) {
        EXPECT_EQ(s.detailMode, TerrainSettings::kNoTerrain);
        s.setDefaultPreset();
        // Set after the preset, so that the preset cannot replace it. Low detail gives 102 x 102
        // cells of 10 m.
        s.detailMode = TerrainSettings::kLowDetail;
        return true;
    };
    scene->execute(new VXTerrainSettingsCommand(*document));
    const TerrainMap* map = document->getTerrainMap();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->columns, 102);
    EXPECT_EQ(map->rows, 102);
    EXPECT_EQ(map->cellSizeX, 10.0f);
    EXPECT_EQ(map->groundTexture, "teratextures/GrassTerrain.jpg");
    EXPECT_EQ(map->waterOpacity, 128) << "reflection 127";
    scene->undo();
    EXPECT_EQ(document->getTerrainMap(), nullptr);
}

TEST_F(SettingsCommands, AnotherDetailLevelResamplesTheTerrainAndUndoGivesBackTheSameMap) {
    TerrainSettings normal;
    normal.setDefaultPreset();
    normal.waterEnabled = 0;
    std::unique_ptr<TerrainMap> plane = createTerrainMapFromSettings(normal);
    // A tilted plane: interpolating between cells reproduces a linear height, so the resampled
    // grid must agree with the formula between its points too. At x = 420, z = 333 it is 21 + 6.66
    // + 20 = 47.66.
    auto height = [](float x, float z) { return 0.05f * x + 0.02f * z + 20.0f; };
    for (TerrainCell& cell : plane->cells) {
        cell.position.y = height(cell.position.x, cell.position.z);
    }
    // The heights were written straight into the cells, so the planes are updated before the map
    // is handed over.
    plane->updatePlanes(-1, -1, -1, -1);
    // The address is taken before the move empties plane. Undo must bring back this very object,
    // not a map resampled from the finer one.
    const TerrainMap* original = plane.get();
    document->setTerrainMap(std::move(plane));

    fake.terrain = [](TerrainSettings& s) {
        EXPECT_EQ(s.detailMode, TerrainSettings::kNormalDetail);
        s.detailMode = TerrainSettings::kHighDetail;
        return true;
    };
    scene->execute(new VXTerrainSettingsCommand(*document));
    const TerrainMap* high = document->getTerrainMap();
    ASSERT_NE(high, nullptr);
    ASSERT_NE(high, original);
    EXPECT_EQ(high->columns, 409);
    EXPECT_EQ(high->rows, 409);
    for (const float x : {-300.0f, -12.3f, 0.0f, 101.7f, 420.0f}) {
        for (const float z : {-250.0f, 3.3f, 333.0f}) {
            EXPECT_NEAR(high->getHeight(x, z, nullptr), height(x, z), 1e-3f) << x << " " << z;
        }
    }
    scene->undo();
    EXPECT_EQ(document->getTerrainMap(), original);
}

TEST(TerrainSettingsReading, AMapReadsAsItsDetailTexturesAndWater) {
    TerrainSettings settings;
    settings.detailMode = TerrainSettings::kNormalDetail;
    settings.reflection = 55;
    settings.waterEnabled = 1;
    settings.waterLevel = 3.5f;
    settings.groundRepeats = 12;
    std::unique_ptr<TerrainMap> map = createTerrainMapFromSettings(settings);
    // With the flag at 0 the strength counts as 0.5, which the settings hold as 50 percent.
    map->waveStrengthSet = 0;
    TerrainSettings read = VXTerrainSettingsCommand::readTerrainSettings(map.get());
    EXPECT_EQ(read.detailMode, TerrainSettings::kNormalDetail) << "5 m cells";
    EXPECT_EQ(read.waves, 50u) << "a clear waves flag reads as 0.5";
    EXPECT_EQ(read.reflection, 55u);
    EXPECT_EQ(read.waterEnabled, 1);
    EXPECT_EQ(read.waterLevel, 3.5f);
    EXPECT_EQ(read.groundRepeats, 12u);
    // After setWater the given strength is the one read: 0.285 is 28.5 percent and is rounded to
    // 29.
    map->setWater(true, 0.285f);
    EXPECT_EQ(VXTerrainSettingsCommand::readTerrainSettings(map.get()).waves, 29u);
    // A null map is allowed and reads as no terrain, with waves at 50.
    EXPECT_EQ(VXTerrainSettingsCommand::readTerrainSettings(nullptr).detailMode, TerrainSettings::kNoTerrain);
    EXPECT_EQ(VXTerrainSettingsCommand::readTerrainSettings(nullptr).waves, 50u);
}
