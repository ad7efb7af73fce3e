/*
 * Sends edits from outside the editor, through the plug-in host's table and through loads from
 * memory, into a scene whose ride is running. The ride makes the scene uneditable: the host's
 * calls must then be refused, while loadTrackFromMemory stops the ride and goes ahead. Two states
 * are watched side by side, the document's simulation and the scene's editable flag, because they
 * can drift apart. Host writes need a session and then an acquired track, in that order.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "editor/document/CMainDoc.h"
#include "editor/document/TrackMemoryLoad.h"
#include "editor/plugins/HostQueryInterface.h"
#include "editor/plugins/VXPlugIn.h"
#include "editor/scene/VXScene.h"
#include "editor/shell/MenuTable.h"
#include "editor/tests/support/RecordingUserInterface.h"
#include "editor/workers/PlugInCommands.h"
#include "engine/platform/Log.h"
#include "model/document/ChangeFlags.h"
#include "model/document/TrackDocument.h"
#include "model/file/TarvelonFile.h"
#include "model/tests/TrackFileBytes.h"
#include "model/tests/support/TrackBuilder.h"
#include "model/track/TrackSegment.h"

namespace {

// The global scene with a rideable circuit (a station, a lift and a brake, one train), a
// plug-in record as the handle of the host's tables, and a program document.
struct RideAndOutsideEdits : ::testing::Test {
    // The document is reached through the scene, so the scene comes first. The image is taken from
    // the finished track, trains included, and later serves as valid input for the loads and the
    // merge.
    void SetUp() override {
        vx3d::logOpen();
        installTrackFileFormat();
        createScene();
        scene = getScene();
        TrackDocument& d = document();
        track_builder::buildTrack(d, {1, 3, 3, 2, 2, 3, 3, 4, 3, 3, 3, 3}, 25.0f, true);
        d.rebuildTrains(1, d.getStyle()->getDefaultCarCount(), true);
        d.update(kChangeTrack);
        image = trackImageOf(d);
        scene->clear();
        ASSERT_EQ(hostQueryInterface(HOST_INTERFACE_TABLE_32_CODE, &table), 1);
    }
    // Undoes SetUp in reverse, so the log is still open while the scene is deleted.
    void TearDown() override {
        deleteScene();
        vx3d::logClose();
    }
    TrackDocument& document() { return *scene->getDocument(); }
    // Asks the document's simulation and not the scene, whose editable flag may still say that a
    // ride is on.
    bool riding() { return document().trains().simulation().running != 0; }

    RecordingUserInterface ui;
    CMainDoc mainDoc{"/nonexistent"};  // no recent files are written here
    VXScene* scene = nullptr;
    VXPlugIn plugIn;
    HostInterfaceTable table{};
    Bytes image;
};

TEST_F(RideAndOutsideEdits, AnEditFromOutsideDuringTheRideIsRefusedOrStopsTheRideAndEditingAlwaysComesBack) {
    // Some of the cases capture this array by reference, which holds because they are called only
    // inside this test.
    const float position[3] = {1.0f, 2.0f, 3.0f};
    struct Case {
        const char* name;
        bool stopsTheRide;  // else the call is refused and the ride runs on
        // Answers 1 when the edit was made and 0 when it was refused. The load and merge functions
        // return 0 for success, so their cases turn the result round.
        std::function<int32_t(RideAndOutsideEdits&)> call;
    };
    const Case cases[] = {
        {"hostSetVertex", false,
         [](RideAndOutsideEdits& t) {
             // The vertex is read first and written back one unit higher, so the call asks for a
             // real change with otherwise valid values.
             VertexRecord record{};
             t.table.track.hostGetVertex(&t.plugIn, 1, &record);
             record.position[1] += 1.0f;
             return t.table.track.hostSetVertex(&t.plugIn, 1, &record);
         }},
        {"hostSetSegment", false,
         [](RideAndOutsideEdits& t) {
             // The same record is accepted in the test without a ride, so a refusal here is due to
             // the ride and not to the values.
             const SegmentRecord record{0, 0, 0x10000u};
             return t.table.track.hostSetSegment(&t.plugIn, 0, &record);
         }},
        {"hostResizeAutoSupportData", false,
         [](RideAndOutsideEdits& t) { return t.table.track.hostResizeAutoSupportData(&t.plugIn, 1, 2, 1, 1); }},
        {"hostSetAutoSupportNode", false,
         [&](RideAndOutsideEdits& t) {
             return t.table.track.hostSetAutoSupportNode(&t.plugIn, 0, 1, position, 0.0f, 1.0f, 0, 1);
         }},
        {"hostSetAutoSupportPoint", false,
         [&](RideAndOutsideEdits& t) { return t.table.track.hostSetAutoSupportPoint(&t.plugIn, 0, position); }},
        {"hostSetAutoSupportBeam", false,
         [](RideAndOutsideEdits& t) {
             return t.table.track.hostSetAutoSupportBeam(&t.plugIn, 0, 1, 0, 2, 0, 0, 7, 0.5f);
         }},
        {"hostSetAutoSupportFace", false,
         [](RideAndOutsideEdits& t) {
             return t.table.track.hostSetAutoSupportFace(&t.plugIn, 0, 0, 0, 0, 0, 0, 7);
         }},
        {"hostGenerateAutoSupports", false,
         [](RideAndOutsideEdits& t) { return t.table.track.hostGenerateAutoSupports(&t.plugIn, 1); }},
        {"hostLoadTrackFromMemory", false,
         [](RideAndOutsideEdits& t) {
             return t.table.hostLoadTrackFromMemory(static_cast<int32_t>(t.image.size()), t.image.data(), nullptr) == 0
                        ? 1
                        : 0;
         }},
        {"hostMergeTrackFromMemory", false,
         [](RideAndOutsideEdits& t) {
             return t.table.hostMergeTrackFromMemory(0, static_cast<int32_t>(t.image.size()), t.image.data(), 0) == 0
                        ? 1
                        : 0;
         }},
        // The design import and the plug-in hand-over load through here.
        {"loadTrackFromMemory", true,
         [](RideAndOutsideEdits& t) {
             return loadTrackFromMemory("imported.vxtrack", static_cast<int32_t>(t.image.size()), t.image.data()) == 0
                        ? 1
                        : 0;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Lists to set into, so that a setter's answer depends on the ride alone.
        document().supports().resizeAutoSupportData(1, 2, 1, 1);
        document().update(0);
        // The plug-in may start a session whenever it is told of a change.
        ASSERT_EQ(table.track.hostBeginSession(&plugIn), 1);
        // Session and track are both obtained before the ride starts. A later refusal therefore
        // cannot come from a missing session.
        ASSERT_EQ(table.track.hostAcquireTrack(&plugIn), 1);
        scene->getInsidePreview().setSimulationRunning(true);
        ASSERT_TRUE(riding());
        ASSERT_FALSE(scene->isEditable());
        // The menu has to follow the same rule as the calls: import and tool plug-ins are disabled
        // for as long as the ride runs.
        EXPECT_FALSE(isPlugInCommandEnabled(kCmdImportDesign));
        EXPECT_FALSE(isPlugInCommandEnabled(kCmdFirstToolPlugIn));
        EXPECT_FALSE(isPlugInCommandEnabled(kCmdFirstImportPlugIn));

        const int32_t answer = c.call(*this);
        // Ended before the checks and in both outcomes, so that the next case can begin a session
        // of its own.
        table.track.hostEndSession(&plugIn);
        if (c.stopsTheRide) {
            EXPECT_EQ(answer, 1);
            EXPECT_FALSE(riding());
            EXPECT_TRUE(scene->isEditable());
        } else {
            EXPECT_EQ(answer, 0) << "refused while the scene is not editable";
            EXPECT_TRUE(riding());
            EXPECT_FALSE(scene->isEditable());
        }

        // Stop and Start work again, whatever happened.
        scene->getInsidePreview().setSimulationRunning(false);
        EXPECT_FALSE(riding());
        EXPECT_TRUE(scene->isEditable());
        EXPECT_TRUE(isPlugInCommandEnabled(kCmdImportDesign));
        // A second start shows that neither a refused edit nor a stopped ride left something
        // behind that blocks riding.
        scene->getInsidePreview().setSimulationRunning(true);
        EXPECT_TRUE(riding());
        EXPECT_FALSE(scene->isEditable());
        scene->getInsidePreview().setSimulationRunning(false);
        // An assertion that ends the test, because the next case resizes the support lists and
        // starts its ride from an editable scene.
        ASSERT_TRUE(scene->isEditable());
    }
}

TEST_F(RideAndOutsideEdits, StopGivesEditingBackWhenTheDocumentStoppedByItself) {
    scene->getInsidePreview().setSimulationRunning(true);
    ASSERT_TRUE(riding());
    // Any update of the track resets the document's simulation under the scene.
    document().update(kChangeTrack);
    ASSERT_FALSE(riding());
    // The two states now disagree: nothing is riding, yet the scene is still locked.
    ASSERT_FALSE(scene->isEditable());

    // Stop must unlock the scene even though no simulation is running. If it returned early in
    // that case, editing would stay locked.
    scene->getInsidePreview().setSimulationRunning(false);
    EXPECT_TRUE(scene->isEditable());
    scene->getInsidePreview().setSimulationRunning(true);
    EXPECT_TRUE(riding());
    EXPECT_FALSE(scene->isEditable());
    scene->getInsidePreview().setSimulationRunning(false);
    EXPECT_TRUE(scene->isEditable());
}

// The counterpart to the refusals: with no ride on, the same kinds of call succeed, which shows
// that the ride alone made the difference.
TEST_F(RideAndOutsideEdits, AHostWriteOutsideTheRideStillWorks) {
    ASSERT_EQ(table.track.hostBeginSession(&plugIn), 1);
    ASSERT_EQ(table.track.hostAcquireTrack(&plugIn), 1);
    EXPECT_EQ(table.track.hostResizeAutoSupportData(&plugIn, 1, 1, 1, 1), 1);
    const SegmentRecord record{0, 0, 0x10000u};
    EXPECT_EQ(table.track.hostSetSegment(&plugIn, 0, &record), 1);
    table.track.hostEndSession(&plugIn);
    // Read from the document after the session has ended, so the written flags are known to
    // outlast it.
    EXPECT_EQ(document().spline().getSegment(0)->getFlags(), 0x10000u);
    EXPECT_EQ(table.hostLoadTrackFromMemory(static_cast<int32_t>(image.size()), image.data(), nullptr), 0);
}

} // namespace
