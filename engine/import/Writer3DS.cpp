/*
 * Serialises a 3D Studio scene into nested chunks in memory and then writes the bytes to a file in
 * one go. Each begin must be matched by an end, and a chunk's fixed fields come before its nested
 * chunks. The main chunk holds the version, the editor section with materials, meshes, lights and
 * cameras, and then the keyframer with the node tree. A mesh that cannot be stored makes the whole
 * result empty, and the file is then not opened.
 */
#include "engine/import/Writer3DS.h"

#include <algorithm>
#include <set>

#include "engine/import/Chunks3DS.h"
#include "engine/import/ChunkWriter3DS.h"

namespace vx3d {

namespace {

using namespace chunk3ds;

constexpr uint16_t kFileVersion = 0x0002;
constexpr uint32_t kVersion = 3;

// Saturates instead of wrapping: -5 becomes 0 and 70000 becomes 65535.
uint16_t clampU16(int value) { return static_cast<uint16_t>(std::clamp(value, 0, 0xFFFF)); }

void writeColour(ChunkWriter3DS& w, uint16_t id, const RGB_3DS& c) {
    w.begin(id);
    w.begin(kColourBytes);
    w.u8(c.r);
    w.u8(c.g);
    w.u8(c.b);
    w.end();
    w.end();
}

void writePercent(ChunkWriter3DS& w, uint16_t id, int value) {
    w.begin(id);
    w.begin(kPercentInt);
    w.u16(clampU16(value));
    w.end();
    w.end();
}

void writeFloatChunk(ChunkWriter3DS& w, uint16_t id, float value) {
    w.begin(id);
    w.f32(value);
    w.end();
}

void writeVector(ChunkWriter3DS& w, const Vector3& v) {
    w.f32(v.x);
    w.f32(v.y);
    w.f32(v.z);
}

// A null map writes nothing at all, so callers can pass each optional map straight through.
void writeMap(ChunkWriter3DS& w, uint16_t id, const Map_3DS* map) {
    if (!map) return;
    w.begin(id);
    w.begin(kPercentInt);
    w.u16(clampU16(map->percentage));
    w.end();
    w.begin(kMapFileName);
    w.name(map->fileName, kMaxName);
    w.end();
    writeFloatChunk(w, kMapUScale, map->uScale);
    writeFloatChunk(w, kMapVScale, map->vScale);
    writeFloatChunk(w, kMapUOffset, map->uOffset);
    writeFloatChunk(w, kMapVOffset, map->vOffset);
    w.end();
}

void writeMaterial(ChunkWriter3DS& w, const Material_3DS& m) {
    w.begin(kMaterial);
    w.begin(kMaterialName);
    w.name(m.name, kMaxName);
    w.end();
    if (m.hasAmbient) writeColour(w, kAmbient, m.ambient);
    writeColour(w, kDiffuse, m.diffuse);
    writeColour(w, kSpecular, m.specular);
    writePercent(w, kShininess, m.shininess);
    writePercent(w, kShininessStrength, m.shininessStrength);
    writePercent(w, kTransparency, m.transparency);
    // This chunk has no content; its presence alone marks the material as two-sided.
    if (m.twoSided) {
        w.begin(kTwoSided);
        w.end();
    }
    writeMap(w, kTextureMap, m.textureMap.get());
    writeMap(w, kReflectionMap, m.reflectionMap.get());
    writeMap(w, kBumpMap, m.bumpMap.get());
    w.end();
}

// Returns false when a count does not fit the format's 16 bits (65535 still passes, 65536 does
// not) or when a face uses a material outside the scene. The second failure leaves chunks open in
// the writer, so the caller must drop everything written so far.
bool writeMesh(ChunkWriter3DS& w, const Trimesh_3DS& mesh, const Scene_3DS& scene) {
    if (mesh.vertices.size() > 0xFFFF || mesh.faces.size() > 0xFFFF) return false;
    w.begin(kNamedObject);
    w.name(mesh.name, kMaxObjectName);
    w.begin(kTrimesh);

    w.begin(kVertices);
    w.u16(static_cast<uint16_t>(mesh.vertices.size()));
    for (const Vertex_3DS& v : mesh.vertices) {
        w.f32(v.x);
        w.f32(v.y);
        w.f32(v.z);
    }
    w.end();

    w.begin(kMapping);
    w.u16(static_cast<uint16_t>(mesh.vertices.size()));
    for (const Vertex_3DS& v : mesh.vertices) {
        w.f32(v.u);
        w.f32(v.v);
    }
    w.end();

    w.begin(kLocalAxes);
    // The matrix is stored with four elements per column, and only the first three of each are
    // written: elements 0 to 2, 4 to 6, 8 to 10 and 12 to 14, twelve floats in all.
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 3; ++row) w.f32(mesh.localMatrix[col * 4 + row]);
    w.end();

    w.begin(kFaces);
    w.u16(static_cast<uint16_t>(mesh.faces.size()));
    for (const Face_3DS& f : mesh.faces) {
        w.u16(f.a);
        w.u16(f.b);
        w.u16(f.c);
        w.u16(f.flags);
    }
    // The lists below are built from the scene's materials, so a face with a foreign material
    // would silently lose it. Faces without a material are allowed and appear in no list.
    for (const Face_3DS& f : mesh.faces) {
        if (!f.material) continue;
        bool known = std::any_of(scene.materials.begin(), scene.materials.end(),
                                 [&](const auto& m) { return m.get() == f.material; });
        if (!known) return false;
    }
    // Faces are grouped by material pointer, though the file refers to materials by name. Faces
    // using A, B, A give a list 0, 2 for A and a list 1 for B. The narrowing of i is covered by
    // the size check at the top.
    for (const auto& material : scene.materials) {
        std::vector<uint16_t> listed;
        for (size_t i = 0; i < mesh.faces.size(); ++i)
            if (mesh.faces[i].material == material.get()) listed.push_back(static_cast<uint16_t>(i));
        if (listed.empty()) continue;
        w.begin(kFaceMaterial);
        w.name(material->name, kMaxName);
        w.u16(static_cast<uint16_t>(listed.size()));
        for (uint16_t i : listed) w.u16(i);
        w.end();
    }
    // Carries no count of its own: there is one mask per face, in face order, and the number of
    // faces stands at the start of the enclosing chunk.
    w.begin(kSmoothing);
    for (const Face_3DS& f : mesh.faces) w.u32(f.smoothingGroups);
    w.end();
    w.end();  // faces

    w.end();  // mesh
    w.end();  // named object
    return true;
}

void writeLight(ChunkWriter3DS& w, const Light_3DS& light) {
    w.begin(kNamedObject);
    w.name(light.name, kMaxObjectName);
    w.begin(kLight);
    writeVector(w, light.position);
    w.begin(kColourFloat);
    for (float c : light.colour) w.f32(c);
    w.end();
    if (light.spot) {
        w.begin(kSpot);
        writeVector(w, light.target);
        w.f32(light.hotspot);
        w.f32(light.falloff);
        w.end();
    }
    // Written only for a light that is switched off; a lit one has no such chunk.
    if (!light.on) {
        w.begin(kLightOff);
        w.u8(1);
        w.end();
    }
    if (light.attenuate) {
        w.begin(kAttenuate);
        w.end();
    }
    writeFloatChunk(w, kInnerRange, light.innerRange);
    writeFloatChunk(w, kOuterRange, light.outerRange);
    writeFloatChunk(w, kMultiplier, light.multiplier);
    w.end();
    w.end();
}

void writeCamera(ChunkWriter3DS& w, const Camera_3DS& camera) {
    w.begin(kNamedObject);
    w.name(camera.name, kMaxObjectName);
    w.begin(kCamera);
    writeVector(w, camera.position);
    writeVector(w, camera.target);
    w.f32(camera.roll);
    w.f32(camera.lens);
    w.end();
    w.end();
}

// The low five flag bits say which spline values follow, in the order of the array. Flags 0x05
// write tension and bias and skip the rest, so a reader needs the flags to know the length of the
// key.
void writeKeyHeader(ChunkWriter3DS& w, const KeyHeader_3DS& h) {
    w.u32(h.frame);
    w.u16(h.flags);
    const float spline[5] = {h.tension, h.continuity, h.bias, h.easeTo, h.easeFrom};
    for (int bit = 0; bit < 5; ++bit)
        if (h.flags & (1u << bit)) w.f32(spline[bit]);
}

// Writes the track header and key count, then for each key its common header followed by whatever
// the values callback adds. A track without keys is still written, with a count of 0.
template <typename Key, typename Values>
void writeTrack(ChunkWriter3DS& w, uint16_t id, const Track_3DS<Key>& track, Values&& values) {
    w.begin(id);
    w.u16(track.flags);
    w.u32(0);
    w.u32(0);
    w.u32(static_cast<uint32_t>(track.keys.size()));
    for (const Key& key : track.keys) {
        writeKeyHeader(w, key.header);
        values(key);
    }
    w.end();
}

// A borrowed node together with its kind, which tells writeNode whether the node may be cast to an
// instance.
struct NodeEntry {
    const Node_3DS* node;
    enum Kind { Dummy, Instance, Camera } kind;
};

void writeNode(ChunkWriter3DS& w, const NodeEntry& entry, uint16_t hierarchy) {
    const Node_3DS& node = *entry.node;
    w.begin(entry.kind == NodeEntry::Camera ? kCameraNode : kObjectNode);
    w.begin(kNodeHeader);
    // Dummies share one fixed object name and instances carry the name of their mesh, so the
    // node's own name goes into the instance name chunk below. Cameras put their own name here and
    // get neither that chunk nor a pivot.
    if (entry.kind == NodeEntry::Dummy) w.name(kDummyName, kMaxObjectName);
    else if (entry.kind == NodeEntry::Instance)
        w.name(static_cast<const Instance_3DS&>(node).mesh->name, kMaxObjectName);
    else w.name(node.name, kMaxObjectName);
    w.u32(0);
    w.u16(hierarchy);
    w.end();
    if (entry.kind != NodeEntry::Camera) {
        w.begin(kInstanceName);
        w.name(node.name, kMaxName);
        w.end();
        w.begin(kPivot);
        writeVector(w, node.pivot);
        w.end();
    }
    auto xyz = [&](const PositionKey_3DS& k) {
        w.f32(k.x);
        w.f32(k.y);
        w.f32(k.z);
    };
    writeTrack(w, kPositionTrack, node.positionTrack, xyz);
    // The angle comes before the axis in each rotation key.
    writeTrack(w, kRotationTrack, node.rotationTrack, [&](const RotationKey_3DS& k) {
        w.f32(k.angle);
        w.f32(k.axisX);
        w.f32(k.axisY);
        w.f32(k.axisZ);
    });
    writeTrack(w, kScaleTrack, node.scaleTrack, xyz);
    w.end();
}

// The reader gives a node the nearest earlier node whose hierarchy value is 0xFFFF or smaller
// than its own. Writing every tree parents first (depth-first) with roots at 0xFFFF and the
// others at their depth makes that nearest node the parent.
void writeKeyframer(ChunkWriter3DS& w, const Scene_3DS& scene) {
    std::vector<NodeEntry> entries;
    for (const auto& d : scene.dummies) entries.push_back({d.get(), NodeEntry::Dummy});
    for (const auto& i : scene.instances) {
        bool meshKnown = std::any_of(scene.meshes.begin(), scene.meshes.end(),
                                     [&](const auto& m) { return m.get() == i->mesh; });
        // An instance whose mesh is not in the scene is left out, since its header would name an
        // object that the file does not hold. Its children then count as roots.
        if (meshKnown) entries.push_back({i.get(), NodeEntry::Instance});
    }
    for (const auto& c : scene.cameras) entries.push_back({c.get(), NodeEntry::Camera});
    if (entries.empty()) return;

    std::set<const Node_3DS*> known;
    for (const NodeEntry& e : entries) known.insert(e.node);
    std::set<const Node_3DS*> written;
    w.begin(kKeyframer);
    // The lambda receives itself as an argument so that it can recurse. The written set makes each
    // node go out once, which also ends the recursion inside a parent cycle.
    auto visit = [&](auto&& self, const NodeEntry& e, int depth) -> void {
        if (!written.insert(e.node).second) return;
        // For a root A with children B and D, where B has a child C, the order is A, B, C, D with
        // values 0xFFFF, 1, 2, 1. Looking back from D, C and B are not smaller than 1, so A is
        // found as its parent.
        writeNode(w, e, depth == 0 ? kNoHierarchy3DS : clampU16(depth));
        for (const NodeEntry& child : entries)
            if (child.node->parent == e.node) self(self, child, depth + 1);
    };
    // A node whose parent is not among the entries starts a tree of its own.
    for (const NodeEntry& e : entries)
        if (!e.node->parent || !known.count(e.node->parent)) visit(visit, e, 0);
    // Nodes caught in a parent cycle have no root above them: they go out as roots.
    for (const NodeEntry& e : entries) visit(visit, e, 0);
    w.end();
}

} // namespace

// An empty vector means failure; a successful result holds at least the main chunk.
std::vector<uint8_t> write3DSBytes(const Scene_3DS& scene) {
    ChunkWriter3DS w;
    w.begin(kMain);
    w.begin(kFileVersion);
    w.u32(kVersion);
    w.end();
    w.begin(kEditor);
    w.begin(kMeshVersion);
    w.u32(kVersion);
    w.end();
    writeFloatChunk(w, kMasterScale, scene.masterScale);
    w.begin(kAmbientLight);
    w.begin(kColourFloat);
    for (float c : scene.ambientColour) w.f32(c);
    w.end();
    w.end();
    for (const auto& m : scene.materials) writeMaterial(w, *m);
    for (const auto& mesh : scene.meshes)
        if (!writeMesh(w, *mesh, scene)) return {};
    for (const auto& light : scene.lights) writeLight(w, *light);
    for (const auto& camera : scene.cameras) writeCamera(w, *camera);
    w.end();  // editor
    // The keyframer stands beside the editor chunk, not inside it, and follows the meshes and
    // cameras its nodes name.
    writeKeyframer(w, scene);
    w.end();  // main
    return std::move(w.data());
}

bool write3DS(const Scene_3DS& scene, File& file) {
    std::vector<uint8_t> bytes = write3DSBytes(scene);
    // The bytes are checked before the file is opened, so a scene that cannot be stored does not
    // touch the file.
    if (bytes.empty() || !file.openWrite()) return false;
    // With an element size of 1 the returned count is in bytes, so a short write shows up as a
    // mismatch.
    bool ok = file.write(bytes.data(), 1, bytes.size()) == bytes.size();
    // close comes first in the condition so that the file is closed even after a short write, and
    // a failing close is reported as well.
    return file.close() && ok;
}

} // namespace vx3d
