// The scene's compiled drawings: after every kind of edit each view executes the calls of a
// frame drawn without caches, and an edit compiles again only the lists of what it changed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/tests/support/EditedPark.h"
#include "editor/tests/support/SceneDrawingFixture.h"

namespace {

class SceneDrawCaches : public SceneDrawingFixture {
protected:
    SceneDrawCaches() { buildEditedPark(document); }

    // The calls of the current view's scene pass, through the caches or around them.
    std::vector<std::string> drawnCalls(bool cached, bool picking = false) {
        DisplayListCache& lists = scene.getResources().lists;
        lists.setEnabled(cached);
        drawCurrentView(picking);
        lists.setEnabled(true);
        return recording.texts();
    }
};

TEST_F(SceneDrawCaches, AfterEveryEditEachViewDrawsAsWithoutCaches) {
    for (int index = 0; index < VXScene::kViewCount; ++index) {
        useView(index, 2.0f);
        drawnCalls(true);
        drawnCalls(true, true);
    }
    for (const ParkEdit& edit : parkEdits()) {
        useView(VXScene::kTopView, 2.0f);
        const std::vector<std::string> before = drawnCalls(false);
        edit.apply(scene, ui);
        for (int index = 0; index < VXScene::kViewCount; ++index) {
            useView(index, 2.0f);
            const std::vector<std::string> cached = drawnCalls(true);
            if (index == VXScene::kTopView) {
                EXPECT_TRUE(cached != before) << edit.name << ": the edit shows";
            }
            // Compared as a whole: a difference would print thousands of calls.
            EXPECT_TRUE(cached == drawnCalls(false)) << edit.name << " in view " << index;
            EXPECT_TRUE(drawnCalls(true, true) == drawnCalls(false, true)) << edit.name << " picked in view " << index;
        }
    }
}

TEST_F(SceneDrawCaches, AnEditCompilesOnlyTheListsOfWhatItChanged) {
    useView(VXScene::kTopView, 2.0f);
    drawCurrentView();
    EXPECT_GT(recording.compiledLists().size(), 10u);
    drawCurrentView();
    EXPECT_TRUE(recording.compiledLists().empty());
    struct Case {
        const char* name;
        size_t lists;
    };
    // The selected segment keeps its lists (only its colour changes); the new tube joins the
    // one batch of tubes; the brush changes columns 21-23 and the normals of 20-24, which two
    // lists of eight columns hold, and the ground under a connector's footer; the moved
    // vertex changes its two segments' rails and ties and the connector on one of them; the
    // undo finds the lists of before the move still there.
    const Case cases[] = {
        {"segment settings", 0}, {"tube add", 1}, {"terrain brush", 3}, {"vertex move", 5}, {"undo", 0},
    };
    const std::vector<ParkEdit> edits = parkEdits();
    ASSERT_EQ(edits.size(), std::size(cases));
    for (size_t i = 0; i < edits.size(); ++i) {
        ASSERT_STREQ(edits[i].name, cases[i].name);
        edits[i].apply(scene, ui);
        drawCurrentView();
        EXPECT_EQ(recording.compiledLists().size(), cases[i].lists) << cases[i].name;
    }
}

} // namespace
