#pragma once
#include <memory>

#include "engine/import/ModelLWO2.h"

class VX3DScene;

namespace vx3d {

// A LightWave object holding a scene's meshes, for writing with writeLWO2 (the asset generator
// makes its ".lwo" models this way). Mesh i becomes layer i named after it, with one point per
// mesh vertex at (x, y, -z) and one triangle per mesh triangle (strips included) with its
// corners reversed, so buildSceneFromLWO2 gives back the positions in the same corner order.
// Each material becomes the surface of its name (one surface for materials sharing a name):
// colour from the diffuse bytes, specular level, glossiness from the shininess, transparency
// from the ambient alpha, and smoothingAngle (radians; 0 keeps faces flat). A textured material
// gets a still clip of its first texture and a UV-mapped colour block reading the layer's "UV"
// map, which holds every vertex's first texture coordinate. Triangles without a material get
// no surface. Node placements are not applied.
std::unique_ptr<Model_LWO2> makeModelLWO2FromScene(const VX3DScene& scene, float smoothingAngle = 0.0f);

} // namespace vx3d
