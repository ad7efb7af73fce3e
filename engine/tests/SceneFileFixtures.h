/*
 * Supplies scene tests with objects, text and raw bytes. buildFullScene fills a scene through the
 * add helpers, and describeScene turns a scene into text that uses ids and indices in place of
 * pointers, so scenes at different addresses can be compared. The byte builders work from the
 * inside out: finished child records are joined into a string, passed to a parent builder and
 * finally to sceneFile, and fileWith makes the bytes readable as a file.
 */
#pragma once
// Scenes for the scene-file and progressive-mesh-file tests: a scene holding every kind of
// object the file stores, a text dump that two scenes must share to count as equal, and byte
// builders for small hand-made chunk files.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "engine/files/MemCopiedFile.h"
#include "engine/files/MemoryFile.h"
#include "engine/scene/VX3DCamera.h"
#include "engine/scene/VX3DLight.h"
#include "engine/scene/VX3DLightMap.h"
#include "engine/scene/VX3DMaterial.h"
#include "engine/scene/VX3DMesh.h"
#include "engine/scene/VX3DMeshNode.h"
#include "engine/scene/VX3DScene.h"
#include "engine/tests/SampleChunks.h"

namespace scene_fixtures {

// Adds a new object through add; the scene keeps the only reference.
template <class T, class Add>
T* addNew(VX3DScene& scene, Add add) {
    T* object = new T;
    (scene.*add)(object);
    // This must come after the add call: releasing first would drop the object's only reference
    // before the scene had taken its own. The returned pointer is borrowed and lasts as long as
    // the scene keeps the object.
    object->release();
    return object;
}

// Fills a 2 x 2 bitmap of four bytes a pixel with 16 rising values. Shade 10 gives 10 to 25 and
// shade 100 gives 100 to 115, so the two maps of the full scene share no byte. A shade above 240
// would wrap past 255.
inline VX3DLightMap* addLightMap(VX3DScene& scene, uint8_t shade) {
    auto* map = new VX3DLightMap(nullptr);
    uint8_t* pixels = map->bitmap.allocatePixels(2, 2, true);
    for (int i = 0; i < 16; ++i) {
        pixels[i] = static_cast<uint8_t>(shade + i);
    }
    scene.addLightMap(map);
    map->release();
    return map;
}

// A mesh of vertexCount vertices with distinct values in every field and triangleCount
// triangles (i, i+1, i+2) cycling through the given materials.
inline VX3DMesh* addMesh(VX3DScene& scene, const char* name, int vertexCount, int triangleCount,
                         std::initializer_list<VX3DMaterial*> materials) {
    auto* mesh = addNew<VX3DMesh>(scene, &VX3DScene::addMesh);
    mesh->setName(name);
    mesh->setVertexCount(vertexCount, false);
    for (int i = 0; i < vertexCount; ++i) {
        VX3DMesh::Vertex& v = mesh->vertices[i];
        const float f = static_cast<float>(i);
        // Vertex 3, for example, gets position (3, 1.5, -3.25) and first texture coordinates
        // (0.375, 0.625). The steps are binary fractions, so small indices give exact floats.
        v.position = vx3d::Vector3(f, 0.5f * f, -f - 0.25f);
        v.normal = vx3d::Vector3(0.0f, 1.0f, 0.0f);
        v.texCoord[0] = 0.125f * f;
        v.texCoord[1] = 1.0f - 0.125f * f;
        v.texCoord2[0] = 0.5f;
        v.texCoord2[1] = 0.0625f * f;
        // The three low bytes grow at different rates, so swapped channels show up: vertex 2 gets
        // 0xFF020406.
        v.colour = 0xFF000000u | static_cast<uint32_t>(i * 0x010203);
    }
    mesh->firstFaceGroup.setTriangleCount(triangleCount, false);
    const auto* list = materials.begin();
    for (int i = 0; i < triangleCount; ++i) {
        VX3DMesh::Triangle& t = mesh->firstFaceGroup.triangles[i];
        for (int c = 0; c < 3; ++c) {
            // Wrapping keeps each index inside the mesh: with 5 vertices, triangle 3 uses 3, 4 and
            // 0. A mesh with triangles therefore needs at least one vertex, and three for distinct
            // corners.
            t.indices[c] = static_cast<uint32_t>((i + c) % vertexCount);
        }
        // Materials alternate by triangle number, so four triangles over red and grey get red,
        // grey, red, grey. The list must not be empty when there are triangles, as its size is the
        // divisor.
        t.setMaterial(list[size_t(i) % materials.size()]);
    }
    return mesh;
}

// Gives a node all four tracks. Only the x of the position keys depends on base, which is what
// tells the tracks of two nodes apart: base 7 gives x = 7 at time 0 and x = 8 at time 500.
inline void fillTracks(VX3DNode& node, float base) {
    node.setPositionKeyCount(2);
    node.positionKeys[0] = {0, base, 2.0f, 3.0f};
    node.positionKeys[1] = {500, base + 1.0f, 2.5f, -3.0f};
    node.setRotationKeyCount(1);
    node.rotationKeys[0].time = 250;
    node.rotationKeys[0].angle = 0.5f;
    node.rotationKeys[0].axis = vx3d::Vector3(0.0f, 1.0f, 0.0f);
    // Derived from the same angle and axis as the key, so both forms of the rotation agree;
    // describeNode prints both.
    node.rotationKeys[0].quaternion.setAxisAngle(0.5f, node.rotationKeys[0].axis);
    node.setScaleKeyCount(1);
    node.scaleKeys[0] = {0, 2.0f, 2.0f, 2.0f};
    node.setVisibilityKeyCount(2);
    node.visibilityKeys[0] = {0, true};
    node.visibilityKeys[1] = {750, false};
}

// Materials with every map slot and a light map, two meshes, a camera, a light, helper and mesh
// nodes with all four tracks and parents (one mesh node has no mesh), and two light maps.
inline VX3DScene* buildFullScene() {
    auto* scene = new VX3DScene;
    VX3DLightMap* lightMap = addLightMap(*scene, 10);
    addLightMap(*scene, 100);
    auto* undecoded = new VX3DLightMap(nullptr);  // an image that never decoded: 0 x 0
    scene->addLightMap(undecoded);
    undecoded->release();

    auto* red = addNew<VX3DMaterial>(*scene, &VX3DScene::addMaterial);
    red->setName("red paint");
    red->flags = MAT_TEXTURED | MAT_BUMP_MAP | MAT_ENVIRONMENT_MAP | MAT_LIGHT_MAP;
    // All sixteen colour bytes differ, so a channel or a whole colour stored in the wrong place
    // changes the dump.
    const uint8_t diffuse[4] = {200, 10, 20, 255}, specular[4] = {1, 2, 3, 4};
    const uint8_t ambient[4] = {50, 60, 70, 80}, blend[4] = {9, 8, 7, 6};
    std::copy(diffuse, diffuse + 4, red->diffuse);
    std::copy(specular, specular + 4, red->specular);
    std::copy(ambient, ambient + 4, red->ambient);
    std::copy(blend, blend + 4, red->blendColour);
    red->shininess = 77;
    // One string carries two texture names, separated by a newline.
    red->setTextureMap("cars\\red.png\ncars\\red2.png");
    red->setBumpMap("cars\\bump.png");
    red->bumpStrength = 0.75f;
    red->setEnvironmentMap("env\\sky.png");
    red->environmentStrength = 128;
    red->setLightMap(lightMap);
    auto* grey = addNew<VX3DMaterial>(*scene, &VX3DScene::addMaterial);
    // Apart from its name, this material keeps the values its constructor gave it, next to the
    // fully filled red one.
    grey->setName("grey");

    VX3DMesh* body = addMesh(*scene, "body", 5, 4, {red, grey});
    addMesh(*scene, "wheel", 3, 1, {grey});

    auto* camera = addNew<VX3DCamera>(*scene, &VX3DScene::addCamera);
    camera->setName("front camera");
    camera->placement = vx3d::Matrix4::makeTranslation(1.0f, 2.0f, 3.0f);
    fillTracks(*camera, 7.0f);
    auto* light = addNew<VX3DLight>(*scene, &VX3DScene::addLight);
    light->setName("sun");
    light->setDirectional(vx3d::Vector3(0.0f, -1.0f, 0.0f));
    light->setAmbientColour(0x80402010u);
    light->isOn = false;
    light->intensity = 0.5f;

    auto* root = addNew<VX3DHelperNode>(*scene, &VX3DScene::addHelperNode);
    root->setName("root");
    root->pivot = vx3d::Vector3(0.5f, 0.0f, 0.0f);
    fillTracks(*root, 1.0f);
    // Built by hand because addNew can only default-construct, and this node takes its mesh in the
    // constructor. The pointer stays usable after the release below, since the scene holds the
    // node.
    auto* bodyNode = new VX3DMeshNode(body);
    bodyNode->setName("body node");
    bodyNode->pivot = vx3d::Vector3(0.0f, 1.0f, 0.0f);
    fillTracks(*bodyNode, 4.0f);
    scene->addMeshNode(bodyNode);
    bodyNode->release();
    auto* empty = addNew<VX3DMeshNode>(*scene, &VX3DScene::addMeshNode);
    empty->setName("no mesh");
    // Linked once all the nodes are in the scene. The result is a chain of three, root, body node,
    // no mesh, with the camera as a second child of root; the light stays without a parent.
    bodyNode->setParent(root);
    empty->setParent(bodyNode);
    camera->setParent(root);
    return scene;
}

// Nine significant digits are enough to tell any two different floats apart, so a change in the
// last bit still shows: 0.1f prints as 0.100000001.
inline std::string number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

inline std::string colour(const uint8_t (&c)[4]) {
    return std::to_string(c[0]) + "," + std::to_string(c[1]) + "," + std::to_string(c[2]) + "," +
           std::to_string(c[3]);
}

inline std::string describeNode(const VX3DScene& scene, const VX3DNode& node) {
    std::string text = "id " + std::to_string(node.id) + " '" + node.getName() + "' pivot " +
                       number(node.pivot.x) + " " + number(node.pivot.y) + " " + number(node.pivot.z);
    // The parent is named by its id, as its address would differ between two equal scenes; 0 is
    // printed for a node without one.
    text += " parent " + std::to_string(node.parent ? node.parent->id : 0) + "\n";
    for (const auto& k : node.positionKeys) {
        text += " pos " + std::to_string(k.time) + " " + number(k.x) + " " + number(k.y) + " " + number(k.z) + "\n";
    }
    for (const auto& k : node.rotationKeys) {
        text += " rot " + std::to_string(k.time) + " " + number(k.angle) + " " + number(k.axis.x) + " " +
                number(k.axis.y) + " " + number(k.axis.z) + " q " + number(k.quaternion.x) + " " +
                number(k.quaternion.y) + " " + number(k.quaternion.z) + " " + number(k.quaternion.w) + "\n";
    }
    for (const auto& k : node.scaleKeys) {
        text += " scl " + std::to_string(k.time) + " " + number(k.x) + " " + number(k.y) + " " + number(k.z) + "\n";
    }
    for (const auto& k : node.visibilityKeys) {
        text += " vis " + std::to_string(k.time) + " " + std::to_string(k.visible) + "\n";
    }
    (void)scene;
    return text;
}

// Everything the scene file stores, as text: equal dumps mean equal scenes.
inline std::string describeScene(const VX3DScene& scene) {
    std::string text;
    for (const VX3DMaterial* m : scene.materials) {
        // Light maps are numbered from 1 here, so that 0 can mean none: the red material of the
        // full scene uses the first map and prints 1.
        int lightMap = 0;
        for (size_t i = 0; i < scene.lightMaps.size(); ++i) {
            if (scene.lightMaps[i] == m->lightMap) {
                lightMap = static_cast<int>(i + 1);
            }
        }
        text += "material '" + m->getName() + "' flags " + std::to_string(m->flags) + " d " + colour(m->diffuse) +
                " s " + colour(m->specular) + " a " + colour(m->ambient) + " b " + colour(m->blendColour) +
                " shine " + std::to_string(m->shininess) + " lightmap " + std::to_string(lightMap) + " tex '" +
                m->getTextureMaps() + "' bump '" + m->getBumpMap() + "' " + number(m->bumpStrength) + " env '" +
                m->getEnvironmentMap() + "' " + std::to_string(m->environmentStrength) + "\n";
    }
    for (const VX3DMesh* mesh : scene.meshes) {
        text += "mesh '" + mesh->getName() + "'\n";
        for (int i = 0; i < mesh->vertexCount; ++i) {
            const VX3DMesh::Vertex& v = mesh->vertices[i];
            text += " v " + number(v.position.x) + " " + number(v.position.y) + " " + number(v.position.z) + " n " +
                    number(v.normal.x) + " " + number(v.normal.y) + " " + number(v.normal.z) + " t " +
                    number(v.texCoord[0]) + " " + number(v.texCoord[1]) + " " + number(v.texCoord2[0]) + " " +
                    number(v.texCoord2[1]) + " c " + std::to_string(v.colour) + "\n";
        }
        for (int i = 0; i < mesh->firstFaceGroup.triangleCount; ++i) {
            const VX3DMesh::Triangle& t = mesh->firstFaceGroup.triangles[i];
            // The material is printed as its index in the scene, which ties each triangle to the
            // material lines above.
            text += " t " + std::to_string(t.indices[0]) + " " + std::to_string(t.indices[1]) + " " +
                    std::to_string(t.indices[2]) + " m " + std::to_string(scene.indexOfMaterial(t.material)) + "\n";
        }
    }
    for (const VX3DCamera* c : scene.cameras) {
        text += "camera '" + c->getName() + "'";
        for (int i = 0; i < 16; ++i) {
            text += " " + number(c->placement[i]);
        }
        text += "\n " + describeNode(scene, *c);
    }
    for (const VX3DLight* l : scene.lights) {
        text += "light '" + l->getName() + "' kind " + std::to_string(l->kind) + " on " + std::to_string(l->isOn) +
                " intensity " + number(l->intensity);
        // Each of these arrays holds four floats, so a light adds sixteen numbers after its
        // intensity.
        for (const float* values : {l->position, l->ambient, l->diffuse, l->specular}) {
            for (int i = 0; i < 4; ++i) {
                text += " " + number(values[i]);
            }
        }
        text += "\n " + describeNode(scene, *l);
    }
    for (const VX3DNode* n : scene.helperNodes) {
        text += "helper " + describeNode(scene, *n);
    }
    for (const VX3DMeshNode* n : scene.meshNodes) {
        // A node without a mesh prints -1 and skips the lookup.
        text += "mesh node mesh " + std::to_string(n->mesh ? scene.indexOfMesh(n->mesh) : -1) + " " +
                describeNode(scene, *n);
    }
    for (const VX3DLightMap* map : scene.lightMaps) {
        const vx3d::Bitmap& b = map->bitmap;
        text += "lightmap " + std::to_string(b.getWidth()) + "x" + std::to_string(b.getHeight());
        // The pixel pointer is tested before each step, so a bitmap without pixels prints its size
        // alone. A 2 x 2 map prints 16 byte values.
        for (int i = 0; b.getPixels() && i < b.getWidth() * b.getHeight() * 4; ++i) {
            text += " " + std::to_string(b.getPixels()[i]);
        }
        text += "\n";
    }
    return text;
}

// The bytes of a memory file.
inline std::string contentsOf(vx3d::intern::MemoryFile& file) {
    // The null check is needed because a std::string must not be built from a null pointer. The
    // result is a copy and stays valid after the file is gone.
    return file.getData() ? std::string(reinterpret_cast<const char*>(file.getData()), file.getSize()) : "";
}

inline std::unique_ptr<vx3d::File> fileWith(const std::string& bytes, const std::string& path = "models\\test.vxm") {
    return vx3d::intern::MemCopiedFile::MemCopiedFileFromMemory(bytes.data(), uint32_t(bytes.size()), path, path);
}

// --- byte builders for hand-made scene files ---

using sample_chunks::record;
using sample_chunks::str;
using sample_chunks::u16;
using sample_chunks::u32;

// The count is explicit, as a string built from a literal would end at its first zero byte.
inline std::string zeros(size_t count) { return std::string(count, '\0'); }

// Copies the bit pattern instead of converting the value, then writes it high byte first through
// u32: 1.0f becomes the bytes 3F 80 00 00.
inline std::string f32(float value) {
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return u32(bits);
}

// The braces make a string from a list of characters, so zero bytes count and the header has four
// bytes whatever b0 and b1 are.
inline std::string sceneHeader(uint8_t b0 = 0, uint8_t b1 = 3) {
    return {char(b0), char(b1), 0, 0};
}

// After the name come six 32-bit values, a 16-bit value, the light map index and 124 zero bytes,
// 154 bytes in all. The twelve slots and a block of 128 zero bytes follow.
inline std::string materialChunk(const std::string& name, uint32_t lightMapIndex = 0) {
    std::string body = str(name) + u32(0) + u32(0) + u32(0xFF0000FFu) + u32(0) + u32(0) + u32(0) + u16(5) +
                       u32(lightMapIndex) + zeros(124);
    for (int slot = 0; slot < 12; ++slot) {
        // A slot starts with a terminated string, so its size depends on the text, and a reader
        // has to find the terminator to reach the 16 bytes behind it.
        body += str("") + zeros(16);
    }
    return record("MATL", body + zeros(128));
}

// A mesh of vertexCount zero vertices and the given triangles (three indices and a material
// number each).
inline std::string meshChunk(uint32_t vertexCount, std::initializer_list<std::array<uint32_t, 4>> triangles) {
    // The 44 bytes a vertex match the fields that addMesh fills: ten floats for position, normal
    // and two texture coordinate pairs, plus a 32-bit colour. Both lists have their count in
    // front.
    std::string body = str("m") + u32(vertexCount) + zeros(size_t(vertexCount) * 44) + u32(uint32_t(triangles.size()));
    for (const auto& t : triangles) {
        // Written as given, with no check against vertexCount, so a test can also build triangles
        // that point past the vertices.
        body += u32(t[0]) + u32(t[1]) + u32(t[2]) + u32(t[3]);
    }
    return record("MESH", body);
}

// The children are appended inside the body and counted in the record's length, so they must be
// complete records already, such as the result of another helperChunk.
inline std::string helperChunk(uint32_t id, uint32_t parentId, const std::string& children = "") {
    return record("HELP", u32(id) + str("h") + u32(parentId) + zeros(12) + children);
}

// Takes no id, unlike helperChunk; nodeId builds one as a separate record that can be passed among
// the children.
inline std::string meshNodeChunk(uint32_t meshNumber, const std::string& children = "") {
    return record("MSND", str("n") + u32(meshNumber) + u32(0) + zeros(12) + children);
}

inline std::string nodeId(uint32_t id) { return record("NOID", u32(id)); }

inline std::string cameraChunk() { return record("CAMR", str("c") + zeros(64) + zeros(16)); }

// The children come after the fixed part, 68 bytes long: a 32-bit zero and 64 zero bytes.
inline std::string cameraNodeChunk(const std::string& children = "") {
    return record("CAMN", u32(0) + zeros(64) + children);
}

// Only w varies, the last of the four floats after the name. With the one-letter name and its
// terminator the body comes to 2 + 16 + 48 + 1 + 4 + 48 = 119 bytes.
inline std::string lightChunk(float w) {
    return record("LGHT", str("l") + f32(1) + f32(2) + f32(3) + f32(w) + zeros(48) + char(1) + f32(1) + zeros(48));
}

// The outer length covers the header and the children: without children it is 4, and the whole
// file takes 12 bytes with tag and length.
inline std::string sceneFile(const std::string& children, uint8_t b0 = 0, uint8_t b1 = 3) {
    return record("VXSC", sceneHeader(b0, b1) + children);
}

} // namespace scene_fixtures
