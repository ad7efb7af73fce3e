#pragma once
#include <wx/frame.h>

#include <memory>
#include <vector>

#include "editor/wx/dialogs/ModelControls.h"

class DialogModel;

// A modeless tool window floating on the main frame that shows a panel model's controls (the
// control ids are the window ids). Being a window of its own, the keys typed into its edits
// never reach the main frame's accelerators. Closing it only hides it.
class ToolPanelFrame : public wxFrame {
public:
    ToolPanelFrame(wxWindow* parent, const wxString& title);

    // Shows it and brings it to the front.
    void showAndActivate();

protected:
    // Builds the controls of the table over the model (once, from the subclass's constructor).
    void buildControls(DialogModel& model, const std::vector<ControlEntry>& entries);
    void refreshControls();

private:
    std::unique_ptr<ModelControls> controls;
};
