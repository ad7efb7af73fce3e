/*
 * Runs each command of a table against a real document and compares snapshots taken before it,
 * after it, after undo and after redo. The fixture owns the scene's lifetime, and build() fills
 * the same document afresh for every row, writes some state past the commands and then empties the
 * history. A snapshot joins the saved file image with a text of what is compared outside it, so
 * two of them can be tested for equality and a mismatch can be shown as a line. Within a row the
 * order is fixed: build, row-specific preparation, seed, first snapshot, and only then the
 * command's creation.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "editor/commands/VXAddFreeNodeCommand.h"
#include "editor/commands/VXAddFundamentCommand.h"
#include "editor/commands/VXAddRailSupportCommand.h"
#include "editor/commands/VXAddSceneObjectCommand.h"
#include "editor/commands/VXAddSceneryCommand.h"
#include "editor/commands/VXAddSupportTubeCommand.h"
#include "editor/commands/VXAddVertexCommand.h"
#include "editor/commands/VXBrakeSegmentSettingsCommand.h"
#include "editor/commands/VXChangeSegmentCommand.h"
#include "editor/commands/VXChangeVertexCommand.h"
#include "editor/commands/VXClearAutoSupports.h"
#include "editor/commands/VXCoasterSettingsCommand.h"
#include "editor/commands/VXConnectCommand.h"
#include "editor/commands/VXDeleteCommand.h"
#include "editor/commands/VXGenerateFromAutoSupportsCommand.h"
#include "editor/commands/VXInsertElementCommand.h"
#include "editor/commands/VXLiftSegmentSettingsCommand.h"
#include "editor/commands/VXMakeStraightCommand.h"
#include "editor/commands/VXModifySelectedPickObjectsCommand.h"
#include "editor/commands/VXModifySupportsCommand.h"
#include "editor/commands/VXSetFirstCommand.h"
#include "editor/commands/VXSmoothTrackCommand.h"
#include "editor/commands/VXSplitupSegmentCommand.h"
#include "editor/commands/VXStationSegmentSettingsCommand.h"
#include "editor/commands/VXTerrainSettingsCommand.h"
#include "editor/commands/VXTrackSegmentSettingsCommand.h"
#include "editor/commands/VXTransformCommand.h"
#include "editor/commands/VXTransportSegmentSettingsCommand.h"
#include "editor/scene/VXScene.h"
#include "editor/tests/support/FakeSettingsDialogs.h"
#include "engine/files/MemoryFile.h"
#include "engine/platform/Random.h"
#include "engine/tests/TempFolder.h"
#include "model/document/TrackDocument.h"
#include "model/document/TrackFileFormat.h"
#include "model/document/TrackLayout.h"
#include "model/file/TarvelonFile.h"
#include "model/pick/PickObject.h"
#include "model/section/TrackSection.h"
#include "model/support/STube.h"
#include "model/track/BezrVertex.h"
#include "model/track/TrackSegment.h"

using vx3d::Vector3;

namespace {

// Section kinds of the circuit's ten segments: a station, a lift run, a transport, a brake;
// the last, closing segment is plain track and carries what Disconnect used to lose.
const std::vector<int> kKinds = {kSectionStation, kSectionTrack, kSectionLift,  kSectionLift,  kSectionTransport,
                                 kSectionTrack,   kSectionBrake, kSectionTrack, kSectionTrack, kSectionTrack};
// These indices follow the order of kKinds and must move with it: entry 2 is a lift, 4 the
// transport, 6 the brake, 0 the station and 9 the last of ten. The settings commands are handed a
// segment by these numbers and need one of the matching kind.
constexpr int kClosing = 9;
constexpr int kLiftSegment = 2;
constexpr int kTransportSegment = 4;
constexpr int kBrakeSegment = 6;
constexpr int kStationSegment = 0;

// Everything of the document in memory that an undo must give back: the file image, the flags
// of every pick object, the rolls bit for bit, the relative-roll flags as set and the
// auto-support preview lists.
struct MemoryState {
    // The bytes saveToFile writes, compared one by one.
    std::vector<uint8_t> image;
    // One text line per item, so that a mismatch can be reported readably.
    std::string sideState;

    // Compares both members, and any member added later joins in by itself; firstDifference would
    // need its own extension to report it.
    bool operator==(const MemoryState&) const = default;
};

// Lists are walked in index order, so an undo that brings back the same items in another order
// counts as a difference too.
MemoryState stateOf(TrackDocument& document) {
    MemoryState state;
    vx3d::intern::MemoryFile file;
    std::string error;
    // An EXPECT, because the ASSERT macros need a function returning void. A failed save is
    // reported, and the snapshot continues with what the memory file holds.
    EXPECT_EQ(document.saveToFile(file, error), 0) << error;
    state.image.assign(file.getData(), file.getData() + file.getSize());
    std::ostringstream side;
    for (int i = 0; i < document.selection().getPickObjectCount(); ++i) {
        const PickObject* object = document.selection().getPickObject(i, nullptr, 1);
        // Only objects with a flag set get a line: object 5, selected without a bounding box,
        // gives "pick 5 10". A lost flag therefore shows as a missing or changed line.
        if (object->selected || object->showBoundingBox) {
            side << "pick " << i << " " << object->selected << object->showBoundingBox << "\n";
        }
    }
    for (int i = 0; i < document.spline().getVertexCount(); ++i) {
        const BezrVertex& vertex = *document.spline().getVertex(i);
        // The roll is written as its 64 bits, since the stream's default six digits would print
        // 0.1 and 0.1000000015 alike. The memcpy reads the bits without breaking the aliasing
        // rules.
        uint64_t bits = 0;
        const double roll = vertex.getRoll();
        std::memcpy(&bits, &roll, sizeof bits);
        // std::hex stays in force on the stream until it is undone; without std::dec a later index
        // 10 would be printed as "a".
        side << "vertex " << i << " roll " << std::hex << bits << std::dec << " relative " << vertex.getRelativeRollFlag()
             << "\n";
    }
    // Coordinates in the preview lists go in with the stream's six significant digits, unlike the
    // rolls. The casts print the two flags as digits.
    for (const AutoSupportNode& n : document.supports().getAutoSupports().getNodes()) {
        side << "node " << n.position.x << " " << n.position.y << " " << n.position.z << " " << n.firstValue << " "
             << n.secondValue << " " << n.type << " " << int(n.firstValueApplies) << int(n.secondValueApplies) << "\n";
    }
    for (const Vector3& p : document.supports().getAutoSupports().getPoints()) {
        side << "point " << p.x << " " << p.y << " " << p.z << "\n";
    }
    // Each beam end is a pair of kind and index, so an end that points to the right index in the
    // wrong list is noticed.
    for (const AutoSupportBeam& b : document.supports().getAutoSupports().getBeams()) {
        side << "beam " << b.tubeType << " " << b.nodeKind1 << " " << b.nodeIndex1 << " " << b.nodeKind2 << " "
             << b.nodeIndex2 << " " << b.ownerValue << " " << b.tubeValue << "\n";
    }
    for (const AutoSupportFace& f : document.supports().getAutoSupports().getFaces()) {
        side << "face " << f.points[0] << " " << f.points[1] << " " << f.points[2] << " " << f.points[3] << " "
             << f.ownerValue << "\n";
    }
    state.sideState = side.str();
    return state;
}

// The first line where two side states part, for the failure message.
std::string firstDifference(const MemoryState& a, const MemoryState& b) {
    std::istringstream left(a.sideState);
    std::istringstream right(b.sideState);
    std::string l;
    std::string r;
    while (true) {
        // Both streams are read before either result is tested; a short-circuited condition would
        // leave them a line apart.
        const bool moreLeft = static_cast<bool>(std::getline(left, l));
        const bool moreRight = static_cast<bool>(std::getline(right, r));
        // Both texts ended together without a difference, so only the images can differ. Equal
        // states give an empty string.
        if (!moreLeft && !moreRight) {
            return a.image == b.image ? "" : "the file images differ";
        }
        // A side that has run out counts as different even if the strings match, and appears as
        // empty quotes beside the other side's extra line.
        if (l != r || moreLeft != moreRight) {
            return "\"" + l + "\" against \"" + r + "\"";
        }
    }
}

struct ExactUndo : ::testing::Test {
    ExactUndo() {
        // The file format goes in before the scene exists and is reset after the scene is gone, so
        // it is in place for the scene's whole life.
        installTrackFileFormat();
        createScene();
        // Both pointers are borrowed: the scene is released through deleteScene(), and the
        // document is reached through the scene.
        scene = getScene();
        document = scene->getDocument();
    }
    ~ExactUndo() override {
        deleteScene();
        // The format lives outside the fixture; assigning a default one keeps it from leaking into
        // the next test.
        trackFileFormat() = TrackFileFormat{};
    }

    // The circuit (or the open track without its closing segment) with a rail connector and
    // two tubes on the closing segment, a footer and a free node, a plug-in flag and colours on
    // the closing segment, rolls that are no floats, a relative-roll flag set on the first
    // vertex, a selection and filled preview lists; no history.
    void build(bool closed) {
        // One layout vertex per entry of kKinds, so the loop below can assign the kinds by index.
        std::vector<LayoutVertex> layout = circleLayout(static_cast<int>(kKinds.size()), 40.0f, 2.0f);
        for (size_t i = 0; i < kKinds.size(); ++i) {
            layout[i].sectionKind = kKinds[i];
        }
        // The document still holds the previous row's track and supports here. The tube and
        // connector counts asserted below hold for later rows only because this call starts from
        // an empty set.
        buildTrackLayout(*document, layout, true);
        // The connector, the footer and the free node must exist before the tubes, whose ends name
        // them by address. Each is the first of its kind, hence the index 0.
        scene->execute(new VXAddRailSupportCommand(*document, kClosing, 0, 0.5f));
        scene->execute(new VXAddFundamentCommand(*document, Vector3(30, 0, 5)));
        scene->execute(new VXAddFreeNodeCommand(*document, Vector3(30, 6, 5)));
        const SupportNodeAddress rail{SupportNodeAddress::kRailConnector, kClosing, 0, 0};
        const SupportNodeAddress footer{SupportNodeAddress::kFooter, 0, 0, 0};
        const SupportNodeAddress freeNode{SupportNodeAddress::kFreeNode, 0, 0, 0};
        scene->execute(new VXAddSupportTubeCommand(*document, 1, rail, footer));
        scene->execute(new VXAddSupportTubeCommand(*document, 2, rail, freeNode));
        ASSERT_EQ(document->supports().getTubeCount(), 2);
        TrackSegment& closing = *document->spline().getSegment(kClosing);
        ASSERT_EQ(closing.getRailConnectorCount(), 1);
        // Or-ed in, so flags the segment already has are kept. This is written directly, after the
        // add commands, and is part of the first snapshot.
        closing.flags |= 0x10000;  // a plug-in's bit
        closing.flags |= kSegmentIndividualColors;
        closing.mainRailColor = 0x11223344;
        // The track is built closed in either case and opened here. Both tubes end at the closing
        // segment's connector, so they vanish with it; the count of one below is the new tube
        // alone.
        if (!closed) {
            // Opened by the document itself: the closing segment's supports go with it.
            document->disconnectCircuit();
            // The footer and the free node stand apart from the track and remain, so this tube can
            // join them and give the selection below a tube 0.
            scene->execute(new VXAddSupportTubeCommand(*document, 0, footer, freeNode));
            ASSERT_EQ(document->supports().getTubeCount(), 1);
        }
        // Neither value has an exact float: 0.1 sent through one returns as about 0.10000000149,
        // which the bitwise comparison catches.
        document->spline().getVertex(2)->setRoll(0.1);
        document->spline().getVertex(5)->setRoll(-0.3);
        document->spline().getVertex(0)->setRelativeRoll(true);  // kept although the first vertex ignores it
        // Commands such as delete, straighten and smooth are built without an index, so what they
        // act on has to come from the document. Segments 4 and 5 are neighbours.
        document->spline().getVertex(3)->selected = true;
        document->spline().getSegment(kTransportSegment)->selected = true;
        document->spline().getSegment(kTransportSegment + 1)->selected = true;
        document->supports().getTube(0)->selected = true;
        // Makes room for one node, two points, two beams and one face; the setters below write by
        // index and need the lists sized first.
        document->supports().resizeAutoSupportData(1, 2, 2, 1);
        document->supports().setAutoSupportNode(0, 3, Vector3(-30, 0, 4), true, 1.5f, true, 0.7f);
        document->supports().setAutoSupportPoint(0, Vector3(-30, 5, 4));
        document->supports().setAutoSupportPoint(1, Vector3(-28, 5, 4));
        // Beam 0 runs from node 0 to point 0 and beam 1 from point 0 to point 1. Their values
        // differ, so swapped beams would show.
        document->supports().setAutoSupportBeam(0, 7, kAutoSupportNodeEnd, 0, kAutoSupportPointEnd, 0, 3, 0x3F000000u);
        document->supports().setAutoSupportBeam(1, 8, kAutoSupportPointEnd, 0, kAutoSupportPointEnd, 1, 3, 0x3F800000u);
        document->supports().setAutoSupportFace(0, 0, 1, 1, 0, 4);
        document->update(0xFFFFFFFFu);
        // The add commands above are on the history; left there, they would make canUndo() true
        // even for a tested command that recorded nothing.
        scene->clear();
    }

    // Members are destroyed after the destructor's body, so the dialogs and the folder outlive the
    // scene.
    FakeSettingsDialogs fake;
    TempFolder folder{"exact_undo"};
    VXScene* scene = nullptr;
    TrackDocument* document = nullptr;
};

struct UndoCase {
    const char* name;
    bool closed;  // on the circuit, else on the open track
    // A factory rather than a finished command, because build() replaces the document's content
    // for each row. The result goes straight to execute() and is not deleted here.
    std::function<Command*(ExactUndo&)> make;
};

} // namespace

TEST_F(ExactUndo, EveryCommandUndoneGivesTheDocumentBackAsItWasInMemoryAndRedoGivesItsResult) {
    // The settings commands in the table get their new values from these answers; without a change
    // they would fail the canUndo() check.
    fake.answerOkWithChanges();
    const std::string element = folder.file("run.vxelem");
    const UndoCase cases[] = {
        {"add scenery", true, [](ExactUndo& t) { return new VXAddSceneryCommand(*t.document, Vector3(5, 0, 5), 2); }},
        {"add scene object", true,
         [](ExactUndo& t) {
             return new VXAddSceneObjectCommand(*t.document, Vector3(5, 0, 5), Vector3(), 1.0f, "none.3ds");
         }},
        {"add footer", true, [](ExactUndo& t) { return new VXAddFundamentCommand(*t.document, Vector3(1, 0, 2)); }},
        {"add free node", true, [](ExactUndo& t) { return new VXAddFreeNodeCommand(*t.document, Vector3(1, 4, 2)); }},
        {"add tube", true,
         [](ExactUndo& t) {
             return new VXAddSupportTubeCommand(*t.document, 3, {SupportNodeAddress::kFreeNode, 0, 0, 0},
                                                {SupportNodeAddress::kFooter, 0, 0, 0});
         }},
        {"add rail support", true, [](ExactUndo& t) { return new VXAddRailSupportCommand(*t.document, 1, 0, 0.3f); }},
        {"set first", true, [](ExactUndo& t) { return new VXSetFirstCommand(*t.document); }},
        {"disconnect", true, [](ExactUndo& t) { return new VXConnectCommand(*t.document, false, kSectionTrack); }},
        {"connect", false, [](ExactUndo& t) { return new VXConnectCommand(*t.document, true, kSectionLift); }},
        {"change vertex", true,
         [](ExactUndo& t) {
             // Read when the factory runs, so the values belong to the freshly built track. The
             // position rises by 2 while both control points are passed on as they are.
             const BezrVertex& v = *t.document->spline().getVertex(2);
             const VXChangeVertexCommand::VertexValues values{v.getControlPoint1(), Vector3::sum(v.getPosition(), Vector3(0, 2, 0)),
                                                              v.getControlPoint2(), true, true, false, 0.25};
             return new VXChangeVertexCommand(*t.document, 2, 0, values);
         }},
        {"add vertex after the last", false,
         [](ExactUndo& t) { return new VXAddVertexCommand(*t.document, Vector3(60, 2, 60), kSectionTrack, false); }},
        {"add vertex before the first", false,
         [](ExactUndo& t) { return new VXAddVertexCommand(*t.document, Vector3(60, 2, -60), kSectionLift, true); }},
        {"change segment", true,
         [](ExactUndo& t) { return new VXChangeSegmentCommand(*t.document, kClosing, 0x30000); }},
        {"move selection", true,
         [](ExactUndo& t) {
             // The move takes place here, inside the factory, between the two captures. The first
             // snapshot is taken before the factory is called, so undo has to return to the
             // unmoved positions.
             auto* move = new VXModifySelectedPickObjectsCommand(*t.document, 1);
             move->captureBefore();
             move->moveBy(Vector3(0.5f, 0.25f, 0), false, -1, 0.0f, 0.0f);
             move->captureAfter();
             return move;
         }},
        {"track segment settings", true, [](ExactUndo& t) { return new VXTrackSegmentSettingsCommand(*t.document); }},
        {"lift settings", true,
         [](ExactUndo& t) { return new VXLiftSegmentSettingsCommand(*t.document, kLiftSegment); }},
        {"transport settings", true,
         [](ExactUndo& t) { return new VXTransportSegmentSettingsCommand(*t.document, kTransportSegment); }},
        {"brake settings", true,
         [](ExactUndo& t) { return new VXBrakeSegmentSettingsCommand(*t.document, kBrakeSegment); }},
        {"station settings", true,
         [](ExactUndo& t) { return new VXStationSegmentSettingsCommand(*t.document, kStationSegment); }},
        {"coaster settings", true, [](ExactUndo& t) { return new VXCoasterSettingsCommand(*t.document); }},
        {"terrain settings", true, [](ExactUndo& t) { return new VXTerrainSettingsCommand(*t.document); }},
        {"insert element", false,
         [&](ExactUndo& t) { return new VXInsertElementCommand(*t.document, "insert", element, true, 1.0); }},
        {"generate supports", true,
         [](ExactUndo& t) { return new VXGenerateFromAutoSupportsCommand(*t.document, "generate", true); }},
        {"clear generated supports", true, [](ExactUndo& t) { return new VXClearAutoSupports(*t.document, "clear"); }},
        {"modify supports", true,
         [](ExactUndo& t) {
             // Kind and colour each have an apply flag of their own; both are set so that one
             // command covers the two.
             VXModifySupportsCommand::Changes changes;
             changes.tubeKind = 4;
             changes.applyKind = true;
             changes.colour = 0xFF00FF00u;
             changes.individualColour = true;
             changes.applyColour = true;
             return new VXModifySupportsCommand(*t.document, "modify", changes);
         }},
        {"split", true, [](ExactUndo& t) { return new VXSplitupSegmentCommand(*t.document, "split"); }},
        {"straighten", true, [](ExactUndo& t) { return new VXMakeStraightCommand(*t.document, "straight"); }},
        {"transform", true, [](ExactUndo& t) { return new VXTransformCommand(*t.document, "transform", kSectionBrake); }},
        {"delete", true, [](ExactUndo& t) { return new VXDeleteCommand(*t.document, "delete"); }},
        {"smooth", true, [](ExactUndo& t) { return new VXSmoothTrackCommand(*t.document, "smooth"); }},
    };
    for (const UndoCase& c : cases) {
        // Names the row in every failure below, including those raised inside build().
        SCOPED_TRACE(c.name);
        build(c.closed);
        // Rows are matched by name, so renaming one in the table skips its preparation unless the
        // text here follows.
        if (std::string(c.name) == "split") {
            document->spline().getSegment(kTransportSegment + 1)->selected = false;  // one segment to split
        }
        // Writes the two selected segments to the file that the insert command reads, before the
        // first snapshot.
        if (std::string(c.name) == "insert element") {
            std::string error;
            ASSERT_EQ(document->saveSelectionAsElement(element, error), 0) << error;
        }
        // Gives the command something to clear. The supports are generated directly, so they
        // belong to the starting state and not to the history.
        if (std::string(c.name) == "clear generated supports") {
            document->generateFromAutoSupports(false);
            document->update(0xFFFFFFFFu);
        }
        // Makes a row independent of random numbers drawn by earlier rows. There is no new seed
        // before redo, so a command that drew again there would give another result.
        vx3d::seedRandom(3);
        const MemoryState before = stateOf(*document);
        scene->execute(c.make(*this));
        ASSERT_TRUE(scene->canUndo()) << "the command changed nothing";
        const MemoryState executed = stateOf(*document);
        // Without a visible change the undo check would pass for a command whose effect the
        // snapshot cannot see.
        ASSERT_NE(executed, before);
        scene->undo();
        const MemoryState undone = stateOf(*document);
        EXPECT_EQ(undone, before) << firstDifference(undone, before);
        // Redo starts from the undone state, so an incomplete undo can also surface here.
        scene->redo();
        const MemoryState redone = stateOf(*document);
        EXPECT_EQ(redone, executed) << firstDifference(redone, executed);
        // Drops the commands before the next build() replaces the track they were recorded on.
        scene->clear();
    }
}
