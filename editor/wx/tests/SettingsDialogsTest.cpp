// The settings dialogs' views over their models: a value typed into a control by its id and OK
// reach the record; a bad value shows the message through the port and the dialog stays open.
#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/slider.h>
#include <wx/textctrl.h>

#include <functional>
#include <string>

#include "editor/base/UnitSystem.h"
#include "editor/dialogs/SectionRanges.h"
#include "editor/tests/support/RecordingUserInterface.h"
#include "editor/wx/dialogs/CBrakeSegmentSettingsDialog.h"
#include "editor/wx/dialogs/CLiftSegmentSettingsDialog.h"
#include "editor/wx/dialogs/CSettingsDialog.h"
#include "editor/wx/dialogs/CStationSegmentSettingsDialog.h"
#include "editor/wx/dialogs/CTrackSegmentSettingsDialog.h"
#include "editor/wx/dialogs/CTransportSegmentSettingsDialog.h"
#include "editor/wx/dialogs/TerrainSettingsDialog.h"
#include "editor/wx/tests/support/SectionFixtures.h"
#include "editor/wx/tests/support/ShownWindow.h"
#include "editor/wx/tests/support/WxTestHelpers.h"

using namespace section_ranges;

namespace {

// Types text into the edit with the id, as the user does, and presses OK; true when the dialog
// ended with OK.
bool typeAndPressOk(wxDialog& dialog, int id, const char* text) {
    // A missing id and a control of another class both give null here. The caller then sees a
    // failed expectation naming the id and a false answer, where going on would dereference null.
    auto* edit = wxDynamicCast(dialog.FindWindow(id), wxTextCtrl);
    EXPECT_NE(edit, nullptr) << id;
    if (edit == nullptr) {
        return false;
    }
    edit->SetValue(text);
    // The click is built by hand and handled inside ProcessEvent, so OK has been acted on before
    // the next statement runs. It starts at the button's own handler and, as a command event,
    // travels up to the dialog if the button leaves it unhandled.
    wxCommandEvent click(wxEVT_BUTTON, wxID_OK);
    click.SetEventObject(dialog.FindWindow(wxID_OK));
    dialog.FindWindow(wxID_OK)->GetEventHandler()->ProcessEvent(click);
    pumpEvents();
    // A refused OK leaves the return code at something other than wxID_OK, and that is how callers
    // tell refusal from success.
    return dialog.GetReturnCode() == wxID_OK;
}

// One row of the table. The std::function hides the differing view, model and record types, so a
// single loop can run every kind of dialog.
struct DialogCase {
    const char* name;
    // Shows the dialog on fresh records, types text into the control, presses OK; answers
    // whether it ended with OK, and checks the record when it did.
    std::function<bool(const char* text)> run;
    // Tied to the number checked inside run: changing one means changing the other, as with "72"
    // km/h and 20 m/s.
    const char* good;
    const char* bad;
};

// A track with two named variants and two blank ones, so the dialogs open on a list that is only
// partly filled.
TrackSegmentSettings namedVariants() {
    TrackSegmentSettings track;
    track.variantNames = {"Normal", "Spine", "", ""};
    return track;
}

// View and Model are named by the caller; Section and Check are deduced. The section comes by
// value, so the dialog works on a private copy and the caller's record stays as it was. Check gets
// that same copy after OK, which is where the model must have written.
template <typename View, typename Model, typename Section, typename Check>
bool runSection(Section section, int id, const char* text, Check check) {
    TrackSegmentSettings track = namedVariants();
    // Declaration order matters: the view is destroyed before its model, and the model before the
    // track it was built on.
    Model model(track, section);
    View view(nullptr, model);
    EXPECT_TRUE(showAndWaitForTheMap(view));
    const bool ended = typeAndPressOk(view, id, text);
    // Ending with OK and being hidden must agree: an accepted dialog that stays up fails here, and
    // so does a refused one that vanishes.
    EXPECT_EQ(ended, !view.IsShown());
    if (ended) {
        check(section);
    }
    return ended;
}

} // namespace

TEST(SettingsDialogViews, ATypedValueReachesTheRecordAndABadOneKeepsTheDialogOpen) {
    const DialogCase cases[] = {
        {"transport", [](const char* text) {
             // The field takes km/h and the record keeps m/s: 72 / 3.6 = 20. The starting 10
             // differs from the result, so an unwritten record would be noticed. "abc" covers text
             // that is no number.
             TransportSectionSettings s;
             setSectionRanges(s);
             s.speed = 10.0f;
             return runSection<CTransportSegmentSettingsDialog, TransportSegmentSettingsDialogModel>(
                 s, TransportSegmentSettingsDialogModel::kSpeed, text,
                 [](TransportSectionSettings& r) { EXPECT_FLOAT_EQ(r.speed, 20.0f); });
         }, "72", "abc"},
        {"lift", [](const char* text) {
             // Acceleration is typed in g and stored in m/s²: 1 g is kept as 9.81665. The bad
             // value 6 is a proper number, so this row covers refusal by size, not by syntax.
             LiftSectionSettings s;
             setSectionRanges(s);
             s.speed = 5.0f;
             return runSection<CLiftSegmentSettingsDialog, LiftSegmentSettingsDialogModel>(
                 s, LiftSegmentSettingsDialogModel::kAcceleration, text,
                 [](LiftSectionSettings& r) { EXPECT_FLOAT_EQ(r.acceleration, 9.81665f); });
         }, "1", "6"},
        {"brake", [](const char* text) {
             BrakeSectionSettings s;
             setSectionRanges(s);
             s.speedLimit = 5.0f;
             s.hysteresis = 1.0f;
             s.deceleration = 9.0f;
             return runSection<CBrakeSegmentSettingsDialog, BrakeSegmentSettingsDialogModel>(
                 s, BrakeSegmentSettingsDialogModel::kStopWaitTime, text,
                 [](BrakeSectionSettings& r) { EXPECT_EQ(r.stopWaitTime, 12); });
         }, "12", "256"},
        {"station", [](const char* text) {
             // The two texts sit on either side of the limit: 1000 is still accepted and 1001 is
             // refused.
             StationSectionSettings s = stationWithWaits();
             return runSection<CStationSegmentSettingsDialog, StationSegmentSettingsDialogModel>(
                 s, StationSegmentSettingsDialogModel::kWaitMaximum, text,
                 [](StationSectionSettings& r) { EXPECT_EQ(r.waitTimeMaximum, 1000.0f); });
         }, "1000", "1001"},
        {"coaster", [](const char* text) {
             // This dialog has pages and a model built on one record alone, so it cannot go
             // through runSection. The record is a local that the model writes to directly, and
             // the check reads it after OK.
             CoasterSettings s;
             s.trainCount = 1;
             s.carsPerTrain = 3;
             CoasterSettingsSheetModel model(s);
             CSettingsDialog view(nullptr, model);
             EXPECT_TRUE(showAndWaitForTheMap(view));
             // The train count is typed on the trains page, so that page is brought to the front
             // and its events are handled before the edit is looked up.
             view.openPage(CoasterSettingsSheetModel::kTrainsPage);
             pumpEvents();
             const bool ended = typeAndPressOk(view, CoasterSettingsSheetModel::kTrainCount, text);
             EXPECT_EQ(ended, !view.IsShown());
             if (ended) {
                 EXPECT_EQ(s.trainCount, 4);
             }
             return ended;
         }, "4", "33"},
    };
    for (const DialogCase& c : cases) {
        // A fresh port for each row starts the message count at zero. It is not handed to the
        // dialogs, but it must live while they run in order to record their messages.
        RecordingUserInterface port;
        // The good text goes first: the count must still be 0 after it, so the 1 expected after
        // the bad text can only come from the refusal.
        EXPECT_TRUE(c.run(c.good)) << c.name;
        EXPECT_EQ(port.count("showMessageBox"), 0) << c.name << "\n" << port.dump();
        EXPECT_FALSE(c.run(c.bad)) << c.name;
        EXPECT_EQ(port.count("showMessageBox"), 1) << c.name << "\n" << port.dump();
    }
}

// Speeds and accelerations kept in SI units read at their unit's own precision, and a value
// typed reads back as typed.
TEST(SettingsDialogViews, StationValuesReadAtTheirUnitsPrecision) {
    // The expected texts are in km/h and g, so the metric system has to be in force before the
    // dialog reads the record.
    selectUnitSystem(0);
    RecordingUserInterface port;
    using M = StationSegmentSettingsDialogModel;
    TrackSegmentSettings track = namedVariants();
    StationSectionSettings s = stationWithWaits();
    s.optionalDevice = 2;  // the pre-brake's fields are open
    // The stored numbers are rounded, so plain conversion leaves a tail: 5.5556 * 3.6 = 20.00016,
    // which must show as "20". Likewise 5.88999 / 9.81665 must show as "0.6".
    s.preBrakeSpeedLimit = 5.5556f;
    s.preBrakeHysteresis = 1.3889f;
    s.preBrakeDeceleration = 19.6333f;
    s.transportSpeed = 2.7778f;
    s.transportAcceleration = 5.88999f;
    s.transportDeceleration = 1.96333f;
    const auto textOf = [](wxWindow& view, int id) {
        return wxDynamicCast(view.FindWindow(id), wxTextCtrl)->GetValue().utf8_string();
    };
    {
        // The inner block destroys this model and view before the second pair is built, so what
        // the second shows can only have come through the record.
        M model(track, s);
        CStationSegmentSettingsDialog view(nullptr, model);
        view.Show();
        pumpEvents();
        const struct {
            int id;
            const char* shown;
        } cases[] = {{M::kPreBrakeSpeedLimit, "20"},   {M::kPreBrakeHysteresis, "5"},  {M::kTransportSpeed, "10"},
                     {M::kTransportAcceleration, "0.6"}, {M::kTransportDeceleration, "0.2"},
                     {M::kPreBrakeDeceleration, "2"},  {M::kMainBrakeDeceleration, "1"}};
        for (const auto& c : cases) {
            EXPECT_EQ(textOf(view, c.id), c.shown) << c.id;
        }
        ASSERT_TRUE(typeAndPressOk(view, M::kPreBrakeSpeedLimit, "20.5"));
    }
    EXPECT_EQ(port.count("showMessageBox"), 0) << port.dump();
    // Writing back the shown "5" would store 5 / 3.6 = 1.388889, which is further from 1.3889 than
    // a float comparison allows. The check therefore tells an untouched field from one that was
    // converted again.
    EXPECT_FLOAT_EQ(s.preBrakeHysteresis, 1.3889f) << "an untouched field keeps its stored value";
    M model(track, s);
    CStationSegmentSettingsDialog view(nullptr, model);
    view.Show();
    pumpEvents();
    EXPECT_EQ(textOf(view, M::kPreBrakeSpeedLimit), "20.5");
}

// A station whose stored deviation lies under the field's 1 s minimum (as a converted design's
// or an earlier demo's does): the user ticks Launch and presses OK, and the dialog closes with
// the deviation as it was.
TEST(SettingsDialogViews, OkOverAStoredValueOutsideItsRangeThatTheUserLeftAlone) {
    RecordingUserInterface port;
    using M = StationSegmentSettingsDialogModel;
    TrackSegmentSettings track = namedVariants();
    StationSectionSettings s = stationWithWaits();
    s.optionalDevice = 1;
    s.transportSpeed = 6.0f;
    s.transportAcceleration = 5.88999f;
    s.transportDeceleration = 1.96333f;
    s.waitTimeDeviation = 0.5f;
    M model(track, s);
    CStationSegmentSettingsDialog view(nullptr, model);
    ASSERT_TRUE(showAndWaitForTheMap(view));
    auto* launch = wxDynamicCast(view.FindWindow(M::kLaunch), wxCheckBox);
    ASSERT_NE(launch, nullptr);
    // SetValue changes the box without sending an event, so the tick is sent by hand, with 1 as
    // its checked state. Without it the model would not hear of the change.
    launch->SetValue(true);
    wxCommandEvent tick(wxEVT_CHECKBOX, M::kLaunch);
    tick.SetEventObject(launch);
    tick.SetInt(1);
    launch->GetEventHandler()->ProcessEvent(tick);
    pumpEvents();
    // Ticking Launch must not rewrite the other fields: the low deviation still shows as stored,
    // not raised to the minimum.
    EXPECT_EQ(wxDynamicCast(view.FindWindow(M::kWaitDeviation), wxTextCtrl)->GetValue().utf8_string(), "0.5");
    // OK is pressed directly because typeAndPressOk would first set an edit's text, and this case
    // depends on the fields being left alone.
    wxCommandEvent click(wxEVT_BUTTON, wxID_OK);
    click.SetEventObject(view.FindWindow(wxID_OK));
    view.FindWindow(wxID_OK)->GetEventHandler()->ProcessEvent(click);
    pumpEvents();
    EXPECT_EQ(view.GetReturnCode(), wxID_OK);
    EXPECT_EQ(port.count("showMessageBox"), 0) << port.dump();
    EXPECT_EQ(s.launch, 1);
    // 0.5 has an exact float form, so plain equality is enough, and any clamping to 1 would fail
    // it.
    EXPECT_EQ(s.waitTimeDeviation, 0.5f);
    EXPECT_EQ(s.waitTimeAverage, 30.0f);
}

TEST(SettingsDialogViews, TheTrackAndTerrainDialogsWriteTheirControlsOnOk) {
    RecordingUserInterface port;
    TrackSegmentSettings track = namedVariants();
    {
        TrackSegmentSettingsDialogModel model(track);
        CTrackSegmentSettingsDialog view(nullptr, model);
        view.Show();
        pumpEvents();
        EXPECT_FALSE(view.FindWindow(TrackSegmentSettingsDialogModel::kLock)->IsShown()) << "no lock text";
        // The tunnel choice is made on the model, not through the checkbox, so this part covers
        // the way from model to record when OK is pressed.
        model.check(TrackSegmentSettingsDialogModel::kTunnel, true);
        ASSERT_TRUE(view.pressOk());
    }
    // The tunnel is bit 0 of the flags. The mask leaves the other bits out of the comparison.
    EXPECT_EQ(track.flags & 0x01u, 0x01u);

    TerrainSettings terrain;
    terrain.setDefaultPreset();
    TerrainSettingsDialogModel model(terrain);
    TerrainSettingsDialog view(nullptr, model);
    view.Show();
    pumpEvents();
    auto* slider = wxDynamicCast(view.FindWindow(TerrainSettingsDialogModel::kWaves), wxSlider);
    ASSERT_NE(slider, nullptr);
    // The default preset puts the waves at 50, which shows that the slider was filled from the
    // record before it is moved.
    EXPECT_EQ(slider->GetValue(), 50);
    slider->SetValue(80);
    // Like the checkbox, a slider moved by SetValue sends no event of its own. The new position
    // therefore travels in the event's integer as well.
    wxCommandEvent moved(wxEVT_SLIDER, TerrainSettingsDialogModel::kWaves);
    moved.SetInt(80);
    moved.SetEventObject(slider);
    slider->GetEventHandler()->ProcessEvent(moved);
    ASSERT_TRUE(view.pressOk());
    EXPECT_EQ(terrain.waves, 80u);
}
