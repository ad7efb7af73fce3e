#pragma once

namespace terraformer {

struct TerraformerState;

// Runs the command of a menu item or tool bar button (ids kFirstCommand..kLastCommand); false,
// and nothing done, for any other id.
bool executeCommand(TerraformerState& state, int commandId);

// The marker brush applied again to the primary points, a repaint, and the check mark on the
// item of the current size (Size 1..10, Custom... above 10).
void updateMarkerSizeMenu(TerraformerState& state);

// Every check mark and greyed item as the state has it: the switches, the marker size, the
// track commands and Undo.
void refreshCommandStates(TerraformerState& state);

} // namespace terraformer
