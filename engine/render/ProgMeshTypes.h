#pragma once
// The plain records of a progressive mesh (VX3DProgMeshObject.h): triangles grouped by material
// per mesh, the ordered edge collapses and the per-slot index lists the instances draw from.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/VX3DRef.h"
#include "engine/render/VX3DRenderList.h"
#include "engine/render/VX3DRenderState.h"
#include "engine/scene/VX3DMaterial.h"

class VX3DMesh;

// One triangle of a group: the mesh vertices of its corners and their indices in the group's
// vertex array. Collapses change the array indices; the mesh indices stay as read.
struct ProgMeshTriangle {
    int32_t meshIndices[3] = {0, 0, 0};
    uint16_t arrayIndices[3] = {0, 0, 0};
    uint8_t removed = 0;
    uint8_t spare = 0;
};

// The triangles of one mesh that share one material. Local vertex j is mesh vertex
// vertices[j] and sits at index firstVertex + j of the group's vertex array.
struct ProgMeshGroup {
    vx3d::VX3DRef<VX3DMaterial> material;
    // null for an object assembled in code, which draws nothing.
    std::unique_ptr<VX3DRenderList> renderList;
    VX3DMesh* mesh = nullptr;  // the scene keeps it
    std::vector<ProgMeshTriangle> triangles;
    std::vector<int32_t> vertices;
    // The last triangle no collapse has claimed yet: collapses remove triangles from the end.
    int lastUnclaimed = -1;
    uint16_t firstVertex = 0;
};

// One mesh of the scene with its groups (owned by the object's global group list).
struct ProgMeshSubObject {
    VX3DMesh* mesh = nullptr;
    std::vector<ProgMeshGroup*> groups;
};

struct ProgMeshVertexChange {
    ProgMeshGroup* group = nullptr;
    int triangle = 0;
    int corner = 0;            // 0 to 2
    uint16_t oldIndex = 0;     // recorded when the collapse is first applied
    uint16_t newIndex = 0;     // vertex-array index
};

struct ProgMeshTriangleRemoval {
    ProgMeshGroup* group = nullptr;
    int triangle = 0;
};

// One edge collapse: the corners it moves and the triangles it removes.
struct ProgMeshCollapse {
    std::vector<ProgMeshVertexChange> changes;
    std::vector<ProgMeshTriangleRemoval> removals;
};

// A group's triangle indices at one level slot: the first count indices are live.
struct ProgMeshIndexList {
    VX3DRenderState::ArrayQueue* queue = nullptr;  // null for an object assembled in code
    std::vector<uint16_t> indices;
    int count = 0;
};

// One (distance, level) pair: at squared eye distance times the detail factor `distance` the
// mesh shows `level` collapses applied.
struct ProgMeshDistSetting {
    int32_t level = 0;
    float distance = 0.0f;
    bool enabled = false;
};
