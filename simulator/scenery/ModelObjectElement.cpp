/*
 * Compiles one mesh into an OpenGL display list and deletes the list with the object. The mesh's
 * first face group is flattened into plain triangles, reordered along strips and fed vertex by
 * vertex to a builder, whose drawing is recorded. Construction and destruction both make GL calls,
 * so they need a current context.
 */
#include "simulator/scenery/ModelObjectElement.h"

#include <vector>

#include "engine/render/GL.h"
#include "engine/render/TriMeshCreationObject.h"
#include "engine/render/TriangleStrips.h"
#include "engine/scene/VX3DMesh.h"

namespace {

bool insideMesh(const VX3DMesh& mesh, uint32_t index) { return index < static_cast<uint32_t>(mesh.vertexCount); }

// The first face group's triangles and strips as plain triangles; a face that points past
// the vertices is left out (scenes made in code are not checked by a reader).
std::vector<StripInputTriangle> collectTriangles(const VX3DMesh& mesh) {
    std::vector<StripInputTriangle> triangles;
    const auto add = [&](uint32_t a, uint32_t b, uint32_t c) {
        if (insideMesh(mesh, a) && insideMesh(mesh, b) && insideMesh(mesh, c)) {
            triangles.push_back({static_cast<int32_t>(a), static_cast<int32_t>(b), static_cast<int32_t>(c), 0});
        }
    };
    const VX3DMesh::FaceGroup& group = mesh.firstFaceGroup;
    for (int t = 0; t < group.triangleCount; ++t) {
        const uint32_t* i = group.triangles[static_cast<size_t>(t)].indices;
        add(i[0], i[1], i[2]);
    }
    for (const VX3DMesh::Strip* strip = group.strips; strip != nullptr; strip = strip->next) {
        const uint32_t* s = strip->indices.get();
        // Each index from the third on adds a triangle with the two before it. Odd steps are
        // reversed to keep the facing the same: indices 0 1 2 3 give (0, 1, 2) and (3, 2, 1).
        // Fewer than three indices give nothing.
        for (int j = 2; j < strip->count; ++j) {
            if (j % 2 == 0) {
                add(s[j - 2], s[j - 1], s[j]);
            } else {
                add(s[j], s[j - 1], s[j - 2]);
            }
        }
    }
    return triangles;
}

} // namespace

ModelObjectElement::ModelObjectElement(const VX3DMesh& mesh, bool withTexCoords) : hasTexCoords(withTexCoords) {
    std::vector<StripInputTriangle> ordered;
    reorderTrianglesAlongStrips(collectTriangles(mesh), ordered);

    VX3DVertexFormat format;
    if (withTexCoords) {
        format.setPositionNormalTexCoord();
    } else {
        format.setPositionNormal();
    }
    TriMeshCreationObject builder(format);
    for (const StripInputTriangle& triangle : ordered) {
        for (int32_t index : {triangle.i0, triangle.i1, triangle.i2}) {
            // collectTriangles has already dropped faces with indices outside the mesh, so this
            // lookup stays in range.
            const VX3DMesh::Vertex& v = mesh.vertices[static_cast<size_t>(index)];
            builder.setNormal(v.normal);
            if (withTexCoords) {
                builder.setTexCoord(v.texCoord);
            }
            builder.addVertexAt(v.position);
        }
        builder.closeTriangle();
    }

    displayList = glGenLists(1);
    // GL_COMPILE records the drawing without showing it. The list keeps its own copy of the vertex
    // data, so the builder and the mesh may go afterwards.
    glNewList(displayList, GL_COMPILE);
    builder.draw();
    glEndList();
}

ModelObjectElement::~ModelObjectElement() {
    // glGenLists answers 0 when it can't provide a list, and then there is nothing to delete.
    if (displayList != 0) {
        glDeleteLists(displayList, 1);
    }
}
