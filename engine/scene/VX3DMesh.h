#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/VX3DObject.h"
#include "engine/math/BoundingSphere.h"
#include "engine/math/Matrix4.h"
#include "engine/math/Vector3.h"

class VX3DMaterial;

// The engine's polygon mesh: one array of vertices and a chain of face groups, each holding
// indexed triangles and triangle strips that refer to materials. The render-object builder
// reads the chain as levels of detail (the first group is the nearest). Faces hold counted
// references to their materials; the mesh owns everything else.
class VX3DMesh : public VX3DObject {
public:
    // Eleven 32-bit fields in this order: the render-object builder, the mesh builder and the
    // scene file depend on it.
    struct Vertex {
        vx3d::Vector3 position;
        vx3d::Vector3 normal;
        float texCoord[2];   // first texture coordinate set
        float texCoord2[2];  // second set; a light-mapped material reads its light map with it
        uint32_t colour;     // 0xAABBGGRR
    };

    // Three vertex indices and a counted material (may be null). Destroying a triangle gives
    // its material reference back.
    struct Triangle {
        Triangle() = default;
        ~Triangle();
        Triangle(const Triangle&) = delete;
        Triangle& operator=(const Triangle&) = delete;

        // Copies the indices; the material moves over counted (this one takes a reference to
        // the other's material, then gives back its own). Assigning to itself does nothing.
        void assign(const Triangle& other);
        // Takes a reference to material (may be null) before giving back the old one.
        void setMaterial(VX3DMaterial* newMaterial);

        VX3DMaterial* material = nullptr;
        uint32_t indices[3] = {0, 0, 0};
    };

    // count indices (at least 3 when made by addStrip). Triangle i, for i = 2 .. count - 1,
    // is (index[i-2], index[i-1], index[i]) for even i and (index[i], index[i-1], index[i-2])
    // for odd i, so every triangle keeps the strip's winding.
    struct Strip {
        Strip* next = nullptr;
        VX3DMaterial* material = nullptr;  // counted
        int count = 0;
        std::unique_ptr<uint32_t[]> indices;
    };

    // One level of detail: triangles and strips, drawn up to maxDistance.
    struct FaceGroup {
        FaceGroup() = default;
        ~FaceGroup();
        FaceGroup(const FaceGroup&) = delete;
        FaceGroup& operator=(const FaceGroup&) = delete;

        // Nothing when count equals triangleCount. Otherwise a new array of count triangles
        // (none for count <= 0) with indices 0 and no material; with keep the first
        // min(old, new) are copied over, then the old array and its materials are given back.
        void setTriangleCount(int count, bool keep);
        // Fewer than 3 indices add nothing; otherwise a strip taking a reference to material
        // (may be null) and a copy of the indices joins the end of the list.
        void addStrip(VX3DMaterial* material, int count, const uint32_t* indices);

        Strip* strips = nullptr;  // in the order added
        std::unique_ptr<Triangle[]> triangles;
        int triangleCount = 0;
        float maxDistance = 3.4028235e38f;  // no limit
        std::unique_ptr<FaceGroup> next;
    };

    VX3DMesh() = default;
    ~VX3DMesh() override;

    void setName(const std::string& text) { name = text; }
    const std::string& getName() const { return name; }

    // Nothing when count equals vertexCount. Otherwise drops the tangent arrays and makes
    // count vertices (none for count <= 0), zero-filled; with keep the first min(old, new)
    // are copied over.
    void setVertexCount(int count, bool keep);
    // Appends a new empty group at the end of the chain; the mesh keeps it.
    FaceGroup* addFaceGroup();

    // A strip with count index slots (0-filled), no material and no link; freeStrip gives back
    // its material and frees it. copyStripRange makes a strip of triangles + 2 indices copied
    // from strip starting at first, sharing its material; null when that range is not inside
    // the strip or triangles < 1.
    static Strip* createStrip(int count);
    static void freeStrip(Strip* strip);
    static Strip* copyStripRange(const Strip* strip, int first, int triangles);

    // Every position becomes M (x, y, z, 1); every normal the rotation block of M times it,
    // normalised, or (1, 0, 0) when that has no length.
    void transform(const vx3d::Matrix4& m);
    // First-set (u, v) becomes (m0 u + m4 v + m12, m1 u + m5 v + m13); the second set stays.
    void transformTexCoords(const vx3d::Matrix4& m);
    void setAllPositions(const vx3d::Vector3& position);
    void setAllNormals(const vx3d::Vector3& normal);
    void setAllTexCoords(float u, float v);
    void setAllTexCoords2(float u, float v);
    void setAllColours(uint32_t rgba);
    // Position and both coordinate sets 0, normal (1, 0, 0), colour opaque black.
    void resetVertices();

    // Per-vertex tangent and binormal from the first face group's triangles and strips (other
    // groups do not contribute); a vertex without a usable sum gets a pair built from its
    // normal. The arrays live until the vertex count changes.
    void computeTangentSpace();

    // out[0] minimum, out[1] maximum of the positions (each through m when given); (0, 0, 0)
    // for both without vertices.
    void computeBoundingBox(vx3d::Vector3 out[2], const vx3d::Matrix4* m) const;
    // Mean of the positions and the largest distance from it; radius 2^-22 without vertices.
    void computeBoundingSphere(vx3d::BoundingSphere& out, const vx3d::Matrix4* m) const;

    std::unique_ptr<Vertex[]> vertices;  // null when vertexCount is 0
    int vertexCount = 0;
    FaceGroup firstFaceGroup;
    std::unique_ptr<vx3d::Vector3[]> tangents;   // null until computeTangentSpace
    std::unique_ptr<vx3d::Vector3[]> binormals;

private:
    std::string name;
};

static_assert(sizeof(VX3DMesh::Vertex) == 44, "the vertex is eleven 32-bit fields");
