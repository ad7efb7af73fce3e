#pragma once
#include "editor/dialogs/TrackInfoDialogModel.h"
#include "editor/wx/dialogs/ModelDialog.h"

// "Track Info": the description (several lines; Enter starts a new one), the preferred
// environment file with "Browse", "Show Info after load..." and the "Password protected" box,
// which the model keeps hidden.
class CTrackInfoDialog : public ModelDialog {
public:
    CTrackInfoDialog(wxWindow* parent, TrackInfoDialogModel& model);
};
