#pragma once
#include "terraformer/shell/ShellState.h"
#include "terraformer/terrain/HeightFilters.h"
#include "terraformer/view/TerraScene.h"

namespace terraformer {

// Everything the terrain editor keeps for the program's run, in one place: what the 3D view
// draws and edits (the open track and its preview, the terrain with the tools' settings, the
// view with its camera, input and switches: TerraScene), the filters' settings, and the shell's
// own (track path, recent files, saved-terrain mark). The program uses the one instance
// terraformerState() gives; tests start each case from a fresh one.
struct TerraformerState : TerraScene {
    HeightFilterSettings filterSettings;
    ShellState shell;
};

TerraformerState& terraformerState();
// Replaces the instance with a fresh one, as at program start.
void resetTerraformerState();

} // namespace terraformer
