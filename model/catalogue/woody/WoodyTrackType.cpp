/*
 * Describes wooden track through fixed numbers: rail points, device models, spacings and lengths,
 * along with its own kind of brake device. Variants play no part, so the segment arguments go
 * unused. One table holds both the rails handed out and extra points that serve the debug outline.
 */
#include "model/catalogue/woody/WoodyTrackType.h"

#include "model/device/BrakeDevice.h"

// Entries 0 to 3 are the rails that getRailPoint returns. Entries 4 to 7 are the ends of two flat
// rims, and each outer rail at x = +-0.4 lies midway along its rim, between 0.3 and 0.5.
WoodyTrackType::WoodyTrackType()
    : railPoints{{-0.4f, 0.0f, 0.0f}, {-0.3f, -0.2f, 0.0f}, {0.3f, -0.2f, 0.0f}, {0.4f, 0.0f, 0.0f},
                 {-0.5f, 0.0f, 0.0f}, {-0.3f, 0.0f, 0.0f},  {0.3f, 0.0f, 0.0f},  {0.5f, 0.0f, 0.0f}} {}

int WoodyTrackType::getTypeId() const { return 7; }

int WoodyTrackType::getRailCount(const TrackTypeSegment&) const { return 4; }

const vx3d::Vector3* WoodyTrackType::getRailPoint(int index, const TrackTypeSegment&) const {
    return &railPoints[(index >= 1 && index <= 3) ? index : 0];
}

void WoodyTrackType::drawRailPoints(const TrackTypeSegment&, DebugLines& lines) const {
    const vx3d::Vector3* p = railPoints;
    // Leaves out entries 0 and 3, which lie on the rims anyway, and traces rim, trough 0.2 deep,
    // rim from x = -0.5 to 0.5.
    const vx3d::Vector3 points[6] = {p[4], p[5], p[1], p[2], p[6], p[7]};
    addStrip(lines, points, 6);
}

float WoodyTrackType::getTieSpacing() const { return 0.6f; }

vx3d::Vector3 WoodyTrackType::getHeartlineOffset(const TrackTypeSegment&) const {
    return vx3d::Vector3(0.0f, -0.3f, 0.0f);
}

const char* WoodyTrackType::getFinModel(vx3d::Matrix4&) const { return "update17/wood_lim/wood_lim.vxpm"; }

const char* WoodyTrackType::getBrakeModel(vx3d::Matrix4& placement) const {
    // Replaces the caller's placement, while the fin and tyre getters leave it untouched.
    placement = vx3d::Matrix4::makeTranslation(0.01f, 0.0f, 0.0f);
    return "update15/woody_brake.vxpm";
}

const char* WoodyTrackType::getTyreModel(vx3d::Matrix4&) const { return "update15/woody_wheel.vxpm"; }

float WoodyTrackType::getBrakeSpacing() const { return 3.0f; }

float WoodyTrackType::getLIMSpacing() const { return 1.1f; }

float WoodyTrackType::getWheelSpacing(const TrackTypeSegment&) const { return 2.3f; }

bool WoodyTrackType::hasBrakeGap() const { return true; }

float WoodyTrackType::getBrakeLength() const { return 2.5f; }

bool WoodyTrackType::hasWheelGap() const { return true; }

float WoodyTrackType::getWheelLength() const { return 1.2f; }

bool WoodyTrackType::hasLIMGap() const { return true; }

float WoodyTrackType::getLIMLength() const { return 1.2f; }

void WoodyTrackType::getRailConnectorOffsets(LiftChainParameters& parameters) const {
    setChainPlacement(parameters, 0.0f, -0.05f, 0.25f, 0.0f, -0.08f, 0);
}

BrakeDevice* WoodyTrackType::createBrakeDevice() const { return new WoodyBrakeDevice(); }
