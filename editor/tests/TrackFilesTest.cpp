/*
 * Saves and loads tracks through the global scene and checks what success and failure do to the
 * edit history, the modified flag and the message boxes. Each test starts with one history step
 * and the flag set, so a success shows as both being cleared and a failure as both surviving. The
 * files live in a temporary folder, and the calls made to the user interface are recorded instead
 * of shown.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "editor/document/CMainDoc.h"
#include "editor/document/TrackMemoryLoad.h"
#include "editor/scene/VXScene.h"
#include "editor/tests/support/RecordingUserInterface.h"
#include "engine/platform/Log.h"
#include "engine/tests/TempFolder.h"
#include "model/document/TrackDocument.h"
#include "model/document/TrackLayout.h"
#include "model/file/TarvelonFile.h"
#include "model/track/TrackSegment.h"

namespace {

// A scene with a five-vertex circuit and one recorded edit.
class TrackFiles : public ::testing::Test {
protected:
    // The compound is empty but still counts as one step, which gives the tests a history to lose.
    // clear() runs first, so that the count of 1 comes from this compound alone.
    void SetUp() override {
        vx3d::logOpen();
        installTrackFileFormat();
        createScene();
        scene = getScene();
        buildTrackLayout(*scene->getDocument(), circleLayout(5, 20.0f, 1.0f), true);
        scene->clear();
        scene->beginCompound("edit");
        scene->endCompound();
        ASSERT_EQ(scene->getStepCount(), 1);
        mainDoc.SetModifiedFlag(true);
        ui.calls.clear();
    }
    void TearDown() override {
        deleteScene();
        vx3d::logClose();
    }
    // A path that cannot be opened gives an empty string, so rule out empty before comparing two
    // results.
    static std::string contents(const std::string& path) {
        std::ifstream file(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }

    TempFolder folder{"track_files"};
    RecordingUserInterface ui;
    // Takes its path from folder, so it must stay declared after it: members are initialised in
    // declaration order.
    CMainDoc mainDoc{folder.file("settings")};
    VXScene* scene = nullptr;
};

TEST_F(TrackFiles, ASaveClearsHistoryAndFlagAFailedOneShowsTheQuotedReasonAndKeepsBoth) {
    const std::string path = folder.file("good.vxtrack");
    EXPECT_TRUE(saveTrack(path));
    EXPECT_EQ(scene->getStepCount(), 0);
    EXPECT_FALSE(mainDoc.IsModified());
    const std::string saved = contents(path);
    ASSERT_FALSE(saved.empty());

    scene->beginCompound("edit");
    scene->endCompound();
    mainDoc.SetModifiedFlag(true);
    ui.calls.clear();
    EXPECT_FALSE(saveTrack(folder.file("missing/folder/t.vxtrack")));
    EXPECT_EQ(scene->getStepCount(), 1);
    EXPECT_TRUE(mainDoc.IsModified());
    ASSERT_EQ(ui.count("showMessageBox"), 1) << ui.dump();
    // The reason starts on its own line inside quotes; the next check finds the closing quote just
    // before the recorder's " | " separator.
    EXPECT_NE(ui.calls.back().find(":\n\""), std::string::npos) << ui.dump();
    EXPECT_NE(ui.calls.back().find("\" | "), std::string::npos) << ui.dump();
    EXPECT_EQ(contents(path), saved);
}

TEST_F(TrackFiles, ALoadReplacesTheTrackAndAFailedOneLeavesEverythingAlone) {
    const std::string path = folder.file("five.vxtrack");
    ASSERT_TRUE(saveTrack(path));
    // Seven vertices against the five in the file: the vertex count alone now tells which track
    // the document holds.
    buildTrackLayout(*scene->getDocument(), circleLayout(7, 30.0f, 1.0f), true);
    scene->beginCompound("edit");
    scene->endCompound();
    { std::ofstream(folder.file("junk.vxtrack")) << "not a track"; }
    mainDoc.SetModifiedFlag(true);
    ui.calls.clear();

    for (const std::string& bad : {folder.file("junk.vxtrack"), folder.file("absent.vxtrack")}) {
        // loadTrack answers 0 for success, the reverse of saveTrack's true.
        EXPECT_NE(loadTrack(bad), 0) << bad;
        EXPECT_EQ(scene->getDocument()->spline().getVertexCount(), 7) << bad;
        EXPECT_EQ(scene->getStepCount(), 1) << bad;
    }
    EXPECT_EQ(ui.count("showMessageBox"), 2);
    EXPECT_TRUE(mainDoc.IsModified());

    EXPECT_EQ(loadTrack(path), 0);
    EXPECT_EQ(scene->getDocument()->spline().getVertexCount(), 5);
    EXPECT_EQ(scene->getStepCount(), 0);
    EXPECT_FALSE(mainDoc.IsModified());
}

} // namespace
