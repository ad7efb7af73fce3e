#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Matrix4.h"
#include "engine/math/Vector3.h"

class VX3DCollisionAlphaBitTexture;
class VX3DMesh;
class VX3DObject;
class VX3DScene;

// One precomputed triangle of a collision mesh: its plane, corner A, the edges from A, the
// first texture coordinates of A, B and C, the dot products the inside test needs and the
// alpha-bit texture (none for a solid triangle; the mesh holds the reference).
struct VX3DCollisionTriangle {
    vx3d::Vector3 normal;  // unit, (B - A) x (C - A); (1, 0, 0) for a degenerate triangle
    float distance = 0.0f; // normal . p + distance is the signed distance of p
    vx3d::Vector3 a;
    vx3d::Vector3 e1;      // B - A
    vx3d::Vector3 e2;      // C - A
    float uv[3][2] = {};   // A, B, C
    float e1e1 = 0.0f;
    float e1e2 = 0.0f;
    float e2e2 = 0.0f;
    float denominator = 0.0f;  // |e1 x e2|^2
    VX3DCollisionAlphaBitTexture* texture = nullptr;

    // Fills every field but the texture from the three corners and their coordinates.
    void set(const vx3d::Vector3& pa, const vx3d::Vector3& pb, const vx3d::Vector3& pc, const float* uvA,
             const float* uvB, const float* uvC);
};

// Exact ray and segment tests against a flat array of triangles built once from a mesh. Only
// front faces (counter-clockwise as seen from the ray's origin) are hit; a textured triangle
// lets the ray through where its texture is transparent. The answer is only whether anything
// is hit.
class VX3DCollisionMesh {
public:
    VX3DCollisionMesh() = default;
    virtual ~VX3DCollisionMesh();

    VX3DCollisionMesh(const VX3DCollisionMesh&) = delete;
    VX3DCollisionMesh& operator=(const VX3DCollisionMesh&) = delete;

    // Keeps object alive as long as the mesh (one reference taken; null is ignored).
    void addObject(VX3DObject* object);
    // Room for n triangles (none for n <= 0), replacing any before; returns the array.
    VX3DCollisionTriangle* allocateTriangles(int n);

    bool intersectsRay(const vx3d::Vector3& origin, const vx3d::Vector3& direction) const;
    // The segment from start to start + delta.
    bool intersectsSegment(const vx3d::Vector3& start, const vx3d::Vector3& delta) const;

    int getTriangleCount() const { return triangleCount; }
    const VX3DCollisionTriangle* getTriangles() const { return triangles.get(); }
    VX3DCollisionTriangle* getTriangles() { return triangles.get(); }

private:
    // maxT < 0: no upper limit on the ray parameter.
    bool intersects(const vx3d::Vector3& origin, const vx3d::Vector3& direction, bool limitToOne) const;

    std::vector<VX3DObject*> objects;
    int triangleCount = 0;
    std::unique_ptr<VX3DCollisionTriangle[]> triangles;
};

namespace vx3d {

// Texture coordinates at point (on the triangle A, A + e1, A + e2) interpolated from the
// corners' coordinates, in the plane of the two axes the normal leans on least. False when the
// projection is degenerate.
bool triangleTexCoordsAt(const Vector3& a, const Vector3& e1, const Vector3& e2, const float* uvA, const float* uvB,
                         const float* uvC, const Vector3& normal, const Vector3& point, float& u, float& v);

// Every triangle of the mesh's first face group (indexed triangles and unrolled strips),
// positions through matrix when given. Triangles of a textured, see-through material carry the
// alpha-bit texture of the material's first texture (found in the scene's search folders).
// A face with a vertex index outside the mesh is left out (one log line per build). The caller
// owns the result.
std::unique_ptr<VX3DCollisionMesh> buildCollisionMesh(const VX3DScene& scene, const VX3DMesh& mesh,
                                                      const Matrix4* matrix);

} // namespace vx3d
