/*
 * Describes the lift section's controls as a table of kinds, model ids and labels, and runs a
 * modal dialog over a model built from the caller's track and section records. The run function
 * gives the model to the dialog, whose base class receives it with the table.
 */
#include "editor/wx/dialogs/CLiftSegmentSettingsDialog.h"

#include "editor/wx/dialogs/SettingsDialogs.h"

namespace {

using M = LiftSegmentSettingsDialogModel;
using S = ControlEntry;

// One plain sequence without groups, columns or entries placed beside others. Each of the two
// choices, drive and motor place, opens with kRadioGroupStart and continues with kRadio, so a new
// option belongs directly after its own group's entries.
const std::vector<ControlEntry> kControls = {
    {S::kEdit, M::kSpeed, "Speed:"},
    {S::kLabel, M::kSpeedUnit, ""},
    {S::kEdit, M::kAcceleration, "Acceleration: (g)"},
    {S::kEdit, M::kDeceleration, "Deceleration: (g)"},
    {S::kRadioGroupStart, M::kChain, "Chain"},
    {S::kRadio, M::kFrictionWheels, "Friction-wheels*"},
    {S::kRadioGroupStart, M::kMotorAtStart, "Motor at start"},
    {S::kRadio, M::kMotorAtEnd, "Motor at end"},
    {S::kCheck, M::kLeftRailing, "Left railing"},
    {S::kCheck, M::kRightRailing, "Right railing"},
    {S::kCheck, M::kReleaseAtEnd, "Release when reaching end"},
    {S::kCheck, M::kReverseCableLift, "Reverse Cable Lift"},
    {S::kButton, SectionDialogModel::kTrackSettings, "Track Settings"},
    {S::kButton, M::kHelp, "&Help"},
};

} // namespace

CLiftSegmentSettingsDialog::CLiftSegmentSettingsDialog(wxWindow* parent, LiftSegmentSettingsDialogModel& model)
    : ModelDialog(parent, "Lift Settings", model, kControls) {}

bool runLiftSegmentSettingsDialog(wxWindow* parent, TrackSegmentSettings& track, LiftSectionSettings& section) {
    // Declared first so that the model outlives the dialog using it.
    LiftSegmentSettingsDialogModel model(track, section);
    CLiftSegmentSettingsDialog dialog(parent, model);
    return dialog.ShowModal() == wxID_OK;
}
