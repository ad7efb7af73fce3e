#pragma once

namespace terraformer {

struct TerraScene;

// One frame of the 3D view into the current context: the textured terrain (the detail texture
// on the second unit when there is one), the marker pyramids, the water, the track preview with
// its line on the ground and the boundary of the allowed area, as the view switches ask. While
// the view's picking pass runs it draws only what can be picked: the terrain near the camera
// under the name kNoPick, then each pyramid under its grid index.
void renderScene(TerraScene& state);

// The parts, each drawing from the state as it stands. The mesh and the water use vertex
// arrays with the cells' vertex order; the rest is immediate mode.
void drawTerrainMesh(TerraScene& state);
void drawWater(TerraScene& state);
void drawMarkers(const TerraScene& state);
void drawPickTerrain(const TerraScene& state);
void drawTrackPreview(const TerraScene& state);
void drawTrackGroundLine(const TerraScene& state);
void drawAreaBoundary(const TerraScene& state);

// The window of grid points drawn around the camera for the markers and the pick: columns
// first..end-1 and rows first..end-1 (empty when the camera is far off the grid).
struct GridWindow {
    int firstColumn = 0;
    int endColumn = 0;
    int firstRow = 0;
    int endRow = 0;
};
GridWindow cameraGridWindow(const TerraScene& state);

} // namespace terraformer
