#pragma once
// Progressive meshes for the tests and the benchmark: an object assembled in code over a scene,
// a text dump of everything the file stores, and byte builders for small hand-made files.
#include <string>
#include <vector>

#include "engine/render/VX3DProgMeshObject.h"
#include "engine/tests/SceneFileFixtures.h"

namespace progmesh_fixtures {

using namespace scene_fixtures;

// One group of a mesh: all its vertices, the given triangles (local corners), one material.
inline ProgMeshGroupSource groupOf(VX3DMaterial* material, int vertexCount, std::vector<uint16_t> corners) {
    ProgMeshGroupSource group;
    group.material = material;
    for (int i = 0; i < vertexCount; ++i) {
        group.vertices.push_back(i);
    }
    group.corners = std::move(corners);
    return group;
}

inline ProgMeshCollapseSource collapseOf(std::vector<ProgMeshCollapseSource::Change> changes,
                                         std::vector<ProgMeshCollapseSource::Removal> removals) {
    ProgMeshCollapseSource collapse;
    collapse.changes = std::move(changes);
    collapse.removals = std::move(removals);
    return collapse;
}

// The settings (0, 0) and (distance, level), the rest disabled.
inline void twoSettings(ProgMeshDistSetting (&settings)[5], float distance, int level) {
    for (ProgMeshDistSetting& s : settings) {
        s = {};
    }
    settings[0] = {0, 0.0f, true};
    settings[1] = {level, distance, true};
}

// Everything the progressive-mesh file stores beside the scene, as text.
inline std::string describeProgMesh(const VX3DProgMeshObject& object) {
    const VX3DScene& scene = *object.getScene();
    std::string text;
    for (const ProgMeshSubObject* subObject : object.subObjects) {
        text += "sub-object mesh " + std::to_string(scene.indexOfMesh(subObject->mesh)) + "\n";
        for (const ProgMeshGroup* group : subObject->groups) {
            text += " group material " + std::to_string(scene.indexOfMaterial(group->material.get())) + " vertices";
            for (int32_t v : group->vertices) {
                text += " " + std::to_string(v);
            }
            text += "\n  triangles";
            for (const ProgMeshTriangle& t : group->triangles) {
                for (int c = 0; c < 3; ++c) {
                    text += " " + std::to_string(t.arrayIndices[c] - group->firstVertex) + "/" +
                            std::to_string(t.meshIndices[c]);
                }
                text += t.removed ? " (removed);" : ";";
            }
            text += "\n";
        }
    }
    for (const ProgMeshCollapse& collapse : object.collapses) {
        text += "collapse";
        for (const ProgMeshVertexChange& change : collapse.changes) {
            int s = 0, g = 0;
            object.locateGroup(change.group, s, g);
            text += " change " + std::to_string(s) + "." + std::to_string(g) + " " + std::to_string(change.triangle) +
                    ":" + std::to_string(change.corner) + " -> " + std::to_string(change.newIndex - change.group->firstVertex);
        }
        for (const ProgMeshTriangleRemoval& removal : collapse.removals) {
            int s = 0, g = 0;
            object.locateGroup(removal.group, s, g);
            text += " remove " + std::to_string(s) + "." + std::to_string(g) + " " + std::to_string(removal.triangle);
        }
        text += "\n";
    }
    for (const ProgMeshDistSetting& s : object.settings) {
        text += "setting " + std::to_string(s.enabled) + " " + std::to_string(s.level) + " " + number(s.distance) + "\n";
    }
    return text;
}

// The full scene of the scene-file tests as a progressive mesh: the body mesh in two groups
// (red and grey triangles), the wheel in one; three collapses, five settings.
inline VX3DProgMeshObject* assembleFullObject() {
    vx3d::VX3DRef<VX3DScene> scene(buildFullScene());
    scene->release();
    VX3DMaterial* red = scene->materials[0];
    VX3DMaterial* grey = scene->materials[1];
    std::vector<ProgMeshSubObjectSource> subObjects(2);
    subObjects[0].mesh = scene->meshes[0];
    subObjects[0].groups = {groupOf(red, 5, {0, 1, 2, 2, 3, 4}), groupOf(grey, 5, {1, 2, 3, 3, 4, 0})};
    subObjects[1].mesh = scene->meshes[1];
    subObjects[1].groups = {groupOf(grey, 3, {0, 1, 2})};
    const std::vector<ProgMeshCollapseSource> collapses = {
        collapseOf({{0, 0, 4, 1}, {0, 1, 0, 2}}, {{0, 0}}),
        collapseOf({{0, 1, 5, 3}}, {{0, 1}, {1, 0}}),
        collapseOf({}, {{0, 0}, {0, 1}}),
    };
    ProgMeshDistSetting settings[5] = {{0, 0.0f, true}, {1, 100.0f, true}, {2, 400.0f, true},
                                       {3, 900.0f, true}, {3, 1600.0f, false}};
    auto* object = new VX3DProgMeshObject(1);
    std::string error;
    EXPECT_TRUE(object->assemble(scene.get(), subObjects, collapses, settings, error)) << error;
    return object;
}

// --- byte builders ---

inline std::string progMeshFile(const std::string& chunks, uint8_t b0 = 0, uint8_t b1 = 1) {
    return record("VXPM", std::string{char(b0), char(b1), 0, 0} + chunks);
}

// A scene chunk: one material, a mesh of four vertices with two triangles, and its node.
inline std::string quadScene() {
    return record("VXSC", sceneHeader() + record("MATS", materialChunk("a")) +
                              record("MSHS", meshChunk(4, {{0, 1, 2, 1}, {0, 2, 3, 1}})) +
                              record("NODS", meshNodeChunk(1)));
}

// PMSO over mesh 1 with one group of material 1: the given vertex list and triangles.
inline std::string subObjectChunk(std::vector<uint32_t> vertices, std::vector<uint16_t> corners,
                                  uint32_t mesh = 1, uint32_t material = 1) {
    std::string body = u32(mesh) + u32(1) + u32(material) + u16(uint16_t(vertices.size()));
    for (uint32_t v : vertices) {
        body += u32(v);
    }
    body += u32(uint32_t(corners.size() / 3));
    for (uint16_t c : corners) {
        body += u16(c);
    }
    return record("PMSO", body);
}

inline std::string quadMeshes() { return record("PMSH", subObjectChunk({0, 1, 2, 3}, {0, 1, 2, 0, 2, 3})); }

struct ChangeBytes {
    uint32_t subObject, group, corner;
    uint16_t newLocal;
};

inline std::string collapseChunk(const std::vector<std::pair<std::vector<ChangeBytes>, std::vector<std::pair<uint32_t, uint32_t>>>>& collapses) {
    std::string body = u32(uint32_t(collapses.size()));
    for (const auto& [changes, removals] : collapses) {
        body += u32(uint32_t(changes.size()));
        for (const ChangeBytes& c : changes) {
            body += u32(c.subObject) + u32(c.group) + u32(c.corner) + u16(c.newLocal);
        }
        body += u32(uint32_t(removals.size()));
        for (const auto& [s, g] : removals) {
            body += u32(s) + u32(g);
        }
    }
    return record("PMCL", body);
}

struct SettingBytes {
    uint8_t enabled;
    uint32_t level;
    float distance;
};

inline std::string settingsChunk(const std::vector<SettingBytes>& settings) {
    std::string body = u32(uint32_t(settings.size()));
    for (const SettingBytes& s : settings) {
        body += std::string(1, char(s.enabled)) + u32(s.level) + f32(s.distance);
    }
    return record("PMDS", body);
}

} // namespace progmesh_fixtures
