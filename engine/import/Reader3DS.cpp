/*
 * Parses a 3DS file, loaded whole into memory, into a Scene_3DS. read3DS checks the header, then a
 * Reader walks the nested chunks, handing each one to a method that knows its content and walks
 * its sub-chunks in turn. Links between parts are made by name while reading: faces to materials,
 * keyframer nodes to meshes and cameras, so a name matches only what came earlier in the file.
 * Non-finite numbers are noted during the walk, and the whole file is refused for them, or for a
 * too deep node hierarchy, at the end.
 */
#include "engine/import/Reader3DS.h"

#include <cmath>
#include <cstring>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/files/ByteCursor.h"
#include "engine/files/FileIO.h"
#include "engine/import/Chunks3DS.h"
#include "engine/platform/Log.h"
#include "engine/platform/PathHelpers.h"
#include "engine/util/HierarchyDepth.h"

namespace vx3d {

namespace {

using namespace chunk3ds;

// Chunks nest a handful deep in real files (main, editor, object, mesh, faces, face material);
// deeper nesting only comes from damaged or hostile data.
constexpr int kMaxDepth = 12;

// Positions count from the start of the file bytes. The id and length take 6 bytes, so the content
// begins at start + 6.
struct Chunk {
    uint16_t id;
    size_t start;  // position of the id
    size_t end;    // start + length
};

// Fills the scene given to it and keeps references to it and the bytes, so both must outlive the
// reader. One reader serves one file, as its name indexes and parent candidates build up over the
// walk.
class Reader {
public:
    Reader(const std::vector<uint8_t>& bytes, Scene_3DS& scene) : bytes(bytes), scene(scene) {}

    void readMain(size_t contentStart, size_t end) {
        walk(contentStart, end, 0, [&](const Chunk& c, int depth) {
            if (c.id == kEditor) readEditor(c, depth);
            else if (c.id == kKeyframer) readKeyframer(c, depth);
        });
    }

    // Set by finite() and not reset, so one bad number anywhere is still known when read3DS looks
    // at it after the walk.
    bool nonFinite = false;

private:
    // Reads inside [pos, end) of the loaded bytes; past end every number reads as 0 and the
    // cursor stays at end, like a file read at its end.
    ByteCursor at(size_t pos, size_t end) const {
        return ByteCursor(bytes.data(), end, ByteCursor::Order::kLittleEndian, pos);
    }

    // Calls handle for every well-formed sub-chunk in [pos, end); a chunk shorter than its
    // header or running past end stops the walk, as does nesting past kMaxDepth.
    template <typename Handler>
    void walk(size_t pos, size_t end, int depth, Handler&& handle) {
        if (depth >= kMaxDepth) return;
        // Testing end >= 6 first keeps the unsigned end - 6 from wrapping around on a tiny range.
        while (end >= 6 && pos <= end - 6) {
            ByteCursor c = at(pos, end);
            uint16_t id = c.readUInt16();
            uint32_t length = c.readUInt32();
            // The length includes the 6 header bytes; a length of 0 would leave pos in place and
            // loop forever. Comparing with end - pos avoids the overflow that pos + length could
            // have.
            if (length < 6 || length > end - pos) return;
            handle(Chunk{id, pos, pos + length}, depth + 1);
            pos += length;
        }
    }

    // Returns the value even when it is not finite, so that the cursor and the walk carry on; the
    // refusal comes later.
    float finite(ByteCursor& c) {
        float f = c.readFloat();
        if (!std::isfinite(f)) nonFinite = true;
        return f;
    }
    Vector3 vector(ByteCursor& c) {
        // Separate statements fix the order in which the three floats are taken from the cursor.
        Vector3 v;
        v.x = finite(c);
        v.y = finite(c);
        v.z = finite(c);
        return v;
    }

    void readEditor(const Chunk& editor, int depth) {
        walk(editor.start + 6, editor.end, depth, [&](const Chunk& c, int d) {
            ByteCursor cur = at(c.start + 6, c.end);
            switch (c.id) {
            case kMasterScale: scene.masterScale = finite(cur); break;
            case kAmbientLight:
                // Only the float form of the colour is taken; when there are several, the last one
                // stays.
                walk(cur.tell(), c.end, d, [&](const Chunk& sub, int) {
                    if (sub.id != kColourFloat) return;
                    ByteCursor s = at(sub.start + 6, sub.end);
                    for (float& f : scene.ambientColour) f = s.readFloat();
                });
                break;
            case kNamedObject: readNamedObject(c, d); break;
            case kMaterial: readMaterial(c, d); break;
            default: break;  // background and viewport layout hold nothing the scene keeps
            }
        });
    }

    void readNamedObject(const Chunk& object, int depth) {
        ByteCursor cur = at(object.start + 6, object.end);
        // The name stands before the sub-chunks, so the walk starts where the cursor stops after
        // reading it. The chunk inside then decides whether it names a mesh, a light or a camera.
        std::string name = cur.readZeroTerminated(kMaxObjectName);
        walk(cur.tell(), object.end, depth, [&](const Chunk& c, int d) {
            if (c.id == kTrimesh) readTrimesh(name, c, d);
            else if (c.id == kLight) readLight(name, c, d);
            else if (c.id == kCamera) readCamera(name, c);
        });
    }

    void readTrimesh(const std::string& name, const Chunk& chunk, int depth) {
        auto mesh = std::make_unique<Trimesh_3DS>();
        mesh->name = name;
        Trimesh_3DS& m = *mesh;
        // Moving the pointer into the scene does not move the mesh itself, so m stays valid for
        // the rest of the method.
        scene.meshes.push_back(std::move(mesh));
        walk(chunk.start + 6, chunk.end, depth, [&](const Chunk& c, int d) {
            ByteCursor cur = at(c.start + 6, c.end);
            switch (c.id) {
            case kVertices: {
                // A vertex takes three floats, 12 bytes. The declared count is cut to what the
                // chunk can hold: 1000 declared with 120 bytes of vertices gives 10.
                size_t count = std::min<size_t>(cur.readUInt16(), cur.remaining() / 12);
                // Replaces the vertices of an earlier chunk in the same mesh, along with their
                // texture coordinates.
                m.vertices.assign(count, Vertex_3DS{});
                for (Vertex_3DS& v : m.vertices) {
                    v.x = finite(cur);
                    v.y = finite(cur);
                    v.z = finite(cur);
                }
                break;
            }
            case kMapping: {
                size_t count = std::min<size_t>(cur.readUInt16(), cur.remaining() / 8);
                for (size_t i = 0; i < count; ++i) {
                    float u = cur.readFloat(), v = cur.readFloat();
                    // Coordinates go to vertices already read, matched by position in the list;
                    // pairs beyond the last vertex are read and dropped.
                    if (i < m.vertices.size()) {
                        m.vertices[i].u = u;
                        m.vertices[i].v = v;
                    }
                }
                break;
            }
            case kLocalAxes: {
                // Twelve floats in file order: three axes, then the origin.
                Vector3 axes[4];
                for (Vector3& a : axes) a = vector(cur);
                Matrix4& lm = m.localMatrix;
                for (int col = 0; col < 4; ++col) {
                    lm[col * 4 + 0] = axes[col].x;
                    lm[col * 4 + 1] = axes[col].y;
                    lm[col * 4 + 2] = axes[col].z;
                    // Each axis fills four consecutive matrix elements. The fourth is 0 for the
                    // three axes and 1 for the origin, as an affine transform needs.
                    lm[col * 4 + 3] = col == 3 ? 1.0f : 0.0f;
                }
                const Vector3& x = axes[0];
                const Vector3& y = axes[1];
                const Vector3& z = axes[2];
                // The determinant is the cross product of x and y, dotted with z. It is negative
                // for a left-handed set of axes: (1,0,0), (0,1,0), (0,0,-1) gives -1, so the mesh
                // counts as mirrored. A flat set gives 0 and does not.
                float det = (x.y * y.z - x.z * y.y) * z.x + (x.z * y.x - x.x * y.z) * z.y +
                            (x.x * y.y - x.y * y.x) * z.z;
                m.mirrored = det < 0;
                break;
            }
            case kFaces: readFaces(m, c, d); break;
            default: break;
            }
        });
        dropFacesOutOfRange(m);
    }

    // Faces are checked once the whole mesh is read: the face chunk may come before the
    // vertex chunk.
    void dropFacesOutOfRange(Trimesh_3DS& m) {
        // With n vertices the valid indices are 0 to n - 1, so a mesh without vertices loses all
        // its faces.
        const size_t n = m.vertices.size();
        size_t kept = 0;
        for (Face_3DS& f : m.faces) {
            if (f.a >= n || f.b >= n || f.c >= n) {
                // Takes back the use that readFaces counted when it gave this face its material.
                if (f.material) --f.material->usageCount;
                continue;
            }
            // Packs the kept faces to the front in their old order. With the second of three faces
            // dropped, the third moves to slot 1 and the list shrinks to two. kept never passes
            // the face being looked at, so no unread face is overwritten.
            m.faces[kept++] = f;
        }
        const size_t dropped = m.faces.size() - kept;
        m.faces.resize(kept);
        if (dropped > 0)
            logPrintf("3DS mesh \"%s\": %zu faces with vertex indices out of range dropped\n", m.name.c_str(),
                      dropped);
    }

    void readFaces(Trimesh_3DS& m, const Chunk& chunk, int depth) {
        ByteCursor cur = at(chunk.start + 6, chunk.end);
        // Kept apart from the reduced count because the smoothing list below is measured by the
        // declared number.
        size_t declared = cur.readUInt16();
        // A face record takes 8 bytes: three vertex indices and the flags, 16 bits each.
        size_t count = std::min(declared, cur.remaining() / 8);
        // The file's face index of every kept face, so material and smoothing lists, which
        // count in file faces, land on the right kept face.
        std::vector<int> keptIndex(count, -1);
        // A later face chunk in the same mesh replaces the faces of an earlier one.
        m.faces.clear();
        m.faces.reserve(count);
        for (size_t i = 0; i < count; ++i) {
            Face_3DS f;
            f.a = cur.readUInt16();
            f.b = cur.readUInt16();
            f.c = cur.readUInt16();
            f.flags = cur.readUInt16();
            keptIndex[i] = static_cast<int>(m.faces.size());
            m.faces.push_back(f);
        }
        // The material and smoothing chunks follow directly after the face records, so the walk
        // starts at the cursor and not at the chunk's content start.
        walk(cur.tell(), chunk.end, depth, [&](const Chunk& c, int) {
            ByteCursor s = at(c.start + 6, c.end);
            if (c.id == kFaceMaterial) {
                std::string materialName = s.readZeroTerminated(kMaxName);
                Material_3DS* material = nullptr;
                // Searches the materials read so far; the first of that name wins, and with no
                // match the faces keep the material they had.
                for (auto& mat : scene.materials)
                    if (mat->name == materialName) { material = mat.get(); break; }
                size_t n = std::min<size_t>(s.readUInt16(), s.remaining() / 2);
                for (size_t i = 0; i < n; ++i) {
                    uint16_t face = s.readUInt16();
                    // The face number is read before this test, so skipping an entry still moves
                    // on to the next one.
                    if (!material || face >= keptIndex.size() || keptIndex[face] < 0) continue;
                    m.faces[keptIndex[face]].material = material;
                    ++material->usageCount;
                }
            } else if (c.id == kSmoothing) {
                // The list has no count of its own: it holds one 32-bit group mask for each
                // declared face, in face order. Masks for faces beyond the ones read are passed
                // over.
                size_t n = std::min(declared, s.remaining() / 4);
                for (size_t i = 0; i < n; ++i) {
                    uint32_t groups = s.readUInt32();
                    if (i < keptIndex.size() && keptIndex[i] >= 0)
                        m.faces[keptIndex[i]].smoothingGroups = groups;
                }
            }
        });
    }

    void readLight(const std::string& name, const Chunk& chunk, int depth) {
        auto light = std::make_unique<Light_3DS>();
        light->name = name;
        ByteCursor cur = at(chunk.start + 6, chunk.end);
        // The position comes first, without a chunk header of its own; everything else about the
        // light is in sub-chunks after it.
        light->position = vector(cur);
        walk(cur.tell(), chunk.end, depth, [&](const Chunk& c, int) {
            ByteCursor s = at(c.start + 6, c.end);
            switch (c.id) {
            case kColourFloat:
                for (float& f : light->colour) f = s.readFloat();
                break;
            case kSpot:
                // The chunk gives target, hotspot and falloff in this order, and its mere presence
                // turns the light into a spot.
                light->target = vector(s);
                light->hotspot = s.readFloat();
                light->falloff = s.readFloat();
                light->spot = true;
                break;
            // The byte says "off", hence the inversion: 0 keeps the light on, any other value
            // switches it off.
            case kLightOff: light->on = s.readByte() == 0; break;
            case kAttenuate: light->attenuate = true; break;
            case kInnerRange: light->innerRange = s.readFloat(); break;
            case kOuterRange: light->outerRange = s.readFloat(); break;
            case kMultiplier: light->multiplier = s.readFloat(); break;
            default: break;
            }
        });
        scene.lights.push_back(std::move(light));
    }

    void readCamera(const std::string& name, const Chunk& chunk) {
        auto camera = std::make_unique<Camera_3DS>();
        camera->name = name;
        // The camera is eight floats in a row: position, target, roll and lens. Sub-chunks after
        // them are not walked.
        ByteCursor cur = at(chunk.start + 6, chunk.end);
        camera->position = vector(cur);
        camera->target = vector(cur);
        camera->roll = cur.readFloat();
        camera->lens = cur.readFloat();
        scene.cameras.push_back(std::move(camera));
    }

    // The byte colour when the chunk has one; otherwise a float colour (other writers give
    // only that form) as bytes.
    void readColour(RGB_3DS& colour, const Chunk& chunk, int depth) {
        // Makes the byte colour win in either order: after a float colour it overwrites it, and
        // before one it blocks it.
        bool haveBytes = false;
        walk(chunk.start + 6, chunk.end, depth, [&](const Chunk& c, int) {
            ByteCursor s = at(c.start + 6, c.end);
            if (c.id == kColourBytes) {
                colour.r = s.readByte();
                colour.g = s.readByte();
                colour.b = s.readByte();
                haveBytes = true;
            } else if (c.id == kColourFloat && !haveBytes) {
                for (uint8_t* channel : {&colour.r, &colour.g, &colour.b}) {
                    // Values are limited to 0 to 1 and rounded: 0.5 gives 127.5 + 0.5 = 128. A NaN
                    // fails the first comparison and becomes 0, so the cast never meets a value
                    // outside a byte.
                    const float f = s.readFloat();
                    *channel = static_cast<uint8_t>(f > 0.0f ? (f < 1.0f ? f * 255.0f + 0.5f : 255.0f) : 0.0f);
                }
            }
        });
    }

    int readPercent(const Chunk& chunk, int depth) {
        // Stays 0 when the chunk holds no integer percentage; with several, the last one counts.
        // The number is returned as read.
        int value = 0;
        walk(chunk.start + 6, chunk.end, depth, [&](const Chunk& c, int) {
            if (c.id != kPercentInt) return;
            ByteCursor s = at(c.start + 6, c.end);
            value = s.readUInt16();
        });
        return value;
    }

    std::unique_ptr<Map_3DS> readMap(const Chunk& chunk, int depth) {
        // Values the file leaves out keep the defaults of Map_3DS, and the sub-chunks may come in
        // any order.
        auto map = std::make_unique<Map_3DS>();
        walk(chunk.start + 6, chunk.end, depth, [&](const Chunk& c, int) {
            ByteCursor s = at(c.start + 6, c.end);
            switch (c.id) {
            // Limited to 100, so a stored 250 reads as 100.
            case kPercentInt: map->percentage = std::min<int>(s.readUInt16(), 100); break;
            case kMapFileName: map->fileName = s.readZeroTerminated(kMaxName); break;
            case kMapUScale: map->uScale = s.readFloat(); break;
            case kMapVScale: map->vScale = s.readFloat(); break;
            case kMapUOffset: map->uOffset = s.readFloat(); break;
            case kMapVOffset: map->vOffset = s.readFloat(); break;
            default: break;
            }
        });
        return map;
    }

    void readMaterial(const Chunk& chunk, int depth) {
        auto material = std::make_unique<Material_3DS>();
        Material_3DS& m = *material;
        walk(chunk.start + 6, chunk.end, depth, [&](const Chunk& c, int d) {
            ByteCursor s = at(c.start + 6, c.end);
            switch (c.id) {
            case kMaterialName: m.name = s.readZeroTerminated(kMaxName); break;
            case kAmbient:
                readColour(m.ambient, c, d);
                // Records that the file gave an ambient colour, which the colour value alone could
                // not tell.
                m.hasAmbient = true;
                break;
            case kDiffuse: readColour(m.diffuse, c, d); break;
            case kSpecular: readColour(m.specular, c, d); break;
            case kShininess: m.shininess = readPercent(c, d); break;
            case kShininessStrength: m.shininessStrength = readPercent(c, d); break;
            case kTransparency: m.transparency = readPercent(c, d); break;
            case kTwoSided: m.twoSided = true; break;
            // The map pointer is set only when its chunk is present; a second chunk of the same
            // kind replaces the first map.
            case kTextureMap: m.textureMap = readMap(c, d); break;
            case kReflectionMap: m.reflectionMap = readMap(c, d); break;
            case kBumpMap: m.bumpMap = readMap(c, d); break;
            default: break;
            }
        });
        scene.materials.push_back(std::move(material));
    }

    // Nodes look up meshes and cameras by name, so those must stand earlier in the file. Chunks
    // other than object and camera nodes are passed over.
    void readKeyframer(const Chunk& chunk, int depth) {
        walk(chunk.start + 6, chunk.end, depth, [&](const Chunk& c, int d) {
            if (c.id == kObjectNode || c.id == kCameraNode) readNode(c, d, c.id == kCameraNode);
        });
    }

    template <typename Key, typename Values>
    void readTrack(Track_3DS<Key>& track, const Chunk& chunk, size_t valueCount, Values&& values) {
        ByteCursor s = at(chunk.start + 6, chunk.end);
        track.flags = s.readUInt16();
        // Two 32-bit fields between the track flags and the key count are read only to step over
        // them.
        s.readUInt32();
        s.readUInt32();
        uint32_t declared = s.readUInt32();
        // Every key takes at least its frame, flags and values: never allocate more keys than
        // the chunk can hold.
        size_t count = std::min<size_t>(declared, s.remaining() / (6 + 4 * valueCount));
        // With three values a key takes at least 6 + 12 = 18 bytes, so 180 remaining bytes make at
        // most 10 keys, whatever count was declared.
        track.keys.assign(count, Key{});
        for (Key& key : track.keys) {
            KeyHeader_3DS& h = key.header;
            h.frame = s.readUInt32();
            h.flags = s.readUInt16();
            // Bits 0 to 4 of the key flags tell which spline numbers are stored, in this order;
            // the others take no bytes. Flags of 5 mean tension and bias, 8 bytes ahead of the
            // key's values, so this loop must run before values.
            float* spline[5] = {&h.tension, &h.continuity, &h.bias, &h.easeTo, &h.easeFrom};
            for (int bit = 0; bit < 5; ++bit)
                if (h.flags & (1u << bit)) *spline[bit] = finite(s);
            // The callback must take exactly valueCount floats, or the next key would start at the
            // wrong byte.
            values(key, s);
        }
    }

    // The first element of list named name, through an index that takes in what was added to
    // the list since the last call (a search per node would make many nodes quadratic).
    template <typename T>
    static T* findNamed(const std::vector<std::unique_ptr<T>>& list, std::unordered_map<std::string, T*>& byName,
                        size_t& named, const std::string& name) {
        // emplace leaves an existing entry alone, so the first element of a name wins. named
        // remembers how much of the list is already indexed.
        for (; named < list.size(); ++named) byName.emplace(list[named]->name, list[named].get());
        const auto found = byName.find(name);
        return found != byName.end() ? found->second : nullptr;
    }

    // A camera node is the scene's camera itself, while a dummy or mesh node is a new object each
    // time, so several nodes can place the same mesh. Null means no camera or mesh has that name.
    Node_3DS* makeNode(const std::string& nodeName, bool cameraNode) {
        if (cameraNode) return findNamed(scene.cameras, cameraByName, camerasNamed, nodeName);
        if (nodeName == kDummyName) {
            scene.dummies.push_back(std::make_unique<Dummy_3DS>());
            return scene.dummies.back().get();
        }
        Trimesh_3DS* mesh = findNamed(scene.meshes, meshByName, meshesNamed, nodeName);
        if (!mesh) return nullptr;
        auto instance = std::make_unique<Instance_3DS>();
        instance->name = nodeName;
        instance->mesh = mesh;
        scene.instances.push_back(std::move(instance));
        return scene.instances.back().get();
    }

    // The parent is the latest node before this one that has no level or a lower level.
    void linkParent(Node_3DS& node) {
        // Levels 0, 1, 2, 1 in file order: the last node removes the candidates of level 2 and 1
        // and takes the level 0 node as parent. A node without a level counts as -1, removes every
        // candidate and gets no parent, but can be the parent of later ones.
        const int32_t level = node.hierarchy == kNoHierarchy3DS ? -1 : node.hierarchy;
        node.parent = nullptr;
        while (!parentCandidates.empty() && parentCandidates.back().second >= level) parentCandidates.pop_back();
        if (level >= 0 && !parentCandidates.empty()) node.parent = parentCandidates.back().first;
        parentCandidates.emplace_back(&node, level);
    }

    void readNode(const Chunk& chunk, int depth, bool cameraNode) {
        Node_3DS* node = nullptr;
        // Set when the header names nothing known: the node's remaining chunks then have no object
        // to go to.
        bool skipRest = false;
        // Shared by the position and scale tracks, whose keys both hold three floats.
        auto xyz = [&](PositionKey_3DS& k, ByteCursor& v) {
            k.x = finite(v);
            k.y = finite(v);
            k.z = finite(v);
        };
        walk(chunk.start + 6, chunk.end, depth, [&](const Chunk& c, int) {
            if (skipRest) return;
            ByteCursor s = at(c.start + 6, c.end);
            if (c.id == kNodeHeader) {
                std::string nodeName = s.readZeroTerminated(kMaxObjectName);
                s.readUInt32();
                uint16_t hierarchy = s.readUInt16();
                node = makeNode(nodeName, cameraNode);
                if (!node) {
                    skipRest = true;
                    return;
                }
                node->hierarchy = hierarchy;
                // Must follow the assignment of hierarchy, which it reads, and run in file order,
                // as parents are searched among earlier nodes.
                linkParent(*node);
                return;
            }
            // Chunks ahead of the node header are ignored, because no node exists yet to receive
            // them.
            if (!node) return;
            switch (c.id) {
            case kInstanceName:
                // A camera keeps its name, since the node is the scene's own camera and is found
                // by that name; an instance takes the new one.
                if (!cameraNode) node->name = s.readZeroTerminated(kMaxName);
                break;
            case kPivot:
                if (!cameraNode) node->pivot = vector(s);
                break;
            case kPositionTrack: readTrack(node->positionTrack, c, 3, xyz); break;
            case kRotationTrack:
                // Four floats per key, the angle first and then the axis.
                readTrack(node->rotationTrack, c, 4, [&](RotationKey_3DS& k, ByteCursor& v) {
                    k.angle = finite(v);
                    k.axisX = finite(v);
                    k.axisY = finite(v);
                    k.axisZ = finite(v);
                });
                break;
            case kScaleTrack: readTrack(node->scaleTrack, c, 3, xyz); break;
            default: break;
            }
        });
        if (node) nodes.push_back(node);
    }

    const std::vector<uint8_t>& bytes;
    Scene_3DS& scene;
    // Candidates for the parent of the next node, in file order: a node is dropped once a later
    // one has a level not above its own, as the later one is then the nearer match for every
    // node to come. Levels: kNoHierarchy3DS counts as -1.
    std::vector<std::pair<Node_3DS*, int32_t>> parentCandidates;
    std::unordered_map<std::string, Trimesh_3DS*> meshByName;  // the first mesh of each name
    std::unordered_map<std::string, Camera_3DS*> cameraByName;
    // How many scene meshes meshByName already covers; findNamed moves it on as the list grows.
    // camerasNamed does the same for cameras.
    size_t meshesNamed = 0;
    size_t camerasNamed = 0;

public:
    std::vector<Node_3DS*> nodes;  // every node made, in file order
};

} // namespace

std::unique_ptr<Scene_3DS> read3DS(File* file, std::string* reason) {
    // Stores the reason if the caller wants one and gives back null, which becomes the empty
    // result.
    auto refuse = [reason](const char* why) {
        if (reason) *reason = why;
        return nullptr;
    };
    if (!file || !file->openRead()) return refuse("the file does not open");
    // The whole file is held in memory, so the file can be closed before parsing and chunk
    // positions are plain indices into the bytes.
    const std::vector<uint8_t> bytes = readRemainingBytes(*file);
    file->close();

    // The byte at 28 is the mesh version's low byte in the usual layout; a file too short to
    // hold it passes, as a read at the end would give 255.
    if (bytes.size() < 4 || (bytes[0] | bytes[1] << 8) != chunk3ds::kMain) return refuse("it is not a 3DS file");
    if (bytes.size() > 28 && bytes[28] < 2) return refuse("its mesh version is below 2");

    auto scene = std::make_unique<Scene_3DS>();
    // Starts at 2, just past the main chunk's id, to read its length.
    ByteCursor header(bytes.data(), bytes.size(), ByteCursor::Order::kLittleEndian, 2);
    uint32_t length = header.readUInt32();
    // A length beyond the file is cut to the file's size: 5000 in a file of 4200 bytes ends at
    // 4200. A shorter length leaves the bytes after it unread. An end below 6 makes the walk do
    // nothing, and the scene stays empty.
    size_t end = std::min<size_t>(length, bytes.size());
    Reader reader(bytes, *scene);
    reader.readMain(6, end);
    // Tested once the walk is over; returning here also frees the partly useful scene.
    if (reader.nonFinite) {
        logPrintf("3DS file \"%s\" refused: it holds a non-finite number\n",
                  system::toOsPath(file->getPath()).c_str());
        return refuse("it holds a non-finite number");
    }
    // Needs the finished parent links, so it runs last, over the nodes the reader collected.
    if (hierarchyDeeperThan(reader.nodes, [](const Node_3DS* node) { return static_cast<const Node_3DS*>(node->parent); })) {
        logPrintf("3DS file \"%s\" refused: its node hierarchy is deeper than %d\n",
                  system::toOsPath(file->getPath()).c_str(), kMaxHierarchyDepth);
        return refuse("its node hierarchy runs too deep");
    }
    return scene;
}

} // namespace vx3d
