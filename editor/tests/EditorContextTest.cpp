/*
 * The tests run editor workers on a context built for the purpose and check that their effects
 * land there and not on the program's own context. A worker is reached through the command route
 * table, the view key handlers or a scene hook. Its effect is then read from the test context's
 * scene and options and from the calls its port recorded. Each case builds a new context, so no
 * selection, history or port call carries over to the next.
 */
#include <gtest/gtest.h>

#include "editor/app/CommandRoutes.h"
#include "editor/base/EditorContext.h"
#include "editor/base/EditorOptions.h"
#include "editor/scene/SceneHooks.h"
#include "editor/shell/CommandIds.h"
#include "editor/tests/support/TestEditorContext.h"
#include "editor/views/EditorView.h"
#include "editor/workers/ViewInput.h"
#include "engine/platform/HeldKeys.h"
#include "model/track/BezrVertex.h"

namespace {

int selectedVertices(const TrackDocument& document) {
    int count = 0;
    for (int i = 0; i < document.spline().getVertexCount(); ++i) {
        count += document.spline().getVertex(i)->selected ? 1 : 0;
    }
    return count;
}

// The program's context as a test finds it with no scene made: nothing a worker on another
// context does may show here.
void expectProgramUntouched(const char* what) {
    // These are fixed expectations, not a comparison with an earlier reading, so a program context
    // altered by a previous test in the same process fails here too.
    EXPECT_EQ(programContext().getScene(), nullptr) << what;
    EXPECT_FALSE(programContext().getOptions().inside3DShown) << what;
    EXPECT_EQ(programContext().getOptions().editMode, EditMode::kSelectModify) << what;
}

struct RoutedCase {
    int32_t id;
    const char* what;
    // Every probe returns a float so that flags, a scale and an enum can be compared by the same
    // loop. The lambdas capture nothing, which lets them convert to this plain function pointer.
    float (*probe)(TestEditorContext& test);  // changes when the worker acted on the test's context
    const char* portCall;                      // what the worker told the test's port
};

struct KeyUpCase {
    bool oppositeHeld;  // S still held by the view when W comes up
    float speed;        // the forward speed after W's key-up, metres per second
    bool moving;
};

struct HookCase {
    SceneHook hook;
    bool installed;
    const char* portCall;  // what the context's port shows without the hook; null for nothing
};

// A hook is a plain function pointer and can't capture, so it reports through these globals. They
// must be reset before each case.
int hookRuns = 0;
EditorContext* hookContext = nullptr;
void countingHook(EditorContext& context) {
    ++hookRuns;
    hookContext = &context;
}

} // namespace

TEST(EditorContext, TheRouteTableRunsEachWorkerOnTheContextItIsHanded) {
    const RoutedCase cases[] = {
        {kCmdShowGrid, "grid", [](TestEditorContext& t) { return t.scene.getCurrentView()->showGrid ? 1.0f : 0.0f; },
         "invalidateView"},
        {kCmdZoomIn, "zoom in", [](TestEditorContext& t) { return t.scene.getCurrentView()->scale; }, "invalidateView"},
        {kCmdShowInside3D, "inside 3D", [](TestEditorContext& t) { return t.options.inside3DShown ? 1.0f : 0.0f; },
         "invalidateView"},
        {kCmdView3D, "3D view", [](TestEditorContext& t) { return t.scene.isCurrentView3D() ? 1.0f : 0.0f; },
         "setViewCursor"},
        {kCmdAddVertexToEnd, "edit mode",
         [](TestEditorContext& t) { return static_cast<float>(static_cast<int>(t.options.editMode)); }, "setViewCursor"},
    };
    for (const RoutedCase& c : cases) {
        TestEditorContext test;
        const float before = c.probe(test);
        EXPECT_TRUE(routeCommand(test.context, c.id)) << c.what;
        // Only a change is asked for, not a value, so the grid row holds whether the grid starts
        // out shown or hidden.
        EXPECT_NE(c.probe(test), before) << c.what;
        EXPECT_GE(test.port.count(c.portCall), 1) << c.what << "\n" << test.port.dump();
        expectProgramUntouched(c.what);
    }
}

TEST(EditorContext, EditsAndTheirUndoGoToTheHandedScenesHistory) {
    TestEditorContext test;
    TrackDocument& document = *test.scene.getDocument();
    const int vertices = document.spline().getVertexCount();

    ASSERT_TRUE(routeCommand(test.context, kCmdSelectAll));
    EXPECT_EQ(selectedVertices(document), vertices);
    // Narrowing the selection to vertex 1 makes it the one whose roll the next command changes.
    for (int i = 0; i < vertices; ++i) {
        document.spline().getVertex(i)->selected = i == 1;
    }
    const double roll = document.spline().getVertex(1)->getRoll();
    ASSERT_TRUE(routeCommand(test.context, kCmdRollCW10));
    EXPECT_LT(document.spline().getVertex(1)->getRoll(), roll);
    // Selecting everything and then rolling leaves a single step, so the selection command adds
    // nothing to the history.
    EXPECT_EQ(test.scene.getStepCount(), 1);

    // Undo goes through the route table as well, so it must find its step in the handed scene's
    // history to bring the roll back.
    ASSERT_TRUE(routeCommand(test.context, kCmdUndo));
    EXPECT_DOUBLE_EQ(document.spline().getVertex(1)->getRoll(), roll);
    expectProgramUntouched("select, roll, undo");
}

TEST(EditorContext, KeyUpReadsTheKeysTheViewStillHolds) {
    // With S still held, releasing W leaves the camera moving at the 15 that S gives. With nothing
    // held it stops, and the moving flag drops with it.
    const KeyUpCase cases[] = {{true, 15.0f, true}, {false, 0.0f, false}};
    for (const KeyUpCase& c : cases) {
        TestEditorContext test;
        ASSERT_TRUE(routeCommand(test.context, kCmdView3D));
        OnViewKeyDown(test.context, ViewKey::W, false);
        // The set starts empty, so W is absent and S is the only key that can be in it. The worker
        // must take its answer from this set and not from the key-down before.
        vx3d::system::HeldKeys held;  // W already let go, as the view passes it
        if (c.oppositeHeld) {
            held.press(int(ViewKey::S));
        }
        OnViewKeyUp(test.context, ViewKey::W, held);
        const InsidePreview& preview = test.scene.getInsidePreview();
        EXPECT_FLOAT_EQ(preview.getCameraVelocity().z, c.speed) << c.oppositeHeld;
        EXPECT_EQ(preview.isCameraMoving(), c.moving) << c.oppositeHeld;
        expectProgramUntouched("key up");
    }
}

TEST(EditorContext, ADoubleClickRunsTheHandedContextsWorkerOrOpensThePanelOnItsPort) {
    // Without a hook, the vertex and support tube kinds open their panel on the port, while the
    // segment settings kind does nothing. An installed hook replaces the panel, so the port then
    // records no call at all.
    const HookCase cases[] = {
        {SceneHook::kVertexPanel, false, "showVertexPanel"},
        {SceneHook::kSupportTubePanel, false, "showSupportTubePanel"},
        {SceneHook::kSegmentSettings, false, nullptr},
        {SceneHook::kVertexPanel, true, nullptr},
        {SceneHook::kSegmentSettings, true, nullptr},
    };
    for (const HookCase& c : cases) {
        const int hook = static_cast<int>(c.hook);
        TestEditorContext test;
        if (c.installed) {
            test.context.setSceneHook(c.hook, &countingHook);
        }
        hookRuns = 0;
        hookContext = nullptr;
        runSceneHook(test.context, c.hook);
        EXPECT_EQ(hookRuns, c.installed ? 1 : 0) << hook;
        // The hook must receive the very context that was handed in, compared by address.
        EXPECT_EQ(hookContext, c.installed ? &test.context : nullptr) << hook;
        EXPECT_EQ(test.port.calls.size(), c.portCall != nullptr ? 1u : 0u) << hook << "\n" << test.port.dump();
        if (c.portCall != nullptr) {
            EXPECT_EQ(test.port.count(c.portCall), 1) << hook;
        }
        // Installing a hook on the test's context must leave the program's own slot for that kind
        // empty.
        EXPECT_EQ(programContext().getSceneHook(c.hook), nullptr) << hook;
    }
}
