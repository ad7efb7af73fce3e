#pragma once
#include "terraformer/preview/TrackPreview.h"
#include "terraformer/terrain/TerrainModel.h"
#include "terraformer/terrain/TerrainTools.h"
#include "terraformer/track/TrackImage.h"
#include "terraformer/view/CameraController.h"
#include "terraformer/view/TerraView.h"
#include "terraformer/view/ViewInput.h"
#include "terraformer/view/ViewSwitches.h"

namespace terraformer {

// What the 3D view draws and edits: the open track with its preview, the terrain with the
// marking tools' settings, and the view's own camera, input and switches. The view's renderer,
// picking and input handlers take this, not the program's whole state (TerraformerState, the
// shell's, derives from it), so the view stands below the shell.
struct TerraScene {
    TrackImage trackImage;
    TrackPreview trackPreview;
    TerrainModel terrain;
    TerrainToolSettings toolSettings;
    TerraView view;
    CameraController camera;
    ViewInput input;
    ViewSwitches switches;
};

} // namespace terraformer
