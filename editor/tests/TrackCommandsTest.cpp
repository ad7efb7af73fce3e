/*
 * Runs track, support and scenery commands through a scene and checks what they change, what undo
 * and redo give back, and that refused edits add no history step. A table holds one scenario per
 * behaviour; a single test gives every scenario a new scene, runs it with that scene's document
 * and deletes the scene again. Several scenarios keep pointers to vertices or nodes across an
 * undo, so the commands must put the same objects back and not equal copies. A separate test
 * covers the captions, which are looked up in a language table.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "editor/commands/VXAddFreeNodeCommand.h"
#include "editor/commands/VXAddFundamentCommand.h"
#include "editor/commands/VXAddRailSupportCommand.h"
#include "editor/commands/VXAddSceneObjectCommand.h"
#include "editor/commands/VXAddSceneryCommand.h"
#include "editor/commands/VXAddSupportTubeCommand.h"
#include "editor/commands/VXAddVertexCommand.h"
#include "editor/commands/VXChangeSegmentCommand.h"
#include "editor/commands/VXChangeVertexCommand.h"
#include "editor/commands/VXConnectCommand.h"
#include "editor/commands/VXModifySelectedPickObjectsCommand.h"
#include "editor/commands/VXSetFirstCommand.h"
#include "editor/scene/VXScene.h"
#include "engine/core/Properties.h"
#include "engine/platform/Random.h"
#include "model/catalogue/CatalogueServices.h"
#include "model/document/TrackDocument.h"
#include "model/document/TrackLayout.h"
#include "model/scenery/SceneObjectInstance.h"
#include "model/scenery/SceneryObject.h"
#include "model/section/TrackSection.h"
#include "model/support/FreeSCon.h"
#include "model/track/BezrVertex.h"
#include "model/track/TrackSegment.h"

using vx3d::Vector3;

namespace {

// The kind set on the last vertex belongs to the segment that leads back to the first one: in a
// circuit of four vertices that is segment 3.
void buildCircuit(TrackDocument& document, int vertices, int closingKind = kSectionTrack) {
    std::vector<LayoutVertex> layout = circleLayout(vertices, 40.0f, 2.0f);
    layout.back().sectionKind = closingKind;
    buildTrackLayout(document, layout, true);
}

void buildOpenTrack(TrackDocument& document, int vertices) {
    buildTrackLayout(document, circleLayout(vertices, 40.0f, 2.0f), false);
}

void expectNear(const Vector3& actual, const Vector3& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
}

// A scenario that needs a track builds it itself, and may build another one halfway through.
struct CommandScenario {
    const char* name;
    std::function<void(VXScene&, TrackDocument&)> run;
};

const CommandScenario kScenarios[] = {
    {"a tree added, undone and redone keeps its turn",
     [](VXScene& scene, TrackDocument& document) {
         // A fixed seed makes the turn the same in every run of the test.
         vx3d::seedRandom(7);
         scene.execute(new VXAddSceneryCommand(document, Vector3(10, 3, 10), 2));
         ASSERT_EQ(document.scenery().getSceneryCount(), 1);
         const float rotation = document.scenery().getScenery(0)->rotation;
         // The height of 3 in the given point is not kept; the tree stands at 0.
         EXPECT_EQ(document.scenery().getScenery(0)->position.y, 0.0f);
         scene.undo();
         EXPECT_EQ(document.scenery().getSceneryCount(), 0);
         vx3d::randomNumber();  // the source has moved on since
         scene.redo();
         ASSERT_EQ(document.scenery().getSceneryCount(), 1);
         // With the random source moved on, a redo that drew a new turn would show here; the
         // command has to remember the first one.
         EXPECT_EQ(document.scenery().getScenery(0)->rotation, rotation);
     }},
    {"set-first on the third vertex of a closed five, undone, gives the old first vertex back",
     [](VXScene& scene, TrackDocument& document) {
         buildCircuit(document, 5);
         // Pointers are kept and not indices, because set-first renumbers the vertices and the
         // test has to follow the objects.
         BezrVertex* formerFirst = document.spline().getVertex(0);
         BezrVertex* third = document.spline().getVertex(2);
         third->selected = true;
         scene.execute(new VXSetFirstCommand(document));
         ASSERT_EQ(scene.getStepCount(), 1);
         EXPECT_EQ(document.spline().getVertex(0), third);
         // The first-vertex mark has to move along with the order, and back again on undo.
         EXPECT_TRUE(third->isFirst());
         scene.undo();
         EXPECT_EQ(document.spline().getVertex(0), formerFirst);
         EXPECT_TRUE(formerFirst->isFirst());
         EXPECT_FALSE(third->isFirst());
         scene.redo();
         EXPECT_EQ(document.spline().getVertex(0), third);
     }},
    {"set-first is refused on the first vertex, with two selected and on an open track",
     [](VXScene& scene, TrackDocument& document) {
         buildCircuit(document, 5);
         document.spline().getVertex(0)->selected = true;
         scene.execute(new VXSetFirstCommand(document));
         // Vertex 0 is still selected from the attempt before, so this makes two.
         document.spline().getVertex(3)->selected = true;
         scene.execute(new VXSetFirstCommand(document));
         buildOpenTrack(document, 5);
         document.spline().getVertex(2)->selected = true;
         scene.execute(new VXSetFirstCommand(document));
         // One check covers the three attempts: a step from any of them would show in the count.
         EXPECT_EQ(scene.getStepCount(), 0);
     }},
    {"a lift closing segment disconnected and undone is a lift again",
     [](VXScene& scene, TrackDocument& document) {
         buildCircuit(document, 4, kSectionLift);
         // The kind passed here is plain track, so an undo that used it would not bring the lift
         // back; the kind must be taken from the segment before it goes.
         scene.execute(new VXConnectCommand(document, false, kSectionTrack));
         ASSERT_EQ(scene.getStepCount(), 1);
         EXPECT_FALSE(document.spline().isClosed());
         // Opening the circuit removes the closing segment and keeps the four vertices.
         EXPECT_EQ(document.spline().getSegmentCount(), 3);
         scene.execute(new VXConnectCommand(document, false, kSectionTrack));  // open already
         EXPECT_EQ(scene.getStepCount(), 1);
         scene.undo();
         EXPECT_TRUE(document.spline().isClosed());
         ASSERT_EQ(document.spline().getSegmentCount(), 4);
         EXPECT_EQ(document.spline().getSegment(3)->getSection()->getKind(), kSectionLift);
         // No language table is set, so the caption is the key itself.
         EXPECT_EQ(scene.getRedoCaption(), "edit.cmd.disconnect.caption");
     }},
    {"the same tube twice: the second is refused and one step is kept",
     [](VXScene& scene, TrackDocument& document) {
         scene.execute(new VXAddFundamentCommand(document, Vector3(0, 0, 0)));
         scene.execute(new VXAddFreeNodeCommand(document, Vector3(0, 10, 0)));
         // An address names a support node by kind and index instead of by pointer. There is a
         // single free node, so the index 5 names nothing.
         const SupportNodeAddress footer{SupportNodeAddress::kFooter, 0, 0, 0};
         const SupportNodeAddress free{SupportNodeAddress::kFreeNode, 0, 0, 0};
         const SupportNodeAddress missing{SupportNodeAddress::kFreeNode, 0, 5, 0};
         scene.execute(new VXAddSupportTubeCommand(document, 1, footer, free));
         // The same two ends in reverse order count as the same tube.
         scene.execute(new VXAddSupportTubeCommand(document, 1, free, footer));
         scene.execute(new VXAddSupportTubeCommand(document, 1, free, missing));
         EXPECT_EQ(document.supports().getTubeCount(), 1);
         // The footer, the free node and the one accepted tube make three steps; the two refused
         // tubes add none.
         EXPECT_EQ(scene.getStepCount(), 3);
         scene.undo();
         EXPECT_EQ(document.supports().getTubeCount(), 0);
         scene.undo();
         EXPECT_EQ(document.supports().getFreeNodeCount(), 0);
     }},
    {"change-vertex mode 1 keeps control point 1 and mirrors control point 2",
     [](VXScene& scene, TrackDocument& document) {
         buildOpenTrack(document, 4);
         BezrVertex& vertex = *document.spline().getVertex(1);
         // Kept by value, since vertex is a live reference and shows the new state after the
         // command.
         const VXChangeVertexCommand::VertexValues before{vertex.getControlPoint1(), vertex.getPosition(),
                                                          vertex.getControlPoint2(), vertex.hasContinuousRoll(),
                                                          vertex.getRelativeRollFlag(),  vertex.hasLockedHandles(),
                                                          vertex.getRoll()};
         // The offsets (3, 1, 0) and (0, 0, 7) do not point in opposite directions, so mode 1
         // cannot keep both control points and has to turn the second.
         VXChangeVertexCommand::VertexValues values{Vector3::sum(before.position, Vector3(3, 1, 0)),
                                                    before.position,
                                                    Vector3::sum(before.position, Vector3(0, 0, 7)),
                                                    true, true, false, 0.5};
         // The first 1 is the vertex index, the second the mode.
         scene.execute(new VXChangeVertexCommand(document, 1, 1, values));
         expectNear(vertex.getControlPoint1(), values.controlPoint1, "control point 1 as given");
         const Vector3 out = Vector3::difference(vertex.getControlPoint2(), vertex.getPosition());
         const Vector3 in = Vector3::difference(values.controlPoint1, vertex.getPosition());
         // The cosine between the two handles is -1 when they point in exactly opposite
         // directions. Only the direction is tested, not how long the turned handle is.
         EXPECT_NEAR(vx3d::dotProduct(out, in) / (out.length() * in.length()), -1.0, 1e-5) << "mirrored";
         EXPECT_TRUE(vertex.hasContinuousRoll());
         EXPECT_TRUE(vertex.getRelativeRollFlag());
         EXPECT_DOUBLE_EQ(vertex.getRoll(), 0.5);
         scene.undo();
         expectNear(vertex.getControlPoint1(), before.controlPoint1, "undone control point 1");
         expectNear(vertex.getControlPoint2(), before.controlPoint2, "undone control point 2");
         EXPECT_EQ(vertex.hasContinuousRoll(), before.continuousRoll);
         EXPECT_EQ(vertex.getRelativeRollFlag(), before.relativeRoll);
         EXPECT_DOUBLE_EQ(vertex.getRoll(), before.roll);
         // A vertex index from outside that names nothing changes nothing.
         scene.execute(new VXChangeVertexCommand(document, 9, 0, values));
         EXPECT_EQ(scene.getStepCount(), 1);
     }},
    {"a move without selection leaves no step; a move of the selection is undone and redone",
     [](VXScene& scene, TrackDocument& document) {
         buildOpenTrack(document, 4);
         auto* idle = new VXModifySelectedPickObjectsCommand(document, 1);
         // This command does its work before it reaches the scene: captureBefore, then the moves,
         // then captureAfter, and execute only settles whether there is a step to record. With
         // nothing selected the two captures agree and none is kept.
         idle->captureBefore();
         idle->moveBy(Vector3(1, 0, 0), false, -1, 0, 0);
         idle->captureAfter();
         scene.execute(idle);
         EXPECT_EQ(scene.getStepCount(), 0);

         scene.execute(new VXAddFreeNodeCommand(document, Vector3(5, 10, 5)));
         // The pointer is used again after undo and redo, so the move must be reverted on the node
         // itself and not by replacing it.
         SNode* node = static_cast<FreeSCon*>(document.supports().freeNodes().get(0))->getNode(0);
         static_cast<FreeSCon*>(document.supports().freeNodes().get(0))->selected = true;
         auto* move = new VXModifySelectedPickObjectsCommand(document, 1);
         move->captureBefore();
         move->moveBy(Vector3(2, 0, 0), false, -1, 0, 0);
         // A second move of zero must not disturb the first; moves add up between the two
         // captures, so x goes from 5 to 7.
         move->moveBy(Vector3(0, 0, 0), false, -1, 0, 0);
         move->captureAfter();
         scene.execute(move);
         // One step for the added node and one for the move; the idle command left none.
         EXPECT_EQ(scene.getStepCount(), 2);
         expectNear(node->position, Vector3(7, 10, 5), "moved");
         scene.undo();
         expectNear(node->position, Vector3(5, 10, 5), "undone");
         scene.redo();
         expectNear(node->position, Vector3(7, 10, 5), "redone");
     }},
    {"adding vertices is refused on a circuit and undone at the same end",
     [](VXScene& scene, TrackDocument& document) {
         buildCircuit(document, 4);
         // A closed track has no end to which a vertex could be added.
         scene.execute(new VXAddVertexCommand(document, Vector3(0, 5, 0), kSectionTrack, false));
         EXPECT_EQ(scene.getStepCount(), 0);
         buildOpenTrack(document, 3);
         BezrVertex* formerFirst = document.spline().getVertex(0);
         // The last argument chooses the end: true puts the new vertex before the first one, so
         // the station becomes segment 0.
         scene.execute(new VXAddVertexCommand(document, Vector3(0, 5, 60), kSectionStation, true));
         ASSERT_EQ(document.spline().getVertexCount(), 4);
         EXPECT_EQ(document.spline().getSegment(0)->getSection()->getKind(), kSectionStation);
         scene.undo();
         EXPECT_EQ(document.spline().getVertexCount(), 3);
         // The count alone would also be 3 if undo had removed the vertex at the wrong end; the
         // pointer shows that the new one went.
         EXPECT_EQ(document.spline().getVertex(0), formerFirst);
     }},
    {"a rail support needs a segment that takes it; a segment's flag word comes back",
     [](VXScene& scene, TrackDocument& document) {
         buildOpenTrack(document, 3);
         // The index -1 names no segment.
         scene.execute(new VXAddRailSupportCommand(document, -1, 0, 0.5f));
         scene.execute(new VXAddRailSupportCommand(document, 0, 1, 0.5f));  // kind 1 makes no connector
         EXPECT_EQ(scene.getStepCount(), 0);
         scene.execute(new VXAddRailSupportCommand(document, 1, 0, 0.5f));
         EXPECT_EQ(document.spline().getSegment(1)->getRailConnectorCount(), 1);
         scene.undo();
         EXPECT_EQ(document.spline().getSegment(1)->getRailConnectorCount(), 0);

         const int32_t flags = document.spline().getSegment(0)->flags;
         // Sets bit 0 and bit 16 on top of what is there. Undo is compared with the whole former
         // word, so it has to restore that word and not just clear the two bits.
         scene.execute(new VXChangeSegmentCommand(document, 0, flags | 0x10001));
         EXPECT_EQ(document.spline().getSegment(0)->flags, flags | 0x10001);
         scene.undo();
         EXPECT_EQ(document.spline().getSegment(0)->flags, flags);
     }},
    {"a scene object is added as a placed, scaled \"dummy\" and removed again",
     [](VXScene& scene, TrackDocument& document) {
         scene.execute(new VXAddSceneObjectCommand(document, Vector3(4, 0, 8), Vector3(0, 1, 0), 2.0f, "hut.lwo"));
         ASSERT_EQ(document.scenery().getSceneObjectInstanceCount(), 1);
         // A reference to the placed object, so it is read only before the undo removes that
         // object.
         const SceneObjectInstance& instance = *document.scenery().getSceneObjectInstance(0);
         EXPECT_EQ(instance.getName(), "dummy");
         EXPECT_EQ(instance.objectName, "hut.lwo");
         EXPECT_EQ(instance.position, Vector3(4, 0, 8));
         EXPECT_EQ(instance.orientation[0], 2.0f);  // scaled
         scene.undo();
         EXPECT_EQ(document.scenery().getSceneObjectInstanceCount(), 0);
         scene.redo();
         EXPECT_EQ(document.scenery().getSceneObjectInstanceCount(), 1);
     }},
};

TEST(TrackCommands, EachCommandRecordsExactlyWhatItChangedAndRevertsIt) {
    for (const CommandScenario& scenario : kScenarios) {
        SCOPED_TRACE(scenario.name);
        // A new scene per scenario keeps steps, selection and track from passing into the next
        // one.
        createScene();
        VXScene& scene = *getScene();
        scenario.run(scene, *scene.getDocument());
        // Reached even when an ASSERT in the scenario fails, since that only leaves the scenario's
        // own lambda.
        deleteScene();
    }
}

TEST(TrackCommands, CaptionsFollowTheLanguageTableEachTimeTheyAreAsked) {
    TrackDocument document;
    // The two commands are never executed; the test asks them for nothing but their captions.
    VXConnectCommand disconnect(document, false, kSectionTrack);
    VXAddFreeNodeCommand addNode(document, Vector3(0, 5, 0));
    EXPECT_EQ(disconnect.getCaption(), "edit.cmd.disconnect.caption");
    Properties texts;
    texts.set("edit.cmd.disconnect.caption", "Open Circuit");
    texts.set("edit.cmd.addfreenode", "Add Free Node");
    // The services hold a bare pointer to a local table, so it must be set back to null before the
    // test returns and the table is gone.
    catalogueServices().globalProperties = &texts;
    // The same object answered with the key a moment ago, so the caption is looked up on request
    // and not stored at construction.
    EXPECT_EQ(disconnect.getCaption(), "Open Circuit");
    EXPECT_EQ(addNode.getCaption(), "Add Free Node");
    catalogueServices().globalProperties = nullptr;
}

} // namespace
