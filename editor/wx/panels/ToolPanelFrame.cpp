/*
 * Gives the panels their shared window behaviour: a small frame floating on its parent that hides
 * when closed and holds the controls built from a model's table.
 */
#include "editor/wx/panels/ToolPanelFrame.h"

#include <wx/panel.h>
#include <wx/sizer.h>

ToolPanelFrame::ToolPanelFrame(wxWindow* parent, const wxString& title)
    : wxFrame(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize,
              wxCAPTION | wxCLOSE_BOX | wxSYSTEM_MENU | wxFRAME_TOOL_WINDOW | wxFRAME_FLOAT_ON_PARENT) {
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
        // A close that cannot be vetoed is skipped on to the default handling, which destroys the
        // window.
        if (event.CanVeto()) {
            event.Veto();
            Hide();
        } else {
            event.Skip();
        }
    });
}

void ToolPanelFrame::showAndActivate() {
    Show();
    Raise();
}

void ToolPanelFrame::buildControls(DialogModel& model, const std::vector<ControlEntry>& entries) {
    auto* panel = new wxPanel(this);
    controls = std::make_unique<ModelControls>(panel, model, entries);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(panel, 1, wxEXPAND | wxALL, 6);
    SetSizerAndFit(sizer);
}

void ToolPanelFrame::refreshControls() {
    // Null until buildControls has run, and a refresh then does nothing.
    if (controls) {
        controls->refresh();
    }
}
