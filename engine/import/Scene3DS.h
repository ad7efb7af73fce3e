#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Matrix4.h"
#include "engine/math/Vector3.h"

namespace vx3d {

// The in-memory form of a 3D Studio binary scene, as the reader fills it and the writer stores
// it. A scene owns everything in its lists; the pointers between objects (a face's material, an
// instance's mesh, a node's parent) only refer to objects of the same scene.

struct Material_3DS;

struct Map_3DS {
    virtual ~Map_3DS() = default;
    const std::string& getFileName() const { return fileName; }

    std::string fileName;
    float uScale = 1.0f;
    float vScale = 1.0f;
    float uOffset = 0.0f;
    float vOffset = 0.0f;
    int percentage = 0;  // 0..100
};

struct RGB_3DS {
    uint8_t r = 0, g = 0, b = 0;
    bool operator==(const RGB_3DS&) const = default;
};

struct Material_3DS {
    virtual ~Material_3DS() = default;
    // The file's ambient colour, else the diffuse colour darkened to 35 % (truncated).
    RGB_3DS getAmbient() const;

    std::string name;
    int usageCount = 0;  // face assignments made to this material while reading
    std::unique_ptr<Map_3DS> textureMap;
    std::unique_ptr<Map_3DS> reflectionMap;
    std::unique_ptr<Map_3DS> bumpMap;
    int shininess = 0;
    int shininessStrength = 0;
    int transparency = 0;
    RGB_3DS diffuse;
    RGB_3DS specular;
    RGB_3DS ambient;
    bool hasAmbient = false;
    bool twoSided = false;
};

struct Vertex_3DS {
    float x = 0, y = 0, z = 0, u = 0, v = 0;
};

struct Face_3DS {
    uint16_t a = 0, b = 0, c = 0;
    uint16_t flags = 0;
    uint32_t smoothingGroups = 0;
    Material_3DS* material = nullptr;
};

struct Trimesh_3DS {
    virtual ~Trimesh_3DS() = default;

    std::string name;
    Matrix4 localMatrix;  // columns: X axis, Y axis, Z axis, origin
    std::vector<Vertex_3DS> vertices;
    std::vector<Face_3DS> faces;
    bool mirrored = false;  // the local axes form a left-handed frame
};

// Spline parameters of one key; a value is stored in the file only when its flag bit is set
// (bit 0 tension, 1 continuity, 2 bias, 3 easeTo, 4 easeFrom).
struct KeyHeader_3DS {
    uint32_t frame = 0;
    uint16_t flags = 0;
    float tension = 0, continuity = 0, bias = 0, easeTo = 0, easeFrom = 0;
};

struct PositionKey_3DS {
    KeyHeader_3DS header;
    float x = 0, y = 0, z = 0;
};

struct RotationKey_3DS {
    KeyHeader_3DS header;
    float angle = 0, axisX = 0, axisY = 0, axisZ = 0;
};

using ScaleKey_3DS = PositionKey_3DS;

template <typename Key>
struct Track_3DS {
    uint16_t flags = 0;
    std::vector<Key> keys;
};

inline constexpr uint16_t kNoHierarchy3DS = 0xFFFF;

struct Node_3DS {
    virtual ~Node_3DS() = default;

    std::string name;
    Vector3 pivot;
    Track_3DS<PositionKey_3DS> positionTrack;
    Track_3DS<RotationKey_3DS> rotationTrack;
    Track_3DS<ScaleKey_3DS> scaleTrack;
    Node_3DS* parent = nullptr;
    uint16_t hierarchy = kNoHierarchy3DS;
};

struct Camera_3DS : Node_3DS {
    Vector3 position;
    Vector3 target;
    float roll = 0.0f;  // degrees
    float lens = 0.0f;  // focal length, millimetres
};

struct Light_3DS : Node_3DS {
    Vector3 position;
    float colour[3] = {0, 0, 0};
    Vector3 target;
    float multiplier = 1.0f;
    float innerRange = 80.0f;
    float outerRange = 200.0f;
    float hotspot = 43.0f;  // degrees
    float falloff = 45.0f;  // degrees
    bool on = true;
    bool attenuate = false;
    bool spot = false;
};

struct Instance_3DS : Node_3DS {
    Trimesh_3DS* mesh = nullptr;
};

struct Dummy_3DS : Node_3DS {};

struct Scene_3DS {
    virtual ~Scene_3DS() = default;

    std::vector<std::unique_ptr<Trimesh_3DS>> meshes;
    std::vector<std::unique_ptr<Camera_3DS>> cameras;
    std::vector<std::unique_ptr<Light_3DS>> lights;
    std::vector<std::unique_ptr<Dummy_3DS>> dummies;
    std::vector<std::unique_ptr<Instance_3DS>> instances;
    std::vector<std::unique_ptr<Material_3DS>> materials;
    float masterScale = 1.0f;
    float ambientColour[3] = {0, 0, 0};
};

} // namespace vx3d
