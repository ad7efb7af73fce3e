// The tool's settings sheet as activation modes 4 and 5 run it, over a scripted seam.
#include <gtest/gtest.h>

#include "plugins/woodsupports/tests/support/PlugInFixture.h"
#include "plugins/woodsupports/tests/support/ScopedLocale.h"

namespace woodsupports::testing {
namespace {

// Drives the sheet through VXPlugInActivate, with ui standing in for the user: result is the
// button pressed, edit changes the values before they are handed back, and shown records what each
// sheet opened with. The tests then compare the module's settings, which outlive one activation,
// with the calls the fake host recorded. Each test starts from an open straight track of four
// segments with nothing selected by the test itself.
class SettingsSheet : public PlugInTest {
protected:
    void SetUp() override {
        PlugInTest::SetUp();
        straight(40.0f, 10.0f, 0.0f, 4).loadInto(host);
    }
};

TEST_F(SettingsSheet, OpensOnTheSegmentPageExactlyWhenASegmentIsSelected) {
    // -1 selects nothing; 0 makes sure the first segment's index is not mistaken for no selection.
    for (const int selected : {-1, 0, 3}) {
        for (SegmentRecord& segment : host.segments) {
            segment.selected = 0;
            // Bit 17 is set on all segments, selected or not, so a 0 in segment[1] without a
            // selection shows that unselected segments were not gathered.
            segment.flags = 1u << 17;
        }
        if (selected >= 0) {
            host.segments[size_t(selected)].selected = 1;
        }
        ui.shown.clear();
        // Segment 3 goes through mode 5 and the other cases through mode 4; both must open the
        // sheet by the same rule.
        VXPlugInActivate(selected == 3 ? 5 : 4, 0);
        ASSERT_EQ(ui.shown.size(), 1u) << selected;
        const SettingsSheetValues& shown = ui.shown[0];
        EXPECT_EQ(shown.openOnSegmentPage, selected >= 0) << selected;
        EXPECT_EQ(shown.hasSelection, selected >= 0) << selected;
        EXPECT_EQ(shown.segment[1], selected >= 0 ? 1 : 0) << selected;
        // The global page shows the defaults.
        EXPECT_EQ(shown.buildMode, 0);
        EXPECT_EQ(shown.buildStyle, 0);
        EXPECT_EQ(shown.leftHandrails, 1);
        EXPECT_EQ(shown.clearPreviousStructure, 1);
    }
}

TEST_F(SettingsSheet, CancelChangesNothing) {
    host.segments[1].selected = 1;
    ui.result = kSheetCancel;
    // The edits are made even though the answer is Cancel, so the checks below would notice any
    // value that got through.
    ui.edit = [](SettingsSheetValues& values) {
        values.buildMode = kBuildPreviewFinal;
        values.leftCatwalks = 0;
        values.segment.fill(1);
    };
    VXPlugInActivate(4, 0);
    EXPECT_EQ(moduleState().settings.buildMode, kBuildDisabled);
    EXPECT_TRUE(moduleState().settings.leftCatwalks);
    EXPECT_TRUE(host.callsNamed("hostSetSegment").empty());
    EXPECT_TRUE(host.callsNamed("hostResizeAutoSupportData").empty());
    // The session opened for the activation must be closed on the Cancel path too.
    EXPECT_EQ(host.sessionDepth, 0);
}

TEST_F(SettingsSheet, OkOnGenerateFinalGeneratesOnceAndFallsBackToDisabled) {
    ui.result = kSheetOK;
    ui.edit = [](SettingsSheetValues& values) {
        values.buildMode = kBuildGenerateFinal;
        values.buildStyle = kStyleCathedral;
        values.clearPreviousStructure = 0;
        values.rightCatwalks = 0;
    };
    VXPlugInActivate(4, 0);
    EXPECT_EQ(host.generateCount, 1);
    EXPECT_EQ(host.callsNamed("hostGenerateAutoSupports").at(0).args[1], 0); // the cleared flag
    const PlugInSettings& settings = moduleState().settings;
    // Generating is a one-time action: the stored mode drops back to disabled, while the style and
    // the other choices from the same sheet stay.
    EXPECT_EQ(settings.buildMode, kBuildDisabled);
    EXPECT_EQ(settings.buildStyle, kStyleCathedral);
    EXPECT_FALSE(settings.rightCatwalks);
    EXPECT_FALSE(settings.clearPreviousStructure);

    // Without an edit the second sheet shows the stored settings as they are, and the count of 1
    // at the end proves that reopening it does not generate again.
    ui.edit = nullptr;
    ui.result = kSheetCancel;
    VXPlugInActivate(4, 0);
    EXPECT_EQ(ui.shown.back().buildMode, kBuildDisabled);
    EXPECT_EQ(ui.shown.back().buildStyle, kStyleCathedral);
    EXPECT_EQ(host.generateCount, 1);
}

TEST_F(SettingsSheet, OkWithOnlyTheGlobalPageChangedStillRewritesTheSelectedSegments) {
    host.segments[1].selected = 1;
    // The two segments agree on bit 16 and differ on bit 18; the low bits 0x0001 and 0x0002 belong
    // to no setting and must survive the rewrite.
    host.segments[1].flags = 0x0001u | (1u << 16) | (1u << 18);
    host.segments[2].selected = 1;
    host.segments[2].flags = 0x0002u | (1u << 16);
    ui.result = kSheetOK;
    ui.edit = [](SettingsSheetValues& values) { values.buildMode = kBuildPreviewSimple; };
    VXPlugInActivate(4, 0);
    const auto writes = host.callsNamed("hostSetSegment");
    // Both segments are written although their flag words end up unchanged: OK stores the segment
    // page without comparing it first.
    ASSERT_EQ(writes.size(), 2u);
    // Bit 18 is mixed and stays as each segment had it.
    EXPECT_EQ(host.segments[1].flags, 0x0001u | (1u << 16) | (1u << 18));
    EXPECT_EQ(host.segments[2].flags, 0x0002u | (1u << 16));
    EXPECT_EQ(moduleState().settings.buildMode, kBuildPreviewSimple);
    // The preview was rebuilt after the write.
    const auto names = host.callNames();
    // Searching from the back gives each call's distance from the end, so the smaller distance is
    // the later call. A resize that never happened would give the full length and fail the
    // comparison.
    const auto lastWrite = std::find(names.rbegin(), names.rend(), "hostSetSegment");
    const auto lastResize = std::find(names.rbegin(), names.rend(), "hostResizeAutoSupportData");
    EXPECT_LT(lastResize - names.rbegin(), lastWrite - names.rbegin());
}

TEST_F(SettingsSheet, WithNothingSelectedOkOpensNoGroup) {
    ui.result = kSheetOK;
    VXPlugInActivate(4, 0);
    EXPECT_TRUE(host.callsNamed("hostBeginCommandGroup").empty());
    EXPECT_TRUE(host.callsNamed("hostSetSegment").empty());
    // Disabled: OK empties the preview.
    EXPECT_EQ(host.callsNamed("hostResizeAutoSupportData").size(), 1u);
}

TEST_F(SettingsSheet, GenerateFinalOnATrackThatCannotBeEditedSaysSoInTheUsersLanguageAndFallsBackToDisabled) {
    host.editable = false;
    ui.result = kSheetOK;
    ui.edit = [](SettingsSheetValues& values) { values.buildMode = kBuildGenerateFinal; };
    const std::pair<const char*, const char*> cases[] = {
        {"en_US.UTF-8", "The track cannot be edited now; no supports were generated."},
        {"de_DE.UTF-8", "Die Strecke kann gerade nicht bearbeitet werden; es wurden keine St\xC3\xBCtzen erzeugt."},
    };
    for (const auto& [lang, text] : cases) {
        const ScopedLocale locale(lang);
        // Drops the first language's calls so that exactly one message is expected per pass.
        host.calls.clear();
        VXPlugInActivate(4, 0);
        const auto messages = host.callsNamed("message");
        ASSERT_EQ(messages.size(), 1u) << lang;
        EXPECT_EQ(messages[0].text, text);
        EXPECT_EQ(host.generateCount, 0);
        // The refused generation leaves the preview alone as well, unlike OK in disabled mode,
        // which resizes it once.
        EXPECT_TRUE(host.callsNamed("hostResizeAutoSupportData").empty()) << lang;
        EXPECT_EQ(moduleState().settings.buildMode, kBuildDisabled) << lang;
    }
}

} // namespace
} // namespace woodsupports::testing
