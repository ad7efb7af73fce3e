#pragma once
#include "engine/scene/VX3DNode.h"

class VX3DMesh;

// A node that places a mesh.
class VX3DMeshNode : public VX3DNode {
public:
    VX3DMeshNode() = default;
    // Takes a reference to mesh and, when there is one, the mesh's name.
    explicit VX3DMeshNode(VX3DMesh* mesh);
    ~VX3DMeshNode() override;

    // Takes a reference to the new mesh before giving back the old one.
    void setMesh(VX3DMesh* newMesh);
    // The mesh with one reference added for the caller, or null.
    VX3DMesh* getMesh() const;

    // Bakes this node's placement at time 0, pivot included, into the mesh's vertices. The
    // node's tracks are not changed.
    void applyTransformToMesh();

    VX3DMesh* mesh = nullptr;  // counted; change it with setMesh
};
