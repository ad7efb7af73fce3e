#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/VX3DObject.h"
#include "engine/math/Matrix4.h"
#include "engine/math/Vector3.h"
#include "engine/scene/VX3DNodeIdsInUse.h"

class VX3DCamera;
class VX3DLight;
class VX3DLightMap;
class VX3DMaterial;
class VX3DMesh;
class VX3DMeshNode;
class VX3DNode;

namespace vx3d {
class File;
}

// What every model source delivers and every drawable reads: lists of materials, lights,
// meshes, cameras, helper nodes, mesh nodes and light maps, the folders in which texture files
// are searched, and the counter that hands out node ids. Every list holds one reference to
// each element. Sizes and the lists themselves are read directly.
//
// The all-nodes order, used by every operation that walks all nodes and by getNode: mesh
// nodes, then helper nodes, lights, cameras.
//
// Getters that hand out an element add one reference for the caller; they answer null for an
// index outside the list (model readers pass indices that came from files).
class VX3DScene : public VX3DObject {
public:
    VX3DScene() = default;
    ~VX3DScene() override;

    // Reads a scene file (VX3DSceneFile.h) into this scene: 0 on success, -1 on failure. What
    // was read before a failure stays in the scene; the reason is dropped with the reader.
    int load(vx3d::File* file);

    // Each takes a reference and appends; null adds nothing. A node whose id is 0 first gets
    // newNodeId.
    void addMaterial(VX3DMaterial* material);
    void addMesh(VX3DMesh* mesh);
    void addLightMap(VX3DLightMap* lightMap);
    void addLight(VX3DLight* light);
    void addCamera(VX3DCamera* camera);
    void addHelperNode(VX3DNode* node);
    void addMeshNode(VX3DMeshNode* node);

    VX3DMesh* getMesh(int index) const;
    VX3DCamera* getCamera(int index) const;
    VX3DNode* getHelperNode(int index) const;
    VX3DMeshNode* getMeshNode(int index) const;
    int getNodeCount() const;
    VX3DNode* getNode(int index) const;  // in the all-nodes order

    int indexOfMaterial(const VX3DMaterial* material) const;  // by identity, or -1
    int indexOfMesh(const VX3DMesh* mesh) const;
    // The first mesh node placing mesh, with a reference for the caller, or null.
    VX3DMeshNode* findMeshNode(const VX3DMesh* mesh) const;
    // The first node in the all-nodes order with that id, with a reference, or null (always
    // for id 0). A scan of the scene: work looking up many ids uses a VX3DNodeIdIndex.
    VX3DNode* findNodeById(uint32_t id) const;

    // Folders are tried in list order, so one put at the front wins. Duplicates are kept.
    void addSearchPath(const std::string& path, bool atFront);
    const std::vector<std::string>& getSearchPaths() const { return searchPaths; }

    // The next id after lastNodeId that no node of the scene has, never 0 (after 0xFFFFFFFF
    // comes 1); it becomes lastNodeId. The ids in use come from the scene's index of them, which
    // the scene's own operations keep: after setting the id of a listed node by hand, call
    // nodeIdChanged before the next id is handed out.
    uint32_t newNodeId();
    // Tells the id index that node, listed by this scene, has a new id.
    void nodeIdChanged(const VX3DNode* node);
    // Every node with id 0, in the all-nodes order, gets newNodeId. The id index is first made
    // again from the lists, so ids set by hand count here even untold.
    void assignNodeIds();
    // Every id non-zero and no id twice; true for a scene without nodes.
    bool hasValidNodeIds() const;

    // Sets the node's id to 0, detaches every node of the scene whose parent it is, then takes
    // it out of the first list holding it (helper nodes, mesh nodes, lights, cameras) and gives
    // back the scene's reference.
    void removeNode(VX3DNode* node);
    // Removes every mesh node placing that mesh, then the mesh. An index outside the list
    // does nothing.
    void removeMesh(int index);
    // Gives back every material that nobody but the scene holds.
    void removeUnusedMaterials();

    // Moves other's materials, lights, cameras, meshes, mesh nodes and helper nodes into this
    // scene; moved nodes get fresh ids of this scene. Parent links stay; other keeps its light
    // maps, search paths and ambient colour. Nothing when other is this scene or null.
    void merge(VX3DScene* other);
    // Joins every mesh's first face group and vertices into one unnamed mesh placed by one new
    // mesh node; strips and further face groups are not carried over. Nothing with fewer than
    // two meshes.
    void mergeAllMeshes();
    // Applies m to every node's position and rotation tracks (a node without keys gets one key
    // at time 0 holding m); scale tracks, pivots and visibility stay.
    void bakeTransform(const vx3d::Matrix4& m);
    void transformMeshes(const vx3d::Matrix4& m);
    void transformTexCoords(const vx3d::Matrix4& m);

    uint32_t getAnimationLength() const;  // the longest node's, 0 without nodes
    // The box around every mesh's box; an empty mesh counts as the point (0, 0, 0), and a
    // scene without meshes gives (0, 0, 0) for both corners.
    void computeBoundingBox(vx3d::Vector3 out[2]) const;
    // True when a mesh node placing mesh, or one of its ancestors, has scale keys whose first
    // key is not exactly (1, 1, 1).
    bool isMeshScaled(const VX3DMesh* mesh) const;

    std::vector<VX3DMaterial*> materials;
    std::vector<VX3DLight*> lights;
    std::vector<VX3DMesh*> meshes;
    std::vector<VX3DCamera*> cameras;
    std::vector<VX3DNode*> helperNodes;
    std::vector<VX3DMeshNode*> meshNodes;
    std::vector<VX3DLightMap*> lightMaps;
    uint8_t ambientColour[4] = {0, 0, 0, 255};  // R, G, B, A, set by the importers
    uint32_t lastNodeId = 0;

private:
    template <class T>
    void addNodeTo(std::vector<T*>& list, T* node);
    // The node at index of the all-nodes order, no reference added; null outside.
    VX3DNode* nodeAt(int index) const;

    std::vector<std::string> searchPaths;
    VX3DNodeIdsInUse idsInUse;  // the ids of every listed node
};
