/*
 * Describes one track's cross-section and fittings as fixed values: two rails at x = 0.45 and
 * -0.45 with a spine point 0.4 below them, plus models, placements and spacings for what is
 * mounted on it. The segment arguments go unused, so the answers are the same along the whole
 * track.
 */
#include "model/catalogue/vekoma/VekomaMineTrainTrackType.h"

VekomaMineTrainTrackType::VekomaMineTrainTrackType()
    : railPoints{{0.45f, 0.0f, 0.0f}, {0.0f, -0.4f, 0.0f}, {-0.45f, 0.0f, 0.0f}} {}

int VekomaMineTrainTrackType::getTypeId() const { return 19; }

int VekomaMineTrainTrackType::getRailCount(const TrackTypeSegment&) const { return 3; }

// Any index other than 1 or 2, such as 3 or -1, gives the first rail instead of reading past the
// array. The pointer leads into this object and lasts no longer than it does.
const vx3d::Vector3* VekomaMineTrainTrackType::getRailPoint(int index, const TrackTypeSegment&) const {
    return &railPoints[(index == 1 || index == 2) ? index : 0];
}

void VekomaMineTrainTrackType::drawRailPoints(const TrackTypeSegment&, DebugLines& lines) const {
    // Entry 1 must stay the spine, because the outline takes its depth from it: in x and y it runs
    // (0.45, 0), (0.45, -0.4), (-0.45, -0.4), (-0.45, 0).
    const vx3d::Vector3* p = railPoints;
    const vx3d::Vector3 points[4] = {p[0], {p[0].x, p[1].y, p[0].z}, {p[2].x, p[1].y, p[0].z}, p[2]};
    addStrip(lines, points, 4);
}

float VekomaMineTrainTrackType::getTieSpacing() const { return 0.75f; }

vx3d::Vector3 VekomaMineTrainTrackType::getHeartlineOffset(const TrackTypeSegment&) const {
    return vx3d::Vector3(0.0f, -0.55f, 0.0f);
}

const char* VekomaMineTrainTrackType::getFinModel(vx3d::Matrix4& placement) const {
    placement = vx3d::Matrix4::makeTranslation(0.0f, -0.29f, 0.0f);
    return "update15/15miscLIM.vxpm";
}

const char* VekomaMineTrainTrackType::getBrakeModel(vx3d::Matrix4& placement) const {
    placement = vx3d::Matrix4::makeTranslation(0.0f, 0.14f, 0.0f);
    return "update15/corkscrew_brake.vxpm";
}

const char* VekomaMineTrainTrackType::getTyreModel(vx3d::Matrix4& placement) const {
    placement = vx3d::Matrix4::makeTranslation(0.0f, 0.14f, 0.0f);
    return "update15/corkscrew_wheel.vxpm";
}

float VekomaMineTrainTrackType::getBrakeSpacing() const { return 2.03f; }

float VekomaMineTrainTrackType::getLIMSpacing() const { return 1.1f; }

float VekomaMineTrainTrackType::getWheelSpacing(const TrackTypeSegment&) const { return 1.0f; }

float VekomaMineTrainTrackType::getWheelSpacingWithBrakes() const { return 2.03f; }

// Equals the brake spacing of 2.03 plus the LIM spacing of 1.1, so change them together.
float VekomaMineTrainTrackType::getLIMSpacingWithBrakes() const { return 3.13f; }

void VekomaMineTrainTrackType::getRailConnectorOffsets(LiftChainParameters& parameters) const {
    setChainPlacement(parameters, 0.13f, -0.1f, 0.13f, -0.15f, -0.1f, 0);
}
