/*
 * Calls the functions the editor offers plug-ins through a table and compares their answers with
 * the scene. hostQueryInterface fills the table by code; hostBeginSession and then
 * hostAcquireTrack give the plug-in record a track, on which the track functions work until
 * hostEndSession. Effects are read from the document, the scene's step count, the main document's
 * name and modified flag, and a user interface that records calls and answers them as set
 * beforehand. The roll tests add the vertex worker and the vertex panel and hold these ways of
 * setting a bank angle to one limit.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "editor/base/EditorContext.h"
#include "editor/document/CMainDoc.h"
#include "editor/panels/VertexPanelModel.h"
#include "editor/plugins/HostQueryInterface.h"
#include "editor/plugins/VXPlugIn.h"
#include "editor/scene/VXScene.h"
#include "editor/tests/support/RecordingUserInterface.h"
#include "editor/ui/PanelRecords.h"
#include "editor/workers/VertexWorkers.h"
#include "engine/files/MemoryFile.h"
#include "engine/math/Angles.h"
#include "engine/platform/Log.h"
#include "model/document/TrackDocument.h"
#include "model/document/TrackLayout.h"
#include "model/file/TarvelonFile.h"
#include "model/track/BezrVertex.h"
#include "model/tests/TrackFileBytes.h"
#include "model/track/TrackSegment.h"

namespace {

using vx3d::degreesToRadians;

// The scene with a track, a plug-in record as handle and the full table, the way a plug-in
// sees the host.
class HostFunctions : public ::testing::Test {
protected:
    // The scene must exist before document() is used. clear() follows the layout and leaves its
    // five vertices in place, so that tests can count steps from 0; the recorded calls are dropped
    // last, so that a test sees only its own.
    void SetUp() override {
        vx3d::logOpen();
        installTrackFileFormat();
        createScene();
        scene = getScene();
        buildTrackLayout(document(), circleLayout(5, 20.0f, 1.0f), true);
        scene->clear();
        ASSERT_EQ(hostQueryInterface(HOST_INTERFACE_TABLE_32_CODE, &table), 1);
        ui.calls.clear();
    }
    void TearDown() override {
        deleteScene();
        vx3d::logClose();
    }
    TrackDocument& document() { return *scene->getDocument(); }
    const HostTrackTable& track() const { return table.track; }
    // Opens the session before taking the track. A failed ASSERT returns from this helper only, so
    // the calling test still runs on.
    void acquire() {
        track().hostBeginSession(&plugIn);
        ASSERT_EQ(track().hostAcquireTrack(&plugIn), 1);
    }

    RecordingUserInterface ui;
    CMainDoc mainDoc{"/nonexistent"};  // no recent files are written here
    // Borrowed from getScene(); deleteScene() in TearDown ends its life.
    VXScene* scene = nullptr;
    VXPlugIn plugIn;
    HostInterfaceTable table{};
};

TEST(HostQuery, EachCodeFillsExactlyItsEntriesAndUnknownCodesTouchNothing) {
    // Larger than the biggest fill below, 32, so at least 8 slots stay behind the last entry to
    // show a write past the end.
    constexpr size_t kSlots = 40;
    struct Case {
        int32_t code;
        int32_t answer;
        size_t filled;
    };
    // Code, answer and number of leading entries filled. For -7, slots 0 to 26 must be non-null
    // and 27 to 39 unchanged; for -11, 0 and -5, which are refused, the 40 slots must stay as they
    // were.
    const Case cases[] = {{-6, 1, 20}, {-7, 1, 27}, {-8, 1, 28}, {-9, 1, 31}, {-10, 1, 32}, {-11, 0, 0}, {0, 0, 0}, {-5, 0, 0}};
    HostTrackTable trackTable{};
    ASSERT_EQ(hostQueryInterface(HOST_TRACK_TABLE_CODE, &trackTable), 1);
    for (const Case& c : cases) {
        void* slots[kSlots];
        // A byte pattern instead of nulls, so that a null written behind the filled entries would
        // show up too.
        std::memset(slots, 0xAB, sizeof(slots));
        void* untouched = slots[0];
        EXPECT_EQ(hostQueryInterface(c.code, slots), c.answer) << c.code;
        for (size_t i = 0; i < kSlots; ++i) {
            if (i < c.filled) {
                EXPECT_NE(slots[i], nullptr) << c.code << " entry " << i;
            } else {
                EXPECT_EQ(slots[i], untouched) << c.code << " entry " << i;
            }
        }
        // The table fetched on its own above must turn up byte for byte inside these four larger
        // ones.
        if (c.code <= -7 && c.code >= -10) {
            // The track part starts at entry 7.
            EXPECT_EQ(std::memcmp(&slots[HOST_INTERFACE_TRACK_ENTRY], &trackTable, sizeof(trackTable)), 0);
        }
    }
    EXPECT_EQ(hostQueryInterface(HOST_TRACK_TABLE_CODE, nullptr), 0);
}

// No session is begun here, so the plug-in record holds no track. The calls must fail by their
// answer alone, the one with a null plug-in included.
TEST_F(HostFunctions, WithoutAnAcquiredTrackEveryTrackFunctionAnswersZero) {
    SegmentRecord segment{0, 0, 0x10000u};
    const float position[3] = {1, 2, 3};
    EXPECT_EQ(track().hostGetVertexCount(&plugIn), 0);
    EXPECT_EQ(track().hostGetSegmentCount(&plugIn), 0);
    EXPECT_EQ(track().hostSetSegment(&plugIn, 0, &segment), 0);
    EXPECT_EQ(track().hostBeginCommandGroup(&plugIn, "x"), 0);
    EXPECT_EQ(track().hostResizeAutoSupportData(&plugIn, 1, 1, 1, 1), 0);
    EXPECT_EQ(track().hostSetAutoSupportPoint(&plugIn, 0, position), 0);
    EXPECT_EQ(track().hostGenerateAutoSupports(&plugIn, 1), 0);
    EXPECT_EQ(track().hostGetTerrainHeight(&plugIn, 0, 0), 0.0f);
    EXPECT_EQ(table.hostGetTrackLength(&plugIn), 0.0f);
    EXPECT_EQ(track().hostGetVertexCount(nullptr), 0);
    // The refused calls, hostSetSegment and hostBeginCommandGroup among them, must leave neither
    // an undo step nor an open group behind.
    EXPECT_EQ(scene->getStepCount(), 0);
    EXPECT_FALSE(scene->isCompoundOpen());

    float matrix[16];
    // Filled with garbage first, because the function must write the identity even though it
    // answers 0. The ones sit at indices 0, 5, 10 and 15, the diagonal of a 4 by 4 matrix, hence i
    // % 5.
    std::memset(matrix, 0x7F, sizeof(matrix));
    EXPECT_EQ(table.hostGetTrackFrameAt(&plugIn, 5.0, matrix), 0);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(matrix[i], i % 5 == 0 ? 1.0f : 0.0f) << i;  // the identity
    }
}

TEST_F(HostFunctions, ReadsAndWritesOfVerticesAndSegments) {
    acquire();
    EXPECT_EQ(track().hostGetVertexCount(&plugIn), 5);
    EXPECT_EQ(track().hostGetSegmentCount(&plugIn), 5);  // closed circuit
    CoasterInfo info{};
    EXPECT_EQ(track().hostGetCoasterInfo(&plugIn, &info), 1);
    EXPECT_EQ(info.closedCircuit, 1);

    // The nearest indices outside the valid range 0 to 4. The records are filled with 0x5A bytes
    // beforehand, so a refused read that still wrote to them would be noticed; four such bytes
    // read as 0x5A5A5A5A in the flags.
    for (int32_t index : {-1, 5}) {
        VertexRecord vertex;
        std::memset(&vertex, 0x5A, sizeof(vertex));
        const VertexRecord before = vertex;
        EXPECT_EQ(track().hostGetVertex(&plugIn, index, &vertex), 0);
        EXPECT_EQ(std::memcmp(&vertex, &before, sizeof(vertex)), 0) << index;
        SegmentRecord segment;
        std::memset(&segment, 0x5A, sizeof(segment));
        EXPECT_EQ(track().hostGetSegment(&plugIn, index, &segment), 0);
        EXPECT_EQ(segment.flags, 0x5A5A5A5Au);
    }

    VertexRecord vertex{};
    ASSERT_EQ(track().hostGetVertex(&plugIn, 2, &vertex), 1);
    EXPECT_EQ(vertex.position[0], document().spline().getVertex(2)->getPosition().x);
    vertex.position[1] += 3.0f;
    vertex.controlPoint1[1] += 3.0f;
    vertex.controlPoint2[1] += 3.0f;
    vertex.roll = 0.5f;
    EXPECT_EQ(track().hostSetVertex(&plugIn, 2, &vertex), 1);
    EXPECT_FLOAT_EQ(document().spline().getVertex(2)->getPosition().y, vertex.position[1]);
    EXPECT_DOUBLE_EQ(document().spline().getVertex(2)->getRoll(), 0.5);
    // The move and the new roll went in with one record and make one step, not two.
    EXPECT_EQ(scene->getStepCount(), 1);

    SegmentRecord segment{};
    ASSERT_EQ(track().hostGetSegment(&plugIn, 4, &segment), 1);
    // Adds one bit to the flags just read, so the others must survive the round trip. Segment 4 is
    // the one that closes the circuit; the same five vertices laid out open have segments 0 to 3
    // only.
    segment.flags |= 0x20000u;
    segment.sectionKind = 99;  // ignored
    EXPECT_EQ(track().hostSetSegment(&plugIn, 4, &segment), 1);
    EXPECT_EQ(static_cast<uint32_t>(document().spline().getSegment(4)->flags), segment.flags);
    track().hostEndSession(&plugIn);
    EXPECT_EQ(plugIn.acquiredTrack, nullptr);
    EXPECT_FALSE(scene->isSessionOpen());
}

TEST_F(HostFunctions, AnOpenTrackOfFiveVerticesHasFourSegments) {
    // The last argument leaves the circuit open: without a segment from the last vertex back to
    // the first, five vertices give 5 - 1 = 4. The layout is replaced before the track is
    // acquired.
    buildTrackLayout(document(), circleLayout(5, 20.0f, 1.0f), false);
    acquire();
    EXPECT_EQ(track().hostGetSegmentCount(&plugIn), 4);
    CoasterInfo info{};
    track().hostGetCoasterInfo(&plugIn, &info);
    EXPECT_EQ(info.closedCircuit, 0);
}

TEST_F(HostFunctions, AutoSupportIndicesPastTheSizeAreIgnored) {
    acquire();
    const float position[3] = {1, 2, 3};
    // With sizes of 1, index 0 is the only one the setters below may accept. They answer 0 for
    // index 1 or -1, and the node setter also for a null position.
    track().hostResizeAutoSupportData(&plugIn, 1, 1, 1, 1);
    EXPECT_EQ(track().hostSetAutoSupportNode(&plugIn, 1, 3, position, 1.0f, 2.0f, 0, 1), 0);
    EXPECT_EQ(track().hostSetAutoSupportNode(&plugIn, 0, 0x103, position, 1.0f, 2.0f, 0, 1), 1);
    EXPECT_EQ(track().hostSetAutoSupportNode(&plugIn, 0, 3, nullptr, 1.0f, 2.0f, 0, 1), 0);
    EXPECT_EQ(track().hostSetAutoSupportPoint(&plugIn, 1, position), 0);
    EXPECT_EQ(track().hostSetAutoSupportPoint(&plugIn, 0, position), 1);
    EXPECT_EQ(track().hostSetAutoSupportBeam(&plugIn, 1, 1, 0, 2, 0, 1, 0, 0.5f), 0);
    EXPECT_EQ(track().hostSetAutoSupportBeam(&plugIn, 0, 1, 0, 2, 0, 1, 0, 0.5f), 1);
    // Only the face's own index is held to the size: 12345 in the next argument is accepted as it
    // stands.
    EXPECT_EQ(track().hostSetAutoSupportFace(&plugIn, 0, 12345, 0, 0, 0, 0, 7), 1);
    EXPECT_EQ(track().hostSetAutoSupportFace(&plugIn, -1, 0, 0, 0, 0, 0, 7), 0);
    EXPECT_EQ(scene->getStepCount(), 0);  // the lists are data, not history
}

TEST_F(HostFunctions, DialogsGoThroughThePortAndEmptyBuffersMeanNothingChosen) {
    char name[4096];
    char path[4096];
    // Filled with x so that an empty string found later must have been written by the call.
    std::memset(name, 'x', sizeof(name));
    std::memset(path, 'x', sizeof(path));
    ui.dialogAnswer = true;
    ui.dialogPath = "/tmp/tracks/loop.vxtrack";
    // With neither 1 nor 2 in the mode no dialog is shown, although the port would have answered
    // yes. Both buffers are emptied all the same.
    EXPECT_EQ(table.hostFileDialog(&plugIn, 0, "vxtrack", nullptr, nullptr, name, path), 0);
    EXPECT_EQ(name[0], '\0');
    EXPECT_EQ(path[0], '\0');
    EXPECT_TRUE(ui.calls.empty());

    // Bit 1 opens the open dialog, and 2 further down the save dialog. The filter comes in as
    // strings parted by nulls and ended by two, and shows up in the record joined by a bar. The
    // chosen path is returned whole, and its last part goes into the name buffer.
    EXPECT_EQ(table.hostFileDialog(&plugIn, 1 | 4, "vxtrack", nullptr, "Tracks\0*.vxtrack\0\0", name, path), 1);
    EXPECT_STREQ(name, "loop.vxtrack");
    EXPECT_STREQ(path, "/tmp/tracks/loop.vxtrack");
    EXPECT_EQ(ui.calls.back(), "showFileOpenDialog Tracks|*.vxtrack | vxtrack |  | 1");
    // The name buffer may be null when only the path is wanted; a null extension and a null filter
    // are recorded as empty.
    EXPECT_EQ(table.hostFileDialog(&plugIn, 2 | 8, nullptr, "/tmp", nullptr, nullptr, path), 1);
    EXPECT_EQ(ui.calls.back(), "showFileSaveDialog  |  | /tmp | 1");

    ui.dialogAnswer = false;
    // Both buffers still hold text from before, the path the earlier choice. A cancelled dialog
    // must empty them, so that a plug-in which ignores the answer does not take an old path for a
    // new one.
    EXPECT_EQ(table.hostFileDialog(&plugIn, 2, nullptr, nullptr, nullptr, name, path), 0);
    EXPECT_EQ(name[0], '\0');
    EXPECT_EQ(path[0], '\0');

    // Has no terminator of its own. The empty text needs just the first byte, and the second must
    // be left alone.
    char text[4] = {'a', 'b', 'c', 'd'};
    EXPECT_EQ(table.hostGetText(&plugIn, text), 1);
    EXPECT_EQ(text[0], '\0');
    EXPECT_EQ(text[1], 'b');

    ui.messageBoxAnswer = UserInterfacePort::kResultYes;
    EXPECT_EQ(table.hostMessageBox(&plugIn, "Replace?", nullptr, 2, 4), UserInterfacePort::kResultYes);
    EXPECT_EQ(ui.calls.back(), "showMessageBox Replace? |  | 2 4");

    void* dialog = table.hostOpenProgress(&plugIn, "working", "Plug-in", 0);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(table.hostUpdateProgress(&plugIn, dialog, 40, "half"), 0);
    HostMesh* mesh = table.hostMakeTestMesh(&plugIn, dialog, 5, 0);
    table.hostCloseProgress(&plugIn, dialog);
    // Closing null is allowed and does not reach the port: the single close counted below belongs
    // to the real dialog.
    table.hostCloseProgress(&plugIn, nullptr);
    EXPECT_EQ(ui.count("updateProgressDialog"), 1);
    EXPECT_EQ(ui.count("advanceProgressDialog"), 1);
    EXPECT_EQ(ui.count("closeProgressDialog"), 1);

    ASSERT_NE(mesh, nullptr);
    // Six faces with four vertices and two triangles each give 24 and 12. Corners are not shared
    // between faces, since each face needs its own normal.
    EXPECT_EQ(mesh->vertexCount, 24);
    EXPECT_EQ(mesh->triangleCount, 12);
    ASSERT_EQ(mesh->materialCount, 1);
    EXPECT_STREQ(mesh->materials[0].name, "Test");
    EXPECT_EQ(mesh->materials[0].colours[0][0], 128);
    EXPECT_EQ(mesh->materials[0].colours[1][0], 64);
    // Position times normal is the distance of the face from the centre. A vertex at x = 1 with
    // normal (1, 0, 0) gives 1; a normal pointing inward would give -1.
    for (int i = 0; i < mesh->vertexCount; ++i) {
        const HostMeshVertex& v = mesh->vertices[i];
        // On its face, with the face's outward axis as normal.
        EXPECT_FLOAT_EQ(v.position[0] * v.normal[0] + v.position[1] * v.normal[1] + v.position[2] * v.normal[2], 1.0f);
    }
    // The mesh was made by the host and goes back to it to be freed; null is accepted.
    table.hostFreeMesh(&plugIn, mesh);
    table.hostFreeMesh(&plugIn, nullptr);
}

TEST_F(HostFunctions, AMemoryLoadIsModifiedAndABadBufferLeavesTheTrackAlone) {
    // Taken while the document still holds five vertices. The open track then gets seven, so the
    // vertex count tells which of the two is loaded.
    const Bytes image = trackImageOf(document());
    buildTrackLayout(document(), circleLayout(7, 30.0f, 1.0f), true);
    acquire();
    SegmentRecord segment{0, 0, 0x10000u};
    // Makes one step, so that a load which clears the history can be told from one that leaves it.
    track().hostSetSegment(&plugIn, 0, &segment);
    track().hostEndSession(&plugIn);
    ASSERT_EQ(scene->getStepCount(), 1);
    mainDoc.SetModifiedFlag(false);
    ui.calls.clear();

    // Truncated buffers: nothing changes.
    for (size_t size : {size_t{0}, size_t{8}, image.size() / 2, image.size() - 1}) {
        EXPECT_NE(table.hostLoadTrackFromMemory(static_cast<int32_t>(size), image.data(), "cut.vxtrack"), 0) << size;
        EXPECT_EQ(document().spline().getVertexCount(), 7) << size;
        EXPECT_EQ(scene->getStepCount(), 1) << size;
    }
    // A negative size gets -1. Here 0 means success, unlike the track functions, where 0 means
    // failure.
    EXPECT_EQ(table.hostLoadTrackFromMemory(-5, image.data(), nullptr), -1);
    EXPECT_EQ(mainDoc.GetPathName(), "");
    EXPECT_FALSE(mainDoc.IsModified());

    // A whole buffer replaces the track, drops the step and gives the document its name. The
    // document counts as modified, although nothing was edited since the load.
    EXPECT_EQ(table.hostLoadTrackFromMemory(static_cast<int32_t>(image.size()), image.data(), "whole.vxtrack"), 0);
    EXPECT_EQ(document().spline().getVertexCount(), 5);
    EXPECT_EQ(scene->getStepCount(), 0);
    EXPECT_EQ(mainDoc.GetPathName(), "whole.vxtrack");
    EXPECT_TRUE(mainDoc.IsModified());

    // A merge takes the buffer's track unless bit 0 says to keep the open one's.
    buildTrackLayout(document(), circleLayout(7, 30.0f, 1.0f), true);
    EXPECT_NE(table.hostMergeTrackFromMemory(0, 8, image.data(), 0), 0);
    EXPECT_EQ(document().spline().getVertexCount(), 7);
    EXPECT_EQ(table.hostMergeTrackFromMemory(1, static_cast<int32_t>(image.size()), image.data(), 0), 0);
    EXPECT_EQ(document().spline().getVertexCount(), 7);
    EXPECT_EQ(table.hostMergeTrackFromMemory(2, static_cast<int32_t>(image.size()), image.data(), 0), 0);
    EXPECT_EQ(document().spline().getVertexCount(), 5);
}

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

class RollRule : public HostFunctions {
protected:
    // The base builds the scene and the table that acquire() needs. Vertex 1 is selected because
    // the roll worker acts on the selection, while the other two ways name the vertex by index or
    // record.
    void SetUp() override {
        HostFunctions::SetUp();
        acquire();
        vertex().selected = true;
        panel.setInitialised(true);
    }
    // Looked up at every use, so the tests keep no pointer across a write or an undo.
    BezrVertex& vertex() { return *document().spline().getVertex(1); }

    // Asks for the angle (degrees) through the way; answers the roll the way reads back (radians).
    double askAndReadBack(Way way, int degrees) {
        switch (way) {
        case Way::kRollWorker:
            // With false the angle replaces the roll; with true, as in the last test, it is added
            // to it.
            rollSelectedVertex(programContext(), false, degreesToRadians(degrees));
            return vertex().getRoll();
        case Way::kVertexPanel: {
            // The panel is filled from the vertex first, then the typed degrees go through to the
            // vertex. Only a second record, taken afterwards, shows what was really stored, for
            // example 270 after 400 was typed.
            const VertexPanelRecord shown = vertexPanelRecordOf(vertex());
            panel.update(&shown);
            panel.setText(VertexPanelModel::kRoll, std::to_string(degrees));
            const VertexPanelRecord after = vertexPanelRecordOf(vertex());
            panel.update(&after);
            return degreesToRadians(panel.getShownRoll());
        }
        default: {
            // The record is read first so that the roll is the only value that differs when it is
            // written back. It travels as a float, which is why the test compares with a
            // tolerance.
            VertexRecord record{};
            EXPECT_EQ(track().hostGetVertex(&plugIn, 1, &record), 1);
            record.roll = static_cast<float>(degreesToRadians(degrees));
            EXPECT_EQ(track().hostSetVertex(&plugIn, 1, &record), 1);
            EXPECT_EQ(track().hostGetVertex(&plugIn, 1, &record), 1);
            return record.roll;
        }
        }
    }

    VertexPanelModel panel;
};

TEST_F(RollRule, EveryWayInHoldsTheModelsLimitAndReadsBackWhatIsStored) {
    // Angles past the limit are cut off at 270, not wrapped round: 400 gives 270 and not 40. Those
    // within it keep their turn, so -200 stays -200 and does not become 160.
    const struct {
        int degrees;
        int storedDegrees;
    } cases[] = {{0, 0}, {45, 45}, {-200, -200}, {270, 270}, {-270, -270}, {271, 270}, {400, 270}, {-1000, -270}};
    for (Way way : {Way::kRollWorker, Way::kVertexPanel, Way::kPlugInHost}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(nameOf(way)) + " asked for " + std::to_string(c.degrees));
            // Starts from 10 degrees, which is none of the angles asked for, so that every case
            // changes the roll and undo has something to take back.
            ASSERT_TRUE(vertex().restoreRoll(degreesToRadians(10)));
            const double readBack = askAndReadBack(way, c.degrees);
            const double stored = vertex().getRoll();
            EXPECT_NEAR(stored, degreesToRadians(c.storedDegrees), 1e-6);
            // Held without tolerance: rounding through the float record must not push the stored
            // roll over the limit either.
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
    // restoreRoll takes 300 degrees although edits stop at 270. Going through float first makes
    // the value survive the plug-in's and the panel's float records unchanged, so that the exact
    // comparisons below can hold.
    const double loaded = static_cast<float>(degreesToRadians(300));  // as a file's float gives it
    ASSERT_TRUE(vertex().restoreRoll(loaded));
    // The plug-in writes back what it read with the vertex moved; the panel moves the vertex.
    VertexRecord record{};
    ASSERT_EQ(track().hostGetVertex(&plugIn, 1, &record), 1);
    record.position[1] += 1.0f;
    record.controlPoint1[1] += 1.0f;
    record.controlPoint2[1] += 1.0f;
    ASSERT_EQ(track().hostSetVertex(&plugIn, 1, &record), 1);
    EXPECT_EQ(vertex().getRoll(), loaded) << "plug-in host";
    VertexPanelRecord shown = vertexPanelRecordOf(vertex());
    shown.position[1] += 1.0f;
    applyVertexPanelValues(shown, 1);
    EXPECT_EQ(vertex().getRoll(), loaded) << "vertex panel";
    EXPECT_EQ(vertexPanelRecordOf(vertex()).roll, static_cast<float>(loaded));

    // Adds 1 to 300 degrees; the result, 301, is past the limit and is stored as 270. Undo must
    // bring back the loaded 300, not the limit.
    rollSelectedVertex(programContext(), true, degreesToRadians(1));
    EXPECT_EQ(vertex().getRoll(), BezrVertex::kRollLimit) << "the first edit of the roll brings it within";
    scene->undo();
    EXPECT_EQ(vertex().getRoll(), loaded);
}

} // namespace
