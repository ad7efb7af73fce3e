#pragma once
#include <string>
#include <vector>

#include "engine/import/SceneLWS.h"
#include "engine/math/Matrix4.h"

class VX3DMeshNode;
class VX3DScene;

namespace vx3d {

// Makes a new scene (with the creator's reference) of a LightWave scene: its cameras, its
// distant, point and spot lights, and a keyed mesh node per object item whose layer builds one
// mesh (items on the same file and layer share it), linked to their parents' nodes. Object
// files are read below folder (a name that is absolute or climbs out is refused with a log
// line); folder also leads the texture folders. Every length is multiplied by scale.
VX3DScene* buildSceneFromLWS(const Scene_LWS3& scene, const std::string& folder, float scale);

// The key times of a, b and c (a's all, then b's and c's not yet listed), ascending, with the
// three envelopes' values there (0 for a missing envelope).
struct LWSSamples {
    std::vector<double> times;
    std::vector<Vector3> values;
};
LWSSamples sampleLWSChannels(const ChannelEnvelope_LWS3* a, const ChannelEnvelope_LWS3* b,
                             const ChannelEnvelope_LWS3* c);

// The node's pivot and its position, rotation and scale tracks from the item's envelopes,
// lengths times scale, in engine axes (z negated), positions relative to the parent's pivot.
void applyLWSMotion(const Node_LWS3& item, VX3DMeshNode& node, float scale = 1.0f);

// Identity, then rotations about Y by -heading, X by -pitch, Z by bank (radians).
Matrix4 rotationMatrixHPB(float heading, float pitch, float bank);

} // namespace vx3d
