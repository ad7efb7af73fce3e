#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Matrix4.h"
#include "engine/math/Vector3.h"

namespace vx3d {

// A 3ds max ASCII export as far as the ASE scene builder uses it, in the file's own axes
// (Z up) and units.
struct Material_ASE {
    std::string name;
    std::vector<std::unique_ptr<Material_ASE>> subMaterials;
    bool twoSided = false;
    float diffuse[3] = {0.6f, 0.6f, 0.6f};
    float ambient[3] = {0.0f, 0.0f, 0.0f};
    float specular[3] = {0.0f, 0.0f, 0.0f};
    float shine = 0.0f;
    float shineStrength = 0.0f;
    float transparency = 0.0f;
    std::string diffuseBitmap;
    std::string reflectionBitmap;
    float reflectionAmount = 0.0f;
};

// The content of a transform block. The rows of the file fill the matrix's columns 0-2 and
// the translation.
struct NodeTransform_ASE {
    std::string name;
    Matrix4 matrix;
    Vector3 position;
    Vector3 rotationAxis{1.0f, 0.0f, 0.0f};
    float rotationAngle = 0.0f;
};

struct Node_ASE {
    struct PositionKey {
        int32_t time = 0;
        float x = 0, y = 0, z = 0;
    };
    struct RotationKey {
        int32_t time = 0;
        float x = 0, y = 0, z = 0;
        float angle = 0;
    };

    explicit Node_ASE(const NodeTransform_ASE& transform = {})
        : name(transform.name), matrix(transform.matrix), position(transform.position),
          rotationAxis(transform.rotationAxis), rotationAngle(transform.rotationAngle) {}
    virtual ~Node_ASE() = default;

    std::string name;
    // The "*NODE_PARENT" name, empty without one. Kept as the file gives it; the builder
    // places every object by its own transform and keys.
    std::string parentName;
    Matrix4 matrix;
    Vector3 position;
    Vector3 rotationAxis{1.0f, 0.0f, 0.0f};
    float rotationAngle = 0.0f;
    std::vector<PositionKey> positionKeys;
    std::vector<RotationKey> rotationKeys;
};

struct Light_ASE : Node_ASE {
    using Node_ASE::Node_ASE;
};

struct Face_ASE {
    int32_t a = 0, b = 0, c = 0;
    float u[3] = {0, 0, 0};
    float v[3] = {0, 0, 0};
    int32_t materialId = 0;
    uint32_t smoothingGroups = 0;
};

struct Mesh_ASE : Node_ASE {
    using Node_ASE::Node_ASE;

    struct TexVertex {
        float u = 0, v = 0, w = 0;
    };
    std::vector<Vector3> vertices;
    std::vector<Face_ASE> faces;  // indices as read: the builder leaves out those out of range
    std::vector<TexVertex> texVertices;
    int32_t materialRef = 0;
};

struct Scene_ASE {
    std::vector<std::unique_ptr<Material_ASE>> materials;
    std::vector<std::unique_ptr<Mesh_ASE>> geometry;
    std::vector<std::unique_ptr<Light_ASE>> lights;
    float frameSpeed = 30.0f;
    int32_t ticksPerFrame = 1;
};

// Deletes a scene readASE handed out; null is allowed.
inline void freeSceneASE(Scene_ASE* scene) { delete scene; }

} // namespace vx3d
