#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/VX3DObject.h"
#include "engine/math/Vector3.h"
#include "simulator/scenery/ModelObjectElement.h"

class VX3DCamera;
class VX3DMesh;
class VX3DScene;

// A model read from a scene file by the names of its items: build hands every light, camera
// and mesh to the virtual operations, compiles the meshes the subclass wants into display
// lists (ModelObjectElement, owned here) and keeps a bounding sphere around them. Reference
// counted; the elements and their lists go with the object.
class ModelObject : public VX3DObject {
public:
    // What onMesh answers for a mesh: skip it, or compile it without or with texture coordinates.
    enum MeshKind { kSkipMesh = 0, kPlainMesh = 1, kTexturedMesh = 2 };

    ModelObject() = default;
    ~ModelObject() override;

    // Loads the file through the engine's model loader (scale 1, no inch factor) and builds
    // from it; false when the file does not load.
    bool load(const std::string& path);
    // Lights, then cameras, then meshes. Meshes of kind 1 or 2 grow the bounding box, become
    // an element and are handed to onMesh a second time with it. The sphere is the box's
    // middle and half its diagonal, at least 0.0001.
    void build(VX3DScene& scene);

    float getRadius() const { return radius; }
    const vx3d::Vector3& getCenter() const { return center; }
    const std::vector<std::unique_ptr<ModelObjectElement>>& getElements() const { return elements; }

protected:
    // position in the model's axes; intensity 1 unless the file sets it.
    virtual void onLight(const std::string& name, const vx3d::Vector3& position, float intensity);
    virtual void onCamera(const std::string& name, const VX3DCamera& camera);
    // Asked twice for a mesh it keeps: first without element (answers a MeshKind), then with
    // the compiled element and the mesh's box (box[0] minimum, box[1] maximum), to file it.
    virtual int onMesh(const std::string& name, ModelObjectElement* element, const vx3d::Vector3* box,
                       const VX3DMesh& mesh);

private:
    vx3d::Vector3 center;
    float radius = 0.1f;
    std::vector<std::unique_ptr<ModelObjectElement>> elements;
};
