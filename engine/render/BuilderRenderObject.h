#pragma once
#include <cstdint>

#include "engine/math/Matrix4.h"

class TriMeshCreationObject;
class VX3DMaterial;
class VX3DRenderObject;

// The builder's faces in one material as a new render object held once by the caller, built
// with arrays of its own (build flags 2). The scene and mesh made on the way are released, and
// so is the caller's reference on material. meshTransform, when given, moves the mesh before
// the build; preferNearArrays and nearDistance are VX3DRenderObject::build's.
VX3DRenderObject* compileBuilderMesh(const TriMeshCreationObject& builder, VX3DMaterial* material, bool isChild,
                                     bool preferNearArrays, float nearDistance,
                                     const vx3d::Matrix4* meshTransform = nullptr);
// The same in a plain shiny colour (0xAABBGGRR).
VX3DRenderObject* compileShinyBuilderMesh(const TriMeshCreationObject& builder, uint32_t colour, bool isChild,
                                          bool preferNearArrays, float nearDistance,
                                          const vx3d::Matrix4* meshTransform = nullptr);
