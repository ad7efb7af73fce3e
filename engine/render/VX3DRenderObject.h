#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Matrix4.h"
#include "engine/math/SphereTree.h"
#include "engine/math/Vector3.h"
#include "engine/render/TransparentQueue.h"
#include "engine/render/VX3DCollisionMesh.h"
#include "engine/render/VX3DRenderList.h"
#include "engine/scene/VX3DMesh.h"

class VX3DRenderState;
class VX3DScene;
class VX3DVertexArray;

// Static geometry compiled from a scene for fast drawing. Every face is sorted by its
// material's render state; the vertices are copied once into pooled vertex arrays with 16-bit
// indices, and the index data is kept in render lists per state, array and detail level.
// Drawing only appends index data to the states' queues; the frame's flush draws each state
// once for every object using it. Transparent triangles of the nearest level are precomputed
// and go to the sorted transparent pass. Queries run against a collision mesh. Built once,
// then only drawn and tested; main thread with the GL context current.
class VX3DRenderObject : public vx3d::SphereTree {
public:
    static constexpr int kMaxLevels = 6;
    // A batch of one state and array holds at most this many triangles (65535 indices).
    static constexpr int kMaxTrianglesPerEntry = 21845;
    // Strips are cut into pieces of an even number of triangles so every piece keeps the
    // strip's winding.
    static constexpr int kStripPieceTriangles = 21844;

    // Build flags.
    static constexpr int kBuildStaticArrays = 1;  // arrays made static and shared (else sealed)
    static constexpr int kBuildNormalize = 8;     // states renormalise normals (scaled meshes)

    // A written vertex as the mesh holds it, position and normal through the build matrix: what
    // the editor draws normals from (the vectors after the normal included).
    using VertexRecord = VX3DMesh::Vertex;

    // A child (one mesh of a scene) takes its lights from its parent.
    explicit VX3DRenderObject(bool isChild);
    ~VX3DRenderObject() override;

    // The whole scene: one mesh fills this object; several make one child per mesh. A scene
    // without meshes leaves the object empty. nearDistance limits the search for a pooled
    // array near the geometry (preferNearArrays).
    void build(int flags, const VX3DScene& scene, const vx3d::Matrix4* matrix, bool preferNearArrays,
               float nearDistance);
    // This object from one mesh: collision mesh, box, sphere, lists and transparent records.
    void buildFromMesh(int flags, const VX3DScene& scene, const VX3DMesh& mesh, const vx3d::Matrix4* matrix);
    // The compiler proper: render states per material, levels from the face groups (at most
    // six), batches within the 16-bit limits, vertices appended to pooled arrays.
    void addMesh(int flags, const VX3DScene& scene, const VX3DMesh& mesh, const vx3d::Matrix4* matrix,
                 bool preferNearArrays, float nearDistance);
    // Rebuilds the transparent records from level 0's transparent lists; their arrays must
    // still be editable.
    void finish();

    // The list of that state, array and level, made when there is none yet.
    VX3DRenderList* findRenderList(VX3DRenderState* state, VX3DVertexArray* vertexArray, int level);
    // Writes mesh vertex meshIndex into array index arrayIndex, as the array's format asks.
    void writeVertex(const VX3DMesh& mesh, VX3DVertexArray& vertexArray, int meshIndex, int arrayIndex,
                     const vx3d::Matrix4* matrix);

    // Queues the level the camera distance chooses and the facing transparent triangles.
    void draw(const vx3d::ViewFrustum& camera) override;
    // For use under an object transform: the level is chosen from the object-space camera
    // minus centre, and transparent triangles are queued with distances taken now.
    void drawTransformed(const vx3d::ViewFrustum& camera, const vx3d::Vector3& centre);
    // The query mask, the sphere, the collision mesh, then the children.
    bool intersectsRay(uint32_t mask, const vx3d::Vector3& origin, const vx3d::Vector3& direction) override;
    bool intersectsSegment(uint32_t mask, const vx3d::Vector3& start, const vx3d::Vector3& end,
                           const vx3d::Vector3& direction) override;

    // Editor debug drawing in GL lines: every kept vertex record's normal as the triangle P,
    // P + normal, P + second vector (the records carry none, so zero), this object's then the
    // children's; and the bounding box's 12 edges.
    void drawNormals() const;
    void drawBoundingBox() const;

    // The level drawn for a squared camera distance (already times the detail factor).
    int chooseLevel(float distanceSquared) const;

    // Editor builds keep a record of every vertex written (off by default: the simulator
    // does not need the memory). Process-wide; affects objects built afterwards.
    static void setKeepVertexRecords(bool keep);
    static bool getKeepVertexRecords();

    int32_t levelCount = 0;  // 0: one level drawn at every distance
    float levelDistanceSq[kMaxLevels] = {};
    std::vector<std::unique_ptr<VX3DRenderList>> levels[kMaxLevels];
    std::vector<vx3d::TransparentTriangle> transparentTriangles;
    std::unique_ptr<VX3DCollisionMesh> collisionMesh;
    std::vector<VX3DRenderObject*> children;  // the creator's reference on each
    vx3d::Vector3 boundingBox[2];             // minimum, maximum
    std::vector<VertexRecord> vertexRecords;  // only with setKeepVertexRecords

private:
    // Collision mesh, box and sphere of one mesh on this object.
    void setGeometryFrom(const VX3DScene& scene, const VX3DMesh& mesh, const vx3d::Matrix4* matrix);
    // Appends an opaque list to its queue: indices copied, strips by pointer.
    void queueOpaque(const VX3DRenderList& list);
};
