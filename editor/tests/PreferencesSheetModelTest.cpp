/*
 * Plays whole sessions with the preferences sheet model: a sheet opens on a settings record,
 * fields are typed into, pages are switched, and OK or Cancel ends it. The tests then compare the
 * record, the messages shown and the current unit system. One table holds complete sessions built
 * around unit switches, the other types a single text into a single field and says whether the
 * page may be left. The unit system is global, so it is selected before a sheet opens and set back
 * to metric after tests that may leave it imperial.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "editor/base/EditorOptions.h"
#include "editor/base/UnitSystem.h"
#include "editor/dialogs/PreferencesSheetModel.h"
#include "editor/tests/support/RecordingUserInterface.h"

namespace {

using Sheet = PreferencesSheetModel;
using Common = PreferencesCommonPage;
using Grid = PreferencesGridPage;
using Snap = PreferencesSnapPage;

// Lengths are in metres, so 1.0 shows as 3.28084 ft and 0.5 as 1.64042 ft. Fields not set here
// keep the record's own defaults; one case expects autoScale to come out as 1 on that ground.
PreferencesSettings sampleRecord() {
    PreferencesSettings record;
    record.gridHorizontalSpacing = 1.0f;
    record.gridVerticalSpacing = 2.0f;
    record.moveSnap = 0.5f;
    record.pickingArea = 5;
    record.inside3DSize = 40.0f;
    return record;
}

// Compares the floats with == on purpose: an untouched record holds the very same values, while a
// length sent through feet and back may differ in its last digits and must count as a change.
bool sameRecord(const PreferencesSettings& a, const PreferencesSettings& b) {
    return a.gridVerticalSpacing == b.gridVerticalSpacing && a.gridHorizontalSpacing == b.gridHorizontalSpacing &&
           a.gridApplyToAll == b.gridApplyToAll && a.moveSnap == b.moveSnap && a.pickingArea == b.pickingArea &&
           a.snapApplyToAll == b.snapApplyToAll && a.inside3DSize == b.inside3DSize &&
           a.undoEnabled == b.undoEnabled && a.autoScale == b.autoScale && a.autoCenter == b.autoCenter;
}

// 0 is metric and 1 imperial, the same ids that selectUnitSystem takes.
int currentUnitId() { return editorOptions().unitSystem->getId(); }

// ASSERT_TRUE returns from this helper alone, so after a refused switch the calling case runs on
// with the old page in front.
void go(Sheet& sheet, int page) { ASSERT_TRUE(sheet.selectPage(page)) << page; }

struct SheetCase {
    const char* name;
    // Runs the sheet, which opened on the Common page in metric units.
    std::function<void(Sheet&)> run;
    // Called while the sheet still exists, so a change seen in after was made by the session
    // itself and not by the sheet's destruction.
    std::function<void(const PreferencesSettings& before, const PreferencesSettings& after)> check;
};

const SheetCase kSheetCases[] = {
    {"imperial, the Grid page shown, Cancel: metric again, the record untouched, the page had shown feet",
     [](Sheet& sheet) {
         // The switch takes effect at once, not on OK, which is why Cancel has to put the former
         // unit back.
         sheet.common().check(Common::kImperial, true);
         go(sheet, Sheet::kGridPage);
         EXPECT_EQ(currentUnitId(), 1);
         EXPECT_EQ(sheet.grid().getText(Grid::kHorizontalSpacing), "3.28084");
         EXPECT_EQ(sheet.grid().getText(Grid::kHorizontalUnit), "ft");
         sheet.cancel();
     },
     [](const PreferencesSettings& before, const PreferencesSettings& after) {
         EXPECT_EQ(currentUnitId(), 0);
         EXPECT_TRUE(sameRecord(before, after));
     }},
    {"imperial and OK: 1 m shown as 3.28 ft comes back as 1 m, a typed 6.56168 ft as 2 m",
     [](Sheet& sheet) {
         sheet.common().check(Common::kImperial, true);
         go(sheet, Sheet::kGridPage);
         // 6.56168 ft times 0.3048 is 2.00000006 m, hence the tolerance in the check. The
         // horizontal field is left as shown.
         sheet.grid().setText(Grid::kVerticalSpacing, "6.56168");
         EXPECT_TRUE(sheet.ok());
     },
     [](const PreferencesSettings&, const PreferencesSettings& after) {
         EXPECT_EQ(currentUnitId(), 1);
         EXPECT_FLOAT_EQ(after.gridHorizontalSpacing, 1.0f);
         EXPECT_NEAR(after.gridVerticalSpacing, 2.0f, 1e-5f);
     }},
    {"the Grid page read in metres before the switch to imperial keeps its metres",
     [](Sheet& sheet) {
         go(sheet, Sheet::kGridPage);
         EXPECT_EQ(sheet.grid().getText(Grid::kVerticalUnit), "m");
         sheet.grid().setText(Grid::kVerticalSpacing, "1.5");
         // Leaving the Grid page reads its fields while metres are still in force. Read only at
         // OK, after the switch, 1.5 would be taken as feet and stored as 0.4572 m.
         go(sheet, Sheet::kCommonPage);
         sheet.common().check(Common::kImperial, true);
         EXPECT_TRUE(sheet.ok());
     },
     [](const PreferencesSettings&, const PreferencesSettings& after) {
         EXPECT_EQ(currentUnitId(), 1);
         EXPECT_FLOAT_EQ(after.gridHorizontalSpacing, 1.0f);
         EXPECT_FLOAT_EQ(after.gridVerticalSpacing, 1.5f);
     }},
    {"a page shown again after the switch shows the new unit and reads back in it",
     [](Sheet& sheet) {
         go(sheet, Sheet::kSnapPage);
         EXPECT_EQ(sheet.snap().getText(Snap::kMoveSnap), "0.5");
         go(sheet, Sheet::kCommonPage);
         EXPECT_TRUE(sheet.common().isChecked(Common::kMetric));
         sheet.common().check(Common::kImperial, true);
         // The second showing must fill the page anew: the text 0.5 from the first one would now
         // mean half a foot.
         go(sheet, Sheet::kSnapPage);
         EXPECT_EQ(sheet.snap().getText(Snap::kMoveSnapUnit), "ft");
         EXPECT_EQ(sheet.snap().getText(Snap::kMoveSnap), "1.64042");
         sheet.snap().setText(Snap::kMoveSnap, "3.28084");
         go(sheet, Sheet::kCommonPage);
         EXPECT_TRUE(sheet.common().isChecked(Common::kImperial));
         EXPECT_TRUE(sheet.ok());
     },
     [](const PreferencesSettings&, const PreferencesSettings& after) { EXPECT_NEAR(after.moveSnap, 1.0f, 1e-5f); }},
    {"pages never shown store nothing; the Common page's boxes are stored",
     [](Sheet& sheet) {
         // The Common page is in front from the start and so counts as shown; its boxes are stored
         // although no page was ever switched.
         sheet.common().check(Common::kEnableUndo, false);
         sheet.common().check(Common::kAutoCenter, false);
         EXPECT_TRUE(sheet.ok());
     },
     [](const PreferencesSettings& before, const PreferencesSettings& after) {
         EXPECT_EQ(after.undoEnabled, 0);
         EXPECT_EQ(after.autoCenter, 0);
         EXPECT_EQ(after.autoScale, 1);
         EXPECT_EQ(after.gridApplyToAll, before.gridApplyToAll);
         EXPECT_EQ(after.snapApplyToAll, before.snapApplyToAll);
         // Exact equality, since values of pages never shown must not pass through text or a unit
         // conversion.
         EXPECT_EQ(after.gridVerticalSpacing, before.gridVerticalSpacing);
         EXPECT_EQ(after.moveSnap, before.moveSnap);
         EXPECT_EQ(after.pickingArea, before.pickingArea);
     }},
    {"the apply-to-all boxes of shown pages are stored as 0 or 1",
     [](Sheet& sheet) {
         go(sheet, Sheet::kGridPage);
         sheet.grid().check(Grid::kApplyToAll, true);
         go(sheet, Sheet::kSnapPage);
         // This box is only looked at, never set, so the stored 0 comes from reading an unchecked
         // box on a page that was shown.
         EXPECT_FALSE(sheet.snap().isChecked(Snap::kApplyToAll));
         EXPECT_TRUE(sheet.ok());
     },
     [](const PreferencesSettings&, const PreferencesSettings& after) {
         EXPECT_EQ(after.gridApplyToAll, 1);
         EXPECT_EQ(after.snapApplyToAll, 0);
     }},
};

TEST(PreferencesSheetModel, UnitSwitchesAndPagesStoreWhatWasShownAndRead) {
    // One recorder spans all the sessions, so the count at the end proves that none of them raised
    // a message.
    RecordingUserInterface port;
    for (const SheetCase& c : kSheetCases) {
        SCOPED_TRACE(c.name);
        selectUnitSystem(0);
        const PreferencesSettings before = sampleRecord();
        // The sheet writes its results into this variable, so it has to outlive the sheet; before
        // stays as the copy to compare with.
        PreferencesSettings record = before;
        Sheet sheet(record);
        EXPECT_TRUE(sheet.wasShown(Sheet::kCommonPage));
        EXPECT_FALSE(sheet.wasShown(Sheet::kGridPage));
        c.run(sheet);
        c.check(before, record);
    }
    EXPECT_EQ(port.count("showMessageBox"), 0) << port.dump();
    // Sessions that ended with OK on imperial leave it selected, which would change the texts that
    // later tests see.
    selectUnitSystem(0);
}

// An id has meaning only together with its page, and the text is typed as a user would enter it,
// in metric units.
struct FieldCase {
    int page;
    int id;
    const char* text;
    bool passes;
};

TEST(PreferencesSheetModel, FieldsAreCheckedAgainstTheirRangesWhenThePageIsLeftOrOnOk) {
    // The pairs sit on both sides of each limit: inside size from 5 to below 96, picking area a
    // whole number from 1 to 50, move snap 0.01 to 10. "4O" ends in the letter O and must be
    // refused as a whole, not read as 4.
    const FieldCase cases[] = {
        {Sheet::kCommonPage, Common::kInside3DSize, "95.9", true},
        {Sheet::kCommonPage, Common::kInside3DSize, "5", true},
        {Sheet::kCommonPage, Common::kInside3DSize, "4.5", false},
        {Sheet::kCommonPage, Common::kInside3DSize, "96", false},
        {Sheet::kCommonPage, Common::kInside3DSize, "4O", false},
        {Sheet::kSnapPage, Snap::kPickingArea, "0", false},
        {Sheet::kSnapPage, Snap::kPickingArea, "51", false},
        {Sheet::kSnapPage, Snap::kPickingArea, "1", true},
        {Sheet::kSnapPage, Snap::kPickingArea, "50", true},
        {Sheet::kSnapPage, Snap::kPickingArea, "2.5", false},
        {Sheet::kSnapPage, Snap::kMoveSnap, "0.005", false},
        {Sheet::kSnapPage, Snap::kMoveSnap, "0.01", true},
        {Sheet::kSnapPage, Snap::kMoveSnap, "10", true},
        {Sheet::kSnapPage, Snap::kMoveSnap, "10.01", false},
        {Sheet::kGridPage, Grid::kHorizontalSpacing, "0.1", true},
        {Sheet::kGridPage, Grid::kVerticalSpacing, "100.5", false},
    };
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(c.text);
        selectUnitSystem(0);
        // A fresh recorder for each case lets the message count start at zero.
        RecordingUserInterface port;
        PreferencesSettings record = sampleRecord();
        const PreferencesSettings before = record;
        Sheet sheet(record);
        go(sheet, c.page);
        sheet.getPage(c.page).setText(c.id, c.text);
        // Leaving the page checks it; a refused field keeps the page in front with its message.
        const int other = c.page == Sheet::kCommonPage ? Sheet::kGridPage : Sheet::kCommonPage;
        EXPECT_EQ(sheet.selectPage(other), c.passes);
        EXPECT_EQ(sheet.getActivePage(), c.passes ? other : c.page);
        EXPECT_EQ(port.count("showMessageBox"), c.passes ? 0 : 1) << port.dump();
        if (c.passes) {
            EXPECT_TRUE(sheet.ok());
            continue;
        }
        EXPECT_EQ(sheet.getPage(c.page).getFocusId(), c.id);
        // OK refuses it the same way and writes nothing.
        EXPECT_FALSE(sheet.ok());
        // The refused text must not reach the record, and neither may the valid fields around it.
        EXPECT_TRUE(sameRecord(before, record));
    }
    // The stored size keeps its fraction; the preferences worker truncates it.
    RecordingUserInterface port;
    PreferencesSettings record = sampleRecord();
    Sheet sheet(record);
    sheet.common().setText(Common::kInside3DSize, "95.9");
    EXPECT_TRUE(sheet.ok());
    EXPECT_FLOAT_EQ(record.inside3DSize, 95.9f);
}

// Feet are shown with six digits, so a limit may come back slightly outside itself: 10 m shows as
// 32.8084 ft, which is 10.00000032 m. Such a field, left as it was, must still pass its range
// check, and the record must end with exactly the limit.
TEST(PreferencesSheetModel, EveryBoundShownInFeetPassesUnedited) {
    selectUnitSystem(1);
    PreferencesSettings record = sampleRecord();
    record.gridHorizontalSpacing = record.gridSpacingMinimum;
    record.gridVerticalSpacing = record.gridSpacingMaximum;
    record.moveSnap = Snap::kMoveSnapMaximum;
    record.pickingArea = record.pickingAreaMaximum;
    Sheet sheet(record);
    go(sheet, Sheet::kGridPage);
    go(sheet, Sheet::kSnapPage);
    EXPECT_TRUE(sheet.ok());
    EXPECT_EQ(record.gridHorizontalSpacing, 0.1f);
    EXPECT_EQ(record.gridVerticalSpacing, 100.0f);
    EXPECT_EQ(record.moveSnap, 10.0f);
    selectUnitSystem(0);
}

} // namespace
