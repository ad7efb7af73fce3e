/*
 * Moves a managed pane next to another by copying its dock side, layer and row and taking the
 * following position.
 */
#include "editor/wx/controls/DockBars.h"

#include <wx/aui/framemanager.h>

bool dockControlBarLeftOf(wxAuiManager& frame, wxWindow* bar, wxWindow* reference) {
    frame.Update();  // the reference's place as it is laid out now
    const wxAuiPaneInfo& beside = frame.GetPane(reference);
    wxAuiPaneInfo& pane = frame.GetPane(bar);
    if (!beside.IsOk() || !pane.IsOk()) {
        return false;
    }
    int direction = beside.dock_direction;
    // Any other state of the reference, floating or centre included, docks the bar on the right.
    if (direction != wxAUI_DOCK_TOP && direction != wxAUI_DOCK_BOTTOM && direction != wxAUI_DOCK_LEFT) {
        direction = wxAUI_DOCK_RIGHT;
    }
    pane.Dock().Direction(direction).Layer(beside.dock_layer).Row(beside.dock_row).Position(beside.dock_pos + 1);
    // The manager applies changed pane settings to the windows only on Update.
    frame.Update();
    return true;
}
