#pragma once
#include <cstdint>
#include <string>

#include "engine/import/SceneASE.h"

class VX3DMaterial;
class VX3DNode;
class VX3DScene;

namespace vx3d {

// Makes a new scene (with the creator's reference) of an ASE model: Omni lights as point
// lights, one welded mesh per geometry object, materials shared by name, in engine axes (Y up)
// with every length times scale. Animated: each object gets a mesh node with its keys and its
// vertices stay in object space. path's folder joins the texture search folders. Faces with
// vertex indices out of range or no area are left out.
VX3DScene* buildSceneFromASE(const std::string& path, const Scene_ASE& model, bool animated, float scale);

// diag(x, y, z, 1).
void makeScaleMatrix(Matrix4& matrix, float x, float y, float z);

// The material a face takes: none for a reference out of the list, else the referenced one or,
// with sub-materials and a material id not negative, its sub-material id modulo their number.
const Material_ASE* getASEMaterial(const Scene_ASE& model, int32_t materialRef, int32_t materialId);

// setDefaults, then (for a material) its name, colours, shininess and maps. The specular
// colour is the ASE fractions times the shine strength, alpha 255.
void convertASEMaterial(const Material_ASE* source, VX3DMaterial& target);

// The node's position and rotation tracks from the object's keys (or its transform when it
// has none), through the base matrix; times are ticks x frame speed / ticks per frame, rounded
// and kept rising.
void copyASEKeys(const Matrix4& base, const Scene_ASE& model, const Mesh_ASE& object, VX3DNode& node);

} // namespace vx3d
