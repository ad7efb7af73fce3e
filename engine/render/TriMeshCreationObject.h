#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/Matrix4.h"
#include "engine/math/Vector3.h"
#include "engine/render/TriMeshFaceList.h"
#include "engine/render/VX3DVertexFormat.h"
#include "engine/scene/VX3DMesh.h"

class MeshExporter;
class VX3DMaterial;
class VX3DVertexArray;

// Immediate-mode mesh builder: vertices go in under a matrix stack with a current normal,
// texture coordinates and colour, and are grouped into primitives on a chain of face lists.
// The result is drawn in immediate mode (for a display list), turned into a VX3DMesh,
// appended to a vertex array or dumped as text. A plain value, usually a local; main thread.
class TriMeshCreationObject {
public:
    // addRing flags.
    static constexpr int kRingTextureForward = 0x2;
    static constexpr int kRingFlatNormals = 0x4;
    static constexpr int kRingFlipNormals = 0x8;
    static constexpr int kRingReverse = 0x10;
    static constexpr int kRingClosed = 0x20;      // the start vertex again at the end
    static constexpr int kRingSwapUV = 0x40;
    static constexpr int kRingArc = 0x80;         // from the start angle to the end angle
    static constexpr int kRingOntoPlane = 0x100;  // points lifted onto the plane through the origin

    TriMeshCreationObject();
    explicit TriMeshCreationObject(const VX3DVertexFormat& format);
    virtual ~TriMeshCreationObject() = default;
    TriMeshCreationObject(const TriMeshCreationObject&) = delete;
    TriMeshCreationObject& operator=(const TriMeshCreationObject&) = delete;

    // --- State.
    void resetMatrix();  // pushes one identity matrix
    // Back to a new builder's state in the given format, keeping the storage already grown, so
    // a builder reused for many meshes does not hand its memory back and ask again each time.
    void reset(const VX3DVertexFormat& newFormat);
    void setVertexFormat(const VX3DVertexFormat& newFormat) { format = newFormat; }
    const VX3DVertexFormat& getVertexFormat() const { return format; }
    // Keeps the current normal when every component lies within 1e-6 of the new one.
    void setNormal(const vx3d::Vector3& normal);
    // (p1 - p2) x (p1 - p0) normalised, so it faces the side from which the triangle runs
    // counter-clockwise; (1, 0, 0) for a degenerate triangle.
    void setNormalFromTriangle(const vx3d::Vector3& p0, const vx3d::Vector3& p1, const vx3d::Vector3& p2);
    void setTexCoord(float u, float v);
    void setTexCoord(const float uv[2]) { setTexCoord(uv[0], uv[1]); }
    void setTexCoord2(const float uv[2]);
    void setColour(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha);
    void pushMatrix();
    // The last matrix is never removed, so a stray pop cannot leave the builder without one.
    void popMatrix();
    void multMatrix(const vx3d::Matrix4& m);  // top = top x m: m acts first, as in OpenGL

    // --- Vertices and faces. Each add returns the new vertex's index and, while a primitive
    // is open, joins it.
    int addVertex(float x, float y, float z);
    int addVertexAt(const vx3d::Vector3& point);
    // Takes the record's normal, colour and coordinates (those the format holds) as current.
    int addVertexRecord(const VX3DMesh::Vertex& vertex);
    void addTriangle(const vx3d::Vector3& p0, const vx3d::Vector3& p1, const vx3d::Vector3& p2);
    void closeTriangle();  // the last three vertices as one triangle
    void addQuad(const vx3d::Vector3& p0, const vx3d::Vector3& p1, const vx3d::Vector3& p2,
                 const vx3d::Vector3& p3);
    void closeQuad();  // the last four vertices as one quad
    // addQuad after setting the normal from the four corners (the counter-clockwise side).
    void addQuadWithNormal(const vx3d::Vector3& p0, const vx3d::Vector3& p1, const vx3d::Vector3& p2,
                           const vx3d::Vector3& p3);
    void addTriangleStrip(int n);  // the last n vertices; nothing for n < 3
    void addQuadStrip(int n);      // the last n vertices; nothing for n < 4
    void addBox(float width, float height, float depth);
    // A circle or arc of vertices in the local xy plane of ring (see the kRing flags); angles
    // in radians. Nothing for n < 1.
    void addRing(const vx3d::Matrix4& ring, float startAngle, float radius, float centreX, float centreY, int flags,
                 int n, float uOffset, float vOffset, float uScale, float vScale, float endAngle,
                 const vx3d::Vector3& planeNormal);
    // One triangle strip between the last two rings of n segments; nothing when the builder
    // does not hold two such rings.
    void connectRings(int n, int flags);
    void newFaceList();

    // --- Output.
    // Joins exactly equal vertices (weld order MeshVertexLess) and renumbers every face list.
    // Only with no primitive open.
    void weldVertices();
    // A new mesh (reference count 1, the caller's) with every vertex and one face group per
    // face list, all faces using material.
    VX3DMesh* createMesh(VX3DMaterial* material) const;
    static void convertFacesToMesh(VX3DMaterial* material, const TriMeshFaceList& faces, VX3DMesh::FaceGroup& group);
    void copyToVertexArray(VX3DVertexArray& array) const;
    // The current face list in immediate mode, sending attributes only on change.
    void draw() const;
    // Every face list of the chain in order, each as draw does it (for callers that compile the
    // whole builder into one display list).
    void drawQuads() const;
    void exportText(MeshExporter& exporter) const;

    TriMeshFaceList& currentFaces() { return *current; }
    const TriMeshFaceList& getFirstFaceList() const { return firstFaceList; }
    const vx3d::Matrix4& topMatrix() const { return matrices.back(); }
    const vx3d::Vector3& getNormal() const { return normal; }

    std::vector<vx3d::Matrix4> matrices;
    std::vector<VX3DMesh::Vertex> vertices;

private:
    bool hasNormals() const { return (format.mask & VX3DVertexFormat::kNormals) != 0; }
    bool hasColours() const { return (format.mask & VX3DVertexFormat::kColours) != 0; }
    bool hasTexCoords0() const { return (format.mask & VX3DVertexFormat::kTexCoords0) != 0; }
    bool hasTexCoords1() const { return (format.mask & VX3DVertexFormat::kTexCoords1) != 0; }
    uint32_t packedColour() const;
    void drawFaceList(const TriMeshFaceList& faces) const;
    void drawIndices(unsigned mode, const uint32_t* indices, size_t count, size_t blockSize) const;

    vx3d::Vector3 normal{1.0f, 0.0f, 0.0f};
    float texCoord[2] = {0.0f, 0.0f};
    float texCoord2[2] = {0.0f, 0.0f};
    uint8_t colour[4] = {0, 0, 0, 255};
    VX3DVertexFormat format;
    TriMeshFaceList firstFaceList;
    TriMeshFaceList* current = &firstFaceList;
};
