/*
 * Ties ModelDialog to the lift section's model, which the caller owns and passes by reference.
 */
#pragma once
#include "editor/dialogs/LiftSegmentSettingsDialogModel.h"
#include "editor/wx/dialogs/ModelDialog.h"

// The lift section dialog's view.
class CLiftSegmentSettingsDialog : public ModelDialog {
public:
    CLiftSegmentSettingsDialog(wxWindow* parent, LiftSegmentSettingsDialogModel& model);
};
