/*
 * Holds a progressive mesh and moves it between detail levels. Sub-objects and groups come first,
 * then the collapses that refer to them by index, then the distance settings, whose levels are
 * checked against the number of collapses; load leaves this to the file reader, assemble does it
 * here. From then on two copies of the triangles change apart from each other: the object's own,
 * moved by setLevel, and five sets of index lists, moved by moveSlot through a flat table built
 * from the collapses. prepareInstances builds that table and the lists, and must have run before a
 * slot is moved.
 */
#include "engine/render/VX3DProgMeshObject.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/render/MaterialConversion.h"
#include "engine/render/MeshVertexWriter.h"
#include "engine/render/VX3DProgMeshFile.h"
#include "engine/render/VX3DProgMeshInstance.h"
#include "engine/render/VX3DVertexArray.h"
#include "engine/render/VertexArrayPool.h"
#include "engine/scene/VX3DMesh.h"

namespace {

constexpr const char* kInvalidSubObjectIndex = "Invalid sub object index";
constexpr const char* kInvalidFaceListIndex = "Invalid face list index";

// The queue the group's render list draws into; none for a group assembled in code.
VX3DRenderState::ArrayQueue* queueOf(const ProgMeshGroup& group) {
    return group.renderList ? group.renderList->queue : nullptr;
}

} // namespace

VX3DProgMeshObject::VX3DProgMeshObject(int flag) : flag(flag) {
    // levelForDistance starts from the first setting without testing whether it is enabled, and
    // assemble refuses a description that has it off.
    settings[0].enabled = true;
}

VX3DProgMeshObject::~VX3DProgMeshObject() {
    for (ProgMeshSubObject* subObject : subObjects) {
        delete subObject;
    }
    for (ProgMeshGroup* group : groups) {
        delete group;
    }
}

void VX3DProgMeshObject::setScene(VX3DScene* newScene) { scene.assign(newScene); }

// --- building ---

ProgMeshSubObject* VX3DProgMeshObject::addSubObject(VX3DMesh* mesh) {
    auto* subObject = new ProgMeshSubObject;
    subObject->mesh = mesh;
    subObjects.push_back(subObject);
    return subObject;
}

// The position in the global list becomes the group's index in the slot lists and the collapse
// table, so groups must not be reordered once those are built.
ProgMeshGroup* VX3DProgMeshObject::addGroup(ProgMeshSubObject* subObject, VX3DMaterial* material,
                                            std::vector<int32_t> vertices, uint16_t firstVertex) {
    auto* group = new ProgMeshGroup;
    group->material.assign(material);
    group->mesh = subObject->mesh;
    group->vertices = std::move(vertices);
    group->firstVertex = firstVertex;
    groups.push_back(group);
    subObject->groups.push_back(group);
    return group;
}

const char* VX3DProgMeshObject::checkGroupVertices(const VX3DMesh& mesh, const std::vector<int32_t>& vertices) {
    for (int32_t vertex : vertices) {
        if (vertex < 0 || vertex >= mesh.vertexCount) {
            return "Invalid point index";
        }
    }
    return nullptr;
}

// Each corner is stored twice: as a mesh vertex and as an index into the vertex array. With
// firstVertex 100 and vertices[2] = 57, local corner 2 gives mesh index 57 and array index 102.
// firstVertex therefore has to be final before this runs. On an error the group is left partly
// filled.
const char* VX3DProgMeshObject::setGroupTriangles(ProgMeshGroup& group, const uint16_t* corners, size_t triangleCount) {
    const size_t vertexCount = group.vertices.size();
    group.triangles.resize(triangleCount);
    for (size_t t = 0; t < triangleCount; ++t) {
        ProgMeshTriangle& triangle = group.triangles[t];
        for (int c = 0; c < 3; ++c) {
            const uint16_t local = corners[t * 3 + size_t(c)];
            if (local >= vertexCount) {
                return "Invalid render index";
            }
            triangle.meshIndices[c] = group.vertices[local];
            triangle.arrayIndices[c] = static_cast<uint16_t>(group.firstVertex + local);
        }
    }
    // Claimed once per group, not again per collapse chunk: a second collapse list would
    // otherwise claim the same triangles twice and drive the slot counts below zero.
    group.lastUnclaimed = static_cast<int>(triangleCount) - 1;
    return nullptr;
}

// Turns one collapse from file terms into direct group pointers. The groups need their triangles
// and final firstVertex by now, since corners are checked against the triangle count and new
// indices are stored as array indices. The collapse is appended only when every entry has passed.
const char* VX3DProgMeshObject::addCollapse(const ProgMeshCollapseSource& source) {
    auto findGroup = [this](uint32_t subObject, uint32_t group, ProgMeshGroup*& out) -> const char* {
        if (subObject >= subObjects.size()) {
            return kInvalidSubObjectIndex;
        }
        const std::vector<ProgMeshGroup*>& list = subObjects[subObject]->groups;
        if (group >= list.size()) {
            return kInvalidFaceListIndex;
        }
        out = list[group];
        return nullptr;
    };
    ProgMeshCollapse collapse;
    for (const ProgMeshCollapseSource::Change& change : source.changes) {
        ProgMeshGroup* group = nullptr;
        if (const char* error = findGroup(change.subObject, change.group, group)) {
            return error;
        }
        if (change.corner >= 3 * group->triangles.size()) {
            return "Invalid corner index";
        }
        if (change.newLocal >= group->vertices.size()) {
            return "Invalid collapse vertex index";
        }
        ProgMeshVertexChange stored;
        stored.group = group;
        stored.triangle = static_cast<int>(change.corner / 3);
        stored.corner = static_cast<int>(change.corner % 3);
        stored.newIndex = static_cast<uint16_t>(change.newLocal + group->firstVertex);
        collapse.changes.push_back(stored);
    }
    for (const ProgMeshCollapseSource::Removal& removal : source.removals) {
        ProgMeshGroup* group = nullptr;
        if (const char* error = findGroup(removal.subObject, removal.group, group)) {
            return error;
        }
        if (group->lastUnclaimed < 0) {
            return "Invalid triangle removal";
        }
        // A removal names just the group; the triangle is the last one not yet claimed. In a group
        // of 10 the first removal takes triangle 9 and the next takes 8, across all collapses in
        // order. The live triangles are thus the front part of the list, which lets moveSlot drop
        // the others by lowering a count.
        collapse.removals.push_back({group, group->lastUnclaimed--});
    }
    collapses.push_back(std::move(collapse));
    return nullptr;
}

const char* VX3DProgMeshObject::checkSettingLevels() const {
    for (const ProgMeshDistSetting& setting : settings) {
        if (setting.enabled && (setting.level < 0 || size_t(setting.level) > collapses.size())) {
            return "Invalid dist level";
        }
    }
    return nullptr;
}

bool VX3DProgMeshObject::assemble(VX3DScene* newScene, const std::vector<ProgMeshSubObjectSource>& sources,
                                  const std::vector<ProgMeshCollapseSource>& collapseSources,
                                  const ProgMeshDistSetting (&newSettings)[kSettingCount], std::string& error) {
    setScene(newScene);
    auto fail = [&error](const char* reason) {
        error = reason;
        return false;
    };
    for (const ProgMeshSubObjectSource& source : sources) {
        if (newScene->indexOfMesh(source.mesh) < 0) {
            return fail("Invalid mesh index");
        }
        ProgMeshSubObject* subObject = addSubObject(source.mesh);
        for (const ProgMeshGroupSource& groupSource : source.groups) {
            if (newScene->indexOfMaterial(groupSource.material) < 0) {
                return fail("Invalid mat index");
            }
            if (groupSource.vertices.size() > 0xFFFF || groupSource.corners.size() % 3 != 0) {
                return fail("Invalid render index");
            }
            if (const char* reason = checkGroupVertices(*source.mesh, groupSource.vertices)) {
                return fail(reason);
            }
            ProgMeshGroup* group = addGroup(subObject, groupSource.material, groupSource.vertices, 0);
            if (const char* reason = setGroupTriangles(*group, groupSource.corners.data(), groupSource.corners.size() / 3)) {
                return fail(reason);
            }
        }
    }
    for (const ProgMeshCollapseSource& source : collapseSources) {
        if (const char* reason = addCollapse(source)) {
            return fail(reason);
        }
    }
    if (!newSettings[0].enabled) {
        return fail("Invalid dist setting\n");
    }
    std::copy(newSettings, newSettings + kSettingCount, settings);
    if (const char* reason = checkSettingLevels()) {
        return fail(reason);
    }
    loaded = true;
    return true;
}

bool VX3DProgMeshObject::load(vx3d::File& file, SceneCallback callback, void* callbackData) {
    VX3DProgMeshFile reader(this, callback, callbackData);
    loaded = reader.load(file) == 0;
    return loaded;
}

// Needs the scene to be set, for its search paths, and vertices that passed checkGroupVertices,
// since they index the mesh without a test. It sets firstVertex, so setGroupTriangles and
// addCollapse must come after it for the same group.
void VX3DProgMeshObject::buildGroupGeometry(ProgMeshGroup& group, bool scaled) {
    VX3DRenderState* state =
        vx3d::VX3DRenderer::convertMaterialToRenderState(*group.material.get(), scene->getSearchPaths(), scaled);
    const int creationFlags = flag == 1 ? VX3DVertexArray::kStatic : vx3d::kVertexArraySealed;
    const int count = static_cast<int>(group.vertices.size());
    // Several groups may share one pooled array; the group's vertices follow what it holds.
    VX3DVertexArray* array = vx3d::acquireVertexArray(state, creationFlags, count, nullptr, nullptr);
    const int first = array->getCount();
    array->resize(first + count, true);
    for (int j = 0; j < count; ++j) {
        const VX3DMesh::Vertex& vertex = group.mesh->vertices[group.vertices[size_t(j)]];
        writeMeshVertexAttributes(vertex, vertex.position, vertex.normal, *array, first + j);  // mesh space
    }
    group.firstVertex = static_cast<uint16_t>(first);
    group.renderList = std::make_unique<VX3DRenderList>(array, state);
    array->release();
    state->release();
}

void VX3DProgMeshObject::addCreationNodeObject(VX3DMeshNode* node, ProgMeshSubObject* subObject) {
    auto* nodeObject = new VX3DProgMeshCreationNodeObject(node, subObject);
    addNodeObject(nodeObject, true);
    nodeObject->release();
}

VX3DProgMeshInstance* VX3DProgMeshObject::createInstance() {
    prepareInstances();
    return new VX3DProgMeshInstance(this);
}

// --- queries ---

int VX3DProgMeshObject::levelForDistance(float e) const {
    // Finds the two enabled settings around e and interpolates. With (100, level 0) and (400,
    // level 30), e = 250 gives t = 0.5 and level 15; e = 50 gives level 0, and e = 900 finds no
    // upper setting and keeps level 30. The search stops at the first setting beyond e, so the
    // settings are taken to be in order of rising distance.
    float lowerDistance = settings[0].distance;
    int lowerLevel = settings[0].level;
    int top = settings[0].level;
    bool haveUpper = false;
    float upperDistance = 0.0f;
    int upperLevel = 0;
    for (int i = 1; i < kSettingCount; ++i) {
        const ProgMeshDistSetting& s = settings[i];
        if (!s.enabled) {
            continue;
        }
        top = std::max(top, s.level);
        // At exactly a setting's distance that setting is the lower pair; a strict test would
        // find neither pair there and drop to the first setting's level for that one distance.
        if (e >= s.distance && s.distance > lowerDistance) {
            lowerDistance = s.distance;
            lowerLevel = s.level;
        }
        if (e > lowerDistance && e < s.distance) {
            upperDistance = s.distance;
            upperLevel = s.level;
            haveUpper = true;
            break;
        }
    }
    if (!haveUpper) {
        upperDistance = lowerDistance;
        upperLevel = lowerLevel;
    }
    if (e < lowerDistance) {
        return lowerLevel;
    }
    if (e > upperDistance) {
        return upperLevel;
    }
    // Also taken when e lies exactly on the last setting, where both ends are the same; the
    // division below would be 0 by 0.
    if (std::fabs(upperDistance - lowerDistance) < 0.0001f) {
        return lowerLevel;
    }
    const float t = (e - lowerDistance) / (upperDistance - lowerDistance);
    const int level = lowerLevel + static_cast<int>(t * static_cast<float>(upperLevel - lowerLevel));
    return std::clamp(level, 0, std::max(top, 0));
}

int VX3DProgMeshObject::nearestSlot(int wanted) const {
    int best = 0;
    for (int slot = 0; slot < kSlotCount; ++slot) {
        if (slotLevels[slot] == wanted) {
            return slot;
        }
        // With slot levels 5, 0, 0, 0, 0, a wanted 6 picks slot 0, one step away, and a wanted 2
        // picks slot 1, two steps away against three.
        if (std::abs(slotLevels[slot] - wanted) < std::abs(slotLevels[best] - wanted)) {
            best = slot;
        }
    }
    return best;
}

ProgMeshSubObject* VX3DProgMeshObject::findSubObject(const VX3DMesh* mesh) const {
    for (ProgMeshSubObject* subObject : subObjects) {
        if (subObject->mesh == mesh) {
            return subObject;
        }
    }
    return nullptr;
}

int VX3DProgMeshObject::groupIndex(const ProgMeshGroup* group) const {
    const auto it = std::find(groups.begin(), groups.end(), group);
    return it == groups.end() ? -1 : static_cast<int>(it - groups.begin());
}

void VX3DProgMeshObject::locateGroup(const ProgMeshGroup* group, int& subObject, int& indexInSubObject) const {
    for (size_t s = 0; s < subObjects.size(); ++s) {
        const std::vector<ProgMeshGroup*>& list = subObjects[s]->groups;
        const auto it = std::find(list.begin(), list.end(), group);
        if (it != list.end()) {
            subObject = static_cast<int>(s);
            indexInSubObject = static_cast<int>(it - list.begin());
            return;
        }
    }
    subObject = -1;
    indexInSubObject = -1;
}

// --- the object's own level ---

void VX3DProgMeshObject::applyCollapse(ProgMeshCollapse& collapse) {
    for (const ProgMeshTriangleRemoval& removal : collapse.removals) {
        removal.group->triangles[size_t(removal.triangle)].removed = 1;
    }
    for (ProgMeshVertexChange& change : collapse.changes) {
        uint16_t& index = change.group->triangles[size_t(change.triangle)].arrayIndices[change.corner];
        // The replaced index is noted at the moment of applying because an earlier collapse may
        // already have moved this corner. It is right only if all earlier collapses are applied,
        // which setLevel ensures by going one level at a time.
        change.oldIndex = index;
        index = change.newIndex;
    }
}

// Changes are undone last first, so a corner moved twice by one collapse gets its first value.
void VX3DProgMeshObject::undoCollapse(ProgMeshCollapse& collapse) {
    for (const ProgMeshTriangleRemoval& removal : collapse.removals) {
        removal.group->triangles[size_t(removal.triangle)].removed = 0;
    }
    // A corner going 4 to 7 to 9 stores 4 and 7 as its old values; undone backwards it returns to
    // 7, then 4, while forward order would leave it at 7.
    for (auto it = collapse.changes.rbegin(); it != collapse.changes.rend(); ++it) {
        it->group->triangles[size_t(it->triangle)].arrayIndices[it->corner] = it->oldIndex;
    }
}

void VX3DProgMeshObject::setLevel(int wanted) {
    // From level 2 to 4, collapses 2 and 3 are applied in that order, and back to 2 they are
    // undone as 3, then 2.
    wanted = std::clamp(wanted, 0, static_cast<int>(collapses.size()));
    while (level < wanted) {
        applyCollapse(collapses[size_t(level++)]);
    }
    while (level > wanted) {
        undoCollapse(collapses[size_t(--level)]);
    }
}

// --- instances ---

void VX3DProgMeshObject::buildCollapseTable() {
    // Every change learns the index it replaces by being applied once.
    const int remembered = level;
    setLevel(0);
    setLevel(static_cast<int>(collapses.size()));
    setLevel(0);
    setLevel(remembered);

    // The table opens with one offset per collapse and the blocks follow. With 2 collapses the
    // first block starts at 2; if it has one change and removals from one group, it takes 3 + 1 +
    // 2 + 1 = 7 entries and the second starts at 9.
    collapseTable.assign(collapses.size(), 0);
    for (size_t c = 0; c < collapses.size(); ++c) {
        collapseTable[c] = static_cast<int32_t>(collapseTable.size());
        const ProgMeshCollapse& collapse = collapses[c];
        for (const ProgMeshVertexChange& change : collapse.changes) {
            collapseTable.push_back(groupIndex(change.group));
            collapseTable.push_back(change.triangle * 3 + change.corner);
            // Old index 4 and new index 7 pack into 7 x 65536 + 4 = 458756. The packed value can
            // come out negative, even as -1, so code that walks the table tests only the group
            // entry of each triple for the end mark.
            collapseTable.push_back(int32_t(uint32_t(change.oldIndex) | uint32_t(change.newIndex) << 16));
        }
        collapseTable.push_back(-1);
        // One entry per group, in the order of the group's first removal.
        std::vector<std::pair<int32_t, int32_t>> removed;
        for (const ProgMeshTriangleRemoval& removal : collapse.removals) {
            const int32_t group = groupIndex(removal.group);
            auto it = std::find_if(removed.begin(), removed.end(), [group](const auto& e) { return e.first == group; });
            if (it == removed.end()) {
                removed.emplace_back(group, 3);
            } else {
                // Counts are in indices, three per triangle: two removals from group 4 end up as
                // the pair (4, 6).
                it->second += 3;
            }
        }
        for (const auto& [group, count] : removed) {
            collapseTable.push_back(group);
            collapseTable.push_back(count);
        }
        collapseTable.push_back(-1);
    }
}

void VX3DProgMeshObject::prepareInstances() {
    if (collapseTable.empty() && !collapses.empty()) {
        buildCollapseTable();
    }
    if (slotLists[0].size() == groups.size() && !groups.empty()) {
        return;
    }
    // Full detail: the indices before any collapse.
    const int remembered = level;
    // The slots start at level 0, so the triangles are read with no collapse applied; copying at
    // another level would leave moveSlot applying changes a second time.
    setLevel(0);
    for (int slot = 0; slot < kSlotCount; ++slot) {
        slotLists[slot].assign(groups.size(), ProgMeshIndexList{});
        for (size_t g = 0; g < groups.size(); ++g) {
            const ProgMeshGroup& group = *groups[g];
            ProgMeshIndexList& list = slotLists[slot][g];
            list.queue = queueOf(group);
            // 100 triangles reserve 340 entries. After this, moveSlot only rewrites entries and
            // count, never the size, so pointers from data() stay valid.
            list.indices.reserve(group.triangles.size() * 3 * 11 / 10 + 10);
            for (const ProgMeshTriangle& triangle : group.triangles) {
                list.indices.insert(list.indices.end(), triangle.arrayIndices, triangle.arrayIndices + 3);
            }
            list.count = static_cast<int>(list.indices.size());
        }
        slotLevels[slot] = 0;
    }
    setLevel(remembered);
}

void VX3DProgMeshObject::moveSlot(int slot, int wanted) {
    std::vector<ProgMeshIndexList>& lists = slotLists[slot];
    int& current = slotLevels[slot];
    wanted = std::clamp(wanted, 0, static_cast<int>(collapses.size()));
    while (current < wanted) {
        const int32_t* p = &collapseTable[size_t(collapseTable[size_t(current)])];
        for (; *p != -1; p += 3) {
            lists[size_t(p[0])].indices[size_t(p[1])] = static_cast<uint16_t>(uint32_t(p[2]) >> 16);
        }
        for (++p; *p != -1; p += 2) {
            // Removed triangles are the last live ones of the group, so lowering count is enough:
            // from 30 indices a pair with 6 leaves 24. The entries behind count stay in the list
            // for the way back.
            lists[size_t(p[0])].count -= p[1];
        }
        ++current;
    }
    while (current > wanted) {
        // A slot at level 3 has collapses 0 to 2 applied, so the one to undo is 2.
        --current;
        const size_t first = size_t(collapseTable[size_t(current)]);
        size_t end = first;
        // The number of changes is not stored; the end mark has to be found before the triples can
        // be walked backwards.
        while (collapseTable[end] != -1) {
            end += 3;
        }
        // Last change first, as the object's own undo does.
        for (size_t change = end; change > first; change -= 3) {
            const int32_t* entry = &collapseTable[change - 3];
            lists[size_t(entry[0])].indices[size_t(entry[1])] = static_cast<uint16_t>(uint32_t(entry[2]) & 0xFFFF);
        }
        for (const int32_t* p = &collapseTable[end + 1]; *p != -1; p += 2) {
            // Raising the count brings back the triangles left behind it, whose entries the undo
            // above has already returned to this level.
            lists[size_t(p[0])].count += p[1];
        }
    }
}
