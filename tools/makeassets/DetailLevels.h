#pragma once
// Detail levels for the generated progressive meshes: every mesh of a scene is simplified by
// edge collapses, and the meshes' collapse lists are woven into the one list the file holds, so
// the whole model loses triangles evenly as it moves away.
#include <cstddef>
#include <vector>

#include "engine/render/VX3DProgMeshObject.h"

class VX3DScene;

namespace makeassets {

struct DetailLevels {
    std::vector<ProgMeshSubObjectSource> subObjects;  // one group per mesh, in the scene's mesh order
    std::vector<ProgMeshCollapseSource> collapses;
    ProgMeshDistSetting settings[VX3DProgMeshObject::kSettingCount];
    // The model's triangles at level 0 and at the two coarser levels the settings name.
    std::vector<size_t> triangleCounts;
};

// The eye distances (metres) at which a model reaches its half and its fifth level.
inline constexpr float kHalfDetailDistance = 12.0f;
inline constexpr float kFifthDetailDistance = 35.0f;

// The scene's meshes (each in the material of its first triangle) with their collapses: full
// detail near, about half the triangles at kHalfDetailDistance, about a fifth (or as few as the
// shapes allow) at kFifthDetailDistance. Vertices that share a position are welded for the
// simplifier only; a moved corner takes the vertex at its new place whose normal is nearest to
// its own, so flat faces keep their shading. Throws std::runtime_error for a mesh with more
// vertices than a group can index.
DetailLevels buildDetailLevels(VX3DScene& scene, const char* what);

} // namespace makeassets
