/*
 * Drives the view's mouse and key handlers directly and checks what they do to the terrain's
 * markers, heights and undo snapshots. The fixture replaces picking with a queue of grid points,
 * so a test decides what the pointer hits regardless of the screen position. Handlers share one
 * state, so keys left held or markers left set carry over to the next step within a test. A
 * gesture is a button press, moves and a release, in that order.
 */
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "terraformer/tests/support/TerraformerFixture.h"
#include "terraformer/view/TerrainPicking.h"
#include "terraformer/view/ViewInput.h"

namespace terraformer {
namespace {

// A 32 x 32 terrain and a picker that answers the queued grid points (a miss once they are
// used up).
class ViewInputTest : public TerraformerFixture {
protected:
    // The rebuild is finished right after the resize, so the grid is in place before the first
    // event. The picker ignores its coordinates and counts its calls, which lets a test show that
    // a gesture did no picking.
    ViewInputTest() {
        TerraformerState& state = terraformerState();
        resizeTerrain(state.terrain, 32, 32);
        finishTerrainRebuild(state.terrain);
        state.toolSettings.markerSize = 1;
        state.input.pickCell = [this](float, float) {
            ++picks;
            if (picked.empty()) {
                return kNoPick;
            }
            const int index = picked.front();
            picked.pop_front();
            return index;
        };
    }

    TerraformerState& state() { return terraformerState(); }
    int32_t marker(int column, int row) { return state().terrain.markers[state().terrain.indexOf(column, row)]; }
    int index(int column, int row) { return static_cast<int>(state().terrain.indexOf(column, row)); }
    float height(int column, int row) { return state().terrain.points[state().terrain.indexOf(column, row)].y; }

    // Button down on the first point, a move over each further one, button up.
    void drag(const std::vector<int>& points) {
        // Assigning drops answers an earlier drag left unused. The press takes the first point and
        // each move the next, so a single point is a plain click.
        picked.assign(points.begin(), points.end());
        onViewLeftButtonDown(state(), 10, 10);
        for (size_t i = 1; i < points.size(); ++i) {
            onViewMouseMove(state(), 10 + static_cast<float>(i), 10);
        }
        onViewButtonUp(state());
    }

    std::deque<int> picked;
    int picks = 0;
};

TEST_F(ViewInputTest, ADragFromAnUnmarkedPointMarksFromAPrimaryPointUnmarksAndDeleteForcesUnmarking) {
    drag({index(5, 5), index(10, 5)});
    EXPECT_EQ(marker(5, 5), kMarkerPrimary);
    EXPECT_EQ(marker(10, 5), kMarkerPrimary);
    EXPECT_EQ(marker(6, 5), kMarkerArea);

    // The same stroke again, now starting on a primary point, so it takes away the primary markers
    // and the area marker between them.
    drag({index(5, 5), index(10, 5)});
    EXPECT_EQ(marker(5, 5), kMarkerNone);
    EXPECT_EQ(marker(10, 5), kMarkerNone);
    EXPECT_EQ(marker(6, 5), kMarkerNone);

    drag({index(20, 20)});
    onViewKeyDown(state(), kKeyDelete);
    // The stroke starts on an unmarked point, which would normally mark. With Delete held it must
    // clear (20, 20) instead.
    drag({index(3, 3), index(20, 20)});
    EXPECT_EQ(marker(3, 3), kMarkerNone) << "Delete marks nothing";
    EXPECT_EQ(marker(20, 20), kMarkerNone);
    onViewKeyUp(state(), kKeyDelete);

    // A drag that begins on nothing marks, whatever the drag before it did.
    drag({index(8, 8)});
    // This second click unmarks, so the stroke after it would inherit unmarking if the mode were
    // not set anew on each press.
    drag({index(8, 8)});
    drag({kNoPick, index(12, 12)});
    EXPECT_EQ(marker(12, 12), kMarkerPrimary);
    EXPECT_TRUE(state().terrain.undoSnapshots.empty()) << "marking takes no snapshot";
}

TEST_F(ViewInputTest, AMissOrANameThatIsNoGridPointChangesNothing) {
    drag({index(5, 5)});
    const std::vector<int32_t> before = state().terrain.markers;
    const int repaints = port.repaints;
    // Grid indices run from 0 to 1023, so 32 * 32 is the first one past the end.
    for (int name : {kNoPick, -1, 32 * 32, 1 << 30}) {
        drag({name, name});
        EXPECT_EQ(state().terrain.markers, before) << name;
    }
    EXPECT_EQ(port.repaints, repaints);
}

// raise is the height expected after ten pixels, so Shift gives 0.5 a pixel, Control 0.1 and both
// together 0.01.
struct HeightDragCase {
    const char* name;
    std::vector<int> keys;
    float raise;
};

TEST_F(ViewInputTest, TenPixelsUpRaiseThePrimaryPointsByTheModifiersFactorUnderOneSnapshot) {
    const HeightDragCase cases[] = {
        {"Shift", {kKeyShift}, 5.0f},
        {"Shift and Control", {kKeyShift, kKeyControl}, 0.1f},
        {"Control", {kKeyControl}, 1.0f},
    };
    for (const HeightDragCase& c : cases) {
        // A fresh terrain for each case, so one case's height and snapshot do not count in the
        // next.
        state().terrain = TerrainModel();
        resizeTerrain(state().terrain, 32, 32);
        finishTerrainRebuild(state().terrain);
        picked = {index(16, 16)};
        onViewLeftButtonDown(state(), 10, 100);
        onViewButtonUp(state());
        ASSERT_EQ(marker(16, 16), kMarkerPrimary);

        for (int key : c.keys) {
            onViewKeyDown(state(), key);
        }
        onViewLeftButtonDown(state(), 10, 100);
        // Two moves of 4 and 6 pixels must add up to ten: with Shift, 2 and then 3 units. Screen y
        // grows downwards, so a smaller y raises the point.
        onViewMouseMove(state(), 10, 96);
        onViewMouseMove(state(), 10, 90);
        onViewButtonUp(state());
        for (int key : c.keys) {
            onViewKeyUp(state(), key);
        }
        EXPECT_NEAR(height(16, 16), c.raise, 1e-4f) << c.name;
        EXPECT_EQ(height(0, 0), 0.0f) << c.name;
        EXPECT_EQ(state().terrain.undoSnapshots.size(), 1u) << c.name;
        // The snapshot holds the height from before the first move, which is what an undo needs to
        // bring back.
        EXPECT_EQ(state().terrain.undoSnapshots.front().heights[state().terrain.indexOf(16, 16)], 0.0f) << c.name;
        EXPECT_EQ(port.undoStates.back(), true) << c.name;
    }
    // The three picks are the marking clicks, one per case.
    EXPECT_EQ(picks, 3) << "a height drag picks nothing";
}

TEST_F(ViewInputTest, SpaceClearsEveryMarkerAfterASnapshotAndIsNotKeptHeld) {
    drag({index(5, 5), index(20, 9)});
    // A copy, since Space clears the live markers and the snapshot has to match what was there
    // before.
    const std::vector<int32_t> marked = state().terrain.markers;
    onViewKeyDown(state(), kKeySpace);
    for (int32_t m : state().terrain.markers) {
        ASSERT_EQ(m, kMarkerNone);
    }
    ASSERT_EQ(state().terrain.undoSnapshots.size(), 1u);
    EXPECT_EQ(state().terrain.undoSnapshots.back().markers, marked);
    EXPECT_FALSE(state().input.keys.isHeld(kKeySpace));
    EXPECT_EQ(port.undoStates.back(), true);
}

TEST_F(ViewInputTest, KeysAreKeptByTheirCodeSoToolkitCodesPast255NeitherCrashNorAliasTheViewsKeys) {
    vx3d::system::HeldKeys& keys = state().input.keys;
    // A toolkit's Shift (306), Control (308) and a code one table length above Shift's.
    for (int code : {306, 308, 256 + kKeyShift, 100000, -5}) {
        onViewKeyDown(state(), code);
        EXPECT_TRUE(keys.isHeld(code)) << code;
    }
    // 256 + kKeyShift would land on Shift if codes were reduced to a table of 256 entries.
    EXPECT_FALSE(keys.isHeld(kKeyShift));
    EXPECT_FALSE(keys.isHeld(kKeyControl));
    onViewKeyDown(state(), kKeyShift);
    // The release is tested the same way: letting go of the higher code must leave Shift held.
    onViewKeyUp(state(), 256 + kKeyShift);
    EXPECT_TRUE(keys.isHeld(kKeyShift));
    EXPECT_FALSE(keys.isHeld(256 + kKeyShift));
    onViewKeyUp(state(), kKeyShift);
    EXPECT_FALSE(keys.isHeld(kKeyShift));
}

} // namespace
} // namespace terraformer
