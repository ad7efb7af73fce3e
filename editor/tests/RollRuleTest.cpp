/*
 * Sends bank angles to one vertex through the roll worker, the vertex panel and the plug-in host,
 * and expects all three to store the same limited value and to report what was stored. Angles are
 * asked for in degrees and kept in radians, with a limit of 270 degrees to either side. A roll put
 * in by restoreRoll may exceed the limit and stays until the roll itself is edited. The fixture
 * keeps a host session open and vertex 1 selected for the whole test.
 */
#include <gtest/gtest.h>

#include <string>

#include "editor/document/CMainDoc.h"
#include "editor/panels/VertexPanelModel.h"
#include "editor/plugins/HostQueryInterface.h"
#include "editor/plugins/VXPlugIn.h"
#include "editor/scene/VXScene.h"
#include "editor/tests/support/RecordingUserInterface.h"
#include "editor/ui/PanelRecords.h"
#include "editor/workers/VertexWorkers.h"
#include "engine/math/Angles.h"
#include "engine/platform/Log.h"
#include "model/document/TrackDocument.h"
#include "model/document/TrackLayout.h"
#include "model/file/TarvelonFile.h"
#include "model/track/BezrVertex.h"

using vx3d::degreesToRadians;

namespace {

// The editor's ways in to a vertex's bank angle, each asked for an angle in degrees and read
// back the way it writes.
enum class Way { kRollWorker, kVertexPanel, kPlugInHost };

const char* nameOf(Way way) {
    switch (way) {
    case Way::kRollWorker:
        return "roll worker";
    case Way::kVertexPanel:
        return "vertex panel";
    default:
        return "plug-in host";
    }
}

class RollRule : public ::testing::Test {
protected:
    void SetUp() override {
        vx3d::logOpen();
        installTrackFileFormat();
        createScene();
        scene = getScene();
        buildTrackLayout(document(), circleLayout(4, 20.0f, 2.0f), true);
        scene->clear();
        ASSERT_EQ(hostQueryInterface(HOST_INTERFACE_TABLE_32_CODE, &table), 1);
        table.track.hostBeginSession(&plugIn);
        ASSERT_EQ(table.track.hostAcquireTrack(&plugIn), 1);
        // rollSelectedVertex is given no vertex and works on the selection, so vertex 1, which the
        // other two ways address as well, has to be selected.
        vertex().selected = true;
        panel.setInitialised(true);
    }
    void TearDown() override {
        deleteScene();
        vx3d::logClose();
    }
    TrackDocument& document() { return *scene->getDocument(); }
    BezrVertex& vertex() { return *document().getVertex(1); }

    // Asks for the angle (degrees) through the way; answers the roll the way reads back (radians).
    double askAndReadBack(Way way, int degrees) {
        switch (way) {
        case Way::kRollWorker:
            // With false the angle replaces the old one: from 10 degrees, asking for 45 stores 45
            // and not 55.
            rollSelectedVertex(false, degreesToRadians(degrees));
            return vertex().getRoll();
        case Way::kVertexPanel: {
            const VertexPanelRecord shown = vertexPanelRecordOf(vertex());
            panel.update(&shown);
            panel.setText(VertexPanelModel::kRoll, std::to_string(degrees));
            // A new record is taken from the vertex and shown before reading, so the answer is the
            // stored roll and not the text just typed.
            const VertexPanelRecord after = vertexPanelRecordOf(vertex());
            panel.update(&after);
            return degreesToRadians(panel.getShownRoll());
        }
        default: {
            // hostSetVertex takes a whole record, so the present values are read first and only
            // the roll is replaced.
            VertexRecord record{};
            EXPECT_EQ(table.track.hostGetVertex(&plugIn, 1, &record), 1);
            // The record holds a float, which is why the test compares with a tolerance of 1e-6.
            record.roll = static_cast<float>(degreesToRadians(degrees));
            EXPECT_EQ(table.track.hostSetVertex(&plugIn, 1, &record), 1);
            EXPECT_EQ(table.track.hostGetVertex(&plugIn, 1, &record), 1);
            return record.roll;
        }
        }
    }

    RecordingUserInterface ui;
    CMainDoc mainDoc{"/nonexistent"};  // no recent files are written here
    VXScene* scene = nullptr;
    VXPlugIn plugIn;
    HostInterfaceTable table{};
    VertexPanelModel panel;
};

} // namespace

TEST_F(RollRule, EveryWayInHoldsTheModelsLimitAndReadsBackWhatIsStored) {
    // Angles beyond the limit are cut off, not wrapped round: 400 becomes 270 and not 40, and -200
    // stays -200 instead of turning into 160.
    const struct {
        int degrees;
        int storedDegrees;
    } cases[] = {{0, 0}, {45, 45}, {-200, -200}, {270, 270}, {-270, -270}, {271, 270}, {400, 270}, {-1000, -270}};
    for (Way way : {Way::kRollWorker, Way::kVertexPanel, Way::kPlugInHost}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(nameOf(way)) + " asked for " + std::to_string(c.degrees));
            // Each case starts from 10 degrees, so the value that undo has to bring back is known.
            ASSERT_TRUE(vertex().restoreRoll(degreesToRadians(10)));
            const double readBack = askAndReadBack(way, c.degrees);
            const double stored = vertex().getRoll();
            EXPECT_NEAR(stored, degreesToRadians(c.storedDegrees), 1e-6);
            EXPECT_LE(std::abs(stored), BezrVertex::kRollLimit);
            EXPECT_NEAR(readBack, stored, 1e-6) << "the way reads back the stored roll";
            if (c.degrees != 10) {
                scene->undo();
                EXPECT_EQ(vertex().getRoll(), degreesToRadians(10)) << "undo gives the former roll back exactly";
            }
        }
    }
}

TEST_F(RollRule, ALoadedRollBeyondTheLimitStaysWhileOtherValuesOfItsVertexChange) {
    // 300 degrees lies beyond the limit of 270. Rounding to float first lets the value pass
    // through the float records unchanged, so the exact comparisons below hold.
    const double loaded = static_cast<float>(degreesToRadians(300));  // as a file's float gives it
    ASSERT_TRUE(vertex().restoreRoll(loaded));
    // The plug-in writes back what it read with the vertex moved; the panel moves the vertex.
    VertexRecord record{};
    ASSERT_EQ(table.track.hostGetVertex(&plugIn, 1, &record), 1);
    record.position[1] += 1.0f;
    record.controlPoint1[1] += 1.0f;
    record.controlPoint2[1] += 1.0f;
    ASSERT_EQ(table.track.hostSetVertex(&plugIn, 1, &record), 1);
    EXPECT_EQ(vertex().getRoll(), loaded) << "plug-in host";
    VertexPanelRecord shown = vertexPanelRecordOf(vertex());
    shown.position[1] += 1.0f;
    applyVertexPanelValues(shown, 1);
    EXPECT_EQ(vertex().getRoll(), loaded) << "vertex panel";
    EXPECT_EQ(vertexPanelRecordOf(vertex()).roll, static_cast<float>(loaded));

    // With true the angle is added: 300 plus 1 would be 301 degrees, which is cut to 270.
    rollSelectedVertex(true, degreesToRadians(1));
    EXPECT_EQ(vertex().getRoll(), BezrVertex::kRollLimit) << "the first edit of the roll brings it within";
    scene->undo();
    // Undo has to restore the 300 degrees as they were, without applying the limit to them.
    EXPECT_EQ(vertex().getRoll(), loaded);
}
