/*
 * Describes the two Maurer rail types to the track builder: where the tubes run, which models the
 * devices use, and how far apart ties and devices stand. Both keep their rail points in a small
 * array filled by the constructor and never changed here, and getRailPoint returns pointers into
 * it. Most answers are constants. The segment matters in just two places: the spinning coaster's
 * extras depend on the variant, and the X-Car's connector offset depends on the section's devices.
 */
#include "model/catalogue/maurer/MaurerTrackType.h"

#include "model/catalogue/geometry/TrackPartRenderObject.h"

MaurerSpinningCoasterTrack::MaurerSpinningCoasterTrack() : railPoints{{-0.35f, 0.0f, 0.0f}, {0.35f, 0.0f, 0.0f}} {}

int MaurerSpinningCoasterTrack::getTypeId() const { return 15; }

VX3DRenderObject* MaurerSpinningCoasterTrack::buildSegmentExtras(const TrackTypeSegment& segment,
                                                                 const SegmentExtrasContext& context) const {
    // Variant bits set under another style leave the connector bare.
    if (getTrackVariant(segment.getFlags()) != 0) {
        // Callers must accept null here as a segment without an extra part.
        return nullptr;
    }
    return createTrackPartRenderObject("update16/maurer_spinner/mspintie_support_best.3DS", context.frame,
                                       context.colours, context.overrideSupport, context.supportColour);
}

int MaurerSpinningCoasterTrack::getRailCount(const TrackTypeSegment&) const { return 2; }

const vx3d::Vector3* MaurerSpinningCoasterTrack::getRailPoint(int index, const TrackTypeSegment&) const {
    // Mapping each nonzero index to 1 keeps the access inside the two-element array: index 2 gives
    // the right tube instead of reading past the end.
    return &railPoints[index == 0 ? 0 : 1];
}

void MaurerSpinningCoasterTrack::drawRailPoints(const TrackTypeSegment&, DebugLines& lines) const {
    lines.push_back({railPoints[0], railPoints[1]});
}

float MaurerSpinningCoasterTrack::getTieSpacing() const { return 0.4f; }

vx3d::Vector3 MaurerSpinningCoasterTrack::getHeartlineOffset(const TrackTypeSegment&) const {
    // Measured from the tube line at height 0, and the same for each segment whatever devices its
    // section has.
    return vx3d::Vector3(0.0f, -0.25f, 0.0f);
}

const char* MaurerSpinningCoasterTrack::getFinModel(vx3d::Matrix4& placement) const {
    placement.setIdentity();
    return "update16/maurer_spinner/mspinnerlim.3ds";
}

// Unlike getFinModel, this leaves the matrix as the caller passed it, so the caller has to
// initialise it first. The same holds for getTyreModel.
const char* MaurerSpinningCoasterTrack::getBrakeModel(vx3d::Matrix4&) const {
    return "update16/maurer_spinner/mspinnerbrake.vxpm";
}

const char* MaurerSpinningCoasterTrack::getTyreModel(vx3d::Matrix4&) const {
    return "update16/maurer_spinner/mspinnertires.vxpm";
}

float MaurerSpinningCoasterTrack::getBrakeSpacing() const { return 1.6f; }

float MaurerSpinningCoasterTrack::getLIMSpacing() const { return 1.0f; }

float MaurerSpinningCoasterTrack::getWheelSpacing(const TrackTypeSegment&) const { return 2.2f; }

float MaurerSpinningCoasterTrack::getWheelSpacingWithBrakes() const { return 2.4f; }

float MaurerSpinningCoasterTrack::getLIMSpacingWithBrakes() const { return 2.4f; }

bool MaurerSpinningCoasterTrack::hasBrakeGap() const { return true; }

bool MaurerSpinningCoasterTrack::hasWheelGap() const { return true; }

float MaurerSpinningCoasterTrack::getWheelLength() const { return 2.0f; }

bool MaurerSpinningCoasterTrack::hasLIMGap() const { return true; }

float MaurerSpinningCoasterTrack::getLIMLength() const { return 1.0f; }

bool MaurerSpinningCoasterTrack::hasConnectorGap(const TrackTypeSegment&) const { return true; }

float MaurerSpinningCoasterTrack::getConnectorLength(const TrackTypeSegment&) const { return 1.0f; }

void MaurerSpinningCoasterTrack::getRailConnectorOffsets(LiftChainParameters& parameters) const {
    // The chain width is set here for this track only; the X-Car track below does not set one
    // itself.
    parameters.chainWidth = 0.09f;
    setChainPlacement(parameters, 0.1f, 0.08f, 0.03f, 0.25f, 0.07f, 1);
}

// The order is left tube, right tube, spine. getRailPoint and drawRailPoints rely on these
// positions, so reordering the points means changing both.
MaurerXCarCoasterTrack::MaurerXCarCoasterTrack()
    : railPoints{{-0.53f, 0.0f, 0.0f}, {0.53f, 0.0f, 0.0f}, {0.0f, -0.56f, 0.0f}} {}

int MaurerXCarCoasterTrack::getTypeId() const { return 16; }

int MaurerXCarCoasterTrack::getRailCount(const TrackTypeSegment&) const { return 3; }

const vx3d::Vector3* MaurerXCarCoasterTrack::getRailPoint(int index, const TrackTypeSegment&) const {
    // Indices 0, 1 and 2 map to themselves and anything else falls back to 1, so an index of 3 or
    // -1 still yields the right tube and stays inside the array.
    return &railPoints[(index == 0 || index == 2) ? index : 1];
}

void MaurerXCarCoasterTrack::drawRailPoints(const TrackTypeSegment&, DebugLines& lines) const {
    // The two lines meet at the spine and form a V; no line joins the tubes directly.
    lines.push_back({railPoints[0], railPoints[2]});
    lines.push_back({railPoints[2], railPoints[1]});
}

float MaurerXCarCoasterTrack::getTieSpacing() const { return 1.0f; }

vx3d::Vector3 MaurerXCarCoasterTrack::getHeartlineOffset(const TrackTypeSegment& segment) const {
    // One such device in the section is enough to lower the offset by 0.3. The spine's centre lies
    // at -0.56, so the normal -0.45 ends 0.11 above it and the lowered -0.75 ends 0.19 below it.
    const bool lowered = segment.sectionHasBrakeDevice() || segment.sectionHasTyreTransport();
    return vx3d::Vector3(0.0f, lowered ? -0.75f : -0.45f, 0.0f);
}

// None of the three model getters of this track touches the matrix, so the caller's placement
// applies unchanged.
const char* MaurerXCarCoasterTrack::getFinModel(vx3d::Matrix4&) const { return "update17/xcar/xcar_lim.3ds"; }

const char* MaurerXCarCoasterTrack::getBrakeModel(vx3d::Matrix4&) const { return "update17/xcar/xcar_brake.vxpm"; }

const char* MaurerXCarCoasterTrack::getTyreModel(vx3d::Matrix4&) const { return "update17/xcar/xcar_tires.vxpm"; }

float MaurerXCarCoasterTrack::getBrakeSpacing() const { return 1.6f; }

float MaurerXCarCoasterTrack::getLIMSpacing() const { return 1.0f; }

float MaurerXCarCoasterTrack::getWheelSpacing(const TrackTypeSegment&) const { return 1.6f; }

float MaurerXCarCoasterTrack::getWheelSpacingWithBrakes() const { return 2.4f; }

float MaurerXCarCoasterTrack::getLIMSpacingWithBrakes() const { return 2.1f; }

bool MaurerXCarCoasterTrack::hasBrakeGap() const { return true; }

float MaurerXCarCoasterTrack::getBrakeLength() const { return 1.2f; }

bool MaurerXCarCoasterTrack::hasWheelGap() const { return true; }

float MaurerXCarCoasterTrack::getWheelLength() const { return 1.0f; }

void MaurerXCarCoasterTrack::getRailConnectorOffsets(LiftChainParameters& parameters) const {
    // The chain width is not assigned in this method, so a caller cannot count on the spinning
    // track's 0.09 here.
    setChainPlacement(parameters, 0.0f, -0.02f, 0.25f, 0.0f, -0.05f, 0);
}
