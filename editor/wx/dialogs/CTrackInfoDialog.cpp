/*
 * Describes the track info form as a table of controls and runs it as a modal dialog. The caller's
 * record goes into a model, and the table's ids tie each control to that model's state.
 */
#include "editor/wx/dialogs/CTrackInfoDialog.h"

#include "editor/wx/dialogs/SettingsDialogs.h"

namespace {

using M = TrackInfoDialogModel;
using S = ControlEntry;

const std::vector<ControlEntry> kControls = {
    {S::kMultiLineEdit, M::kDescription, "Description:"},
    {S::kEdit, M::kEnvironment, "Preferred Environment File (*.env):"},
    {S::kButton, M::kBrowse, "Browse"},
    {S::kCheck, M::kShowInfo, "Show Info after load..."},
    {S::kCheck, M::kPasswordProtected, "Password protected"},
};

} // namespace

CTrackInfoDialog::CTrackInfoDialog(wxWindow* parent, TrackInfoDialogModel& model)
    : ModelDialog(parent, "Track Info", model, kControls) {}

bool runTrackInfoDialog(wxWindow* parent, TrackInfoSettings& record,
                        const std::function<bool(std::string&)>& chooseEnvironment) {
    TrackInfoDialogModel model(record);
    // Set before the dialog is constructed, so the model already has its callback when the view is
    // built on it.
    model.chooseEnvironment = chooseEnvironment;
    CTrackInfoDialog dialog(parent, model);
    // Closing the dialog any other way than with OK answers false.
    return dialog.ShowModal() == wxID_OK;
}
