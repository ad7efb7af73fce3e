/*
 * Describes the Intamin rails and their inverted counterpart: tube positions, device gaps and
 * spacings, device scenes and the connector pieces. Answers that depend on the segment start from
 * getEffectiveVariant, so rail count, rail points, heartline and connector shape agree on two,
 * three or four tubes. The inverted type reuses most of this by mirroring the shared point table
 * in its constructor, and buildSegmentExtras turns its frame over to match. A change to the
 * variants has to be carried through all the switches.
 */
#include "model/catalogue/intamin/IntaminTrackType.h"

#include "engine/math/MathConstants.h"
#include "model/catalogue/geometry/DeviceMeshes.h"
#include "model/catalogue/geometry/ConnectorGeometry.h"
#include "model/catalogue/geometry/DeviceScenes.h"
#include "model/catalogue/intamin/IntaminTies.h"
#include "engine/render/VX3DRenderObject.h"
#include "model/document/TrackDocument.h"
#include "model/device/BrakeDevice.h"

// One table serves all variants. Entries 0 and 2 are the pair every variant uses, entry 1 is the
// third tube of three-tube track, and entries 3 and 4 are the second pair of four-tube track.
IntaminTrackType::IntaminTrackType()
    : railPoints{{0.5f, 0.0f, 0.0f}, {0.0f, -0.9f, 0.0f}, {-0.5f, 0.0f, 0.0f}, {0.5f, -1.0f, 0.0f}, {-0.5f, -1.0f, 0.0f}} {}

int IntaminTrackType::getTypeId() const { return 5; }

int IntaminTrackType::getRailCount(const TrackTypeSegment& segment) const {
    switch (getEffectiveVariant(segment)) {
    case kTwoTubes:
        return 2;
    case kFourTubes:
        return 4;
    default:
        return 3;
    }
}

// Translates a rail index into an entry of the shared table; an index out of range gives entry 0.
// On four-tube track 1, 2 and 3 become entries 2, 3 and 4, skipping the third tube, and on
// two-tube track 1 becomes entry 2. The pointer leads into this object and must not outlive it.
const vx3d::Vector3* IntaminTrackType::getRailPoint(int index, const TrackTypeSegment& segment) const {
    switch (getEffectiveVariant(segment)) {
    case kFourTubes:
        return &railPoints[(index >= 1 && index <= 3) ? index + 1 : 0];
    case kTwoTubes:
        return &railPoints[index == 1 ? 2 : 0];
    default:
        return &railPoints[(index == 1 || index == 2) ? index : 0];
    }
}

void IntaminTrackType::drawRailPoints(const TrackTypeSegment& segment, DebugLines& lines) const {
    const vx3d::Vector3* p = railPoints;
    switch (getEffectiveVariant(segment)) {
    case kFourTubes: {
        // Entry 4 comes before entry 3 so that the loop runs round the square; in table order two
        // of its edges would cross.
        const vx3d::Vector3 loop[4] = {p[0], p[2], p[4], p[3]};
        addLoop(lines, loop, 4);
        break;
    }
    case kTwoTubes:
        lines.push_back({p[0], p[2]});
        break;
    default:
        addLoop(lines, p, 3);
        break;
    }
}

float IntaminTrackType::getTieSpacing() const { return 1.05f; }

const char* IntaminTrackType::getVariantName(int index) const {
    // The order follows the variant numbers that buildSegmentExtras switches on: 0 three tubes, 1
    // four, 2 two. Any other index answers null.
    static const char* const kNames[] = {"3 Tube Track", "4 Tube Track", "2 Tube Track"};
    return (index >= 0 && index < 3) ? kNames[index] : nullptr;
}

vx3d::Vector3 IntaminTrackType::getHeartlineOffset(const TrackTypeSegment& segment) const {
    return vx3d::Vector3(0.0f, getEffectiveVariant(segment) == kTwoTubes ? -0.46f : -1.1f, 0.0f);
}

const char* IntaminTrackType::getFinModel(vx3d::Matrix4&) const { return "update15/hyper_lim.vxpm"; }

const char* IntaminTrackType::getBrakeModel(vx3d::Matrix4&) const { return "update15/hyper_brake.vxpm"; }

const char* IntaminTrackType::getTyreModel(vx3d::Matrix4&) const { return "update15/hyper_wheel.vxpm"; }

float IntaminTrackType::getLIMSpacing() const { return 1.6f; }

// In a section with a brake device the chosen variant gives way to getBrakeVariant. That method is
// virtual, so the same code leads to two tubes here and to four on the inverted track. Without
// such a device the flags pass through unchanged.
uint32_t IntaminTrackType::adjustVariantFlags(const TrackTypeSegment& segment, uint32_t flags) const {
    return segment.sectionHasBrakeDevice() ? withTrackVariant(flags, getBrakeVariant()) : flags;
}

int IntaminTrackType::getBrakeVariant() const { return kTwoTubes; }

bool IntaminTrackType::hasBrakeGap() const { return true; }

bool IntaminTrackType::hasWheelGap() const { return true; }

float IntaminTrackType::getWheelLength() const { return 2.0f; }

bool IntaminTrackType::hasLIMGap() const { return true; }

float IntaminTrackType::getLIMLength() const { return 1.0f; }

bool IntaminTrackType::hasConnectorGap(const TrackTypeSegment& segment) const {
    return getEffectiveVariant(segment) != kTwoTubes;
}

// The 0 for two tubes goes with hasConnectorGap, which answers false for that variant; keep the
// two in step.
float IntaminTrackType::getConnectorLength(const TrackTypeSegment& segment) const {
    switch (getEffectiveVariant(segment)) {
    case kTwoTubes:
        return 0.0f;
    case kFourTubes:
        return 0.5f;
    default:
        return 0.3f;
    }
}

// Makes a new device on each call and keeps no pointer to it.
BrakeDevice* IntaminTrackType::createBrakeDevice() const { return new MagneticBrakeDevice(); }

bool IntaminTrackType::useWideConnectors() const { return false; }

// Runs after the base constructor has filled the table, so only the entries with a nonzero y are
// rewritten, for example -0.9 to 0.9. Entries 0 and 2 lie at y 0 and mirror onto themselves. The
// inherited getRailPoint and drawRailPoints then work without overrides.
IntaminInvertedTrackType::IntaminInvertedTrackType() {
    railPoints[1].set(0.0f, 0.9f, 0.0f);
    railPoints[3].set(0.5f, 1.0f, 0.0f);
    railPoints[4].set(-0.5f, 1.0f, 0.0f);
}

int IntaminInvertedTrackType::getTypeId() const { return 6; }

// The base type's offsets with the sign of y turned, in keeping with the mirrored tubes.
vx3d::Vector3 IntaminInvertedTrackType::getHeartlineOffset(const TrackTypeSegment& segment) const {
    return vx3d::Vector3(0.0f, getEffectiveVariant(segment) == kTwoTubes ? 0.46f : 1.1f, 0.0f);
}

bool IntaminInvertedTrackType::isInverted() const { return true; }

const char* IntaminInvertedTrackType::getFinModel(vx3d::Matrix4&) const { return "update15/impulse_lim.vxpm"; }

const char* IntaminInvertedTrackType::getBrakeModel(vx3d::Matrix4&) const { return "update15/impulse_brake.vxpm"; }

const char* IntaminInvertedTrackType::getTyreModel(vx3d::Matrix4&) const { return "update15/impulse_lim.vxpm"; }

bool IntaminInvertedTrackType::hasLinearMotorLift() const { return true; }

bool IntaminInvertedTrackType::hasSilentTransport() const { return true; }

float IntaminInvertedTrackType::getBrakeSpacing() const { return 2.0f; }

float IntaminInvertedTrackType::getWheelSpacing(const TrackTypeSegment&) const { return 1.6f; }

float IntaminInvertedTrackType::getWheelSpacingWithBrakes() const { return 2.5f; }

float IntaminInvertedTrackType::getLIMSpacingWithBrakes() const { return 2.5f; }

float IntaminInvertedTrackType::getBrakeLength() const { return 1.0f; }

bool IntaminInvertedTrackType::hasWheelGap() const { return false; }

bool IntaminInvertedTrackType::hasLIMGap() const { return false; }

void IntaminInvertedTrackType::getRailConnectorOffsets(LiftChainParameters& parameters) const {
    setChainPlacement(parameters, 0.23f, 0.47f, 0.1f, -0.23f, 0.5f, 0);
}

int IntaminInvertedTrackType::getBrakeVariant() const { return kFourTubes; }

VX3DScene* IntaminTrackType::createLIMScene() const { return createRaisedLIMScene(); }

// Gathers four pieces into one scene: two brake meshes, turned a quarter either way and set at x
// -0.99 and 0.99, and two cross parts at z 0.7 and -0.7. The turn comes before the move, since
// turning afterwards would swing the offset round as well.
VX3DScene* IntaminTrackType::createBrakeScene() const {
    const float quarterTurn = static_cast<float>(vx3d::kPi / 2.0);
    VX3DScene* scene =
        bakeSceneTransform(createBrakeMesh(true, true), turnedAboutZThenMoved(-quarterTurn, -0.99f, 0.225f, 0.0f));
    mergeScenes(scene,
                bakeSceneTransform(createBrakeMesh(true, true), turnedAboutZThenMoved(quarterTurn, 0.99f, 0.225f, 0.0f)));
    for (float z : {0.7f, -0.7f}) {
        mergeScenes(scene, bakeSceneTransform(createBrakePartMesh(0.99f, 0.21f),
                                              vx3d::Matrix4::makeTranslation(0.0f, -0.3f, z)));
    }
    return scene;
}

VX3DScene* IntaminTrackType::createWheelScene() const { return createTrimWheelPairScene(0.14f); }

// Builds the post between the tubes with the cross-tie as its one child. Scale stretches the depth
// of the post's lower end together with the width of the tie: with wide connectors the three-tube
// post reaches 1.2 x 1.3123, about 1.57, instead of 1.2. The post's upper end is not scaled.
VX3DRenderObject* IntaminTrackType::buildSegmentExtras(const TrackTypeSegment& segment,
                                                       const SegmentExtrasContext& context) const {
    const float scale = useWideConnectors() ? 1.3123f : 1.0f;
    vx3d::Matrix4 frame = context.frame;
    // The half turn about x reverses y, so the depths measured by below run towards the mirrored
    // tubes at positive y. It reverses z too, which does not show because the ties are symmetric
    // in z.
    if (isInverted()) {
        frame.rotateX(static_cast<float>(vx3d::kPi));
    }
    const uint32_t mainColour = context.colours[kColorMainRail];
    const auto below = [&](float depth) { return frame.transformPoint(vx3d::Vector3(0.0f, -depth, 0.0f)); };
    VX3DRenderObject* post = nullptr;
    VX3DRenderObject* tie = nullptr;
    switch (getEffectiveVariant(segment)) {
    case 1:  // four tubes
        post = createConnectorRenderObject(mainColour, below(0.04f), below(1.2f * scale), 0.4f, true, true, 0.0f);
        tie = buildIntaminWideTie(mainColour, frame, scale);
        break;
    case 2: {  // two tubes: the post stands for a support
        // Post and tie both take the support colour here, the context's own one when it overrides;
        // the other variants use the main rail colour.
        const uint32_t postColour = context.overrideSupport ? context.supportColour : context.colours[kColorSupports];
        post = createConnectorRenderObject(postColour, below(0.28f), below(0.58f * scale), 0.09f, false, true, 0.0f);
        tie = buildIntaminTrapezoidTie(postColour, frame, scale);
        break;
    }
    default:  // three tubes
        post = createConnectorRenderObject(mainColour, below(0.04f), below(1.2f * scale), 0.18f, true, true, 0.0f);
        tie = buildIntaminNarrowTie(mainColour, frame, scale);
        break;
    }
    // The tie arrives with one reference held for this method. Adding it to the post must come
    // first, because releasing that reference earlier could destroy the tie before the post holds
    // it.
    post->addChild(tie);
    tie->release();
    return post;
}
