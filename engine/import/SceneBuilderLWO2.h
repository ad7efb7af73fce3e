#pragma once
#include <string>

#include "engine/import/ModelLWO2.h"

class VX3DScene;

namespace vx3d {

// Builds an engine scene from a LightWave object: a default material and one material per
// surface (those no triangle uses are dropped again), and per built layer one mesh named after
// it with a mesh node. Points become (x, y, -z) times scale and every triangle's corners are
// reversed, so faces keep facing out. Polygons are ear-clipped; a surface with a smoothing
// angle above 0 gives corner normals summed over the faces of that surface and polygon list
// within the angle, others flat normals. Equal corners share one vertex. textureFolder joins
// the end of the scene's texture folders. layerSelector -1 builds every layer, n >= 1 only
// the layer numbered n - 1. Returns the scene with one reference for the caller; the model is
// only read.
VX3DScene* buildSceneFromLWO2(const Model_LWO2& model, const std::string& textureFolder, int layerSelector,
                              float scale);

} // namespace vx3d
