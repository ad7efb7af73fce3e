/*
 * Describes the three-rail Premier track to the track builder and picks its device models and
 * scenes. The answers are constants and ignore the segment; the rail points are filled once by the
 * constructor, and getRailPoint returns pointers into that array.
 */
#include "model/catalogue/premier/PremierTrackType.h"

#include "model/catalogue/geometry/DeviceScenes.h"

// The spine sits between the two tubes in the array, so drawing the points in order runs from one
// tube down to the spine and up to the other.
PremierTrackType::PremierTrackType() : railPoints{{0.5f, 0.0f, 0.0f}, {0.0f, -0.35f, 0.0f}, {-0.5f, 0.0f, 0.0f}} {}

int PremierTrackType::getTypeId() const { return 8; }

int PremierTrackType::getRailCount(const TrackTypeSegment&) const { return 3; }

const vx3d::Vector3* PremierTrackType::getRailPoint(int index, const TrackTypeSegment&) const {
    // Any index other than 1 or 2 yields the +x tube, so 3 or -1 cannot leave the array.
    return &railPoints[(index == 1 || index == 2) ? index : 0];
}

void PremierTrackType::drawRailPoints(const TrackTypeSegment&, DebugLines& lines) const { addStrip(lines, railPoints, 3); }

float PremierTrackType::getTieSpacing() const { return 1.3f; }

vx3d::Vector3 PremierTrackType::getHeartlineOffset(const TrackTypeSegment&) const {
    return vx3d::Vector3(0.0f, -0.3f, 0.0f);
}

const char* PremierTrackType::getFinModel(vx3d::Matrix4&) const { return "update15/limlaunched_lim.vxpm"; }

const char* PremierTrackType::getBrakeModel(vx3d::Matrix4&) const { return "update15/limlaunched_brake.vxpm"; }

const char* PremierTrackType::getTyreModel(vx3d::Matrix4&) const { return "update15/limlaunched_wheel.vxpm"; }

bool PremierTrackType::hasLinearMotorLift() const { return true; }

bool PremierTrackType::hasSilentTransport() const { return true; }

float PremierTrackType::getBrakeSpacing() const { return 4.0f; }

float PremierTrackType::getLIMSpacing() const { return 2.2f; }

bool PremierTrackType::hasBrakeGap() const { return true; }

float PremierTrackType::getBrakeLength() const { return 2.5f; }

VX3DScene* PremierTrackType::createLIMScene() const { return createRaisedLIMScene(); }

VX3DScene* PremierTrackType::createWheelScene() const { return createTrimWheelPairScene(0.13f); }
