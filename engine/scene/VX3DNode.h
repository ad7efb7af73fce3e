#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/VX3DObject.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/VX3DNodeMatrixCache.h"

// A placed, animated object of the scene graph: an id, a name, a parent and four key tracks
// evaluated at an integer time (milliseconds) into a world matrix. Mesh nodes, helper nodes,
// lights and cameras derive from it.
//
// Key tracks are kept in ascending time order by their producers; nothing sorts them. A track
// out of order still evaluates without reading outside it, just not smoothly.
class VX3DNode : public VX3DObject {
public:
    struct VectorKey {
        uint32_t time = 0;
        float x = 0.0f;
        float y = 0.0f;
        float z = 0.0f;
    };

    // The first key is the orientation at its time; every later key is a rotation applied on
    // top of the orientation reached at the key before it. Whoever writes angle and axis also
    // writes quaternion (w = cos(angle / 2), xyz = sin(angle / 2) axis).
    struct RotationKey {
        float angle = 0.0f;  // radians
        vx3d::Vector3 axis;  // unit length
        vx3d::Quaternion quaternion;
        uint32_t time = 0;
    };

    // Kept, stored and counted by the animation length; the world matrix does not use it.
    struct VisibilityKey {
        uint32_t time = 0;
        bool visible = false;
    };

    VX3DNode() = default;
    // Gives back the parent; ancestors that only this node held go with it.
    ~VX3DNode() override;

    void setName(const std::string& text) { name = text; }
    const std::string& getName() const { return name; }

    // Resize a track: kept keys stay, new ones are zero (time 0, values 0, not visible, no
    // rotation), keys beyond the count are dropped. Producers then write keys in place.
    void setPositionKeyCount(int count);
    void setRotationKeyCount(int count);
    void setScaleKeyCount(int count);
    void setVisibilityKeyCount(int count);

    // Stores the parent without any test (null detaches), taking the new reference before
    // giving back the old one.
    void setParentLink(VX3DNode* newParent);
    // As setParentLink, but refuses (changes nothing) when this node is newParent or one of
    // its ancestors, so no cycle can arise.
    void setParent(VX3DNode* newParent);

    // Brings cache up to date for time and answers true when its matrices were recomputed.
    // An unchanged node at an unchanged time costs one comparison per ancestor. cache must be
    // used with this node only: its parent chain mirrors this node's ancestors. The chain is
    // evaluated in a loop, root first, so no depth of hierarchy reaches the stack.
    bool getWorldMatrix(uint32_t time, VX3DNodeMatrixCache& cache) const;

    // The latest last-key time of the position, rotation and visibility tracks, or the
    // parent's length when that is later. Scale keys do not count.
    uint32_t getAnimationLength() const;

    uint32_t id = 0;        // unique within a scene; 0: none yet
    uint32_t parentId = 0;  // the parent's id while a scene file is read; 0 otherwise
    std::vector<VectorKey> positionKeys;
    std::vector<RotationKey> rotationKeys;
    std::vector<VectorKey> scaleKeys;
    std::vector<VisibilityKey> visibilityKeys;
    vx3d::Vector3 pivot;  // in the node's own frame
    // Counted; read it directly, change it with setParent or setParentLink.
    VX3DNode* parent = nullptr;

private:
    void buildLocalMatrix(uint32_t time, vx3d::Matrix4& local) const;
    // Brings cache up to date for this node alone, its parent's cache being up to date already.
    bool evaluateLink(uint32_t time, VX3DNodeMatrixCache& cache, bool parentChanged) const;

    std::string name;
};

// A node that only carries a transform for its children.
class VX3DHelperNode : public VX3DNode {};
