#pragma once
#include "editor/dialogs/TrackSegmentSettingsDialogModel.h"
#include "editor/wx/dialogs/ModelDialog.h"

// The track segment dialog's view (colours, tunnel, spine type, spinning lock).
class CTrackSegmentSettingsDialog : public ModelDialog {
public:
    CTrackSegmentSettingsDialog(wxWindow* parent, TrackSegmentSettingsDialogModel& model);
};
