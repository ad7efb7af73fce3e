#pragma once
#include "terraformer/preview/TrackPreview.h"
#include "terraformer/shell/ShellState.h"
#include "terraformer/terrain/HeightFilters.h"
#include "terraformer/terrain/TerrainModel.h"
#include "terraformer/terrain/TerrainTools.h"
#include "terraformer/track/TrackImage.h"
#include "terraformer/view/CameraController.h"
#include "terraformer/view/TerraView.h"
#include "terraformer/view/ViewInput.h"
#include "terraformer/view/ViewSwitches.h"

namespace terraformer {

// Everything the terrain editor keeps for the program's run, in one place: the open track and
// its preview, the terrain with the tools' and filters' settings, the 3D view with its camera,
// input and switches, and the shell's own (track path, recent files, saved-terrain mark). The
// program uses the one instance terraformerState() gives; tests start each case from a fresh one.
struct TerraformerState {
    TrackImage trackImage;
    TrackPreview trackPreview;
    TerrainModel terrain;
    TerrainToolSettings toolSettings;
    HeightFilterSettings filterSettings;
    TerraView view;
    CameraController camera;
    ViewInput input;
    ViewSwitches switches;
    ShellState shell;
};

TerraformerState& terraformerState();
// Replaces the instance with a fresh one, as at program start.
void resetTerraformerState();

} // namespace terraformer
