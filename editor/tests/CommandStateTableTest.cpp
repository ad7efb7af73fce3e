/*
 * Checks how an update turns the scene, the editor options and the current view into enabled,
 * checked and radio states for the commands, and into menu, panel and info texts. The tests change
 * the scene or the options, run updateUI or updateSelectionInfo, then read the states back through
 * the isCommand functions and the texts from the calls a recording port has written down. A
 * fixture builds the global services, the language, a scene and the state table anew for each of
 * its tests. The tests at the end need no scene and check the rounding and number formatting
 * directly.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

#include "editor/base/DisplayFormat.h"
#include "editor/base/EditorOptions.h"
#include "editor/base/LanguageTable.h"
#include "editor/scene/VXScene.h"
#include "editor/shell/CommandStateTable.h"
#include "editor/shell/SupportPanelInfo.h"
#include "editor/tests/support/CountingCommand.h"
#include "editor/tests/support/RecordingUserInterface.h"
#include "editor/views/DDDEditorView.h"
#include "engine/core/Properties.h"
#include "model/document/TrackLayout.h"
#include "model/services/GlobalServices.h"
#include "model/support/FreeSCon.h"
#include "model/support/FundamentSCon.h"
#include "model/support/STube.h"
#include "model/track/BezrVertex.h"
#include "model/track/TrackSegment.h"

namespace {

// Answers for a 3D view without the scene having to switch to one. It is a plain function because
// the provider is set by its address.
EditorViewFacts threeDView() { return {true, false}; }

// The scene is built after the services and deleted before them. The log and the port are members,
// so they exist before SetUp and until after TearDown, and the scene can reach both for its whole
// life. The options are global, hence the reset on both sides of a test.
class CommandStateTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        createGlobalServices();
        loadLanguage(false);
        createScene();
        initCommandStateTable();
        editorOptions() = EditorOptions();
    }
    void TearDown() override {
        // The provider is global as well: left in place, one test's 3D answer would decide the
        // states in the next.
        setEditorViewFactsProvider(nullptr);
        deleteScene();
        destroyGlobalServices();
        editorOptions() = EditorOptions();
    }
    TrackDocument& document() { return *getScene()->getDocument(); }
    // An open track has one segment fewer than vertices, a closed one as many as vertices: 3
    // vertices make two segments when open, three when closed.
    void build(int vertices, bool closed) { buildTrackLayout(document(), circleLayout(vertices, 40.0f, 2.0f), closed); }

    CommandLog log;  // outlives the scene's history
    RecordingUserInterface ui;
};

// The scene text just labels a failure; the check uses the other two fields.
struct StateCase {
    const char* scene;
    int commandId;
    bool enabled;
};

TEST_F(CommandStateTableTest, TheSceneDecidesWhichCommandsAreEnabled) {
    const std::vector<int> railSupports = {kCmdSingleSupport,    kCmdComplexSupport,       kCmdInvertedSupport,
                                           kCmdBankingSupport90, kCmdSmallInvertedSupport, kCmdAShapeSupport,
                                           kCmdLoopingBoxSupport};
    const std::vector<int> tubes = {kCmdMediumTube,     kCmdLargeTube,      kCmdThinTube,    kCmdLBeam,
                                    kCmdHBeam,          kCmdXLargeTube,     kCmdXXLargeTube, kCmdLargeWoodenBeam,
                                    kCmdFlatWoodenBeam, kCmdSmallWoodenBeam};

    build(6, true);
    updateUI();
    const StateCase closedCases[] = {
        {"closed", kCmdAddVertexToEnd, false}, {"closed", kCmdAddVertexBeforeFirst, false},
        {"closed", kCmdInsertElement, false},  {"closed", kCmdDisconnect, true},
        {"closed", kCmdSetFirst, false},       {"closed", kCmdConnect, false},
        {"closed", kCmdFundamentNode, true},   {"closed", kCmdSingleSupport, true},
        {"closed", kCmdStartSimulation, true}, {"closed", kCmdStopSimulation, false},
        {"closed", kCmdSplitUp, false},
    };
    for (const StateCase& c : closedCases) {
        EXPECT_EQ(isCommandEnabled(c.commandId), c.enabled) << c.scene << " " << c.commandId;
    }
    document().spline().getVertex(2)->selected = true;
    updateUI();
    EXPECT_TRUE(isCommandEnabled(kCmdSetFirst)) << "set first with one vertex on a circuit";
    // The search text ends after the first number, so the rest of the panel call is left
    // unchecked.
    EXPECT_NE(ui.dump().find("updateVertexPanel 1 0.000000 "), std::string::npos) << ui.dump();
    EXPECT_TRUE(isCommandEnabled(kCmdRollZero));

    // From here on the view counts as 3D while the track stays the same. Placing nodes and rail
    // supports goes off, but tubes and beams stay available.
    setEditorViewFactsProvider(&threeDView);
    updateUI();
    for (int id : {kCmdFundamentNode, kCmdNormalTrackNode, kCmdFreeNode}) {
        EXPECT_FALSE(isCommandEnabled(id)) << id;
    }
    for (int id : railSupports) {
        EXPECT_FALSE(isCommandEnabled(id)) << id;
    }
    for (int id : tubes) {
        EXPECT_TRUE(isCommandEnabled(id)) << id;
    }
}

TEST_F(CommandStateTableTest, AnOpenTrackOfTwoSegmentsCannotBeConnected) {
    build(3, false);
    updateUI();
    EXPECT_FALSE(isCommandEnabled(kCmdConnect));
    EXPECT_TRUE(isCommandEnabled(kCmdAddVertexToEnd));
    EXPECT_TRUE(isCommandEnabled(kCmdInsertElement));
    EXPECT_FALSE(isCommandEnabled(kCmdDisconnect));
    // A new scene gives an empty history and document to build on. document() asks for the scene
    // on each call, so it finds the new one. This is the other side of the limit: 4 vertices make
    // three segments, enough to connect.
    deleteScene();
    createScene();
    build(4, false);
    updateUI();
    EXPECT_TRUE(isCommandEnabled(kCmdConnect));
}

TEST_F(CommandStateTableTest, EditStateSetsTheRadioMarks) {
    EditorOptions& options = editorOptions();
    // The two options work together: the kind says tube or beam, and the number 3 picks the
    // L-beam, so the medium tube, number 0, must stay unmarked.
    options.SupportKind = kSupportKindTubeOrBeam;
    options.BeamKind = 3;
    options.SectionType = kSectionLift;
    options.editMode = EditMode::kTerraform;  // terraform without a terrain falls back
    updateUI();
    EXPECT_TRUE(isCommandRadio(kCmdLBeam));
    EXPECT_FALSE(isCommandRadio(kCmdMediumTube));
    EXPECT_TRUE(isCommandRadio(kCmdSegmentLift)) << "lift is the fourth section item";
    // The update writes to the options too. The reference points at the global options, so the
    // corrected mode shows here.
    EXPECT_EQ(options.editMode, EditMode::kSelectModify);
    EXPECT_TRUE(isCommandRadio(kCmdSelectModify));
    EXPECT_TRUE(isCommandRadio(kCmdTree1));  // fir
    EXPECT_NE(ui.dump().find("setMenuItemState " + std::to_string(kCmdLBeam) + " 1 0"), std::string::npos);
}

TEST_F(CommandStateTableTest, UndoAndRedoCarryTheirCaptionsCutAt1023Characters) {
    // The caption is longer than the whole text may be. "&Undo " takes 6 of the 1023 characters,
    // so at most 1017 of the 2000 letters can follow it.
    getScene()->execute(new CountingCommand(log, std::string(2000, 'c')));
    updateUI();
    EXPECT_TRUE(isCommandEnabled(kCmdUndo));
    const std::string undo = getLocalizedText("edit.menu.undo");
    EXPECT_EQ(undo.size(), 1023u);
    EXPECT_EQ(undo.rfind("&Undo ccc", 0), 0u);
    EXPECT_EQ(std::string(getLocalizedText("edit.menu.redo")), "&Redo\tCtrl+Y");

    // With undo off, both texts must return to their plain form without a caption. The recorded
    // calls are cleared first, so the text found below comes from this update.
    getScene()->undoEnabled = false;
    ui.calls.clear();
    updateUI();
    EXPECT_FALSE(isCommandEnabled(kCmdUndo));
    EXPECT_FALSE(isCommandEnabled(kCmdRedo));
    EXPECT_EQ(std::string(getLocalizedText("edit.menu.undo")), "&Undo\tCtrl+Z");
    EXPECT_NE(ui.dump().find("setMenuItemText " + std::to_string(kCmdUndo) + " &Undo\tCtrl+Z\n"), std::string::npos)
        << ui.dump();
}

TEST_F(CommandStateTableTest, AStoredFormatWithOtherConversionsIsNotUsed) {
    getScene()->execute(new CountingCommand(log, "move"));
    // A stored text is used as a format only if it takes the same arguments in the same order.
    // This one asks for a second string and a %n that the caller does not pass, so the built-in
    // text appears. For a number followed by a string, "%.1f%s" is accepted because only the
    // precision differs; "%*.1f%s" is refused because the star takes an extra integer, and
    // "%s%.2f" because the order is swapped. "%%" takes no argument, so it may be added freely.
    getGlobalProperties()->set("edit.menu.undo2", "Undo %s %s %n");
    getGlobalProperties()->set("edit.gui.seginfo.track", "Strecke %.1f%s");
    updateUI();
    EXPECT_EQ(std::string(getLocalizedText("edit.menu.undo")), "&Undo move\tCtrl+Z");
    EXPECT_EQ(getFormatText("edit.gui.seginfo.track"), "Strecke %.1f%s");
    getGlobalProperties()->set("edit.gui.seginfo.track", "Strecke %*.1f%s");
    EXPECT_EQ(getFormatText("edit.gui.seginfo.track"), "Track (%.2f%s)");
    getGlobalProperties()->set("edit.gui.seginfo.track", "%s%.2f");
    EXPECT_EQ(getFormatText("edit.gui.seginfo.track"), "Track (%.2f%s)");
    getGlobalProperties()->set("edit.gui.trainnumber", "Zug %d%%");
    EXPECT_EQ(getFormatText("edit.gui.trainnumber"), "Zug %d%%");
}

TEST_F(CommandStateTableTest, RequestedUpdatesRunOnce) {
    updateUIIfRequested();
    EXPECT_TRUE(ui.calls.empty());
    // The request is used up by the update it causes, so the second call below records nothing.
    requestUIUpdate();
    updateUIIfRequested();
    EXPECT_FALSE(ui.calls.empty());
    ui.calls.clear();
    updateUIIfRequested();
    EXPECT_TRUE(ui.calls.empty());
}

TEST_F(CommandStateTableTest, SelectionTextsNameTheSingleObjectOrCountThem) {
    build(4, false);
    updateSelectionInfo();
    EXPECT_NE(ui.dump().find("setSegmentInfoText none selected | 0"), std::string::npos) << ui.dump();
    document().spline().getSegment(1)->selected = true;
    document().spline().getVertex(1)->selected = true;
    // The roll is stored in radians. Half a degree is chosen because it must round up to 1. The
    // number that ends each info call is 1 when a single object is named, and 0 for none or
    // several.
    document().spline().getVertex(1)->setRoll(0.5 / 57.29577951308232);
    ui.calls.clear();
    updateSelectionInfo();
    EXPECT_NE(ui.dump().find("setVertexInfoText 1\xC2\xB0 Roll | 1"), std::string::npos) << ui.dump();
    EXPECT_NE(ui.dump().find("setSegmentInfoText Track ("), std::string::npos) << ui.dump();
    document().spline().getVertex(2)->selected = true;
    ui.calls.clear();
    updateSelectionInfo();
    EXPECT_NE(ui.dump().find("setVertexInfoText multiple selected | 0"), std::string::npos) << ui.dump();
}

TEST_F(CommandStateTableTest, ASelectedTubeIsNamedWithItsLength) {
    TrackDocument& track = document();
    // The tube runs straight up from height 1.0 to 3.5, which gives the 2.50 m in the text. The
    // add functions return an index, which is used to fetch the object from its list.
    const int a = track.supports().addFreeNode(vx3d::Vector3(0.0f, 1.0f, 0.0f), 0);
    const int b = track.supports().addFreeNode(vx3d::Vector3(0.0f, 3.5f, 0.0f), 0);
    SNode* nodeA = &static_cast<FreeSCon*>(track.supports().freeNodes().get(a))->node;
    SNode* nodeB = &static_cast<FreeSCon*>(track.supports().freeNodes().get(b))->node;
    const int tube = track.supports().addTube(0, nodeA, nodeB, false, 0, 0.0f, {255, 255, 255, 255});
    ASSERT_GE(tube, 0);
    static_cast<STube*>(track.supports().tubes().get(tube))->selected = true;
    updateSelectionInfo();
    EXPECT_NE(ui.dump().find("setSupportInfoText Medium Tube (2.50m) | 1"), std::string::npos) << ui.dump();
}

TEST_F(CommandStateTableTest, TheSupportPanelGetsTheFirstSelectedSupportWhileItIsShown) {
    TrackDocument& track = document();
    track.properties().setColor(kColorSupports, 0xFF102030u);
    const int a = track.supports().addFreeNode(vx3d::Vector3(0.0f, 1.0f, 0.0f), 0);
    const int b = track.supports().addFreeNode(vx3d::Vector3(0.0f, 3.5f, 0.0f), 0);
    const int c = track.supports().addFreeNode(vx3d::Vector3(2.0f, 3.5f, 0.0f), 0);
    SNode* nodes[3];
    // The node indices serve as array indices too, which relies on a new document numbering its
    // free nodes 0, 1 and 2.
    for (int i : {a, b, c}) {
        nodes[i] = &static_cast<FreeSCon*>(track.supports().freeNodes().get(i))->node;
    }
    // An L-beam rolled by -1.5 degrees with its own colour, and a plain medium tube.
    STube* beam = static_cast<STube*>(track.supports().tubes().get(
        track.supports().addTube(3, nodes[0], nodes[1], false, 0, -1.5f / 57.29578f, {1, 2, 3, 255})));
    beam->flags |= 0x08;
    STube* tube = static_cast<STube*>(
        track.supports().tubes().get(track.supports().addTube(0, nodes[1], nodes[2], false, 0, 0.0f, {})));
    auto* footer = new FundamentSCon(0, vx3d::Vector3(5.0f, 0.0f, 5.0f), false, 0.0f, true, 0.3f);
    track.supports().addFundament(footer);
    footer->colour = {9, 9, 9, 255};

    beam->selected = true;
    updateUI();
    EXPECT_EQ(ui.count("updateSupportTubePanel"), 0);  // hidden

    ui.tubePanelVisible = true;
    // Colours are packed with the first component lowest: {1, 2, 3, 255} becomes 0xFF030201, which
    // is 4278387201. The supports colour 0xFF102030 is 4279246896. It stands in when nothing is
    // selected and also for the footer, whose own {9, 9, 9} must not show. With two tubes the
    // values come from the beam, and only "several" changes. The beam's -1.5 degrees show as -1.
    const struct {
        const char* selection;
        bool beam, tube, footer;
        const char* line;
    } cases[] = {
        {"nothing", false, false, false, "updateSupportTubePanel beam 0 kind 0 rotation 0 0 colour 0 0 4279246896 several 0"},
        {"the beam", true, false, false, "updateSupportTubePanel beam 1 kind 3 rotation 1 -1 colour 1 1 4278387201 several 0"},
        {"two tubes", true, true, false, "updateSupportTubePanel beam 1 kind 3 rotation 1 -1 colour 1 1 4278387201 several 1"},
        {"the footer", false, false, true, "updateSupportTubePanel beam 0 kind 0 rotation 0 0 colour 1 0 4279246896 several 0"},
    };
    for (const auto& k : cases) {
        beam->selected = k.beam;
        tube->selected = k.tube;
        footer->selected = k.footer;
        ui.calls.clear();
        updateUI();
        ASSERT_EQ(ui.count("updateSupportTubePanel"), 1) << k.selection;
        EXPECT_NE(ui.dump().find(k.line), std::string::npos) << k.selection << "\n" << ui.dump();
    }
}

TEST_F(CommandStateTableTest, TheCurrentViewDecidesItsRows) {
    build(4, false);
    VXScene& scene = *getScene();
    updateUI();
    EXPECT_TRUE(isCommandRadio(kCmdViewTop));                                               // the top view
    EXPECT_TRUE(isCommandEnabled(kCmdShowGrid) && isCommandChecked(kCmdShowGrid));          // its grid
    EXPECT_FALSE(isCommandEnabled(kCmdRideOnCoaster));                                      // no ride outside 3D
    EXPECT_FALSE(isCommandEnabled(kCmdDelete) || isCommandEnabled(kCmdToggleBoundingBox));  // nothing selected

    document().spline().getVertex(1)->selected = true;
    updateUI();
    EXPECT_TRUE(isCommandEnabled(kCmdDelete) && isCommandEnabled(kCmdToggleBoundingBox));
    // An open move switches these commands off although the vertex is still selected, so the
    // selection alone does not decide them.
    scene.getSelectionDrag().getPickState().moveOpen = true;
    updateUI();
    EXPECT_FALSE(isCommandEnabled(kCmdDelete) || isCommandEnabled(kCmdToggleBoundingBox) ||
                 isCommandEnabled(kCmdShowGrid));
    scene.getSelectionDrag().getPickState().moveOpen = false;

    // No facts provider is set in this test: the scene's own current view makes it 3D.
    scene.setCurrentView(scene.get3DView());
    scene.get3DView()->riding = true;
    updateUI();
    EXPECT_TRUE(isCommandRadio(kCmdView3D));
    EXPECT_FALSE(isCommandRadio(kCmdViewTop));
    EXPECT_FALSE(isCommandEnabled(kCmdShowGrid));  // the 3D view has no grid
    EXPECT_TRUE(isCommandEnabled(kCmdRideOnCoaster) && isCommandChecked(kCmdRideOnCoaster));
    EXPECT_FALSE(isCommandEnabled(kCmdFundamentNode));  // node kinds need a flat view
}

TEST(CommandStateTexts, ThePanelRotationRoundsHalvesUpOnThePositiveSideOnly) {
    const struct {
        // The results follow floor(x + 0.5): -1.5 gives floor(-1.0) = -1, and -1.6 gives
        // floor(-1.1) = -2. The halves are the cases that matter, as rounding away from zero would
        // turn -1.5 into -2.
        float degrees;
        int32_t shown;
    } cases[] = {{0.5f, 1}, {0.49f, 0}, {-0.5f, 0}, {-1.5f, -1}, {-1.6f, -2}, {179.6f, 180}, {-179.6f, -180}};
    for (const auto& c : cases) {
        EXPECT_EQ(panelRotationDegrees(c.degrees / 57.29578f), c.shown) << c.degrees;
    }
}

TEST(CommandStateTexts, RollIsRoundedTheBarsWay) {
    const struct {
        double degrees;
        // Same rule as for the panel, on doubles. The -0.5 case also requires a plain "0" without
        // a minus sign.
        const char* text;
    } cases[] = {{-0.5, "0\xC2\xB0 Roll"}, {0.5, "1\xC2\xB0 Roll"}, {-1.5, "-1\xC2\xB0 Roll"}, {0.0, "0\xC2\xB0 Roll"},
                 {44.4, "44\xC2\xB0 Roll"}};
    for (const auto& c : cases) {
        EXPECT_EQ(formatRollText(c.degrees / 57.29577951308232), c.text) << c.degrees;
    }
}

TEST(CommandStateTexts, DisplayNumbersKeepTheDotUnderAGermanLocale) {
    // setlocale returns null and changes nothing if the locale is not installed. The checks then
    // run under the locale already set, and the test logs that instead of failing.
    const char* german = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    EXPECT_EQ(formatDisplayText(256, "%s (%.2f%s)", "Medium Tube", 2.5, "m"), "Medium Tube (2.50m)");
    // The size counts the terminating zero, so 5 leaves room for four characters.
    EXPECT_EQ(formatDisplayText(5, "%s", "truncated"), "trun");
    // The locale belongs to the whole process, so it is put back for the tests that follow.
    std::setlocale(LC_NUMERIC, "C");
    if (german == nullptr) {
        GTEST_LOG_(INFO) << "no German locale installed; the dot was checked under C only";
    }
}

} // namespace
