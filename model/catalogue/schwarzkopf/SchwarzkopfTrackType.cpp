/*
 * Describes the rails of the modern track and its devices. The variant, corrected for the
 * segment's section, decides the number of rails, which of the five shared rail points they use,
 * the connector gap and whether ties are built. The remaining methods return fixed spacings,
 * lengths and model paths.
 */
#include "model/catalogue/schwarzkopf/SchwarzkopfTrackType.h"

#include <algorithm>
#include <vector>

#include "model/catalogue/geometry/DeviceScenes.h"
#include "model/catalogue/geometry/TieRenderObject.h"
#include "model/catalogue/schwarzkopf/SchwarzkopfTie.h"
#include "model/document/TrackDocument.h"

SchwarzkopfTrackType::SchwarzkopfTrackType()
    : railPoints{{0.5f, 0.0f, 0.0f}, {0.0f, -0.3f, 0.0f}, {-0.5f, 0.0f, 0.0f}, {0.5f, -0.75f, 0.0f}, {-0.5f, -0.75f, 0.0f}} {}

int SchwarzkopfTrackType::getTypeId() const { return 0; }

int SchwarzkopfTrackType::getRailCount(const TrackTypeSegment& segment) const {
    switch (getEffectiveVariant(segment)) {
    case kTwoTubes:
        return 2;
    case kBoxSpine:
        return 4;
    default:
        return 3;
    }
}

// Maps a rail index of the current variant to an entry of railPoints. An index outside the
// variant's range yields point 0 instead of failing. The pointer refers to this object's array and
// lives no longer than the track type.
const vx3d::Vector3* SchwarzkopfTrackType::getRailPoint(int index, const TrackTypeSegment& segment) const {
    switch (getEffectiveVariant(segment)) {
    case kTwoTubes:
        // The lower middle tube is skipped: rail 1 is point 2, the left running tube.
        return &railPoints[index == 1 ? 2 : 0];
    case kBoxSpine:
        // Rails 1, 2 and 3 become points 2, 3 and 4, again leaving out the middle tube at point 1.
        return &railPoints[(index >= 1 && index <= 3) ? index + 1 : 0];
    default:
        return &railPoints[(index == 1 || index == 2) ? index : 0];
    }
}

void SchwarzkopfTrackType::drawRailPoints(const TrackTypeSegment& segment, DebugLines& lines) const {
    const int variant = getEffectiveVariant(segment);
    // Both variants lack the middle tube, so one straight line joins the running rails; the
    // spine's lower edges are not drawn. Three tubes give a V through point 1.
    if (variant == kTwoTubes || variant == kBoxSpine) {
        lines.push_back({railPoints[0], railPoints[2]});
        return;
    }
    lines.push_back({railPoints[0], railPoints[1]});
    lines.push_back({railPoints[1], railPoints[2]});
}

float SchwarzkopfTrackType::getTieSpacing() const { return 1.3f; }

const char* SchwarzkopfTrackType::getVariantName(int index) const {
    static const char* const kNames[] = {"3 Tube Track", "2 Tube Track", "Looping Box Spine"};
    // Any index outside 0..2 gives null, so callers must check before using the name.
    return (index >= 0 && index < 3) ? kNames[index] : nullptr;
}

vx3d::Vector3 SchwarzkopfTrackType::getHeartlineOffset(const TrackTypeSegment&) const {
    return vx3d::Vector3(0.0f, -0.3f, 0.0f);
}

const char* SchwarzkopfTrackType::getFinModel(vx3d::Matrix4& placement) const {
    placement = vx3d::Matrix4::makeTranslation(0.0f, -0.05f, 0.0f);
    return "update15/15miscLIM.vxpm";
}

// The placement matrix is not written here or in getTyreModel, so it keeps what the caller put in
// it.
const char* SchwarzkopfTrackType::getBrakeModel(vx3d::Matrix4&) const { return "update16/schwarzkopf/ol_brake.vxpm"; }

const char* SchwarzkopfTrackType::getTyreModel(vx3d::Matrix4&) const { return "update16/schwarzkopf/ol_wheels.vxpm"; }

bool SchwarzkopfTrackType::hasLiftMotorSound() const { return true; }

float SchwarzkopfTrackType::getBrakeSpacing() const { return 3.2f; }

float SchwarzkopfTrackType::getLIMSpacing() const { return 1.1f; }

float SchwarzkopfTrackType::getWheelSpacing(const TrackTypeSegment&) const { return 2.4f; }

float SchwarzkopfTrackType::getWheelSpacingWithBrakes() const { return 3.2f; }

float SchwarzkopfTrackType::getLIMSpacingWithBrakes() const { return 3.2f; }

uint32_t SchwarzkopfTrackType::adjustVariantFlags(const TrackTypeSegment& segment, uint32_t flags) const {
    if (segment.sectionHasBrakeDevice() || segment.sectionHasTyreTransport()) {
        return withTrackVariant(flags, kTwoTubes);
    }
    return flags;
}

bool SchwarzkopfTrackType::hasBrakeGap() const { return true; }

bool SchwarzkopfTrackType::hasWheelGap() const { return true; }

float SchwarzkopfTrackType::getWheelLength() const { return 1.1f; }

bool SchwarzkopfTrackType::hasConnectorGap(const TrackTypeSegment& segment) const {
    return getEffectiveVariant(segment) == kTwoTubes;
}

float SchwarzkopfTrackType::getConnectorLength(const TrackTypeSegment& segment) const {
    // Asks the virtual hasConnectorGap, so a subclass that changes where gaps occur also changes
    // where the length is 0.4.
    return hasConnectorGap(segment) ? 0.4f : 0.0f;
}

VX3DScene* SchwarzkopfTrackType::createLIMScene() const { return createRaisedLIMScene(); }

VX3DRenderObject* SchwarzkopfTrackType::buildSegmentExtras(const TrackTypeSegment& segment,
                                                           const SegmentExtrasContext& context) const {
    // Uses the corrected variant, so a brake section chosen as box spine still gets its ties.
    if (getEffectiveVariant(segment) != kTwoTubes) {
        return nullptr;
    }
    std::vector<TieFace> faces;
    for (const SchwarzkopfTieQuad& quad : getSchwarzkopfTieQuads()) {
        // The reference is used up before the next emplace_back, which may move the vector's
        // elements.
        TieFace& face = faces.emplace_back();
        std::copy(quad.corners.begin(), quad.corners.end(), face.corners);
        face.normal = quad.normal;
    }
    // The faces live in a local vector, so the pointer passed here is valid just until this method
    // returns.
    return buildTieRenderObject(context.colours[kColorCrossTies], context.frame, faces.data(),
                                static_cast<int>(faces.size()));
}
