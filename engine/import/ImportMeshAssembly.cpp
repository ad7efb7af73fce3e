#include "engine/import/ImportMeshAssembly.h"

#include <optional>
#include <utility>

#include "engine/scene/VX3DMesh.h"

namespace vx3d {
namespace {

// A smoothed corner whose source vertex has no list entry for the face's groups (a builder
// fault, or an index that names no vertex) gets the fallback of a normal without length.
const Vector3 kFallbackNormal{1.0f, 0.0f, 0.0f};

void resolveSmoothingNormals(ImportMeshTables& tables) {
    for (SmoothingNormalList& list : tables.smoothing) {
        normalizeSmoothingNormals(list);
    }
    for (ImportTriangle& triangle : tables.triangles) {
        if (triangle.smoothingGroups == 0) continue;
        for (int32_t& normalIndex : triangle.normalIndex) {
            std::optional<Vector3> normal;
            if (normalIndex >= 0 && static_cast<size_t>(normalIndex) < tables.smoothing.size()) {
                normal = findSmoothingNormal(tables.smoothing[normalIndex], triangle.smoothingGroups);
            }
            Vector3 n = normal.value_or(kFallbackNormal);
            if (triangle.flipped) n = n.scaled(-1.0f);
            normalIndex = tables.normals.findOrAppend(n);
        }
    }
}

// The table value at index, or a zero value for an index the table does not hold.
template <typename T>
T valueAt(const std::vector<T>& values, int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= values.size()) return T{};
    return values[index];
}

ImportVertex makeVertex(const ImportMeshTables& tables, const VertexKey& key) {
    ImportVertex vertex;
    vertex.position = valueAt(tables.positions.getValues(), key.position);
    vertex.normal = valueAt(tables.normals.getValues(), key.normal);
    const TexCoord uv = valueAt(tables.texCoords.getValues(), key.texCoord);
    const TexCoord uv2 = valueAt(tables.texCoords.getValues(), key.texCoord2);
    vertex.texCoord[0] = uv.u;
    vertex.texCoord[1] = uv.v;
    vertex.texCoord2[0] = uv2.u;
    vertex.texCoord2[1] = uv2.v;
    return vertex;
}

} // namespace

void addBackFace(ImportMeshTables& tables, const ImportTriangle& front, const Vector3& unitNormal) {
    ImportTriangle back = front;
    back.flipped = true;
    std::swap(back.positionIndex[0], back.positionIndex[2]);
    std::swap(back.texCoordIndex[0], back.texCoordIndex[2]);
    if (front.smoothingGroups != 0) {
        std::swap(back.normalIndex[0], back.normalIndex[2]);
    } else {
        const int32_t normal = tables.normals.findOrAppend(unitNormal.scaled(-1.0f));
        for (int32_t& index : back.normalIndex) index = normal;
    }
    tables.triangles.push_back(std::move(back));
}

void assembleImportMesh(ImportMeshTables& tables, VX3DMesh& mesh, bool negateNormals) {
    resolveSmoothingNormals(tables);

    VX3DMesh::FaceGroup& group = mesh.firstFaceGroup;
    const int triangleCount = static_cast<int>(tables.triangles.size());
    group.setTriangleCount(0, false);
    group.setTriangleCount(triangleCount, false);

    // Vertices are numbered in the order their keys are first met; only the keys are kept
    // until the count is known, then each vertex is made from the tables straight into the mesh.
    std::vector<VertexKey> vertexKeys;
    VertexIndexMap vertexIndices;
    for (int t = 0; t < triangleCount; ++t) {
        const ImportTriangle& source = tables.triangles[t];
        VX3DMesh::Triangle& target = group.triangles[t];
        target.setMaterial(source.material.get());
        for (int c = 0; c < 3; ++c) {
            const VertexKey key{source.positionIndex[c], source.normalIndex[c], source.texCoordIndex[c],
                                source.texCoord2Index[c]};
            int32_t index = 0;
            if (!vertexIndices.find(key, index)) {
                index = static_cast<int32_t>(vertexKeys.size());
                vertexIndices.insert(key, index);
                vertexKeys.push_back(key);
            }
            target.indices[c] = static_cast<uint32_t>(index);
        }
    }

    // The second coordinate set and the colour word stay zero: the builders fill neither.
    mesh.setVertexCount(0, false);
    mesh.setVertexCount(static_cast<int>(vertexKeys.size()), false);
    const float sign = negateNormals ? -1.0f : 1.0f;
    for (size_t i = 0; i < vertexKeys.size(); ++i) {
        const ImportVertex vertex = makeVertex(tables, vertexKeys[i]);
        VX3DMesh::Vertex& out = mesh.vertices[i];
        out.position = vertex.position;
        out.normal = vertex.normal.scaled(sign);
        out.texCoord[0] = vertex.texCoord[0];
        out.texCoord[1] = vertex.texCoord[1];
    }

    tables = ImportMeshTables{};
}

} // namespace vx3d
