/*
 * Declares the transport section's dialog, which adds only its own constructor to ModelDialog.
 */
#pragma once
#include "editor/dialogs/TransportSegmentSettingsDialogModel.h"
#include "editor/wx/dialogs/ModelDialog.h"

// The transport section dialog's view.
class CTransportSegmentSettingsDialog : public ModelDialog {
public:
    CTransportSegmentSettingsDialog(wxWindow* parent, TransportSegmentSettingsDialogModel& model);
};
