#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/VX3DObject.h"
#include "engine/math/Vector3.h"
#include "engine/util/RecordArray.h"

class TriMeshCreationObject;
class VX3DMesh;
struct TriangleStrip;
struct TriangleStripList;

// A tie mesh prepared once for fast repeated stamping into a mesh builder: its triangle strips
// sorted into long strips, flat convex quads and triangles, with positions and normals shared
// by index. Stamping sends a normal only when it changes, emits flat faces under one normal and
// reorders the records as it goes, so that the next record tends to share the normal just set:
// later stamps give the same geometry with fewer normal changes.
class TriMeshCreationTemplate : public VX3DObject {
public:
    // Corner records: position indices, then normal indices.
    using TriangleRecords = vx3d::RecordArray<6, int32_t>;
    using QuadRecords = vx3d::RecordArray<8, int32_t>;

    // Takes the strips (freed with the template). The mesh's vertices begin with the position
    // and the normal; every strip index must lie below its vertex count.
    TriMeshCreationTemplate(TriangleStripList* strips, const VX3DMesh& mesh);
    ~TriMeshCreationTemplate() override;

    // Adds the tie at the builder's current transform.
    void stamp(TriMeshCreationObject& builder);

    TriangleStripList* strips = nullptr;
    std::vector<int> normalIndexOfVertex;
    std::vector<vx3d::Vector3> normals;
    std::vector<int> positionIndexOfVertex;
    std::vector<vx3d::Vector3> positions;
    std::vector<const TriangleStrip*> longStrips;  // five or more indices, pointing into strips
    TriangleRecords triangles;
    QuadRecords quads;

private:
    void indexPositions(const VX3DMesh& mesh);
    void indexNormals(const VX3DMesh& mesh);
    template <int Corners, class Records>
    void stampRecords(TriMeshCreationObject& builder, Records& records);

    std::vector<int> firstNormalCounts;  // scratch of stampRecords
};
