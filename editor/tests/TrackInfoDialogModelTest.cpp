/*
 * Runs the track information dialog's model without a window: a record goes in, an edit acts on
 * the controls, and the record is compared after OK or Cancel. The model shows text as UTF-8 with
 * plain line feeds, while the record keeps the bytes of the track file, so much of the checking is
 * about not converting a text that was not edited. The other tests cover how the lock state is
 * derived and what the dialogs answer when no window layer is present.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "editor/dialogs/TrackInfoDialogModel.h"
#include "engine/util/FileText.h"
#include "model/document/AuthorLock.h"

namespace {

TrackInfoSettings lockedRecord() {
    TrackInfoSettings record;
    record.description = "Line one\nLine two\nLine three";
    record.environmentName = "sunset.env";
    record.showInfoAfterLoad = 1;
    setTrackLock("author", "secret", record.lockUserName, record.lockPassword);
    return record;
}

// Compares these five fields one by one. A field added to the record must be added here too, or
// the "unchanged" checks will not notice it.
bool sameRecord(const TrackInfoSettings& a, const TrackInfoSettings& b) {
    return a.description == b.description && a.environmentName == b.environmentName &&
           a.showInfoAfterLoad == b.showInfoAfterLoad && a.lockUserName == b.lockUserName &&
           a.lockPassword == b.lockPassword;
}

// One row of the table: edit plays the user, pressOk chooses between OK and Cancel, and check
// receives the record as it was and as it ended.
struct TrackInfoCase {
    const char* name;
    TrackInfoSettings record;
    std::function<void(TrackInfoDialogModel&)> edit;
    bool pressOk;
    std::function<void(const TrackInfoSettings& before, const TrackInfoSettings& after)> check;
};

TEST(TrackInfoDialogModel, OkStoresWhatWasEditedAndNothingElse) {
    TrackInfoSettings windows;
    // Single-byte text with CR LF line ends: \xFC is one byte for the u with umlaut, which UTF-8
    // writes as the two bytes C3 BC.
    windows.description = "Gebaut f\xFCr alle\r\nZweite Zeile\r\n";
    windows.environmentName = "M\xFChle.env";
    const auto unchanged = [](const TrackInfoSettings& before, const TrackInfoSettings& after) {
        EXPECT_TRUE(sameRecord(before, after));
    };
    const TrackInfoCase cases[] = {
        {"a locked track keeps its 16 lock bytes and its three lines after OK", lockedRecord(),
         [](TrackInfoDialogModel& model) {
             EXPECT_TRUE(model.isChecked(TrackInfoDialogModel::kPasswordProtected));
             EXPECT_EQ(model.getText(TrackInfoDialogModel::kDescription), "Line one\nLine two\nLine three");
         },
         true, unchanged},
        {"a Windows-made text comes back as the same bytes when not edited", windows,
         [](TrackInfoDialogModel& model) {
             // Shown converted: FC has become C3 BC and each CR LF a single LF. The unchanged
             // check then needs the original bytes back after OK, so reading a control must not
             // count as an edit.
             EXPECT_EQ(model.getText(TrackInfoDialogModel::kDescription), "Gebaut f\xC3\xBCr alle\nZweite Zeile\n");
             EXPECT_EQ(model.getText(TrackInfoDialogModel::kEnvironment), "M\xC3\xBChle.env");
         },
         true, unchanged},
        {"only the option changed: the texts keep their bytes", windows,
         [](TrackInfoDialogModel& model) { model.check(TrackInfoDialogModel::kShowInfo, true); }, true,
         [](const TrackInfoSettings& before, const TrackInfoSettings& after) {
             // OK is pressed with only the check box touched, so neither text may pass through the
             // conversion to the display form and back.
             EXPECT_EQ(after.description, before.description);
             EXPECT_EQ(after.environmentName, before.environmentName);
             EXPECT_EQ(after.showInfoAfterLoad, 1);
         }},
        {"an edited Windows text reads back as typed", windows,
         [](TrackInfoDialogModel& model) {
             // The euro sign, E2 82 AC in UTF-8, lies outside Latin-1, so this text tests more
             // than the umlauts do.
             model.setText(TrackInfoDialogModel::kDescription, "Gebaut f\xC3\xBCr alle\nZweite Zeile \xE2\x82\xAC\n");
             model.setText(TrackInfoDialogModel::kEnvironment, "K\xC3\xA4se.env");
         },
         true,
         [](const TrackInfoSettings&, const TrackInfoSettings& after) {
             // The description is decoded before the comparison, so the check covers what it reads
             // as and not which bytes store it. The typed LF must have become CR LF again.
             EXPECT_EQ(vx3d::fileTextToUtf8(after.description), "Gebaut f\xC3\xBCr alle\r\nZweite Zeile \xE2\x82\xAC\r\n");
             EXPECT_EQ(after.environmentName, "K\xE4se.env");
         }},
        {"browse, then Cancel: the record is unchanged", lockedRecord(),
         [](TrackInfoDialogModel& model) {
             // The callback receives the name by reference and may replace it; its return value
             // tells the model whether the user accepted the choice.
             model.chooseEnvironment = [](std::string& name) {
                 name = "night.env";
                 return true;
             };
             model.press(TrackInfoDialogModel::kBrowse);
             EXPECT_EQ(model.getText(TrackInfoDialogModel::kEnvironment), "night.env");
         },
         false, unchanged},
        {"browse, then OK: the chosen name is stored", lockedRecord(),
         [](TrackInfoDialogModel& model) {
             model.chooseEnvironment = [](std::string& name) {
                 // Browsing starts from the name now in the field, here the one from the record.
                 EXPECT_EQ(name, "sunset.env");
                 name = "night.env";
                 return true;
             };
             model.press(TrackInfoDialogModel::kBrowse);
         },
         true,
         [](const TrackInfoSettings& before, const TrackInfoSettings& after) {
             EXPECT_EQ(after.environmentName, "night.env");
             EXPECT_EQ(after.lockPassword, before.lockPassword);
         }},
        {"a browse the user cancels keeps the typed name", lockedRecord(),
         [](TrackInfoDialogModel& model) {
             model.setText(TrackInfoDialogModel::kEnvironment, "typed.env");
             model.chooseEnvironment = [](std::string& name) {
                 // The name is overwritten although the answer is false, which proves that the
                 // model goes by the return value and not by a changed string.
                 name = "ignored.env";
                 return false;
             };
             model.press(TrackInfoDialogModel::kBrowse);
         },
         true,
         [](const TrackInfoSettings&, const TrackInfoSettings& after) {
             EXPECT_EQ(after.environmentName, "typed.env");
         }},
    };
    for (const TrackInfoCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The model works on this copy, so c.record still holds the values from before the edit
        // when check compares the two.
        TrackInfoSettings record = c.record;
        TrackInfoDialogModel model(record);
        // The control is hidden, yet its check state can still be read, which is how the first
        // case sees the lock.
        EXPECT_FALSE(model.isShown(TrackInfoDialogModel::kPasswordProtected));
        c.edit(model);
        // Cancel is simply the absence of ok(): edits stay in the model until ok() writes them to
        // the record.
        if (c.pressOk) {
            EXPECT_TRUE(model.ok());
        }
        c.check(c.record, record);
    }
}

TEST(TrackInfoDialogModel, TheLockStateFollowsThePasswordFieldOnly) {
    TrackInfoSettings record;
    // A user name with an all-zero password does not count as locked.
    record.lockUserName = {'a', 'b', 0, 0, 0, 0, 0, 0};
    EXPECT_FALSE(TrackInfoDialogModel(record).isChecked(TrackInfoDialogModel::kPasswordProtected));
    // One non-zero byte at the last index is enough, so the whole field has to be examined and not
    // just its first byte.
    record.lockPassword[7] = 1;
    EXPECT_TRUE(TrackInfoDialogModel(record).isChecked(TrackInfoDialogModel::kPasswordProtected));
    // Nothing the model shows carries the lock's bytes.
    TrackInfoDialogModel model(record);
    for (int id : model.getControlIds()) {
        EXPECT_EQ(model.getText(id).find("ab"), std::string::npos) << id;
    }
}

} // namespace

#include "editor/dialogs/PreferencesSettings.h"
#include "editor/dialogs/StatisticsSettings.h"
#include "editor/ui/UserInterfacePort.h"

namespace {

// No recording interface is created in this test, so the calls reach whatever userInterface()
// offers by default. False is the same answer as a cancelled dialog, and callers can therefore go
// on with their settings as they were.
TEST(SettingsDialogPort, WithoutTheWindowLayerTheDialogsAnswerFalseAndWriteNothing) {
    const TrackInfoSettings original = lockedRecord();
    TrackInfoSettings trackInfo = original;
    PreferencesSettings preferences;
    StatisticsSettings statistics;
    EXPECT_FALSE(userInterface().showTrackInfoDialog(trackInfo));
    EXPECT_FALSE(userInterface().showPreferencesDialog(preferences));
    EXPECT_FALSE(userInterface().showStatisticsDialog(statistics));
    EXPECT_TRUE(sameRecord(trackInfo, original));
    EXPECT_EQ(statistics.showHeightProfile, 1);
}

} // namespace
