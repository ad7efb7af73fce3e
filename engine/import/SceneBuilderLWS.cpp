/*
 * Turns a parsed LightWave scene into an engine scene with keyed motion. buildSceneFromLWS places
 * cameras and lights from their first keys, loads each object through loadObjectMesh, animates it
 * with applyLWSMotion and links parents at the end. applyLWSMotion merges envelopes in threes with
 * sampleLWSChannels, because an engine key holds all three components at one time. The source's
 * parent pointers must be resolved beforehand, as both the pivots and the links use them.
 */
#include "engine/import/SceneBuilderLWS.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <set>

#include "engine/core/ColorRGBA8.h"
#include "engine/core/VX3DRef.h"
#include "engine/files/DataFile.h"
#include "engine/files/DataName.h"
#include "engine/import/ReaderLWO2.h"
#include "engine/import/SceneBuilderLWO2.h"
#include "engine/math/Quaternion.h"
#include "engine/platform/Log.h"
#include "engine/platform/PathHelpers.h"
#include "engine/scene/VX3DCamera.h"
#include "engine/scene/VX3DLight.h"
#include "engine/scene/VX3DMesh.h"
#include "engine/scene/VX3DMeshNode.h"
#include "engine/scene/VX3DScene.h"

namespace vx3d {
namespace {

constexpr float kRadiansPerDegree = 0.017453292f;

uint32_t packColour(const float (&rgb)[3], float factor) {
    return uint32_t(ColorRGBA8::toByte(rgb[0] * factor)) | uint32_t(ColorRGBA8::toByte(rgb[1] * factor)) << 8 |
           uint32_t(ColorRGBA8::toByte(rgb[2] * factor)) << 16 | 0xFF000000u;
}

// The first key value of each of the envelopes first .. first + 2, when the item has at least
// need envelopes and each of the checked ones a key; else false.
bool firstValues(const Node_LWS3& item, size_t first, size_t need, size_t checked, float (&out)[3]) {
    // Zeros are written before the checks, so a caller that ignores the result gets the origin and
    // no rotation.
    out[0] = out[1] = out[2] = 0.0f;
    if (item.envelopes.size() < need) return false;
    for (size_t i = 0; i < checked; ++i) {
        if (item.envelopes[first + i]->keyCount < 1) return false;
    }
    // This reads all three first keys without a test of its own, so need must cover first + 3 and
    // checked should be 3, as in the calls below.
    for (size_t i = 0; i < 3; ++i) out[i] = static_cast<float>(item.envelopes[first + i]->keys[0].value);
    return true;
}

const ChannelEnvelope_LWS3* envelope(const Node_LWS3& item, size_t channel) {
    return channel < item.envelopes.size() ? item.envelopes[channel].get() : nullptr;
}

// Milliseconds of key i: 0 for the first, rounded otherwise, always rising.
class KeyTimes {
public:
    uint32_t next(double seconds) {
        uint32_t time = 0;
        // The first key moves to 0 whatever its time, while later ones keep theirs: keys at 2 s
        // and 3 s become 0 and 3000. Each track needs a fresh KeyTimes, as index and previous
        // carry over.
        if (index > 0) {
            const double ms = seconds >= 0 ? std::trunc(seconds * 1000.0 + 0.5)
                                            : std::trunc(seconds * 1000.0 - 0.4999999999999998);
            time = static_cast<uint32_t>(std::clamp(ms, 0.0, 4294967295.0));
            // Equal or falling times are pushed on by one, so three keys at 0 s get 0, 1 and 2. At
            // the largest value the time repeats, because adding one would wrap to 0.
            if (time <= previous) time = previous == std::numeric_limits<uint32_t>::max() ? previous : previous + 1;
        }
        ++index;
        previous = time;
        return time;
    }

private:
    size_t index = 0;
    uint32_t previous = 0;
};

bool isRefusedObjectName(const std::string& name) {
    if (system::isAbsolutePath(name)) {
        logPrintf("Warning: the scene object \"%s\" is an absolute path and is not loaded\n", name.c_str());
        return true;
    }
    return !acceptDataName(name);
}

// Builds the object's layer and moves its mesh into scene; -1 when that gives not exactly one mesh.
int loadObjectMesh(VX3DScene& scene, const Object_LWS3& object, const std::string& folder, float scale) {
    if (isRefusedObjectName(object.fileName)) return -1;
    std::string path = folder;
    system::appendPath(path, object.fileName);
    std::unique_ptr<File> file = openDataFile(path);
    if (!file) return -1;
    const std::unique_ptr<Model_LWO2> model = readLWO2(file.get());
    if (!model) return -1;
    VX3DScene* built = buildSceneFromLWO2(*model, folder, object.layer, scale);
    // Removes the nodes the LWO2 builder made before the merge, since buildSceneFromLWS makes its
    // own node per item. Counting down keeps the remaining indices valid during removal.
    for (int i = static_cast<int>(built->meshNodes.size()) - 1; i >= 0; --i) {
        VX3DMeshNode* node = built->getMeshNode(i);  // a reference of its own
        built->removeNode(node);
        node->release();
    }
    const size_t before = scene.meshes.size();
    scene.merge(built);
    built->release();
    // The index relies on merge appending to scene.meshes: 4 meshes before and 5 after make the
    // new one number 4.
    return scene.meshes.size() == before + 1 ? static_cast<int>(before) : -1;
}

} // namespace

// Negating z reverses the sense of turns about X and Y but not about Z, hence the two minus signs.
// applyLWSMotion uses the same signs and Y, X, Z order, and the two must stay alike.
Matrix4 rotationMatrixHPB(float heading, float pitch, float bank) {
    Matrix4 m;
    m.rotateY(-heading);
    m.rotateX(-pitch);
    m.rotateZ(bank);
    return m;
}

// Each channel is evaluated at every listed time, so a component without a key there gets its
// interpolated value. With a keyed at 0 and 2 and b at 1, the result has entries at 0, 1 and 2.
LWSSamples sampleLWSChannels(const ChannelEnvelope_LWS3* a, const ChannelEnvelope_LWS3* b,
                             const ChannelEnvelope_LWS3* c) {
    LWSSamples samples;
    std::set<double> listed;
    const ChannelEnvelope_LWS3* channels[3] = {a, b, c};
    for (int e = 0; e < 3; ++e) {
        if (!channels[e]) continue;
        for (int32_t k = 0; k < channels[e]->keyCount; ++k) {
            const double t = channels[e]->keys[k].time;
            // A NaN time would break the ordering that both the set and the sort depend on.
            if (std::isnan(t)) continue;
            const bool fresh = listed.insert(t).second;
            // Repeats within a are kept, those in b and c are not: a at 0, 1, 1 and b at 1, 2 give
            // 0, 1, 1, 2.
            if (fresh || e == 0) samples.times.push_back(t);
        }
    }
    std::sort(samples.times.begin(), samples.times.end());
    bool sorted[3];
    for (int e = 0; e < 3; ++e) sorted[e] = channels[e] && channels[e]->keysSorted();
    samples.values.reserve(samples.times.size());
    for (double t : samples.times) {
        float v[3] = {0, 0, 0};
        for (int e = 0; e < 3; ++e) {
            if (channels[e]) {
                v[e] = static_cast<float>(sorted[e] ? channels[e]->evaluateSorted(t) : channels[e]->evaluate(t));
            }
        }
        samples.values.emplace_back(v[0], v[1], v[2]);
    }
    return samples;
}

// The three tracks are filled independently, and one without key times is left as the node has it.
// The parent's pivot is taken off a position before mirroring and scaling: z 5 with a parent pivot
// z of 2 and scale 0.5 gives -1.5.
void applyLWSMotion(const Node_LWS3& item, VX3DMeshNode& node, float scale) {
    const Vector3 parentPivot = item.parent ? item.parent->pivot : Vector3();
    node.pivot = Vector3(item.pivot.x, item.pivot.y, -item.pivot.z).scaled(scale);

    const LWSSamples position = sampleLWSChannels(envelope(item, 0), envelope(item, 1), envelope(item, 2));
    if (!position.times.empty()) {
        node.setPositionKeyCount(static_cast<int>(position.times.size()));
        KeyTimes times;
        for (size_t i = 0; i < position.times.size(); ++i) {
            const Vector3& p = position.values[i];
            node.positionKeys[i] = {times.next(position.times[i]), (p.x - parentPivot.x) * scale,
                                    (p.y - parentPivot.y) * scale, -(p.z - parentPivot.z) * scale};
        }
    }

    const LWSSamples rotation = sampleLWSChannels(envelope(item, 3), envelope(item, 4), envelope(item, 5));
    if (!rotation.times.empty()) {
        node.setRotationKeyCount(static_cast<int>(rotation.times.size()));
        KeyTimes times;
        float previous[3] = {0, 0, 0};
        for (size_t i = 0; i < rotation.times.size(); ++i) {
            const Vector3& hpb = rotation.values[i];
            const float angles[3] = {-hpb.y, -hpb.x, hpb.z};  // about X, Y, Z
            // Each rotation key holds the turn since the previous key, the first one the turn from
            // zero. Headings of 0, 1 and 1.5 radians become turns about Y of 0, -1 and -0.5.
            const float da = angles[0] - previous[0], db = angles[1] - previous[1], dc = angles[2] - previous[2];
            std::copy(angles, angles + 3, previous);
            VX3DNode::RotationKey& key = node.rotationKeys[i];
            key.time = times.next(rotation.times[i]);
            const int changed = (da != 0) + (db != 0) + (dc != 0);
            // A turn about a single axis is stored directly, since a matrix cannot tell a full
            // turn from none: a heading change of 6.283 would come back as almost 0.
            if (changed == 1) {
                key.angle = da != 0 ? da : (db != 0 ? db : dc);
                key.axis = da != 0 ? Vector3(1, 0, 0) : (db != 0 ? Vector3(0, 1, 0) : Vector3(0, 0, 1));
                key.quaternion.setAxisAngle(key.angle, key.axis);
            } else {
                // With several axes changed, or none, axis and angle are read back from the
                // quaternion, so both forms of the key describe the same turn.
                Matrix4 m;
                m.rotateY(db);
                m.rotateX(da);
                m.rotateZ(dc);
                key.quaternion.setFromMatrix(m);
                key.quaternion.getAxisAngle(key.angle, key.axis);
            }
        }
    }

    const LWSSamples scaling = sampleLWSChannels(envelope(item, 6), envelope(item, 7), envelope(item, 8));
    // A lone key of exactly (1, 1, 1) changes nothing and makes no track. Scale factors are
    // ratios, so they are neither multiplied by scale nor negated in z.
    const bool unitOnly = scaling.times.size() == 1 && scaling.values[0] == Vector3(1, 1, 1);
    if (!scaling.times.empty() && !unitOnly) {
        node.setScaleKeyCount(static_cast<int>(scaling.times.size()));
        KeyTimes times;
        for (size_t i = 0; i < scaling.times.size(); ++i) {
            const Vector3& s = scaling.values[i];
            node.scaleKeys[i] = {times.next(scaling.times[i]), s.x, s.y, s.z};
        }
    }
}

VX3DScene* buildSceneFromLWS(const Scene_LWS3& source, const std::string& folder, float scale) {
    auto* scene = new VX3DScene;
    scene->addSearchPath(folder, true);
    for (int i = 0; i < 3; ++i) {
        scene->ambientColour[i] = ColorRGBA8::toByte(source.ambientIntensity * source.ambientColour[i]);
    }
    scene->ambientColour[3] = 255;

    for (const auto& item : source.cameras) {
        float p[3], hpb[3];
        firstValues(*item, 0, 3, 3, p);
        firstValues(*item, 3, 6, 3, hpb);
        auto* camera = new VX3DCamera;
        camera->setName(item->getName());
        camera->VX3DNode::setName(item->getName());
        camera->placement = rotationMatrixHPB(hpb[0], hpb[1], hpb[2]);
        camera->placement[12] = p[0] * scale;
        camera->placement[13] = p[1] * scale;
        camera->placement[14] = -p[2] * scale;
        scene->addCamera(camera);
        camera->release();
    }

    for (const auto& item : source.lights) {
        float p[3], hpb[3];
        firstValues(*item, 0, 3, 3, p);
        firstValues(*item, 3, 6, 3, hpb);
        const Vector3 at(p[0] * scale, p[1] * scale, -p[2] * scale);
        auto* light = new VX3DLight;
        light->setName(item->getName());
        light->VX3DNode::setName(item->getName());
        const bool kept = item->lightType >= 0 && item->lightType <= 2;
        if (item->lightType == 0) {
            light->setDirectional(Vector3(p[0], p[1], -p[2]));
        } else if (item->lightType == 1) {
            light->setPoint(at, item->range * scale, item->falloffType);
        } else if (item->lightType == 2) {
            // The outer angle comes first, then the inner: coneAngle 30 and edgeAngle 5 give 30
            // and 25 degrees, passed in radians.
            light->setSpot(at, item->coneAngle * kRadiansPerDegree, (item->coneAngle - item->edgeAngle) * kRadiansPerDegree,
                           item->range * scale, item->falloffType);
            light->spotHeading = -hpb[0];
            light->spotPitch = -hpb[1];
        }
        light->intensity = item->intensity;
        light->setDiffuseColour(packColour(item->colour, 1.0f));
        light->setAmbientColour(0xFF000000u);
        light->setSpecularColour(0xFF000000u);
        if (kept) scene->addLight(light);
        light->release();
    }

    // Items that share file and layer load the mesh once. Only successes are stored, so a failed
    // object is tried again for the next item that names it.
    std::map<std::pair<std::string, int32_t>, int> meshIndex;
    std::map<const Node_LWS3*, VX3DRef<VX3DMeshNode>> nodes;
    for (const auto& item : source.objects) {
        const auto key = std::make_pair(item->fileName, item->layer);
        int index = -1;
        auto known = meshIndex.find(key);
        if (known != meshIndex.end()) {
            index = known->second;
        } else {
            index = loadObjectMesh(*scene, *item, folder, scale);
            if (index >= 0) meshIndex[key] = index;
        }
        if (index < 0) continue;
        VX3DMesh* mesh = scene->getMesh(index);  // a reference of its own
        auto* node = new VX3DMeshNode;
        node->setMesh(mesh);
        node->setName(mesh->getName());
        mesh->release();
        applyLWSMotion(*item, *node, scale);
        scene->addMeshNode(node);
        nodes[item.get()].assign(node);
        node->release();
    }

    // Linking waits until the nodes exist, because a parent may follow its child in the list. A
    // parent that is a light or camera, or an object that gave no mesh, has no entry here and the
    // child stays unlinked.
    for (const auto& [item, node] : nodes) {
        if (!item->parent) continue;
        auto parent = nodes.find(item->parent);
        if (parent == nodes.end()) continue;
        node->setParent(parent->second.get());
        if (node->parent != parent->second.get()) {
            logPrintf("Scene \"%s\": an object's parent link would close a loop and is left out\n", source.name.c_str());
        }
    }

    nodes.clear();
    scene->removeUnusedMaterials();
    return scene;
}

} // namespace vx3d
