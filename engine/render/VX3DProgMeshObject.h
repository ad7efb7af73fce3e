#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/VX3DRef.h"
#include "engine/render/ProgMeshTypes.h"
#include "engine/render/VX3DMovingObject.h"
#include "engine/scene/VX3DScene.h"

namespace vx3d {
class File;
}

// The plain description of a progressive mesh that code assembles (the asset generator): per
// mesh of the scene its groups of triangles by material, the collapses in the file's terms and
// the distance settings. Indices are local to a group, as the progressive-mesh file stores them.
struct ProgMeshGroupSource {
    VX3DMaterial* material = nullptr;  // one of the scene's materials
    std::vector<int32_t> vertices;     // mesh vertex of each local vertex
    std::vector<uint16_t> corners;     // three local vertex indices per triangle
};

struct ProgMeshSubObjectSource {
    VX3DMesh* mesh = nullptr;  // one of the scene's meshes
    std::vector<ProgMeshGroupSource> groups;
};

struct ProgMeshCollapseSource {
    struct Change {
        uint32_t subObject = 0;
        uint32_t group = 0;   // within the sub-object
        uint32_t corner = 0;  // triangle index x 3 + corner
        uint16_t newLocal = 0;
    };
    struct Removal {
        uint32_t subObject = 0;
        uint32_t group = 0;
    };
    std::vector<Change> changes;
    std::vector<Removal> removals;
};

// A model whose triangle count drops continuously with distance: an embedded scene, each mesh's
// triangles grouped by material, an ordered list of edge collapses and five (distance, level)
// settings. Level k means the first k collapses are applied; level 0 is full detail.
//
// The object holds the data once; instances share five level slots of index lists, moved
// incrementally between levels through a flat collapse table. The object's own level (setLevel)
// changes its triangles' removed flags and array indices, which its own node objects draw. The
// object itself is never placed in the sphere hierarchy: it is drawn through its instances.
class VX3DMeshNode;
class VX3DProgMeshInstance;

class VX3DProgMeshObject : public VX3DMovingObject {
public:
    static constexpr int kSlotCount = 5;
    static constexpr int kSettingCount = 5;

    // flag 1: the groups' vertex arrays are made static; 0: plain.
    explicit VX3DProgMeshObject(int flag = 1);
    ~VX3DProgMeshObject() override;

    // Reads a progressive-mesh file (VX3DProgMeshFile.h). callback (may be null) gets the
    // embedded scene before render states are made from it. True on success, which sets loaded;
    // the reason of a failure is dropped with the reader.
    using SceneCallback = void (*)(VX3DScene* scene, void* data);
    bool load(vx3d::File& file, SceneCallback callback, void* callbackData);

    // Builds the object from a description without render states or vertex arrays, so it can
    // be written to a file without a GL context. False with the reason in error when an index
    // lies outside its list (the file reader's checks); the object is then incomplete.
    bool assemble(VX3DScene* scene, const std::vector<ProgMeshSubObjectSource>& subObjects,
                  const std::vector<ProgMeshCollapseSource>& collapses,
                  const ProgMeshDistSetting (&settings)[kSettingCount], std::string& error);

    // Squared eye distance times the detail factor -> level, interpolated between the enabled
    // settings around it and never above the highest enabled level.
    int levelForDistance(float e) const;
    // The slot whose level is level (the lowest such), else the nearest (the lowest on ties).
    int nearestSlot(int level) const;
    // Applies or undoes collapses on the object's own triangles until it is at level (limited
    // to 0 .. the collapse count).
    void setLevel(int level);
    int getLevel() const { return level; }

    VX3DScene* getScene() const override { return scene.get(); }
    // A new placement (the caller holds its one reference); the collapse table and the slot
    // lists are built first when they are missing.
    VX3DProgMeshInstance* createInstance();
    // Replaces the scene (the file reader makes a new one for its scene chunk).
    void setScene(VX3DScene* newScene);
    ProgMeshSubObject* findSubObject(const VX3DMesh* mesh) const;
    int groupIndex(const ProgMeshGroup* group) const;  // global index or -1
    // The group's sub-object index and its index there; both -1 when not found.
    void locateGroup(const ProgMeshGroup* group, int& subObject, int& indexInSubObject) const;

    // --- building blocks of the file reader and assemble ---
    ProgMeshSubObject* addSubObject(VX3DMesh* mesh);
    // A new group of the sub-object whose local vertex j sits at firstVertex + j.
    ProgMeshGroup* addGroup(ProgMeshSubObject* subObject, VX3DMaterial* material, std::vector<int32_t> vertices,
                            uint16_t firstVertex);
    // The group's render state from its material, a pooled vertex array with room for its
    // vertices (firstVertex is where they start), the vertices copied in and its render list.
    void buildGroupGeometry(ProgMeshGroup& group, bool scaled);
    // After loading: the node object that draws the sub-object of node's mesh at the object's
    // own level.
    void addCreationNodeObject(VX3DMeshNode* node, ProgMeshSubObject* subObject);
    // null, or "Invalid point index" when a vertex lies outside the mesh.
    static const char* checkGroupVertices(const VX3DMesh& mesh, const std::vector<int32_t>& vertices);
    // Sets the group's triangles from local corner indices (three per triangle); null, or
    // "Invalid render index" when a corner is not below the group's vertex count.
    static const char* setGroupTriangles(ProgMeshGroup& group, const uint16_t* corners, size_t triangleCount);
    // Appends a collapse; null or the reason: "Invalid sub object index", "Invalid face list
    // index", and ours for a corner or new index outside the group or a removal that finds no
    // triangle left to claim.
    const char* addCollapse(const ProgMeshCollapseSource& collapse);
    // null, or the reason when an enabled setting's level is negative or above the collapse
    // count (an instance at such a level would apply collapses that do not exist).
    const char* checkSettingLevels() const;

    // Builds the collapse table and the slot index lists when they are missing (the first
    // instance does this).
    void prepareInstances();
    // Moves a slot's index lists from its level to level (applying or undoing collapses).
    void moveSlot(int slot, int level);

    std::vector<ProgMeshSubObject*> subObjects;  // owned
    std::vector<ProgMeshGroup*> groups;          // owned; position = global group index
    std::vector<ProgMeshCollapse> collapses;
    // Per collapse the offset of its block: changes (group, corner index, old | new << 16),
    // -1, removals (group, 3 x removals from that group), -1.
    std::vector<int32_t> collapseTable;
    std::vector<ProgMeshIndexList> slotLists[kSlotCount];  // one per global group
    int slotLevels[kSlotCount] = {};
    ProgMeshDistSetting settings[kSettingCount];
    int flag = 1;
    bool loaded = false;

private:
    void applyCollapse(ProgMeshCollapse& collapse);
    void undoCollapse(ProgMeshCollapse& collapse);
    void buildCollapseTable();

    int level = 0;
    vx3d::VX3DRef<VX3DScene> scene;
};
