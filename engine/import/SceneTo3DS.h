#pragma once
#include <memory>

#include "engine/import/Scene3DS.h"

class VX3DScene;

namespace vx3d {

// The 3D Studio form of an engine scene, for writing models made in code with write3DS:
// materials (also those only the meshes name), meshes (first face group and strips as faces,
// identity local axes, every face in smoothing group 1, so the builder's welding gives the
// shared normals back), a keyframer instance per mesh node and a dummy per helper node with
// their tracks and parents, point and spot lights and cameras. Axes go back to Z up and every
// length is multiplied by unitFactor (1 / 0.0254 for a model loaded in inch units). Names are
// made unique where the format's short names would let two objects meet.
std::unique_ptr<Scene_3DS> sceneTo3DS(const VX3DScene& scene, float unitFactor);

} // namespace vx3d
