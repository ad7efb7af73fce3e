/*
 * Implements two rail systems that share one base and differ in their measurements, models and
 * variant names. A segment is built with either two or three tubes, and isThreeTube makes that
 * choice for the rail count, heartline, connector gap and connector object alike. The three-tube
 * connector is loaded from a model file, while the two-tube one is put together from a post and a
 * coded tie. When isSimulatorProgram() is true the three-tube form is switched off, and the
 * variant names and rail points follow the same rule.
 */
#include "model/catalogue/gerstlauer/GerstlauerTrackType.h"

#include "engine/render/VX3DRenderObject.h"
#include "model/catalogue/CatalogueServices.h"
#include "model/catalogue/geometry/ConnectorGeometry.h"
#include "model/catalogue/geometry/TrackPartRenderObject.h"
#include "model/catalogue/gerstlauer/GerstlauerTies.h"
#include "model/document/TrackDocument.h"

GerstlauerTrackType::GerstlauerTrackType(const vx3d::Vector3& right, const vx3d::Vector3& left,
                                         const vx3d::Vector3& lower, int threeTubeVariant, float twoTubeHeartline,
                                         float threeTubeHeartline)
    : railPoints{right, left, lower}, threeTubeVariant(threeTubeVariant), twoTubeHeartline(twoTubeHeartline),
      threeTubeHeartline(threeTubeHeartline) {}

bool GerstlauerTrackType::isThreeTube(const TrackTypeSegment& segment) const {
    // The variant number is set by the derived type, 2 for the 1200 and 1 for the 800, and must
    // match the position of "3 tube" in that type's name list.
    return !isSimulatorProgram() && getEffectiveVariant(segment) == threeTubeVariant;
}

int GerstlauerTrackType::getRailCount(const TrackTypeSegment& segment) const { return isThreeTube(segment) ? 3 : 2; }

const vx3d::Vector3* GerstlauerTrackType::getRailPoint(int index, const TrackTypeSegment&) const {
    // Only the program is tested here, not the segment, so index 2 gives the lower rail even for a
    // two-tube segment; getRailCount tells callers how many to ask for. In the simulator index 2
    // falls through to the right rail, as does any index other than 1, so the result is never
    // null.
    if (index == 2 && !isSimulatorProgram()) {
        return &railPoints[2];
    }
    return &railPoints[index == 1 ? 1 : 0];
}

void GerstlauerTrackType::drawRailPoints(const TrackTypeSegment& segment, DebugLines& lines) const {
    if (isThreeTube(segment)) {
        // Three tubes are drawn as a closed triangle, two as the single line between the rails.
        addLoop(lines, railPoints, 3);
        return;
    }
    lines.push_back({railPoints[0], railPoints[1]});
}

vx3d::Vector3 GerstlauerTrackType::getHeartlineOffset(const TrackTypeSegment& segment) const {
    return vx3d::Vector3(0.0f, isThreeTube(segment) ? threeTubeHeartline : twoTubeHeartline, 0.0f);
}

bool GerstlauerTrackType::hasBrakeGap() const { return true; }

bool GerstlauerTrackType::hasWheelGap() const { return true; }

bool GerstlauerTrackType::hasConnectorGap(const TrackTypeSegment& segment) const { return isThreeTube(segment); }

float GerstlauerTrackType::getConnectorLength(const TrackTypeSegment& segment) const {
    // Goes with hasConnectorGap: the length is 1.0 just where that returns true, and 0.0
    // elsewhere.
    return isThreeTube(segment) ? 1.0f : 0.0f;
}

VX3DRenderObject* GerstlauerTrackType::buildConnector(const TrackTypeSegment& segment, const SegmentExtrasContext& context,
                                                      const char* threeTubePart, const ConnectorShape& shape) const {
    if (isThreeTube(segment)) {
        // This can return null when the part's file does not load, so callers must be ready for a
        // connector with no object.
        return createTrackPartRenderObject(threeTubePart, context.frame, context.colours, context.overrideSupport,
                                           context.supportColour);
    }
    // The override reaches the post alone; the tie below keeps the cross-tie colour in either
    // case.
    const uint32_t postColour = context.overrideSupport ? context.supportColour : context.colours[kColorSupports];
    VX3DRenderObject* post = createConnectorRenderObject(
        postColour, context.frame.transformPoint(vx3d::Vector3(0.0f, shape.postTop, 0.0f)),
        context.frame.transformPoint(vx3d::Vector3(0.0f, shape.postBottom, 0.0f)), 0.11f, shape.capTop, true, 0.0f);
    const std::vector<TieFace>& faces = *shape.tieFaces;
    VX3DRenderObject* tie = buildTieRenderObject(context.colours[kColorCrossTies], context.frame, faces.data(),
                                                 static_cast<int>(faces.size()));
    post->addChild(tie);
    // The tie arrives held once by this method. That hold is given up only after the post has the
    // tie as a child, because releasing first would drop the sole hold on it.
    tie->release();
    return post;
}

Gerstlauer1200TrackType::Gerstlauer1200TrackType()
    : GerstlauerTrackType({0.66f, 0.0f, 0.0f}, {-0.66f, 0.0f, 0.0f}, {0.0f, -0.73f, 0.0f}, 2, -0.76f, -0.89f) {}

int Gerstlauer1200TrackType::getTypeId() const { return 9; }

VX3DRenderObject* Gerstlauer1200TrackType::buildSegmentExtras(const TrackTypeSegment& segment,
                                                              const SegmentExtrasContext& context) const {
    // The post starts at -0.38, the height of the tie's lower plate, so the two meet. The shape is
    // a temporary, but the face list it points to is static and outlives it.
    return buildConnector(segment, context, "update17/gersttrack/gerst_1200_3tube_connector.lwo",
                          {-0.38f, -0.78f, false, &getGerstlauer1200TieFaces()});
}

float Gerstlauer1200TrackType::getTieSpacing() const { return 0.8f; }

const char* Gerstlauer1200TrackType::getVariantName(int index) const {
    static const char* const kNames[] = {"2 tube", "2 tube with cross-ties", "3 tube"};
    // The shorter count hides "3 tube" in the simulator, in step with isThreeTube: index 2 is null
    // there and a name elsewhere. Negative indexes give null too.
    const int count = isSimulatorProgram() ? 2 : 3;
    return (index >= 0 && index < count) ? kNames[index] : nullptr;
}

const char* Gerstlauer1200TrackType::getFinModel(vx3d::Matrix4& placement) const {
    // The matrix is purely an output: whatever the caller had in it is overwritten, and the model
    // is placed without any shift or turn.
    placement.setIdentity();
    return "update16/95dropmagbrake.3DS";
}

const char* Gerstlauer1200TrackType::getBrakeModel(vx3d::Matrix4& placement) const {
    placement.setIdentity();
    return "update16/95dropfrictionbrake.vxpm";
}

const char* Gerstlauer1200TrackType::getTyreModel(vx3d::Matrix4& placement) const {
    placement.setIdentity();
    return "update16/95dropfrictiontire.3DS";
}

float Gerstlauer1200TrackType::getBrakeSpacing() const { return 1.5f; }

float Gerstlauer1200TrackType::getLIMSpacing() const { return 0.68f; }

float Gerstlauer1200TrackType::getWheelSpacing(const TrackTypeSegment&) const { return 1.7f; }

// Sharing a stretch with brakes widens the wheel spacing from 1.7 to 2.4, and the LIM spacing
// likewise grows from 0.68 to 1.5.
float Gerstlauer1200TrackType::getWheelSpacingWithBrakes() const { return 2.4f; }

float Gerstlauer1200TrackType::getLIMSpacingWithBrakes() const { return 1.5f; }

float Gerstlauer1200TrackType::getBrakeLength() const { return 1.3f; }

float Gerstlauer1200TrackType::getWheelLength() const { return 1.8f; }

void Gerstlauer1200TrackType::getRailConnectorOffsets(LiftChainParameters& parameters) const {
    setChainPlacement(parameters, 0.0f, 0.13f, 0.25f, 0.0f, 0.07f, 1);
}

// The narrower rails lie 0.90 apart, with the lower one 0.525 below them. Three tubes are variant
// 1 here, not 2, because this type has no separate cross-tie variant.
Gerstlauer800TrackType::Gerstlauer800TrackType()
    : GerstlauerTrackType({0.45f, 0.0f, 0.0f}, {-0.45f, 0.0f, 0.0f}, {0.0f, -0.525f, 0.0f}, 1, -0.55f, -0.65f) {}

int Gerstlauer800TrackType::getTypeId() const { return 10; }

VX3DRenderObject* Gerstlauer800TrackType::buildSegmentExtras(const TrackTypeSegment& segment,
                                                             const SegmentExtrasContext& context) const {
    // As on the 1200, the post begins at the tie's lower plate, here -0.24, and ends 0.31 further
    // down at -0.55.
    return buildConnector(segment, context, "update17/gersttrack/gerst_800_3tube_connector.lwo",
                          {-0.24f, -0.55f, true, &getGerstlauer800TieFaces()});
}

float Gerstlauer800TrackType::getTieSpacing() const { return 0.6f; }

const char* Gerstlauer800TrackType::getVariantName(int index) const {
    static const char* const kNames[] = {"2 tube", "3 tube"};
    // With a count of 0 the simulator gets null for every index; elsewhere 0 and 1 have names and
    // 2 is null.
    const int count = isSimulatorProgram() ? 0 : 2;
    return (index >= 0 && index < count) ? kNames[index] : nullptr;
}

const char* Gerstlauer800TrackType::getFinModel(vx3d::Matrix4& placement) const {
    placement.setIdentity();
    return "update16/spinnermagbrake.vxpm";
}

const char* Gerstlauer800TrackType::getBrakeModel(vx3d::Matrix4& placement) const {
    placement.setIdentity();
    return "update16/spinnerfrictionbrake.vxpm";
}

const char* Gerstlauer800TrackType::getTyreModel(vx3d::Matrix4& placement) const {
    placement.setIdentity();
    return "update16/spinnerfrictiontire.vxpm";
}

float Gerstlauer800TrackType::getBrakeSpacing() const { return 2.4f; }

float Gerstlauer800TrackType::getLIMSpacing() const { return 2.1f; }

float Gerstlauer800TrackType::getWheelSpacing(const TrackTypeSegment&) const { return 1.5f; }

float Gerstlauer800TrackType::getWheelSpacingWithBrakes() const { return 2.3f; }

float Gerstlauer800TrackType::getLIMSpacingWithBrakes() const { return 2.3f; }

float Gerstlauer800TrackType::getBrakeLength() const { return 2.5f; }

float Gerstlauer800TrackType::getWheelLength() const { return 0.6f; }

// The LIM length that goes with this gap is 0.5, well inside the spacing of 2.1, or 2.3 with
// brakes.
bool Gerstlauer800TrackType::hasLIMGap() const { return true; }

float Gerstlauer800TrackType::getLIMLength() const { return 0.5f; }

void Gerstlauer800TrackType::getRailConnectorOffsets(LiftChainParameters& parameters) const {
    setChainPlacement(parameters, 0.0f, 0.04f, 0.25f, 0.0f, 0.03f, 1);
}
