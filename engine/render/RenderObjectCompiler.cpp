// VX3DRenderObject::addMesh: sorts a mesh's faces into batches of one render state that fit
// 16-bit indices and copies their vertices into pooled arrays.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/render/MaterialConversion.h"
#include "engine/render/VX3DRenderObject.h"
#include "engine/render/VX3DRenderState.h"
#include "engine/render/VX3DVertexArray.h"
#include "engine/render/VertexArrayPool.h"
#include "engine/scene/VX3DMaterial.h"
#include "engine/scene/VX3DMesh.h"
#include "engine/scene/VX3DScene.h"

using vx3d::Matrix4;
using vx3d::Vector3;

namespace {

constexpr int kEntryLimit = VX3DRenderObject::kMaxTrianglesPerEntry;

struct TriangleItem {
    const VX3DMesh::Triangle* triangle;
    int level;
};

// Triangles first .. first + triangles - 1 of a strip: triangles + 2 indices from first on.
// Pieces start at even triangles, so the piece's winding is the strip's.
struct StripPiece {
    const uint32_t* indices;
    int triangles;
    int level;
    int indexCount() const { return triangles + 2; }
};

// One batch: a render state and the faces that go into one vertex array with it.
struct Entry {
    int state;
    std::vector<TriangleItem> triangles;
    std::vector<StripPiece> strips;
};

// The render states of a mesh's materials, one per distinct state in order of first
// appearance; holds one reference on each until destroyed.
class MaterialStates {
public:
    MaterialStates(const VX3DScene& scene, int flags) : scene(scene), wantNormalize((flags & 8) != 0) {}
    ~MaterialStates() {
        for (VX3DRenderState* state : states) {
            state->release();
        }
    }

    // Scene materials first in scene order, so batches keep the scene's material order.
    void convertSceneMaterials(const std::vector<const VX3DMaterial*>& used) {
        for (const VX3DMaterial* material : scene.materials) {
            if (material != nullptr && std::find(used.begin(), used.end(), material) != used.end()) {
                stateOf(material);
            }
        }
    }

    // A face without a material is drawn with the default grey one.
    int stateOf(const VX3DMaterial* material) {
        const auto known = byMaterial.find(material);
        if (known != byMaterial.end()) {
            return known->second;
        }
        VX3DRenderState* state = nullptr;
        if (material != nullptr) {
            state = vx3d::VX3DRenderer::convertMaterialToRenderState(*material, scene.getSearchPaths(), wantNormalize);
        } else {
            auto* grey = new VX3DMaterial;
            state = vx3d::VX3DRenderer::convertMaterialToRenderState(*grey, scene.getSearchPaths(), wantNormalize);
            grey->release();
        }
        int index = static_cast<int>(std::find(states.begin(), states.end(), state) - states.begin());
        if (index < static_cast<int>(states.size())) {
            state->release();  // the same shared state as an earlier material's
        } else {
            states.push_back(state);
        }
        byMaterial[material] = index;
        return index;
    }

    std::vector<VX3DRenderState*> states;

private:
    const VX3DScene& scene;
    bool wantNormalize;
    std::unordered_map<const VX3DMaterial*, int> byMaterial;
};

bool indicesInside(const uint32_t* indices, int count, int vertexCount) {
    for (int i = 0; i < count; ++i) {
        if (indices[i] >= static_cast<uint32_t>(vertexCount)) {
            return false;
        }
    }
    return true;
}

// The entry a moved strip goes to: the next later one of the same state, else a new one.
size_t laterEntryOf(std::vector<Entry>& entries, size_t from) {
    for (size_t e = from + 1; e < entries.size(); ++e) {
        if (entries[e].state == entries[from].state) {
            return e;
        }
    }
    entries.push_back(Entry{entries[from].state, {}, {}});
    return entries.size() - 1;
}

// Keeps every entry at most kEntryLimit triangles: the overflow moves to new entries of the
// same state, kEntryLimit at a time.
void splitTriangleLists(std::vector<Entry>& entries) {
    const size_t initial = entries.size();
    for (size_t e = 0; e < initial; ++e) {
        while (entries[e].triangles.size() > static_cast<size_t>(kEntryLimit)) {
            std::vector<TriangleItem>& items = entries[e].triangles;
            const auto first = items.begin() + kEntryLimit;
            const auto last = items.begin() + std::min<size_t>(items.size(), 2 * static_cast<size_t>(kEntryLimit));
            Entry extra{entries[e].state, std::vector<TriangleItem>(first, last), {}};
            items.erase(first, last);
            entries.push_back(std::move(extra));
        }
    }
}

// Strips, last first, stay while the entry's total fits; the others move on to a later entry of
// the same state, where they are examined again.
void limitStrips(std::vector<Entry>& entries) {
    for (size_t e = 0; e < entries.size(); ++e) {
        int total = static_cast<int>(entries[e].triangles.size());
        std::vector<StripPiece> pieces = std::move(entries[e].strips);
        std::vector<StripPiece> kept;
        for (size_t i = pieces.size(); i-- > 0;) {
            if (total + pieces[i].triangles <= kEntryLimit) {
                total += pieces[i].triangles;
                kept.push_back(pieces[i]);
            } else {
                const size_t target = laterEntryOf(entries, e);
                entries[target].strips.push_back(pieces[i]);
            }
        }
        std::reverse(kept.begin(), kept.end());
        entries[e].strips = std::move(kept);
    }
}

// The face groups compiled as levels: the first kMaxLevels of the mesh's chain.
std::vector<const VX3DMesh::FaceGroup*> levelGroupsOf(const VX3DMesh& mesh) {
    std::vector<const VX3DMesh::FaceGroup*> groups;
    for (const VX3DMesh::FaceGroup* group = &mesh.firstFaceGroup;
         group != nullptr && groups.size() < VX3DRenderObject::kMaxLevels; group = group->next.get()) {
        groups.push_back(group);
    }
    return groups;
}

// The materials of the groups' faces, each once, in order of first use.
std::vector<const VX3DMaterial*> materialsUsedBy(const std::vector<const VX3DMesh::FaceGroup*>& groups) {
    std::vector<const VX3DMaterial*> used;
    auto noteMaterial = [&used](const VX3DMaterial* material) {
        if (std::find(used.begin(), used.end(), material) == used.end()) {
            used.push_back(material);
        }
    };
    for (const VX3DMesh::FaceGroup* group : groups) {
        for (int i = 0; i < group->triangleCount; ++i) {
            noteMaterial(group->triangles[i].material);
        }
        for (const VX3DMesh::Strip* strip = group->strips; strip != nullptr; strip = strip->next) {
            noteMaterial(strip->material);
        }
    }
    return used;
}

// One entry per render state, holding the faces of that state; level = the face group's index.
// Strips are cut into pieces that fit one entry. Faces with a vertex index outside the mesh are
// left out and counted in skipped.
std::vector<Entry> sortFacesByState(const VX3DMesh& mesh, const std::vector<const VX3DMesh::FaceGroup*>& groups,
                                    MaterialStates& states, int& skipped) {
    std::vector<Entry> entries;
    for (size_t s = 0; s < states.states.size(); ++s) {
        entries.push_back(Entry{static_cast<int>(s), {}, {}});
    }
    skipped = 0;
    for (int level = 0; level < static_cast<int>(groups.size()); ++level) {
        const VX3DMesh::FaceGroup* group = groups[level];
        for (int i = 0; i < group->triangleCount; ++i) {
            const VX3DMesh::Triangle& t = group->triangles[i];
            if (!indicesInside(t.indices, 3, mesh.vertexCount)) {
                ++skipped;
                continue;
            }
            entries[states.stateOf(t.material)].triangles.push_back({&t, level});
        }
        for (const VX3DMesh::Strip* strip = group->strips; strip != nullptr; strip = strip->next) {
            if (strip->count < 3) {
                continue;
            }
            if (!indicesInside(strip->indices.get(), strip->count, mesh.vertexCount)) {
                ++skipped;
                continue;
            }
            std::vector<StripPiece>& pieces = entries[states.stateOf(strip->material)].strips;
            const int total = strip->count - 2;
            for (int first = 0; first < total;) {
                const int remaining = total - first;
                const int n = remaining <= kEntryLimit ? remaining : VX3DRenderObject::kStripPieceTriangles;
                pieces.push_back({strip->indices.get() + first, n, level});
                first += n;
            }
        }
    }
    return entries;
}

// The mesh vertices one entry uses, numbered in order of first use. remap (mesh index -> entry
// index, -1 when unused) is shared by the entries of a mesh and left all -1 again by the
// destructor.
class EntryVertices {
public:
    EntryVertices(const Entry& entry, std::vector<int32_t>& remap) : remap(remap) {
        for (const TriangleItem& item : entry.triangles) {
            for (uint32_t v : item.triangle->indices) {
                number(v);
            }
        }
        for (const StripPiece& piece : entry.strips) {
            for (int i = 0; i < piece.indexCount(); ++i) {
                number(piece.indices[i]);
            }
        }
    }
    ~EntryVertices() {
        for (int v : used) {
            remap[v] = -1;
        }
    }
    EntryVertices(const EntryVertices&) = delete;
    EntryVertices& operator=(const EntryVertices&) = delete;

    int32_t indexOf(uint32_t meshIndex) const { return remap[meshIndex]; }

    std::vector<int> used;  // mesh indices by entry index

private:
    void number(uint32_t v) {
        if (remap[v] < 0) {
            remap[v] = static_cast<int32_t>(used.size());
            used.push_back(static_cast<int>(v));
        }
    }
    std::vector<int32_t>& remap;
};

// The mean position of the used vertices, after the matrix.
Vector3 centreOf(const VX3DMesh& mesh, const std::vector<int>& usedVertices, const Matrix4* matrix) {
    double sum[3] = {0.0, 0.0, 0.0};
    for (int v : usedVertices) {
        const Vector3& p = mesh.vertices[v].position;
        const Vector3 q = matrix != nullptr ? matrix->transformPoint(p) : p;
        sum[0] += q.x;
        sum[1] += q.y;
        sum[2] += q.z;
    }
    const double n = static_cast<double>(usedVertices.size());
    return Vector3(static_cast<float>(sum[0] / n), static_cast<float>(sum[1] / n), static_cast<float>(sum[2] / n));
}

// What every entry of one addMesh is compiled with.
struct EntryTarget {
    VX3DRenderObject& object;
    const VX3DMesh& mesh;
    const Matrix4* matrix;
    int creationFlags;
    bool preferNearArrays;
    float nearDistance;
};

// Appends the entry's indices, offset by base, to the render lists of its state, array and level.
void appendEntryIndices(VX3DRenderObject& object, const Entry& entry, VX3DRenderState* state,
                        VX3DVertexArray* array, int base, const EntryVertices& vertices) {
    VX3DRenderList* list = nullptr;
    int listLevel = -1;
    for (const TriangleItem& item : entry.triangles) {
        if (item.level != listLevel) {
            list = object.findRenderList(state, array, item.level);
            listLevel = item.level;
        }
        for (uint32_t v : item.triangle->indices) {
            const auto index = static_cast<uint16_t>(base + vertices.indexOf(v));
            list->indices.push_back(index);
            list->updateRange(index);
        }
    }
    for (const StripPiece& piece : entry.strips) {
        VX3DRenderList* stripList = object.findRenderList(state, array, piece.level);
        uint16_t* out = stripList->addIndexBlock(piece.indexCount()).indices.get();
        for (int i = 0; i < piece.indexCount(); ++i) {
            out[i] = static_cast<uint16_t>(base + vertices.indexOf(piece.indices[i]));
            stripList->updateRange(out[i]);
        }
    }
}

// One batch: its vertices appended to a pooled array of its state (one near the geometry when
// asked), its faces to the render lists.
void compileEntry(const EntryTarget& target, const Entry& entry, VX3DRenderState* state,
                  std::vector<int32_t>& remap) {
    const EntryVertices vertices(entry, remap);
    Vector3 centre;
    float distance = target.nearDistance;
    if (target.preferNearArrays) {
        centre = centreOf(target.mesh, vertices.used, target.matrix);
    }
    const int usedCount = static_cast<int>(vertices.used.size());
    VX3DVertexArray* array = vx3d::acquireVertexArray(state, target.creationFlags, usedCount,
                                                      target.preferNearArrays ? &centre : nullptr,
                                                      target.preferNearArrays ? &distance : nullptr);
    const int base = array->getCount();
    array->resize(base + usedCount, true);
    for (int k = 0; k < usedCount; ++k) {
        target.object.writeVertex(target.mesh, *array, vertices.used[k], base + k, target.matrix);
    }
    appendEntryIndices(target.object, entry, state, array, base, vertices);
    array->release();  // the render lists and the state's queue keep theirs
}

} // namespace

void VX3DRenderObject::addMesh(int flags, const VX3DScene& scene, const VX3DMesh& mesh, const Matrix4* matrix,
                               bool preferNearArrays, float nearDistance) {
    const std::vector<const VX3DMesh::FaceGroup*> groups = levelGroupsOf(mesh);

    const std::vector<const VX3DMaterial*> used = materialsUsedBy(groups);
    MaterialStates states(scene, flags);
    states.convertSceneMaterials(used);
    for (const VX3DMaterial* material : used) {
        states.stateOf(material);
    }

    int skipped = 0;
    std::vector<Entry> entries = sortFacesByState(mesh, groups, states, skipped);
    if (skipped > 0) {
        vx3d::logPrintf("Warning: render object of mesh \"%s\" skips %d faces with vertex indices outside the mesh\n",
                        mesh.getName().c_str(), skipped);
    }
    splitTriangleLists(entries);
    limitStrips(entries);

    const float unlimited = 0.99f * std::sqrt(FLT_MAX);
    levelCount = static_cast<int32_t>(groups.size());
    for (int level = 0; level < levelCount; ++level) {
        const float maxDistance = groups[level]->maxDistance;
        levelDistanceSq[level] = maxDistance > unlimited ? FLT_MAX : maxDistance * maxDistance;
    }

    const int creationFlags = (flags & kBuildStaticArrays) != 0 ? VX3DVertexArray::kStatic : vx3d::kVertexArraySealed;
    const EntryTarget target{*this, mesh, matrix, creationFlags, preferNearArrays, nearDistance};
    std::vector<int32_t> remap(static_cast<size_t>(std::max(mesh.vertexCount, 0)), -1);
    for (const Entry& entry : entries) {
        if (!entry.triangles.empty() || !entry.strips.empty()) {
            compileEntry(target, entry, states.states[entry.state], remap);
        }
    }
    if (levelCount == 1) {
        levelCount = 0;  // one level is drawn at every distance
    }
}
