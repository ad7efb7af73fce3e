#pragma once
#include <cstdint>

#include "engine/core/VX3DRef.h"
#include "engine/math/Vector3.h"
#include "engine/scene/VX3DMaterial.h"

namespace vx3d {

// One triangle as a model builder collects it, before its mesh is assembled: per corner the
// indices into the mesh's value tables. Copies hold their own reference to the material.
struct ImportTriangle {
    VX3DRef<VX3DMaterial> material;
    int32_t positionIndex[3] = {0, 0, 0};
    int32_t texCoordIndex[3] = {0, 0, 0};
    int32_t texCoord2Index[3] = {0, 0, 0};
    // The NormalTable index of each corner. While smoothing groups are collected, a smoothed
    // triangle (smoothingGroups != 0) keeps here the source vertex of each corner instead,
    // which selects that vertex's SmoothingNormalList.
    int32_t normalIndex[3] = {0, 0, 0};
    uint32_t smoothingGroups = 0;  // 0: faceted
    // The reversed copy of a two-sided face: smoothed normals looked up for it are negated.
    bool flipped = false;
};

// One assembled vertex.
struct ImportVertex {
    Vector3 position;
    Vector3 normal;
    float texCoord[2] = {0, 0};
    float texCoord2[2] = {0, 0};
};

} // namespace vx3d
