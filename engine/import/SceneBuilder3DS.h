#pragma once
#include <string>

#include "engine/import/Scene3DS.h"

class VX3DScene;

namespace vx3d {

// Makes a new scene (with the creator's reference) of a 3D Studio model: one material per 3DS
// material plus a default for faces without one, one welded mesh per 3DS mesh, mesh nodes for
// the keyframer's instances, lights and cameras, in engine axes (Y up) with every length times
// scale (times the file's master scale as well with useFileUnits). path's folder joins the
// texture search folders.
//
// animated: dummies become helper nodes, key tracks and parents are copied and mesh vertices
// stay in object space for the nodes to place. applyTransforms: vertices are taken back from
// 3DS world space into object space, mirrored meshes are turned back, and without animation
// the first instance's placement is baked into the vertices. Materials no face uses leave.
VX3DScene* buildSceneFrom3DS(const std::string& path, const Scene_3DS& model, bool animated, bool useFileUnits,
                             float scale, bool applyTransforms);

} // namespace vx3d
