/*
 * Runs editing commands through a scene and checks the changed track, the number of history steps
 * and the state after undo and redo. A fixture installs the track file format, opens the log,
 * creates the scene and lays out an open track of six vertices. The tests select elements, hand
 * commands to the scene and compare counts, geometry or the track image as bytes. Undo here works
 * on written track images, so two tests disable writing or reading in the global format to see how
 * a command and the history cope. Edits that are refused must leave the step count alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "editor/commands/VXClearAutoSupports.h"
#include "editor/commands/VXDeleteCommand.h"
#include "editor/commands/VXGenerateFromAutoSupportsCommand.h"
#include "editor/commands/VXInsertElementCommand.h"
#include "editor/commands/VXMakeStraightCommand.h"
#include "editor/commands/VXModifySupportsCommand.h"
#include "editor/commands/VXSmoothTrackCommand.h"
#include "editor/commands/VXSplitupSegmentCommand.h"
#include "editor/commands/VXTransformCommand.h"
#include "editor/scene/VXScene.h"
#include "editor/tests/support/CountingWorkaroundCommand.h"
#include "editor/tests/support/RecordingUserInterface.h"
#include "engine/files/MemoryFile.h"
#include "engine/platform/Log.h"
#include "engine/tests/TempFolder.h"
#include "model/document/TrackDocument.h"
#include "model/document/TrackFileFormat.h"
#include "model/document/TrackLayout.h"
#include "model/file/TarvelonFile.h"
#include "model/section/TrackSection.h"
#include "model/support/SCon.h"
#include "model/support/STube.h"
#include "model/terrain/TerrainMap.h"
#include "model/track/BezrVertex.h"
#include "model/track/TrackSegment.h"
#include "model/tests/TrackFileBytes.h"

using vx3d::Vector3;

namespace {

// The cast lets a const snapshot, as a command hands it out, go to contentsOf as a non-const
// reference.
Bytes bytesOf(const vx3d::intern::MemoryFile& file) {
    return contentsOf(const_cast<vx3d::intern::MemoryFile&>(file));
}

// Both handles get the same length, 5 unless given; a test that needs other lengths overwrites
// handleIn or handleOut afterwards. The direction is passed on as it is, not normalised, and
// callers do use vectors such as (3, 0, 4).
LayoutVertex at(const Vector3& position, const Vector3& direction, float handles = 5.0f) {
    LayoutVertex vertex;
    vertex.position = position;
    vertex.direction = direction;
    vertex.handleIn = handles;
    vertex.handleOut = handles;
    return vertex;
}

// Adds to the present selection and deselects nothing. The indices must exist, as the segment
// pointer is used unchecked.
void selectSegments(TrackDocument& document, std::initializer_list<int> indices) {
    for (int index : indices) {
        document.spline().getSegment(index)->selected = true;
    }
}

// A tolerance of 0.002 per axis leaves room for float rounding; the text tells which vertex or
// handle of a loop failed.
void expectNear(const Vector3& actual, const Vector3& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 2e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 2e-3f) << what;
    EXPECT_NEAR(actual.z, expected.z, 2e-3f) << what;
}

class SnapshotCommands : public ::testing::Test {
protected:
    void SetUp() override {
        // Without a format no before snapshot can be written, and a snapshot command then refuses
        // its edit.
        installTrackFileFormat();
        vx3d::logOpen();
        createScene();
        scene = getScene();
        // Left open, six vertices give segments 0 to 4, and vertex 5 is the far end that several
        // tests delete.
        buildTrackLayout(document(), circleLayout(6, 40.0f, 2.0f), false);
    }
    void TearDown() override {
        deleteScene();
        // The format is global, so it is emptied here to keep a test that altered its functions
        // from affecting the next one.
        trackFileFormat() = TrackFileFormat{};
        vx3d::logClose();
    }
    TrackDocument& document() { return *scene->getDocument(); }

    // Borrowed from getScene: createScene and deleteScene govern its life, so it is null before
    // SetUp and dangles after TearDown.
    VXScene* scene = nullptr;
};

TEST_F(SnapshotCommands, RedoRestoresTheImageSavedAtTheUndoWithoutPerformingAgain) {
    // Stays at 1 as long as the redo reads the saved image instead of repeating the edit.
    int performs = 0;
    auto* command = new CountingWorkaroundCommand(document(), performs);
    scene->execute(command);
    ASSERT_EQ(scene->getStepCount(), 1);
    ASSERT_NE(command->getBeforeSnapshot(), nullptr);
    // Reference for two later checks: the image saved by the undo and the track after the redo
    // must both match these bytes.
    const Bytes edited = trackImageOf(document());
    EXPECT_EQ(document().supports().getFreeNodeCount(), 1);

    scene->undo();
    EXPECT_EQ(document().supports().getFreeNodeCount(), 0);
    // Undo uses up the before image and saves the edited track for the redo; redo reverses that.
    // After either of them just one of the two snapshots exists.
    EXPECT_EQ(command->getBeforeSnapshot(), nullptr);
    ASSERT_NE(command->getRedoSnapshot(), nullptr);
    EXPECT_EQ(bytesOf(*command->getRedoSnapshot()), edited);

    scene->redo();
    EXPECT_EQ(performs, 1);
    EXPECT_EQ(trackImageOf(document()), edited);
    EXPECT_EQ(command->getRedoSnapshot(), nullptr);
    EXPECT_NE(command->getBeforeSnapshot(), nullptr);
}

TEST_F(SnapshotCommands, DeleteUndoRedo) {
    // Vertex 5 ends the open track, so deleting it leaves five vertices.
    document().spline().getVertex(5)->selected = true;
    scene->execute(new VXDeleteCommand(document(), "delete"));
    EXPECT_EQ(document().spline().getVertexCount(), 5);
    scene->undo();
    EXPECT_EQ(document().spline().getVertexCount(), 6);
    scene->redo();
    EXPECT_EQ(document().spline().getVertexCount(), 5);
    EXPECT_EQ(scene->getUndoCaption(), "delete");
}

TEST_F(SnapshotCommands, EditsThatChangeNothingRecordNoStep) {
    // Gives the transform a target that is already kSectionTrack, while the delete finds no vertex
    // to remove.
    document().spline().getSegment(1)->selected = true;
    // A null command marks the case whose command is built inside the loop, because it needs the
    // performs counter declared further down.
    struct Case { const char* name; Command* command; };
    const Case cases[] = {
        {"deleting nothing", new VXDeleteCommand(document(), "delete")},  // a segment alone is not deletable
        {"transforming to the present type", new VXTransformCommand(document(), "transform", kSectionTrack)},
        {"modifying supports when none is selected",
         new VXModifySupportsCommand(document(), "beams", {3, 0.5f, true, 0xFF0000FFu, true, true, true})},
        {"a perform that answers false", nullptr},
    };
    int performs = 0;
    const Bytes before = trackImageOf(document());
    for (const Case& c : cases) {
        scene->execute(c.command != nullptr ? c.command : new CountingWorkaroundCommand(document(), performs, true));
        // Compared with 0 and not with the count before the case, so a step left by an earlier
        // case fails the later ones too.
        EXPECT_EQ(scene->getStepCount(), 0) << c.name;
    }
    EXPECT_EQ(trackImageOf(document()), before);
}

TEST_F(SnapshotCommands, WithUndoOffTheEditIsMadeAndNoSnapshotTaken) {
    scene->undoEnabled = false;
    document().spline().getVertex(5)->selected = true;
    int performs = 0;
    // Run directly and not through the scene, so that its snapshot can be looked at after execute.
    auto* probe = new CountingWorkaroundCommand(document(), performs);
    probe->execute();
    EXPECT_EQ(probe->getBeforeSnapshot(), nullptr);
    // The scene was not given this command, so the test releases it itself.
    probe->release();
    scene->execute(new VXDeleteCommand(document(), "delete"));
    EXPECT_EQ(document().spline().getVertexCount(), 5);
    EXPECT_EQ(scene->getStepCount(), 0);
}

TEST_F(SnapshotCommands, ABeforeSnapshotThatCannotBeWrittenRefusesTheEdit) {
    trackFileFormat() = TrackFileFormat{};  // nothing can write a track
    document().spline().getVertex(5)->selected = true;
    scene->execute(new VXDeleteCommand(document(), "delete"));
    // Deleting without a before image would give an edit that cannot be undone, so the command
    // gives up first: still six vertices and no step.
    EXPECT_EQ(document().spline().getVertexCount(), 6);
    EXPECT_EQ(scene->getStepCount(), 0);
    EXPECT_NE(vx3d::getCollectedLogText().find("before snapshot of \"delete\" could not be written"), std::string::npos);
}

TEST_F(SnapshotCommands, ASnapshotThatCannotBeReadLeavesThePresentTrackAndTheHistoryInStep) {
    document().spline().getVertex(5)->selected = true;
    scene->execute(new VXDeleteCommand(document(), "delete"));
    // Removed only after the delete, so its before snapshot was written normally and the failure
    // comes at the undo.
    trackFileFormat().readTrack = nullptr;  // tracks are written but cannot be read
    scene->undo();
    // The track keeps its five vertices, yet the history position moves: the step counts as undone
    // and can be redone. The redo then moves it back, again without changing the track.
    EXPECT_EQ(document().spline().getVertexCount(), 5);
    EXPECT_NE(vx3d::getCollectedLogText().find("before snapshot of \"delete\" could not be read"), std::string::npos);
    EXPECT_TRUE(scene->canRedo());
    scene->redo();
    EXPECT_EQ(document().spline().getVertexCount(), 5);
    EXPECT_TRUE(scene->canUndo());
}

TEST_F(SnapshotCommands, UndoAndRedoKeepThePresentTerrain) {
    auto map = std::make_unique<TerrainMap>(11, 11, 5.0f, 5.0f, 1.0f, 1.0f, false, 0.0f, 1.0f, 0);
    map->updatePlanes(-1, -1, -1, -1);
    // The raw pointer is kept before the map moves into the document, to check later that the very
    // same object is still attached.
    TerrainMap* terrain = map.get();
    document().setTerrainMap(std::move(map));
    document().spline().getVertex(5)->selected = true;
    auto* command = new VXDeleteCommand(document(), "delete");
    scene->execute(command);
    // A brush stroke after the edit: no history step.
    terrain->raiseCells(2, 3, 2, 3, 7.0f, false, {});
    // Undo, redo and undo again read both kinds of image, before and redo, so either one would
    // show if it brought an old terrain along.
    scene->undo();
    scene->redo();
    scene->undo();
    // Fatal on failure, because the next line reads through the pointer, which might dangle had
    // the document replaced its map.
    ASSERT_EQ(document().getTerrainMap(), terrain);
    EXPECT_EQ(terrain->cells[static_cast<size_t>(terrain->cellIndex(2, 2))].position.y, 7.0f);
    EXPECT_EQ(document().spline().getVertexCount(), 6);
}

TEST_F(SnapshotCommands, StraighteningPutsARunOnTheLineAtItsLengthFractions) {
    buildTrackLayout(document(),
                     {at({0, 5, 0}, {1, 0, -1}), at({10, 8, -20}, {1, 0, 0}), at({30, 12, -25}, {1, 0, 1}),
                      at({45, 5, -5}, {0, 0, 1}), at({45, 5, 20}, {0, 0, 1})},
                     false);
    // The run reaches from vertex 0 to vertex 3; segment 3 stays outside it.
    selectSegments(document(), {0, 1, 2});
    std::vector<float> share;
    // Read before the command runs, since straightening changes the lengths and the new positions
    // follow from the old ones.
    for (int i = 0; i < 3; ++i) {
        share.push_back(document().spline().getSegment(i)->length);
    }
    const float total = share[0] + share[1] + share[2];
    const Vector3 start = document().spline().getVertex(0)->getPosition();
    const Vector3 line = Vector3::difference(document().spline().getVertex(3)->getPosition(), start);
    scene->execute(new VXMakeStraightCommand(document(), "straight"));
    ASSERT_EQ(scene->getStepCount(), 1);

    // Vertex k lands at the fraction of the line that its old distance along the run had of the
    // total. With old lengths of 20, 20 and 10, for example, vertex 2 would land at 40 / 50 = 0.8
    // of the line. Handles reach a third of their own segment's share, so the one leaving vertex 2
    // would span 10 / 50 / 3 of the line.
    float walked = 0.0f;  // metres of the old run before vertex k
    for (int k = 0; k <= 3; ++k) {
        const BezrVertex& vertex = *document().spline().getVertex(k);
        const Vector3 expected = Vector3::sum(start, line.scaled(walked / total));
        expectNear(vertex.getPosition(), expected, "vertex " + std::to_string(k));
        // Vertex 0 has no incoming segment in the run, and the outgoing handle of vertex 3 belongs
        // to the unselected segment, so neither is checked.
        if (k > 0) {
            expectNear(vertex.getControlPoint1(), Vector3::difference(expected, line.scaled(share[k - 1] / total / 3.0f)),
                       "incoming handle " + std::to_string(k));
        }
        if (k < 3) {
            expectNear(vertex.getControlPoint2(), Vector3::sum(expected, line.scaled(share[k] / total / 3.0f)),
                       "outgoing handle " + std::to_string(k));
            // Advanced last, because the position of vertex k counts only the segments before it.
            walked += share[k];
        }
    }
}

TEST_F(SnapshotCommands, StraighteningARunWhoseEndsCoincideChangesNothingButIsAStep) {
    // The first and last vertex share the point (0, 5, 0), so the line between them has no length
    // and no direction to lay the run along.
    buildTrackLayout(document(), {at({0, 5, 0}, {1, 0, 0}), at({20, 5, -20}, {0, 0, -1}), at({0, 5, 0}, {-1, 0, 0})},
                     false);
    selectSegments(document(), {0, 1});
    const Bytes before = trackImageOf(document());
    scene->execute(new VXMakeStraightCommand(document(), "straight"));
    // Unlike the edits refused elsewhere, this one is recorded although the track stays the same
    // byte for byte.
    EXPECT_EQ(scene->getStepCount(), 1);
    EXPECT_EQ(trackImageOf(document()), before);
}

TEST_F(SnapshotCommands, SmoothingLeavesAStraightSegmentAndTurnsHandlesAlongTheCircle) {
    // Both handles already lie on the line from z = 0 to z = -30, so smoothing has nothing to
    // turn.
    buildTrackLayout(document(), {at({0, 5, 0}, {0, 0, -1}), at({0, 5, -30}, {0, 0, -1})}, false);
    selectSegments(document(), {0});
    const Bytes straight = trackImageOf(document());
    scene->execute(new VXSmoothTrackCommand(document(), "smooth"));
    EXPECT_EQ(scene->getStepCount(), 1);
    EXPECT_EQ(trackImageOf(document()), straight);

    // P and Q, the handle ends beside M, lie on a circle about the origin of radius 20 in the
    // level plane y = 5, mirrored about z = 0: the tangent at M = (20, 5, 0) is +z.
    const float angle = 0.5f;
    // With an angle of 0.5, P is about (17.55, 5, -9.59) and Q about (17.55, 5, 9.59).
    const Vector3 p(20.0f * std::cos(angle), 5.0f, -20.0f * std::sin(angle));
    const Vector3 q(p.x, 5.0f, -p.z);
    // M starts with the direction (3, 0, 4), off the expected tangent, so the test fails if
    // smoothing leaves it alone.
    std::vector<LayoutVertex> layout = {at({0, 5, -20}, Vector3::difference(p, {0, 5, -20})),
                                        at({20, 5, 0}, {3, 0, 4}),
                                        at({0, 5, 20}, Vector3::difference({0, 5, 20}, q))};
    // Replaces the default of 5 by the distance to P, about 20.41, so that the outer handle ends
    // exactly there; the last vertex gets the same treatment for Q.
    layout[0].handleOut = static_cast<float>(Vector3::difference(p, {0, 5, -20}).length());
    layout[2].handleIn = static_cast<float>(Vector3::difference(q, {0, 5, 20}).length());
    buildTrackLayout(document(), layout, false);
    // Checks the setup before the smoothing: the expected tangent holds only if both handle ends
    // lie on the circle.
    expectNear(document().spline().getVertex(0)->getControlPoint2(), p, "P");
    expectNear(document().spline().getVertex(2)->getControlPoint1(), q, "Q");
    selectSegments(document(), {0, 1});
    VXSmoothTrackCommand smooth(document(), "smooth");
    smooth.smoothRun(0, 2);
    const BezrVertex& middle = *document().spline().getVertex(1);
    const Vector3 out = Vector3::difference(middle.getControlPoint2(), middle.getPosition());
    const Vector3 in = Vector3::difference(middle.getControlPoint1(), middle.getPosition());
    // Dividing by the length compares direction alone: the outgoing handle must point to +z and
    // the incoming one to -z.
    EXPECT_NEAR(out.x / out.length(), 0.0, 1e-4);
    EXPECT_NEAR(out.z / out.length(), 1.0, 1e-4);
    EXPECT_NEAR(in.z / in.length(), -1.0, 1e-4);
    // The handles of both segments now describe arcs: equal on both sides of M.
    EXPECT_NEAR(out.length(), in.length(), 1e-3);
}

TEST_F(SnapshotCommands, SplittingTransformingAndModifyingSupportsAreUndone) {
    document().spline().getSegment(2)->selected = true;
    scene->execute(new VXSplitupSegmentCommand(document(), "split"));
    EXPECT_EQ(document().spline().getSegmentCount(), 6);
    document().spline().getSegment(0)->selected = true;
    scene->execute(new VXSplitupSegmentCommand(document(), "split"));  // two selected
    // The second split met two selected segments and was refused, so only the first one counts.
    EXPECT_EQ(scene->getStepCount(), 1);

    // Assigning the comparison also clears what the splits left selected. Segments 1 and 3 leave a
    // gap at 2, which would catch a transform that changes the whole range.
    for (int i = 0; i < document().spline().getSegmentCount(); ++i) {
        document().spline().getSegment(i)->selected = i == 1 || i == 3;
    }
    scene->execute(new VXTransformCommand(document(), "transform", kSectionLift));
    EXPECT_EQ(document().spline().getSegment(1)->getSection()->getKind(), kSectionLift);
    EXPECT_EQ(document().spline().getSegment(3)->getSection()->getKind(), kSectionLift);
    EXPECT_EQ(document().spline().getSegment(2)->getSection()->getKind(), kSectionTrack);

    // These go straight into the model without a command and so add no history step; the modify
    // command's before image will contain them, the two earlier ones do not.
    document().supports().addFreeNode(Vector3(0, 0, 0), 0);
    document().supports().addFreeNode(Vector3(0, 10, 0), 0);
    document().supports().addTube(0, static_cast<SCon*>(document().supports().freeNodes().get(0))->getNode(0),
                                  static_cast<SCon*>(document().supports().freeNodes().get(1))->getNode(0), false, 0,
                                  0.0f, vx3d::ColorRGBA8{255, 255, 255, 255});
    document().supports().getTube(0)->selected = true;
    scene->execute(new VXModifySupportsCommand(document(), "beams", {4, 0.5f, true, 0x80402010u, true, true, true}));
    const STube& tube = *document().supports().getTube(0);
    EXPECT_EQ(tube.type, 4);
    EXPECT_EQ(tube.value, 0.5f);
    EXPECT_EQ(tube.flags & 8, 8);
    // Red comes from the lowest byte of 0x80402010 and alpha from the highest.
    EXPECT_EQ(tube.colour.r, 0x10);
    EXPECT_EQ(tube.colour.a, 0x80);
    EXPECT_EQ(scene->getStepCount(), 3);

    scene->undo();
    // The tube is fetched anew: undo reads the track back from an image, and the reference taken
    // above need not survive that.
    EXPECT_EQ(document().supports().getTube(0)->type, 0);
    scene->undo();
    EXPECT_EQ(document().spline().getSegment(1)->getSection()->getKind(), kSectionTrack);
    scene->undo();
    EXPECT_EQ(document().spline().getSegmentCount(), 5);
}

TEST_F(SnapshotCommands, GeneratedSupportsAreMadeAndClearedAsOneStepEach) {
    // One node, one point and one beam are enough to generate a single tube.
    document().supports().resizeAutoSupportData(1, 1, 1, 0);
    document().supports().setAutoSupportNode(0, 0, Vector3(0, 0, 0), false, 0, false, 0);
    document().supports().setAutoSupportPoint(0, Vector3(0, 10, 0));
    document().supports().setAutoSupportBeam(0, 1, 1, 0, 2, 0, 0, 0);
    scene->execute(new VXGenerateFromAutoSupportsCommand(document(), "generate", true));
    EXPECT_EQ(document().supports().getTubeCount(), 1);
    scene->execute(new VXClearAutoSupports(document(), "clear"));
    EXPECT_EQ(document().supports().getTubeCount(), 0);
    EXPECT_EQ(document().supports().getFreeNodeCount(), 0);
    // The first undo brings the cleared tube back, the second takes back its generation.
    scene->undo();
    EXPECT_EQ(document().supports().getTubeCount(), 1);
    scene->undo();
    EXPECT_EQ(document().supports().getTubeCount(), 0);
}

TEST_F(SnapshotCommands, AnElementThatCannotBeInsertedIsReportedAndLeavesNoStep) {
    RecordingUserInterface ui;
    TempFolder folder("SnapshotElement");
    document().spline().getSegment(4)->selected = true;
    std::string error;
    // Returns 0 on success. The element holds the one selected segment, which fixes the vertex
    // count expected at the end.
    ASSERT_EQ(document().saveSelectionAsElement(folder.file("one.vxelement"), error), 0) << error;
    {
        // The block closes the stream, so the four bytes are in the file before a command opens
        // it.
        std::ofstream cut(folder.file("cut.vxelement"), std::ios::binary);
        cut << "ELEM";
    }
    struct Case { const char* name; std::string path; bool closed; const char* message; };
    // The circuit case has to come last, because the track stays closed until the loop is over.
    const Case cases[] = {
        {"a damaged file", folder.file("cut.vxelement"), false,
         "showMessageBox edit.error.coulnnotloadelement | edit.title.fileioerror | 0 3"},
        {"a circuit", folder.file("one.vxelement"), true,
         "showMessageBox edit.error.couldnotinsertelement | edit.title.error | 0 3"},
    };
    for (const Case& c : cases) {
        if (c.closed) {
            document().connectCircuit(kSectionTrack);
            document().update(0xFFFFFFFFu);
        }
        ui.calls.clear();
        // Taken anew per case, after the closing, as connecting the circuit changes the track
        // itself.
        const Bytes before = trackImageOf(document());
        scene->execute(new VXInsertElementCommand(document(), "insert", c.path, false, 1.0));
        EXPECT_EQ(scene->getStepCount(), 0) << c.name;
        EXPECT_EQ(trackImageOf(document()), before) << c.name;
        ASSERT_EQ(ui.calls.size(), 1u) << c.name << "\n" << ui.dump();
        EXPECT_EQ(ui.calls[0], c.message) << c.name;
    }
    document().disconnectCircuit();
    document().update(0xFFFFFFFFu);
    const int vertices = document().spline().getVertexCount();
    // The same file that the circuit turned away now goes in, so the closed track was the reason
    // for the refusal and not the element.
    scene->execute(new VXInsertElementCommand(document(), "insert", folder.file("one.vxelement"), true, 2.0));
    EXPECT_EQ(document().spline().getVertexCount(), vertices + 1);
    scene->undo();
    EXPECT_EQ(document().spline().getVertexCount(), vertices);
}

} // namespace
