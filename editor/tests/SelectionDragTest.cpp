// The mouse editing on its own: a document with its edit session, a picker whose hits the test
// scripts, and a window of two views. No scene, no drawing context.
#include <gtest/gtest.h>

#include <vector>

#include "editor/base/EditorContext.h"
#include "editor/base/EditorOptions.h"
#include "editor/base/OpenDocument.h"
#include "editor/scene/EditSession.h"
#include "editor/scene/ScenePicker.h"
#include "editor/scene/SelectionDrag.h"
#include "editor/views/DDDEditorView.h"
#include "editor/views/OrthographicEditorView.h"
#include "editor/views/ViewWindow.h"
#include "model/document/TrackDocument.h"
#include "model/document/TrackLayout.h"
#include "model/track/BezrVertex.h"
#include "model/track/TrackSegment.h"

namespace {

using vx3d::Vector3;

// The top view at 20 pixels per metre in a 400 x 300 window.
class TopWindow : public ViewWindow {
public:
    // At this scale a pixel is 0.05 m, so the whole-metre drags in the tests are whole numbers of
    // pixels.
    TopWindow() { top.scale = 20.0f; }
    EditorView* getCurrentView() const override { return &top; }
    DDDEditorView* get3DView() const override { return &camera; }
    bool isCurrentView3D() const override { return false; }
    int getViewportWidth() const override { return 400; }
    int getViewportHeight() const override { return 300; }

    // The views are mutable because the const overrides above hand out non-const pointers to them.
    mutable TopEditorView top;
    mutable DDDEditorView camera;
};

// Answers the objects the test says lie under the mouse, nearest first, as the driver's
// selection would: each gets a pick name and one hit record.
class ScriptedPass : public PickPass {
public:
    void beginPicking() override {}
    void endPicking() override {}
    // Fills the picker's name list and the hit buffer side by side and returns the number of hits.
    // The picker must already be set, and the buffer needs room for four words per entry of under.
    int select(std::vector<uint32_t>& buffer, int, int, int, int) override {
        std::vector<PickName>& names = picker->startPickNames();
        size_t at = 0;
        for (const PickName& hit : under) {
            names.push_back(hit);
            const auto depth = static_cast<uint32_t>(names.size() * 1000);
            // A hit record holds the number of names, the smallest and largest depth, and the
            // name. The name is the list's length after the push, so it counts from 1 when the
            // list starts empty. The depth grows by 1000 per entry, which makes the earlier
            // entries of under the nearer ones.
            const uint32_t record[4] = {1u, depth, depth, static_cast<uint32_t>(names.size())};
            std::copy(record, record + 4, buffer.begin() + static_cast<std::ptrdiff_t>(at));
            at += 4;
        }
        return static_cast<int>(under.size());
    }

    // Set by the fixture's constructor body, since picker and pass need each other and the picker
    // already takes the pass as a constructor argument.
    ScenePicker* picker = nullptr;
    std::vector<PickName> under;
};

// Wires the mouse handling to a real document and session and offers gestures in world
// coordinates. The members are built in declaration order and some take references to those before
// them, so document and session, window, pass, picker and drag have to keep that order.
struct SelectionDragFixture : ::testing::Test {
    SelectionDragFixture() {
        pass.picker = &picker;
        editorOptions().editMode = EditMode::kSelectModify;
        // Three vertices along x at 5 m steps, height 1.
        buildTrackLayout(document,
                         {{{0.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 1.5f, 1.5f},
                          {{5.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 1.5f, 1.5f},
                          {{10.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 1.5f, 1.5f}},
                         false);
        // The building does not count as a step: the tests below expect 0 steps before their first
        // drag is finished.
        session.endSession(nullptr);
    }

    // Gestures at the pixel the top view shows a world point at.
    void at(const Vector3& world, int& x, int& y) {
        int pixel[2] = {0, 0};
        // 400 x 300 has to match TopWindow's viewport, or the pixels would no longer stand for the
        // world points the tests name.
        window.top.worldToScreen(pixel, world, 400, 300);
        x = pixel[0];
        y = pixel[1];
    }
    void moveTo(const Vector3& world) {
        int x = 0, y = 0;
        at(world, x, y);
        drag.onMouseMove(x, y);
    }
    // The mouse is moved to the point first, so the drag has seen the position before the button
    // goes down there.
    void press(const Vector3& world) {
        moveTo(world);
        int x = 0, y = 0;
        at(world, x, y);
        drag.onLeftButtonDown(x, y, false);
    }
    void release(const Vector3& world) {
        // The move before the button goes up makes the release point the last position of the
        // drag.
        moveTo(world);
        int x = 0, y = 0;
        at(world, x, y);
        drag.onLeftButtonUp(x, y);
    }
    BezrVertex& vertex(int index) { return *document.spline().getVertex(index); }

    TrackDocument document;
    EditSession session{document};
    TopWindow window;
    ScriptedPass pass;
    ScenePicker picker{document, window, pass};
    SelectionDrag drag{session, picker, window, nullptr};
};

// The program's open document as far as its modified flag goes, registered while it lives.
class FlagOnlyDocument : public OpenDocument {
public:
    // The constructor registers the object with the program context and the destructor clears the
    // entry, so no pointer to a dead document is left behind.
    FlagOnlyDocument() { programContext().setOpenDocument(this); }
    ~FlagOnlyDocument() override { programContext().setOpenDocument(nullptr); }
    void markModified() override { modified = true; }
    void SetModifiedFlag(bool value) override { modified = value; }
    bool IsModified() const override { return modified; }
    void SetPathName(const std::string&, bool) override {}
    const std::string& GetPathName() const override { return path; }
    bool OnFileSave() override { return false; }

private:
    bool modified = false;
    std::string path;
};

// Counts the document's change notices.
struct ChangeCounter : Observer {
    void onObservedChanged(ObservedObject&, uint32_t) override { ++changes; }
    int changes = 0;
};

} // namespace

// A segment has nothing a drag moves (its vertices do): the drag is no step, and the track
// stays unmodified, so no save question asks about it. A vertex dragged the same way is one.
TEST_F(SelectionDragFixture, ADragThatMovesNothingLeavesTheTrackUnmodified) {
    struct DragCase {
        const char* name;
        PickObject* object;
        bool moves;
    };
    const DragCase cases[] = {
        {"a segment", document.spline().getSegment(0), false},
        {"a vertex", &vertex(1), true},
    };
    // The segment goes first and leaves no step behind, which the vertex case's count of 1 relies
    // on. A new FlagOnlyDocument per round starts with a clear flag.
    for (const DragCase& c : cases) {
        SCOPED_TRACE(c.name);
        FlagOnlyDocument open;
        ChangeCounter counter;
        document.addObserver(&counter);
        c.object->selected = true;
        pass.under = {{c.object, 0}};
        const Vector3 start = c.object->getPickPoint(0);
        press(start);
        moveTo(Vector3::sum(start, {1.0f, 0.0f, 0.0f}));
        moveTo(Vector3::sum(start, {2.0f, 0.0f, 1.0f}));
        release(Vector3::sum(start, {2.0f, 0.0f, 1.0f}));
        // The counter lives for one round, so it has to be taken off the document before it is
        // destroyed.
        document.removeObserver(&counter);
        EXPECT_EQ(session.getStepCount(), c.moves ? 1 : 0);
        EXPECT_EQ(isDocumentModified(), c.moves);
        EXPECT_EQ(counter.changes > 0, c.moves) << "the document heard of a change";
        EXPECT_TRUE(session.isEditable());
        c.object->selected = false;
    }
}

TEST_F(SelectionDragFixture, ADragOfAVertexMovesTheSelectionAsOneStepWithEditingHeldOffMeanwhile) {
    vertex(0).selected = true;
    const Vector3 start = vertex(1).getPosition();
    pass.under = {{&vertex(1), 0}};
    press(start);
    EXPECT_TRUE(vertex(1).selected);
    EXPECT_FALSE(vertex(0).selected) << "a press on an unselected object selects it alone";

    moveTo(Vector3::sum(start, {1.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(drag.isMoveOpen());
    EXPECT_FALSE(session.isEditable()) << "nothing else may edit while the move is open";
    EXPECT_EQ(session.getStepCount(), 0);
    // Both moves are given from the start point, so the result is (2, 0, -3) and not the sum of
    // the two: x goes from 5 to 7 and z from 0 to -3.
    moveTo(Vector3::sum(start, {2.0f, 0.0f, -3.0f}));
    release(Vector3::sum(start, {2.0f, 0.0f, -3.0f}));

    EXPECT_FALSE(drag.isMoveOpen());
    EXPECT_TRUE(session.isEditable());
    EXPECT_EQ(session.getStepCount(), 1) << "the whole drag is one step";
    EXPECT_NEAR(vertex(1).getPosition().x, start.x + 2.0f, 1e-4);
    EXPECT_NEAR(vertex(1).getPosition().z, start.z - 3.0f, 1e-4);
    EXPECT_EQ(vertex(0).getPosition(), Vector3(0.0f, 1.0f, 0.0f)) << "unselected vertices stay";
    session.undo();
    EXPECT_EQ(vertex(1).getPosition(), start);
}

TEST_F(SelectionDragFixture, ARubberBandFromEmptySpaceSelectsWhatItCoversAndThenDisappears) {
    vertex(2).selected = true;
    pass.under = {};
    press({-2.0f, 1.0f, -2.0f});
    EXPECT_FALSE(vertex(2).selected) << "a press on nothing deselects everything";

    moveTo({6.0f, 1.0f, 2.0f});
    const RubberBand& band = drag.getRubberBand();
    EXPECT_EQ(band.mode, RubberBandMode::Rectangle);
    int x = 0, y = 0;
    at({6.0f, 1.0f, 2.0f}, x, y);
    EXPECT_EQ(band.currentX, x);
    EXPECT_EQ(band.currentY, y);

    // The band covers x from -2 to 6, which takes in vertices 0 and 1 at 0 and 5 but not vertex 2
    // at 10. The script changes after the press, which must find nothing, and before the release,
    // which picks inside the band.
    pass.under = {{&vertex(0), 0}, {&vertex(1), 0}};
    release({6.0f, 1.0f, 2.0f});
    EXPECT_TRUE(vertex(0).selected);
    EXPECT_TRUE(vertex(1).selected);
    EXPECT_FALSE(vertex(2).selected);
    EXPECT_EQ(drag.getRubberBand().mode, RubberBandMode::None);
    EXPECT_EQ(session.getStepCount(), 0) << "selecting is no edit";
}

// Where two objects share the pixel, the one the user selected takes the press even behind
// the other, unless the other is of a higher pick kind (a vertex before a segment).
TEST_F(SelectionDragFixture, APressOnAPixelTwoObjectsShareDragsTheSelectedOne) {
    struct SharedPixelCase {
        const char* name;
        PickObject* nearer;
        PickObject* behind;
        PickObject* selected;
        PickObject* dragged;
    };
    TrackSegment* segment = document.spline().getSegment(1);
    const SharedPixelCase cases[] = {
        {"a selected vertex behind an unselected one", &vertex(0), &vertex(1), &vertex(1), &vertex(1)},
        {"a selected vertex in front", &vertex(1), &vertex(0), &vertex(1), &vertex(1)},
        {"nothing selected", &vertex(0), &vertex(1), nullptr, &vertex(0)},
        {"a selected segment behind a vertex", &vertex(0), segment, segment, &vertex(0)},
    };
    for (const SharedPixelCase& c : cases) {
        for (PickObject* object : {static_cast<PickObject*>(&vertex(0)), static_cast<PickObject*>(&vertex(1)),
                                   static_cast<PickObject*>(segment)}) {
            // Overwrites the selection the round before left, so at most one of the three objects
            // starts out selected.
            object->selected = object == c.selected;
        }
        const Vector3 before0 = vertex(0).getPosition();
        const Vector3 before1 = vertex(1).getPosition();
        pass.under = {{c.nearer, 0}, {c.behind, 0}};
        // The press is at vertex 1 even where vertex 0 is dragged. What counts is the 1 m shift of
        // the mouse, so vertex 0 then moves from x = 0 to 1.
        const Vector3 start = vertex(1).getPosition();
        press(start);
        EXPECT_EQ(drag.getPickState().draggedObject, c.dragged) << c.name;
        EXPECT_TRUE(c.dragged->selected) << c.name;
        moveTo(Vector3::sum(start, {1.0f, 0.0f, 0.0f}));
        release(Vector3::sum(start, {1.0f, 0.0f, 0.0f}));
        if (c.dragged == &vertex(1)) {
            EXPECT_NEAR(vertex(1).getPosition().x, before1.x + 1.0f, 1e-4) << c.name;
            EXPECT_EQ(vertex(0).getPosition(), before0) << c.name << ": the unselected vertex stays";
            EXPECT_FALSE(vertex(0).selected) << c.name;
        } else {
            EXPECT_NEAR(vertex(0).getPosition().x, before0.x + 1.0f, 1e-4) << c.name;
            EXPECT_EQ(vertex(1).getPosition(), before1) << c.name;
        }
        // Puts the moved vertex back, so the next case starts from the same layout.
        session.undo();
    }
}
