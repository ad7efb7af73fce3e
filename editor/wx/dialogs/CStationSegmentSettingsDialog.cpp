/*
 * Describes the station section's controls as a table of kinds, model ids and labels, and runs a
 * modal dialog over a model of the caller's track and station records. The four wait times and the
 * passes carry a fourth value, the id of the spin control beside the edit. The transport device is
 * spread over both columns: its speed, acceleration and deceleration stand on the left with the
 * optional device, its drive and launch values on the right. Unit labels have ids but no text
 * here, while the id 0 marks headings and the column break.
 */
#include "editor/wx/dialogs/CStationSegmentSettingsDialog.h"

#include "editor/wx/dialogs/SettingsDialogs.h"

namespace {

using M = StationSegmentSettingsDialogModel;
using S = ControlEntry;

// Two columns: the waits, the main brake and the optional device with its values; the
// building, the shuttle and the transport's drive.
const std::vector<ControlEntry> kControls = {
    {S::kGroup, 0, "Wait Time"},
    {S::kEdit, M::kWaitAverage, "Average: (sec)", M::kWaitAverageSpin},
    {S::kEdit, M::kWaitMaximum, "Maximum: (sec)", M::kWaitMaximumSpin},
    {S::kEdit, M::kWaitMinimum, "Minimum: (sec)", M::kWaitMinimumSpin},
    {S::kEdit, M::kWaitDeviation, "Std. deviation: (sec)", M::kWaitDeviationSpin},
    {S::kEdit, M::kMainBrakeDeceleration, "Main-Brake Deceleration: (g)"},
    {S::kGroup, 0, "Optional Device"},
    {S::kRadioGroupStart, M::kDeviceNone, "None"},
    {S::kRadio, M::kDeviceTransport, "Transport Device"},
    {S::kRadio, M::kDevicePreBrake, "Pre-brake"},
    {S::kEdit, M::kPreBrakeSpeedLimit, "Speed-limit:"},
    S::beside({S::kLabel, M::kPreBrakeSpeedLimitUnit, ""}),
    {S::kEdit, M::kPreBrakeHysteresis, "Hysteresis:"},
    S::beside({S::kLabel, M::kPreBrakeHysteresisUnit, ""}),
    {S::kEdit, M::kPreBrakeDeceleration, "Pre-brake Deceleration: (g)"},
    {S::kEdit, M::kTransportSpeed, "Speed:"},
    S::beside({S::kLabel, M::kTransportSpeedUnit, ""}),
    {S::kEdit, M::kTransportAcceleration, "Acceleration: (g)"},
    {S::kEdit, M::kTransportDeceleration, "Deceleration: (g)"},
    {S::kColumn, 0, ""},
    {S::kGroup, 0, "Station Building"},
    {S::kCheck, M::kSimpleBuilding, "&Simple Station Building"},
    {S::kCheck, M::kHideBuilding, "&Hide Station Building"},
    {S::kRadioGroupStart, M::kLeftEntrance, "&Left Entrance"},
    S::beside({S::kRadio, M::kRightEntrance, "&Right Entrance"}),
    {S::kCheck, M::kSynchronize, "Synchronize"},
    {S::kGroup, 0, "Shuttle"},
    {S::kEdit, M::kPasses, "Passes:", M::kPassesSpin},
    {S::kCheck, M::kReverseCableLiftStart, "Reverse Cable Lift Start"},
    {S::kGroup, 0, "Transport Device"},
    {S::kRadioGroupStart, M::kFrictionWheels, "Friction Wheels*"},
    {S::kRadio, M::kLinearMotor, "Linear Induction Motor (LIM)"},
    {S::kCheck, M::kLaunch, "Launch"},
    {S::kEdit, M::kLaunchAcceleration, "Launch Accel: (g)"},
    {S::kCheck, M::kHideBrakeDevice, "Hide Brake-Device"},
    {S::kCheck, M::kHideTransportDevice, "Hide Transport-Device"},
    {S::kButton, SectionDialogModel::kTrackSettings, "Track Settings"},
    S::beside({S::kButton, M::kHelp, "&Help"}),
};

} // namespace

// Adds nothing of its own to ModelDialog beyond the title and the table, so the behaviour of the
// controls is to be changed in the base class or the model.
CStationSegmentSettingsDialog::CStationSegmentSettingsDialog(wxWindow* parent, StationSegmentSettingsDialogModel& model)
    : ModelDialog(parent, "Station Settings", model, kControls) {}

bool runStationSegmentSettingsDialog(wxWindow* parent, TrackSegmentSettings& track, StationSectionSettings& section) {
    // The model works on the caller's two records and is declared first, so that it still exists
    // while the dialog is being destroyed.
    StationSegmentSettingsDialogModel model(track, section);
    CStationSegmentSettingsDialog dialog(parent, model);
    // True only when the dialog ended with OK; closing it in another way gives false.
    return dialog.ShowModal() == wxID_OK;
}
