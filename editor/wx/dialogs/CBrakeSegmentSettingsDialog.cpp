/*
 * Describes the brake section's controls as a table and runs a modal dialog over them. The table
 * pairs control kinds and labels with the model's ids, and the constructor hands it to ModelDialog
 * together with the model. Its order matters for a reader as well: unit labels follow the edit
 * they belong to, and the kColumn entry parts the brake and segment groups from the transport
 * device. An id of 0 marks entries that no model value stands behind, here the group headings and
 * the column break.
 */
#include "editor/wx/dialogs/CBrakeSegmentSettingsDialog.h"

#include "editor/wx/dialogs/SettingsDialogs.h"

namespace {

using M = BrakeSegmentSettingsDialogModel;
using S = ControlEntry;

// Two columns: the brake and the segment; the transport device with its trigger.
const std::vector<ControlEntry> kControls = {
    {S::kGroup, 0, "Brake"},
    {S::kEdit, M::kSpeedLimit, "Speed limit:"},
    S::beside({S::kLabel, M::kSpeedLimitUnit, ""}),
    {S::kEdit, M::kHysteresis, "Hysteresis:"},
    S::beside({S::kLabel, M::kHysteresisUnit, ""}),
    {S::kEdit, M::kDeceleration, "Deceleration: (g)"},
    {S::kCheck, M::kCompleteStop, "&Complete Stop"},
    {S::kEdit, M::kStopWaitTime, "Stop Wait-time: (sec)"},
    {S::kRadioGroupStart, M::kCentreCar, "Center Car (default < VX1.5)"},
    {S::kRadio, M::kFrontCar, "Front Car"},
    {S::kGroup, 0, "Segment"},
    {S::kCheck, M::kBlockSegment, "&Blocksegment"},
    {S::kCheck, M::kLeftRailing, "&Left railing"},
    S::beside({S::kCheck, M::kRightRailing, "&Right railing"}),
    {S::kCheck, M::kHideBrakeDevice, "Hide Brake-Device"},
    {S::kButton, SectionDialogModel::kTrackSettings, "Track Settings"},
    S::beside({S::kButton, M::kHelp, "&Help"}),
    {S::kColumn, 0, ""},
    {S::kGroup, 0, "Transport Device"},
    {S::kCheck, M::kEnableTransport, "&Enable"},
    {S::kEdit, M::kTransportAcceleration, "Acceleration: (g)"},
    {S::kEdit, M::kTransportDeceleration, "Deceleration: (g)"},
    {S::kEdit, M::kTransportSpeed, "Speed:"},
    S::beside({S::kLabel, M::kTransportSpeedUnit, ""}),
    {S::kSlider, M::kTriggerPosition, "Position on Segment:"},
    {S::kRadioGroupStart, M::kFrictionWheels, "Friction Wheels*"},
    {S::kRadio, M::kLinearMotor, "Linear Induction Motor (LIM)"},
    {S::kCheck, M::kLaunch, "Launch"},
    {S::kEdit, M::kLaunchAcceleration, "Launch Accel.: (g)"},
    {S::kCheck, M::kHideTransportDevice, "Hide Transport-Device"},
};

} // namespace

CBrakeSegmentSettingsDialog::CBrakeSegmentSettingsDialog(wxWindow* parent, BrakeSegmentSettingsDialogModel& model)
    : ModelDialog(parent, "Brake Settings", model, kControls) {
    // The empty handler does not skip the event, so a context-menu request ends here and is not
    // passed on to a parent.
    Bind(wxEVT_CONTEXT_MENU, [](wxContextMenuEvent&) {});
}

bool runBrakeSegmentSettingsDialog(wxWindow* parent, TrackSegmentSettings& track, BrakeSectionSettings& section) {
    // The model is declared before the dialog that refers to it, so it is destroyed after it.
    BrakeSegmentSettingsDialogModel model(track, section);
    CBrakeSegmentSettingsDialog dialog(parent, model);
    // Any other way of closing the dialog, such as Cancel, returns false.
    return dialog.ShowModal() == wxID_OK;
}
