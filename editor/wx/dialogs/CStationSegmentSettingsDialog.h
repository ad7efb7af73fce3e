/*
 * Ties ModelDialog to the station section's model, which the caller owns and passes by reference.
 */
#pragma once
#include "editor/dialogs/StationSegmentSettingsDialogModel.h"
#include "editor/wx/dialogs/ModelDialog.h"

// The station dialog's view.
class CStationSegmentSettingsDialog : public ModelDialog {
public:
    CStationSegmentSettingsDialog(wxWindow* parent, StationSegmentSettingsDialogModel& model);
};
