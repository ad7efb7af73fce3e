#pragma once
#include "editor/dialogs/BrakeSegmentSettingsDialogModel.h"
#include "editor/wx/dialogs/ModelDialog.h"

// The brake section dialog's view; it ignores context-menu requests.
class CBrakeSegmentSettingsDialog : public ModelDialog {
public:
    CBrakeSegmentSettingsDialog(wxWindow* parent, BrakeSegmentSettingsDialogModel& model);
};
