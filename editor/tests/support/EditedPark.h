/*
 * Fills a document with a fixed park and supplies a fixed list of named edits to run on it. The
 * two halves belong together: the edits address segments, vertices, nodes and terrain cells by
 * index, so they need a scene whose document was just filled by the builder. A caller applies them
 * in list order, passing the scene and the fake dialogs, through which an edit can answer a dialog
 * that its command opens.
 */
#pragma once
// A small park with one of everything the scene draws from compiled lists: a terrain with
// water, a circuit with ties and rail connectors, tubes between free nodes and trees; and the
// edits a user makes to each, run through the scene as the editor runs them.
#include <functional>
#include <memory>
#include <vector>

#include "editor/commands/VXAddSupportTubeCommand.h"
#include "editor/commands/VXChangeVertexCommand.h"
#include "editor/commands/VXTrackSegmentSettingsCommand.h"
#include "editor/scene/VXScene.h"
#include "editor/tests/support/FakeSettingsDialogs.h"
#include "engine/render/LightRegistry.h"
#include "model/document/ChangeFlags.h"
#include "model/document/TrackDocument.h"
#include "model/document/TrackLayout.h"
#include "model/scenery/SceneryObject.h"
#include "model/support/FreeSCon.h"
#include "model/support/RailSCon.h"
#include "model/support/RailSConKinds.h"
#include "model/terrain/TerrainMap.h"
#include "model/track/BezrVertex.h"
#include "model/track/TrackSegment.h"

// The document is cleared first, so the indices that the edits use count from an empty park.
inline void buildEditedPark(TrackDocument& document) {
    document.clear();
    buildTrackLayout(document, circleLayout(8, 30.0f, 6.0f), true);
    auto map = std::make_unique<TerrainMap>(41, 41, 11.0f, 11.0f, 16.0f, 64.0f, true, 1.0f, 8.0f, 128);
    map->raiseCells(14, 26, 14, 26, 3.0f, false, vx3d::getRegisteredSoftwareLights());
    document.setTerrainMap(std::move(map));
    // Only even segments get a rail connector, so segment 3, which the first edit changes, has
    // none.
    for (int s = 0; s < document.spline().getSegmentCount(); s += 2) {
        document.spline().getSegment(s)->addRailConnector(createRailSCon(kRailSConSingle, 0.5f));
    }
    const int a = document.supports().addFreeNode(vx3d::Vector3(-10, 4, -10), 0);
    const int b = document.supports().addFreeNode(vx3d::Vector3(10, 8, -10), 0);
    // This third node stays without a tube here; the "tube add" edit connects it later.
    document.supports().addFreeNode(vx3d::Vector3(10, 3, 12), 0);
    // The index from adding a node leads to its connector, and the tube is attached to the node
    // inside that object, not to a copy.
    SNode* nodeA = &static_cast<FreeSCon*>(document.supports().freeNodes().get(a))->node;
    SNode* nodeB = &static_cast<FreeSCon*>(document.supports().freeNodes().get(b))->node;
    document.supports().addTube(0, nodeA, nodeB, false, 0, 0.0f, vx3d::ColorRGBA8{255, 255, 255, 255});
    // The objects stand in a row at x -40, -28 and -16, with 1, 2 and 3 as their second argument.
    for (int i = 0; i < 3; ++i) {
        document.scenery().addScenery(new SceneryObject(vx3d::Vector3(-40.0f + 12.0f * float(i), 0, 40), 1 + i));
    }
    // With all bits set, the update covers everything built above at once.
    document.update(0xFFFFFFFFu);
}

struct ParkEdit {
    const char* name;
    std::function<void(VXScene&, FakeSettingsDialogs&)> apply;
};

// In this order each edit changes what the one before left; the undo takes back the vertex
// move, the last edit made through the history.
inline std::vector<ParkEdit> parkEdits() {
    return {
        {"segment settings",
         [](VXScene& scene, FakeSettingsDialogs& ui) {
             TrackDocument& document = *scene.getDocument();
             document.spline().getSegment(3)->selected = true;
             // The answer must be in place before the command runs, since a fake dialog without a
             // function counts as Cancel. The lambda captures nothing, so it can stay in the fake
             // after this edit returns.
             ui.track = [](TrackSegmentSettings& settings) {
                 settings.flags ^= 0x01;
                 return true;
             };
             scene.execute(new VXTrackSegmentSettingsCommand(document));  // it stays selected
         }},
        {"tube add",
         [](VXScene& scene, FakeSettingsDialogs&) {
             // The new tube joins free nodes 1 and 2; the builder has already joined 0 and 1.
             scene.execute(new VXAddSupportTubeCommand(*scene.getDocument(), 3, {SupportNodeAddress::kFreeNode, 0, 1, 0},
                                                       {SupportNodeAddress::kFreeNode, 0, 2, 0}));
         }},
        {"terrain brush",
         [](VXScene& scene, FakeSettingsDialogs&) {
             // This edit changes the map directly instead of going through a command, so it has to
             // announce the change itself and the later undo doesn't touch it. Its cells lie
             // within the block the builder raised.
             TrackDocument& document = *scene.getDocument();
             document.getTerrainMap()->raiseCells(21, 23, 17, 19, 8.0f, false, vx3d::getRegisteredSoftwareLights());
             document.update(kChangeTerrain);
         }},
        {"vertex move",
         [](VXScene& scene, FakeSettingsDialogs&) {
             TrackDocument& document = *scene.getDocument();
             // The values are computed from the live vertex before the command runs. Position and
             // both control points shift by the same amount, which keeps the shape of the handles;
             // roll and flags are passed on unchanged.
             const BezrVertex& v = *document.spline().getVertex(2);
             const vx3d::Vector3 d(6.0f, 3.0f, -5.0f);
             const VXChangeVertexCommand::VertexValues values{
                 vx3d::Vector3::sum(v.getControlPoint1(), d), vx3d::Vector3::sum(v.getPosition(), d),
                 vx3d::Vector3::sum(v.getControlPoint2(), d), v.hasContinuousRoll(), v.getRelativeRollFlag(), v.hasLockedHandles(), v.getRoll()};
             scene.execute(new VXChangeVertexCommand(document, 2, 0, values));
         }},
        {"undo", [](VXScene& scene, FakeSettingsDialogs&) { scene.undo(); }},
    };
}
