/*
 * Lists the controls for one track segment's colours, tunnel, spine and lock, and shows them
 * modally. The run function wraps the caller's settings in a model, builds the dialog on it and
 * reports whether OK closed it.
 */
#include "editor/wx/dialogs/CTrackSegmentSettingsDialog.h"

#include "editor/wx/dialogs/SettingsDialogs.h"

namespace {

using M = TrackSegmentSettingsDialogModel;
using S = ControlEntry;

// The order matters for the radio entries: each kRadio belongs to the nearest kRadioGroupStart
// above it. The four spine types form one group, and No Change, lock and unlock form a second.
const std::vector<ControlEntry> kControls = {
    {S::kColour, M::kMainTrackColor, "Main Track Color:"}, {S::kColour, M::kRailColor, "Rail Color:"},
    {S::kColour, M::kTieColor, "Tie Color:"},             {S::kCheck, M::kIndividualColors, "Individual colors"},
    {S::kCheck, M::kTunnel, "Tunnel"},                     {S::kLabel, M::kSpineLabel, "Spine Type:"},
    {S::kRadioGroupStart, M::kSpine0, "Spine Type1"},      {S::kRadio, M::kSpine1, "Spine Type2"},
    {S::kRadio, M::kSpine2, "Spine Type3"},                {S::kRadio, M::kSpine3, "Spine Type4"},
    {S::kRadioGroupStart, M::kNoChange, "No Change"},      {S::kRadio, M::kLock, "lock"},
    {S::kRadio, M::kUnlock, "unlock"},                     {S::kButton, M::kAutoSupports, "Auto-Supports..."},
    {S::kButton, M::kHelp, "&Help"},
};

} // namespace

CTrackSegmentSettingsDialog::CTrackSegmentSettingsDialog(wxWindow* parent, TrackSegmentSettingsDialogModel& model)
    : ModelDialog(parent, "Track Segment Settings", model, kControls) {}

bool runTrackSegmentSettingsDialog(wxWindow* parent, TrackSegmentSettings& track) {
    // Declared before the dialog because locals are destroyed in reverse order: the model has to
    // outlive the view that refers to it.
    TrackSegmentSettingsDialogModel model(track);
    CTrackSegmentSettingsDialog dialog(parent, model);
    return dialog.ShowModal() == wxID_OK;
}
