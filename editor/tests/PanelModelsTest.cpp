/*
 * Drives the vertex and support tube panel models without any window, using control ids and
 * recorded callbacks. A test feeds a selection record through update, reads texts, checks and
 * enabled states, then edits controls and compares the recorded calls. The callbacks are plain
 * functions, so they write to shared globals that the fixture clears before each test. Both models
 * must be marked initialised before they react, and an update must never trigger a callback
 * itself.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "editor/base/EditorOptions.h"
#include "editor/base/UnitSystem.h"
#include "editor/panels/SupportTubePanelModel.h"
#include "editor/panels/VertexPanelModel.h"

namespace {

// Pi / 180. Records hold angles in radians while the panels show degrees.
constexpr double kDegree = 0.017453292519943295;

// What the panels called, one line each.
std::vector<std::string> calls;
// A copy of the record from the latest apply. The fixture does not reset it, so read it only after
// an apply in the same test.
VertexPanelRecord lastApplied{};

// The part tells which group was applied: 0 for the roll, 1 for the position, 2 and 3 for the two
// control points.
void recordApply(const VertexPanelRecord& record, int part) {
    lastApplied = record;
    calls.push_back("apply " + std::to_string(part));
}
template <const char* name>
void recordButton(EditorContext&) {
    calls.push_back(name);
}
// Named arrays are needed because a string literal can't be a template argument. Each array gives
// recordButton its own instance, and so a distinct function pointer per button.
constexpr char kRelative[] = "relative", kContinuous[] = "continuous", kLock[] = "lock", kCCW45[] = "+45",
               kCCW10[] = "+10", kZero[] = "=0", kCW10[] = "-10", kCW45[] = "-45";

void recordModify(bool changeKind, int32_t kind, bool changeRotation, float rotation, bool changeColour,
                  bool individual, uint32_t colour) {
    char line[160];
    // Flags and values are printed together, so a test also sees the values sent for groups that
    // are not flagged as changed. Four decimals keep the radians comparable as text: 30 degrees
    // prints as 0.5236.
    std::snprintf(line, sizeof line, "modify kind %d %d rotation %d %.4f colour %d %d %08x", changeKind, kind,
                  changeRotation, rotation, changeColour, individual, colour);
    calls.push_back(line);
}

struct PanelModels : ::testing::Test {
    PanelModels() {
        calls.clear();
        vertexPanel.setInitialised(true);
        tubePanel.setInitialised(true);
    }
    // The unit system outlives the fixture. Without going back to system 0, a test that chose feet
    // would change the texts expected by later ones.
    ~PanelModels() override { selectUnitSystem(0); }

    static VertexPanelRecord vertexRecord(float rollDegrees) {
        VertexPanelRecord record{};
        record.relativeRollAllowed = 1;
        record.continuousRoll = 1;
        // Multiplied in double and stored as float, so a roll reaches the panel with a small
        // rounding error that its degree display has to absorb.
        record.roll = static_cast<float>(rollDegrees * kDegree);
        record.position[0] = 1.234f;
        record.position[1] = 2.0f;
        record.position[2] = -3.0f;
        record.controlPoint1[0] = 10.0f;
        // 0.305 m is about 1.0007 ft, so it must show as 1.00 once feet are chosen.
        record.controlPoint2[2] = 0.305f;
        return record;
    }
    // Hides the global function of the same name; without the leading :: it would call itself
    // without end.
    static void selectUnitSystem(int system) { ::selectUnitSystem(system); }

    // The callbacks are matched by position: apply first, then the three check boxes, then the
    // turn buttons from +45 to -45. Swapping two of them would still compile.
    VertexPanelModel vertexPanel{VertexPanelActions{recordApply, recordButton<kRelative>, recordButton<kContinuous>,
                                                    recordButton<kLock>, recordButton<kCCW45>, recordButton<kCCW10>,
                                                    recordButton<kZero>, recordButton<kCW10>, recordButton<kCW45>}};
    SupportTubePanelModel tubePanel{recordModify};
};

TEST_F(PanelModels, WithoutAVertexEveryFieldReadsZeroAndEveryControlIsDisabled) {
    vertexPanel.update(nullptr);
    for (int id = 1212; id <= 1220; ++id) {
        EXPECT_EQ(vertexPanel.getText(id), "0.00") << id;
        EXPECT_FALSE(vertexPanel.isEnabled(id)) << id;
    }
    EXPECT_EQ(vertexPanel.getText(1229), "0");
    for (int id : {1221, 1222, 1223, 1224, 1225, 1226, 1227, 1228, 1229, 1314, 1315, 1316}) {
        EXPECT_FALSE(vertexPanel.isEnabled(id)) << id;
    }
    // Disabled controls must also ignore input that reaches them directly, so none of these four
    // edits may record a call.
    vertexPanel.press(1224);
    vertexPanel.press(1314);
    vertexPanel.check(1222, true);
    vertexPanel.setText(1229, "12");
    EXPECT_TRUE(calls.empty());
}

TEST_F(PanelModels, ARecordFillsTheFieldsInTheUsersUnitsAndRelativeRollingOnlyWhereAllowed) {
    VertexPanelRecord record = vertexRecord(10.0f);
    vertexPanel.update(&record);
    EXPECT_EQ(vertexPanel.getText(1212), "1.23");
    EXPECT_EQ(vertexPanel.getText(1214), "-3.00");
    EXPECT_EQ(vertexPanel.getText(1215), "10.00");
    EXPECT_EQ(vertexPanel.getText(1229), "10");
    EXPECT_EQ(vertexPanel.getText(1232), "m");
    EXPECT_TRUE(vertexPanel.isChecked(1222));
    EXPECT_FALSE(vertexPanel.isChecked(1221));
    EXPECT_TRUE(vertexPanel.isEnabled(1221));
    EXPECT_TRUE(vertexPanel.isEnabled(1316));

    record.relativeRollAllowed = 0;
    // The new unit system is chosen before the update, which then writes both the values and the
    // unit labels in feet.
    selectUnitSystem(1);
    vertexPanel.update(&record);
    EXPECT_FALSE(vertexPanel.isEnabled(1221)) << "the track's first vertex";
    EXPECT_TRUE(vertexPanel.isEnabled(1222));
    EXPECT_EQ(vertexPanel.getText(1240), "ft");
    EXPECT_EQ(vertexPanel.getText(1220), "1.00") << "0.305 m in feet";
    EXPECT_TRUE(calls.empty()) << "an update never applies";
}

TEST_F(PanelModels, TheRollShowsInWholeDegreesWithHalvesUpward) {
    const struct {
        float degrees;
        // Matches floor(degrees + 0.5): -0.5 gives 0, while -0.51 gives -1. Rounding halves away
        // from zero would turn -0.5 into -1 instead.
        int shown;
    } cases[] = {{0.5f, 1}, {-0.5f, 0}, {0.49f, 0}, {-0.51f, -1}, {269.6f, 270}, {-90.0f, -90}};
    for (const auto& c : cases) {
        VertexPanelRecord record = vertexRecord(c.degrees);
        vertexPanel.update(&record);
        EXPECT_EQ(vertexPanel.getText(1229), std::to_string(c.shown)) << c.degrees;
        EXPECT_EQ(vertexPanel.getShownRoll(), c.shown) << c.degrees;
    }
    EXPECT_TRUE(calls.empty());
}

TEST_F(PanelModels, TypingARollAppliesItClampedAndOnlyWhenItDiffers) {
    VertexPanelRecord record = vertexRecord(30.0f);
    vertexPanel.update(&record);
    // The box already shows 30, so this is no change. The lone minus sign and the empty text are
    // states a user passes through while typing and must not be applied as 0.
    vertexPanel.setText(1229, "30");
    vertexPanel.setText(1229, "-");
    vertexPanel.setText(1229, "");
    EXPECT_TRUE(calls.empty()) << "the shown roll, or nothing to read yet";
    // Typed rolls are limited to -270 to 270 degrees, so 300 is applied as 270 and -999 below as
    // -270.
    vertexPanel.setText(1229, "300");
    ASSERT_EQ(calls, std::vector<std::string>{"apply 0"});
    EXPECT_NEAR(lastApplied.roll / kDegree, 270.0, 1e-4);
    EXPECT_EQ(lastApplied.continuousRoll, 1) << "the rest of the record goes along";
    vertexPanel.setText(1229, "-999");
    EXPECT_NEAR(lastApplied.roll / kDegree, -270.0, 1e-4);
}

TEST_F(PanelModels, ApplyButtonsSendTheirPointInMetresAndTheButtonsForward) {
    VertexPanelRecord record = vertexRecord(0.0f);
    selectUnitSystem(1);
    vertexPanel.update(&record);
    // In feet, 10 becomes 3.048 m. The next text is read up to the first character that doesn't
    // fit, so " +20.5x" counts as 20.5 ft, or 6.2484 m, and text with no number at all gives 0.
    vertexPanel.setText(1212, "10");
    vertexPanel.setText(1213, " +20.5x");
    vertexPanel.setText(1214, "abc");
    vertexPanel.press(1314);
    EXPECT_NEAR(lastApplied.position[0], 3.048f, 1e-5);
    EXPECT_NEAR(lastApplied.position[1], 6.2484f, 1e-4);
    EXPECT_EQ(lastApplied.position[2], 0.0f);
    vertexPanel.setText(1219, "1");
    vertexPanel.press(1316);
    EXPECT_NEAR(lastApplied.controlPoint2[1], 0.3048f, 1e-6);
    EXPECT_NEAR(lastApplied.position[0], 3.048f, 1e-5) << "the copy keeps what was applied before";
    vertexPanel.press(1315);
    // Ids 1224 to 1228 run in the order +45, +10, =0, -10, -45, as the expected calls show.
    for (int id = 1224; id <= 1228; ++id) {
        vertexPanel.press(id);
    }
    vertexPanel.check(1221, true);
    vertexPanel.check(1222, false);
    vertexPanel.check(1223, true);
    EXPECT_EQ(calls, (std::vector<std::string>{"apply 1", "apply 3", "apply 2", "+45", "+10", "=0", "-10", "-45",
                                               "relative", "continuous", "lock"}));
}

TEST_F(PanelModels, APanelNotYetInitialisedIgnoresUpdatesAndEdits) {
    // Needs a panel of its own, since the fixture's panels are already initialised.
    VertexPanelModel panel{VertexPanelActions{recordApply, recordButton<kRelative>, recordButton<kContinuous>,
                                              recordButton<kLock>, recordButton<kCCW45>, recordButton<kCCW10>,
                                              recordButton<kZero>, recordButton<kCW10>, recordButton<kCW45>}};
    VertexPanelRecord record = vertexRecord(20.0f);
    panel.update(&record);
    EXPECT_EQ(panel.getText(1229), "0");
    panel.setInitialised(true);
    panel.update(&record);
    // The panel holds a valid record by now, so only the cleared flag can stop the edits that
    // follow.
    panel.setInitialised(false);
    panel.setText(1229, "40");
    panel.press(1224);
    EXPECT_TRUE(calls.empty());
}

// The base selection allows all edits; tests switch off single fields. The rotation is in whole
// degrees here, unlike the radians the callback receives, and the colour has no alpha byte.
BeamSelectionInfo beamInfo() {
    BeamSelectionInfo info{};
    info.beamSelected = 1;
    info.beamKind = 5;  // X-Large tube
    info.rotationApplicable = 1;
    info.rotation = 30;
    info.colourApplicable = 1;
    info.individualColour = 1;
    info.colour = 0x00112233u;
    return info;
}

TEST_F(PanelModels, TheTubePanelShowsTheSelectionAndEnablesWhatApplies) {
    tubePanel.update(nullptr);
    for (int id = 1282; id <= 1291; ++id) {
        EXPECT_FALSE(tubePanel.isEnabled(id));
        EXPECT_FALSE(tubePanel.isChecked(id));
    }
    EXPECT_FALSE(tubePanel.isEnabled(1295));
    EXPECT_FALSE(tubePanel.isEnabled(1292));
    EXPECT_FALSE(tubePanel.isEnabled(1342));
    EXPECT_EQ(tubePanel.getControl(1293).colour, 0xFFFFFFFFu);

    BeamSelectionInfo info = beamInfo();
    info.severalSelected = 1;
    tubePanel.update(&info);
    EXPECT_TRUE(tubePanel.isChecked(1285));
    EXPECT_TRUE(tubePanel.isEnabled(1290));
    EXPECT_EQ(tubePanel.getText(1295), "30");
    EXPECT_TRUE(tubePanel.isChecked(1292));
    EXPECT_TRUE(tubePanel.isEnabled(1342)) << "the warning turns red";
    EXPECT_EQ(tubePanel.getControl(1293).colour, 0x00112233u);

    // Enabled and checked are separate for the colour box: it is unchecked without an individual
    // colour, yet stays enabled because colour still applies.
    info.beamSelected = 0;
    info.rotationApplicable = 0;
    info.individualColour = 0;
    info.severalSelected = 0;
    tubePanel.update(&info);
    EXPECT_FALSE(tubePanel.isChecked(1285)) << "no button without a beam";
    EXPECT_FALSE(tubePanel.isEnabled(1295));
    EXPECT_FALSE(tubePanel.isChecked(1292));
    EXPECT_TRUE(tubePanel.isEnabled(1292));
    EXPECT_TRUE(calls.empty()) << "an update never applies";
}

TEST_F(PanelModels, EachTubePanelEditIsOneCallWithItsGroupFlagged) {
    BeamSelectionInfo info = beamInfo();
    info.severalSelected = 1;
    tubePanel.update(&info);
    tubePanel.check(1285, true);  // the kind already shown
    EXPECT_TRUE(calls.empty());
    tubePanel.check(1288, true);  // H-Beam
    // 400 is limited to 360 and sent as 6.2832 radians. Typing 360 next equals the value now held,
    // so the two lines give a single call.
    tubePanel.setText(1295, "400");
    tubePanel.setText(1295, "360");
    tubePanel.check(1292, false);
    tubePanel.setColour(1293, 0x00ABCDEFu);
    // Four calls for the five edits since the last check. Earlier edits stay in the later calls,
    // so kind 4 and 6.2832 are repeated with their flags at 0, and the colour is sent with its
    // alpha byte set to ff.
    EXPECT_EQ(calls, (std::vector<std::string>{
                         "modify kind 1 4 rotation 0 0.5236 colour 0 1 ff112233",
                         "modify kind 0 4 rotation 1 6.2832 colour 0 1 ff112233",
                         "modify kind 0 4 rotation 0 6.2832 colour 1 0 ff112233",
                         "modify kind 0 4 rotation 0 6.2832 colour 1 0 ffabcdef",
                     }));
}

// Each of the three cleared fields blocks its own group: the rotation text, the colour box with
// its colour, and the kind buttons.
TEST_F(PanelModels, NothingIsAppliedWhereTheSelectionDoesNotAllowIt) {
    BeamSelectionInfo info = beamInfo();
    info.rotationApplicable = 0;
    info.colourApplicable = 0;
    info.beamSelected = 0;
    tubePanel.update(&info);
    tubePanel.setText(1295, "45");
    tubePanel.check(1292, true);
    tubePanel.setColour(1293, 0x123456u);
    tubePanel.check(1283, true);
    EXPECT_TRUE(calls.empty());
}

TEST(PanelKinds, ButtonsAndKindsMapBothWays) {
    // Listed in button order from 1282. The kinds are not in that order, so button 1285 means kind
    // 5 and button 1288 kind 4; the tables for both directions must change together.
    const int32_t kinds[] = {2, 0, 1, 5, 6, 3, 4, 8, 7, 9};
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(SupportTubePanelModel::kindOfButton(1282 + i), kinds[i]);
        EXPECT_EQ(SupportTubePanelModel::buttonOfKind(static_cast<uint32_t>(kinds[i])), 1282 + i);
    }
    // The first button and the first kind past the ends give -1, which callers can tell from kind
    // 0.
    EXPECT_EQ(SupportTubePanelModel::kindOfButton(1292), -1);
    EXPECT_EQ(SupportTubePanelModel::buttonOfKind(10), -1);
}

} // namespace
