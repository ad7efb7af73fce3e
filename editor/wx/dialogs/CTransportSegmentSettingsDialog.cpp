/*
 * Lists the controls of the transport section form and shows them modally over one model. That
 * model is built from two records, the track segment's settings and the section's own, and the
 * answer tells whether OK closed the dialog.
 */
#include "editor/wx/dialogs/CTransportSegmentSettingsDialog.h"

#include "editor/wx/dialogs/SettingsDialogs.h"

namespace {

using M = TransportSegmentSettingsDialogModel;
using S = ControlEntry;

// The two unit labels start empty because ModelControls replaces a label's text whenever the model
// supplies one. The passes edit names a second id, kPassesSpin, for the spin button beside it. The
// friction wheels and the linear motor form one radio group.
const std::vector<ControlEntry> kControls = {
    {S::kEdit, M::kSpeed, "Speed:"},
    {S::kLabel, M::kSpeedUnit, ""},
    {S::kEdit, M::kAcceleration, "Acceleration: (g)"},
    {S::kEdit, M::kDeceleration, "Deceleration: (g)"},
    {S::kRadioGroupStart, M::kFrictionWheels, "Friction-wheels*"},
    {S::kRadio, M::kLinearMotor, "Linear Induction Motor (LIM)"},
    {S::kCheck, M::kLeftRailing, "&Left Railing"},
    {S::kCheck, M::kRightRailing, "&Right Railing"},
    {S::kEdit, M::kPasses, "Speeding Up passes:", M::kPassesSpin},
    {S::kCheck, M::kSpeedingDown, "Speeding down"},
    {S::kEdit, M::kSpeedLimit, "Speed Limit:"},
    {S::kLabel, M::kSpeedLimitUnit, ""},
    {S::kCheck, M::kHideDevice, "Hide Transport Device"},
    {S::kButton, SectionDialogModel::kTrackSettings, "Track Settings"},
    {S::kButton, M::kHelp, "&Help"},
};

} // namespace

CTransportSegmentSettingsDialog::CTransportSegmentSettingsDialog(wxWindow* parent,
                                                                 TransportSegmentSettingsDialogModel& model)
    : ModelDialog(parent, "Transport Settings Dialog", model, kControls) {}

bool runTransportSegmentSettingsDialog(wxWindow* parent, TrackSegmentSettings& track, TransportSectionSettings& section) {
    // Both records are passed by reference and must stay alive until the modal run ends.
    TransportSegmentSettingsDialogModel model(track, section);
    CTransportSegmentSettingsDialog dialog(parent, model);
    return dialog.ShowModal() == wxID_OK;
}
