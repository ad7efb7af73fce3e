#pragma once

class wxAuiManager;
class wxWindow;

// Docks bar on the side where reference is docked, just after it in the same row (the place
// of the bar right beside it). False when reference is not a pane of the manager.
bool dockControlBarLeftOf(wxAuiManager& frame, wxWindow* bar, wxWindow* reference);
