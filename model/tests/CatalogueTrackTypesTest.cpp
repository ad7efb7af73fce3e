/*
 * Checks what the track types and station records of numbered coaster styles report, against
 * tables of expected values. The tests create a style by its number, take its track type and ask
 * it about a fake segment, so an answer depends on the variant and on what the section holds, with
 * no real track behind it. Most checks are of the kind that lets a loop run on, so one wrong row
 * does not hide the rows after it. Two tests alter the shared catalogue services; they copy them
 * first and put the copy back at the end, because other code in the process reads the same object.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/math/MathConstants.h"
#include "engine/core/Properties.h"
#include "model/catalogue/CatalogueServices.h"
#include "model/catalogue/CoasterStyleFactory.h"
#include "model/device/BrakeDevice.h"
#include "model/section/TrackSection.h"
#include "model/tests/support/FakeSegment.h"
#include "model/tests/support/TrainDescription.h"

using vx3d::Vector3;

namespace {

// Where the segment lies: its variant and what its section holds.
enum Place { kPlain, kInBrake, kInTyreDrive, kInLimDrive, kInLift, kInStation };

// Turns a place into the three booleans and the section kind that the fake segment is built from.
// The first boolean is set for a brake alone, the second for both drives and the station, and the
// third for tyres, which is all that separates kInTyreDrive from kInLimDrive.
FakeSegment segmentAt(int variant, Place place) {
    switch (place) {
    case kInBrake:
        return FakeSegment(variant, true, false, false, kSectionBrake);
    case kInTyreDrive:
        return FakeSegment(variant, false, true, true, kSectionTransport);
    case kInLimDrive:
        return FakeSegment(variant, false, true, false, kSectionTransport);
    // A lift differs from plain track in the section kind alone, so a track type that answers
    // differently here must be looking at the kind and not at the booleans.
    case kInLift:
        return FakeSegment(variant, false, false, false, kSectionLift);
    // The same booleans as a tyre drive; here too only the kind tells the two apart.
    case kInStation:
        return FakeSegment(variant, false, true, true, kSectionStation);
    // kPlain has no case of its own and ends up here, with nothing set.
    default:
        return FakeSegment(variant, false, false, false, kSectionTrack);
    }
}

// The track types of every make, typed in from the catalogue's documentation: per style (whose
// track type is asked), variant and place, the rails, the connectors' height and gap.
struct TrackTypeCase {
    unsigned style;
    // The variant as stored on the segment. The section may override it, so the expected columns
    // below describe the variant that results and not necessarily this one.
    int variant;
    Place place;
    int rails;
    float heartline;        // y of getHeartlineOffset
    // In the rows below the connector length is non-zero exactly where this is true.
    bool connectorGap;
    float connectorLength;
};

// Rows of one style are meant to be read against each other. Style 5 with variant 0 has three
// rails, a height of -1.1 and a gap on plain track; in a brake it gives two rails, -0.46 and no
// gap, which are the values of variant 2 on plain track. In a tyre drive it keeps the plain
// values, so it is the brake that changes the variant.
const TrackTypeCase kTrackTypes[] = {
    // B&M: the connectors sit lower where the section brakes or drives.
    {3, 0, kPlain, 3, -0.7f, false, 0.0f},
    {3, 0, kInBrake, 3, -1.05f, false, 0.0f},
    {3, 0, kInLimDrive, 3, -1.05f, false, 0.0f},
    {3, 0, kInLift, 3, -0.7f, false, 0.0f},
    {4, 0, kPlain, 3, 0.7f, false, 0.0f},
    {4, 0, kInTyreDrive, 3, 1.05f, false, 0.0f},
    // Intamin: a brake section forces two tubes, on the inverted type four.
    {5, 0, kPlain, 3, -1.1f, true, 0.3f},
    {5, 1, kPlain, 4, -1.1f, true, 0.5f},
    {5, 2, kPlain, 2, -0.46f, false, 0.0f},
    {5, 0, kInBrake, 2, -0.46f, false, 0.0f},
    {5, 1, kInBrake, 2, -0.46f, false, 0.0f},
    {5, 0, kInTyreDrive, 3, -1.1f, true, 0.3f},
    {15, 0, kInBrake, 4, 1.1f, true, 0.5f},
    {15, 2, kPlain, 2, 0.46f, false, 0.0f},
    {15, 3, kPlain, 3, 1.1f, true, 0.3f},
    // Premier: one kind of track.
    {13, 0, kInBrake, 3, -0.3f, false, 0.0f},
    // Gerstlauer: only the three-tube variant has a third rail, and no section changes the variant.
    {36, 0, kPlain, 2, -0.76f, false, 0.0f},
    {36, 1, kPlain, 2, -0.76f, false, 0.0f},
    {36, 2, kPlain, 3, -0.89f, true, 1.0f},
    {36, 2, kInBrake, 3, -0.89f, true, 1.0f},
    {39, 0, kPlain, 2, -0.55f, false, 0.0f},
    {39, 1, kPlain, 3, -0.65f, true, 1.0f},
    {41, 2, kPlain, 2, -0.55f, false, 0.0f},
    {41, 3, kInTyreDrive, 2, -0.55f, false, 0.0f},
    // Maurer: the spinner's connectors always keep the ties away; the X-Car's sit lower where
    // the section brakes or drives with tyres.
    {20, 1, kInBrake, 2, -0.25f, true, 1.0f},
    {50, 0, kPlain, 3, -0.45f, false, 0.0f},
    {50, 0, kInBrake, 3, -0.75f, false, 0.0f},
    {50, 0, kInTyreDrive, 3, -0.75f, false, 0.0f},
    {50, 0, kInLimDrive, 3, -0.45f, false, 0.0f},
    {50, 0, kInLift, 3, -0.45f, false, 0.0f},
    // Vekoma: the double spine adds a rail; any variant but 1 is the single spine.
    {1, 0, kPlain, 3, -0.85f, false, 0.0f},
    {1, 1, kInBrake, 4, -0.85f, false, 0.0f},
    {1, 2, kPlain, 3, -0.85f, false, 0.0f},
    {1, 3, kPlain, 3, -0.85f, false, 0.0f},
    {2, 1, kPlain, 4, 0.95f, false, 0.0f},
    {18, 1, kPlain, 4, -0.85f, false, 0.0f},
    {38, 1, kPlain, 3, -0.3f, false, 0.0f},
    {34, 0, kInBrake, 3, -0.55f, false, 0.0f},
    // Wooden track.
    {9, 0, kInBrake, 4, -0.3f, false, 0.0f},
};

// Puts each row's variant and place into one segment and asks the track type its questions about
// it. The last check masks the variant bits out of the corrected flag word and expects 0x41 to be
// left in every row, even where the section forces another variant.
TEST(CatalogueTrackTypes, RailsAndConnectorsFollowTheVariantAndTheSection) {
    for (const TrackTypeCase& c : kTrackTypes) {
        // The place is printed as its enum value, counted from 0 in the order of declaration:
        // "place 1" in a failure message is kInBrake and "place 4" is kInLift.
        SCOPED_TRACE("style " + std::to_string(c.style) + " variant " + std::to_string(c.variant) + " place " +
                     std::to_string(c.place));
        // Kept in a local for the whole pass, because the reference taken on the next line points
        // to something obtained from the style and is used down to the end of the loop body.
        std::unique_ptr<CoasterStyle> style = createCoasterStyle(c.style, false);
        const TrackType& type = *style->getTrackType();
        const FakeSegment segment = segmentAt(c.variant, c.place);
        EXPECT_EQ(type.getRailCount(segment), c.rails);
        EXPECT_EQ(type.getHeartlineOffset(segment), Vector3(0.0f, c.heartline, 0.0f));
        EXPECT_EQ(type.hasConnectorGap(segment), c.connectorGap);
        // Plain float equality, with no tolerance: a new row has to use a literal that rounds to
        // the same float as the value in the track type.
        EXPECT_EQ(type.getConnectorLength(segment), c.connectorLength);
        // The correction never touches the other bits of the flag word.
        EXPECT_EQ(type.adjustVariantFlags(segment, segment.getFlags()) & ~kTrackVariantMask, 0x41u);
    }
}

struct RailPointCase {
    unsigned style;
    int variant;
    // May lie outside the rails the variant has, and may be negative; such rows fix which point is
    // given in place of a missing one.
    int index;
    Vector3 point;
};

// Covers indices within the rail count and beyond it. An index too far is not an error but yields
// one of the rail points: style 3 has three rails, and index 5 gives the same point as index 0,
// while style 20 has two and answers both 2 and -1 with the point of index 1. The fallback differs
// between styles, so code that changes it must keep it for each make.
TEST(CatalogueTrackTypes, RailPointsByVariantAndIndex) {
    const RailPointCase cases[] = {
        {3, 0, 0, {0.6f, 0.0f, 0.0f}},    {3, 0, 1, {0.0f, -0.35f, 0.0f}},  {3, 0, 2, {-0.6f, 0.0f, 0.0f}},
        {3, 0, 5, {0.6f, 0.0f, 0.0f}},    {4, 0, 1, {0.0f, 0.35f, 0.0f}},   {5, 0, 1, {0.0f, -0.9f, 0.0f}},
        {5, 0, 3, {0.5f, 0.0f, 0.0f}},    {5, 1, 1, {-0.5f, 0.0f, 0.0f}},   {5, 1, 2, {0.5f, -1.0f, 0.0f}},
        {5, 1, 3, {-0.5f, -1.0f, 0.0f}},  {5, 2, 1, {-0.5f, 0.0f, 0.0f}},   {5, 2, 2, {0.5f, 0.0f, 0.0f}},
        {15, 1, 3, {-0.5f, 1.0f, 0.0f}},  {15, 0, 1, {0.0f, 0.9f, 0.0f}},   {13, 0, 1, {0.0f, -0.35f, 0.0f}},
        {13, 0, 3, {0.5f, 0.0f, 0.0f}},   {36, 0, 1, {-0.66f, 0.0f, 0.0f}}, {36, 2, 2, {0.0f, -0.73f, 0.0f}},
        {39, 1, 2, {0.0f, -0.525f, 0.0f}}, {39, 0, 4, {0.45f, 0.0f, 0.0f}},  {20, 0, 0, {-0.35f, 0.0f, 0.0f}},
        {20, 0, 1, {0.35f, 0.0f, 0.0f}},  {20, 0, 2, {0.35f, 0.0f, 0.0f}},  {20, 0, -1, {0.35f, 0.0f, 0.0f}},
        {50, 0, 0, {-0.53f, 0.0f, 0.0f}}, {50, 0, 2, {0.0f, -0.56f, 0.0f}}, {50, 0, 3, {0.53f, 0.0f, 0.0f}},
        {1, 0, 1, {0.0f, -0.6f, 0.0f}},   {1, 1, 1, {-0.6f, 0.0f, 0.0f}},   {1, 1, 2, {0.2f, -0.6f, 0.0f}},
        {1, 1, 3, {-0.2f, -0.6f, 0.0f}},  {1, 2, 3, {0.6f, 0.0f, 0.0f}},    {2, 1, 2, {0.2f, 0.6f, 0.0f}},
        {2, 0, 1, {0.0f, 0.6f, 0.0f}},    {38, 0, 1, {0.0f, -0.3f, 0.0f}},  {34, 0, 1, {0.0f, -0.4f, 0.0f}},
        {9, 0, 1, {-0.3f, -0.2f, 0.0f}},  {9, 0, 3, {0.4f, 0.0f, 0.0f}},    {9, 0, 7, {-0.4f, 0.0f, 0.0f}},
    };
    for (const RailPointCase& c : cases) {
        std::unique_ptr<CoasterStyle> style = createCoasterStyle(c.style, false);
        // Plain track, so that no brake or drive can replace the variant the row asks for.
        const FakeSegment segment = segmentAt(c.variant, kPlain);
        // The result is a pointer and is followed without a check, so the track type has to return
        // a point even for the indices out of range.
        EXPECT_EQ(*style->getTrackType()->getRailPoint(c.index, segment), c.point)
            << c.style << " variant " << c.variant << " point " << c.index;
    }
}

TEST(CatalogueTrackTypes, BAndMTyresStandCloserOnALiftThanInAStation) {
    std::unique_ptr<CoasterStyle> style = createCoasterStyle(3, false);
    const TrackType& type = *style->getTrackType();
    EXPECT_EQ(type.getWheelSpacing(segmentAt(0, kInLift)), 1.25f);
    EXPECT_EQ(type.getWheelSpacing(segmentAt(0, kInStation)), 2.5f);
    EXPECT_EQ(type.getWheelSpacingWithBrakes(), 2.5f);
    EXPECT_EQ(type.getLIMSpacingWithBrakes(), 4.4f);
    EXPECT_EQ(type.getBrakeSpacing(), 1.7f);
    EXPECT_EQ(type.getLIMLength(), 2.8f);
}

// What a device model call makes of the caller's placement matrix.
using Placement = vx3d::Matrix4 (*)(const vx3d::Matrix4& given);

// For getters that leave the caller's matrix as it was.
vx3d::Matrix4 kept(const vx3d::Matrix4& given) { return given; }
// For getters that throw the caller's placement away and leave a default-constructed matrix in its
// place.
vx3d::Matrix4 identity(const vx3d::Matrix4&) { return vx3d::Matrix4(); }
// Keeps the caller's placement and adds half a turn about z to it. The rows use it for brakes and
// tyres of styles 4 and 2, whose track types report themselves as inverted.
vx3d::Matrix4 halfTurn(const vx3d::Matrix4& given) {
    vx3d::Matrix4 m = given;
    m.rotateZ(static_cast<float>(vx3d::kPi));
    return m;
}
// The distance is a template argument because Placement is a bare function pointer, which cannot
// carry a captured value, and it is a whole number of millimetres so that it can be one.
// movedUp<-430> gives -430 / 1000 = -0.43, a move down. The caller's placement is dropped, not
// shifted.
template <int Millimetres>
vx3d::Matrix4 movedUp(const vx3d::Matrix4&) {
    return vx3d::Matrix4::makeTranslation(0.0f, static_cast<float>(Millimetres) / 1000.0f, 0.0f);
}
// Also drops the caller's placement. The move comes first and the turn is applied to the moved
// matrix; the other order would be a different placement. It raises by 0.43 the same model that
// style 1 lowers by 0.43.
vx3d::Matrix4 upAndTurned(const vx3d::Matrix4&) {
    vx3d::Matrix4 m = vx3d::Matrix4::makeTranslation(0.0f, 0.43f, 0.0f);
    m.rotateZ(static_cast<float>(vx3d::kPi));
    return m;
}
// Unlike movedUp, this starts from the caller's matrix and adds the 0.39 to it, so where the
// device lies along the track is kept.
vx3d::Matrix4 raisedBy039(const vx3d::Matrix4& given) {
    vx3d::Matrix4 m = given;
    m.translate(0.0f, 0.39f, 0.0f);
    return m;
}
// Replaces the placement by a shift of 0.01 along x; the given matrix plays no part.
vx3d::Matrix4 right001(const vx3d::Matrix4&) { return vx3d::Matrix4::makeTranslation(0.01f, 0.0f, 0.0f); }

struct DeviceModelCase {
    unsigned style;
    // Null where the style has no fin model, as for style 4. Its placement column is still
    // checked, so a getter that returns null must leave the matrix alone.
    const char* fin;
    Placement finPlacement;
    const char* brake;
    Placement brakePlacement;
    const char* tyre;
    Placement tyrePlacement;
};

// The model getters have two results, the returned file name and the matrix they may rewrite
// through the reference. Both are checked for fin, brake and tyre, and the expected matrix is
// worked out by applying the row's Placement function to the same starting matrix.
TEST(CatalogueTrackTypes, DeviceModelsAndTheirPlacements) {
    const DeviceModelCase cases[] = {
        {3, "update16/bandm/eddybrake.vxpm", kept, "update16/bandm/bmbrake.vxpm", kept,
         "update16/bandm/bmfrictiontires_v2.vxpm", kept},
        {4, nullptr, kept, "update16/bandm/bmbrake.vxpm", halfTurn, "update16/bandm/bmfrictiontires.vxpm", halfTurn},
        {5, "update15/hyper_lim.vxpm", kept, "update15/hyper_brake.vxpm", kept, "update15/hyper_wheel.vxpm", kept},
        {15, "update15/impulse_lim.vxpm", kept, "update15/impulse_brake.vxpm", kept, "update15/impulse_lim.vxpm", kept},
        {13, "update15/limlaunched_lim.vxpm", kept, "update15/limlaunched_brake.vxpm", kept,
         "update15/limlaunched_wheel.vxpm", kept},
        {36, "update16/95dropmagbrake.3DS", identity, "update16/95dropfrictionbrake.vxpm", identity,
         "update16/95dropfrictiontire.3DS", identity},
        {41, "update16/spinnermagbrake.vxpm", identity, "update16/spinnerfrictionbrake.vxpm", identity,
         "update16/spinnerfrictiontire.vxpm", identity},
        {20, "update16/maurer_spinner/mspinnerlim.3ds", identity, "update16/maurer_spinner/mspinnerbrake.vxpm", kept,
         "update16/maurer_spinner/mspinnertires.vxpm", kept},
        {50, "update17/xcar/xcar_lim.3ds", kept, "update17/xcar/xcar_brake.vxpm", kept, "update17/xcar/xcar_tires.vxpm", kept},
        {1, "update15/15miscLIM.vxpm", movedUp<-430>, "update15/corkscrew_brake.vxpm", kept, "update15/corkscrew_wheel.vxpm",
         kept},
        {2, "update15/15miscLIM.vxpm", upAndTurned, "update15/corkscrew_brake.vxpm", halfTurn, "update15/corkscrew_wheel.vxpm",
         halfTurn},
        {18, "update15/vekflyerlim.3ds", kept, "update15/vekflyerbrake.vxpm", kept, "update16/vek_flyer/vekflyertires.vxpm",
         kept},
        {38, "update15/15miscLIM.vxpm", movedUp<-40>, "update15/corkscrew_brake.vxpm", raisedBy039,
         "update15/corkscrew_wheel.vxpm", raisedBy039},
        {34, "update15/15miscLIM.vxpm", movedUp<-290>, "update15/corkscrew_brake.vxpm", movedUp<140>,
         "update15/corkscrew_wheel.vxpm", movedUp<140>},
        {9, "update17/wood_lim/wood_lim.vxpm", kept, "update15/woody_brake.vxpm", right001, "update15/woody_wheel.vxpm", kept},
    };
    // The caller's placement: somewhere along the track, turned.
    vx3d::Matrix4 given = vx3d::Matrix4::makeTranslation(1.0f, 2.0f, 3.0f);
    // The starting matrix is both moved and turned on purpose. Were it the identity, a getter that
    // keeps the placement could not be told from one that resets it.
    given.rotateX(0.5f);
    for (const DeviceModelCase& c : cases) {
        SCOPED_TRACE(c.style);
        std::unique_ptr<CoasterStyle> style = createCoasterStyle(c.style, false);
        const TrackType& type = *style->getTrackType();
        // A copy, since the getter may write to it, while the original is still needed to work out
        // the expected matrix and for the next calls.
        vx3d::Matrix4 placement = given;
        const char* fin = type.getFinModel(placement);
        // A null on one side only fails here. The names are then compared only if both exist, so
        // such a row is reported once.
        EXPECT_EQ(fin == nullptr, c.fin == nullptr);
        if (fin != nullptr && c.fin != nullptr) {
            EXPECT_STREQ(fin, c.fin);
        }
        EXPECT_EQ(placement, c.finPlacement(given));
        // Starts again from the caller's matrix; otherwise a change made for the fin would be
        // carried into the brake's placement.
        placement = given;
        EXPECT_STREQ(type.getBrakeModel(placement), c.brake);
        EXPECT_EQ(placement, c.brakePlacement(given));
        placement = given;
        EXPECT_STREQ(type.getTyreModel(placement), c.tyre);
        EXPECT_EQ(placement, c.tyrePlacement(given));
    }
}

struct BrakeCase {
    unsigned style;
    // The class name in the form train_description::classOf gives it.
    const char* device;
    bool linearMotorLift;
    bool silentTransport;
    bool inverted;
};

// Checks which class of brake device a track type creates, together with its drive flags. In these
// rows the linear-motor lift and the silent transport go together, for styles 13 and 15, but the
// brake class does not follow them: 13 has the normal device and 15 the magnetic one.
TEST(CatalogueTrackTypes, BrakeDevicesAndDriveFlags) {
    const BrakeCase cases[] = {
        {0, "NormalBrakeDevice", false, false, false},  {3, "NormalBrakeDevice", false, false, false},
        {4, "NormalBrakeDevice", false, false, true},   {5, "MagneticBrakeDevice", false, false, false},
        {15, "MagneticBrakeDevice", true, true, true},  {13, "NormalBrakeDevice", true, true, false},
        {36, "NormalBrakeDevice", false, false, false}, {39, "NormalBrakeDevice", false, false, false},
        {20, "NormalBrakeDevice", false, false, false}, {50, "NormalBrakeDevice", false, false, false},
        {1, "NormalBrakeDevice", false, false, false},  {2, "NormalBrakeDevice", false, false, true},
        {38, "NormalBrakeDevice", false, false, false}, {34, "NormalBrakeDevice", false, false, false},
        {9, "WoodyBrakeDevice", false, false, false},   {12, "WoodyBrakeDevice", false, false, false},
    };
    for (const BrakeCase& c : cases) {
        std::unique_ptr<CoasterStyle> style = createCoasterStyle(c.style, false);
        const TrackType& type = *style->getTrackType();
        // The track type hands over a raw pointer, and the test takes ownership of it.
        std::unique_ptr<BrakeDevice> brakes(type.createBrakeDevice());
        // Stops the whole test, since the next check follows the pointer.
        ASSERT_NE(brakes, nullptr);
        EXPECT_EQ(train_description::classOf(*brakes), c.device) << c.style;
        EXPECT_EQ(type.hasLinearMotorLift(), c.linearMotorLift) << c.style;
        EXPECT_EQ(type.hasSilentTransport(), c.silentTransport) << c.style;
        EXPECT_EQ(type.isInverted(), c.inverted) << c.style;
    }
}

struct ChainCase {
    unsigned style;
    float width;  // 5: the caller's
    float lateral, height, rackWidth, rackLateral, rackHeight;
    int kind;
};

// The call fills in a record that the caller has already begun, so the test presets two fields to
// see what becomes of them. A width still at 5 afterwards shows that the style left the caller's
// width alone; of these rows only style 20 sets its own, 0.09.
TEST(CatalogueTrackTypes, LiftChainPlacementsAndKinds) {
    const ChainCase cases[] = {
        {3, 5.0f, 0.0f, 0.0f, 0.25f, 0.0f, -0.03f, 0},   {4, 5.0f, 0.0f, 0.64f, 0.25f, 0.0f, 0.79f, 0},
        {5, 5.0f, 0.0f, 0.1f, 0.1f, 0.3f, 0.1f, 0},      {15, 5.0f, 0.23f, 0.47f, 0.1f, -0.23f, 0.5f, 0},
        {13, 5.0f, 0.0f, 0.1f, 0.1f, 0.3f, 0.1f, 0},     {36, 5.0f, 0.0f, 0.13f, 0.25f, 0.0f, 0.07f, 1},
        {39, 5.0f, 0.0f, 0.04f, 0.25f, 0.0f, 0.03f, 1},  {20, 0.09f, 0.1f, 0.08f, 0.03f, 0.25f, 0.07f, 1},
        {50, 5.0f, 0.0f, -0.02f, 0.25f, 0.0f, -0.05f, 0},
        {1, 5.0f, 0.25f, -0.35f, 0.15f, -0.25f, -0.35f, 0},  {2, 5.0f, -0.25f, 0.9f, 0.1f, 0.25f, 1.0f, 0},
        {18, 5.0f, -0.15f, -0.05f, 0.15f, 0.15f, -0.05f, 0}, {38, 5.0f, -0.12f, 0.1f, 0.1f, 0.12f, 0.1f, 0},
        {35, 5.0f, 0.13f, -0.1f, 0.13f, -0.15f, -0.1f, 0},   {11, 5.0f, 0.0f, -0.05f, 0.25f, 0.0f, -0.08f, 0},
    };
    for (const ChainCase& c : cases) {
        LiftChainParameters chain;
        chain.chainWidth = 5.0f;
        // Preset to a non-zero value, so that the 0 expected below proves the call cleared it and
        // did not merely leave it untouched.
        chain.flags = 1;
        createCoasterStyle(c.style, false)->getTrackType()->getRailConnectorOffsets(chain);
        EXPECT_EQ(chain.chainWidth, c.width) << c.style;
        EXPECT_EQ(chain.chainLateral, c.lateral) << c.style;
        EXPECT_EQ(chain.chainHeight, c.height) << c.style;
        EXPECT_EQ(chain.rackWidth, c.rackWidth) << c.style;
        EXPECT_EQ(chain.rackLateral, c.rackLateral) << c.style;
        EXPECT_EQ(chain.rackHeight, c.rackHeight) << c.style;
        // Kind 1 appears for styles 36, 39 and 20. The kind also decides the chain sound, which is
        // tested further down.
        EXPECT_EQ(chain.chainKind, c.kind) << c.style;
        EXPECT_EQ(chain.flags, 0) << c.style;
    }
}

// Station fields 1, 5, 6 and 7 are the double conversions of single-precision constants.
struct StationCase {
    unsigned style;
    double trough, platform, floor, roof;
};

// The long decimals are floats widened to double: 2.4f becomes 2.4000000953674316, so an exact
// comparison with the double 2.4 would fail. Values such as -2.0, 0.5 and 3.0 are exact in both
// types and look the same either way. The shorter spelling double{1.6f} in the later rows means
// the same thing.
TEST(CatalogueTrackTypes, StationRecordsHoldTheDoublesOfSinglePrecisionConstants) {
    const StationCase cases[] = {
        {3, 2.4000000953674316, 0.44999998807907104, -0.8999999761581421, 2.799999952316284},
        {4, 2.4000000953674316, -1.7999999523162842, -2.0, 3.0999999046325684},
        {5, 1.9500000476837158, 0.44999998807907104, -0.6000000238418579, 2.799999952316284},
        {15, 1.7000000476837158, -2.299999952316284, -2.5, 3.700000047683716},
        {13, 1.7999999523162842, 0.699999988079071, -0.6000000238418579, 2.799999952316284},
        {36, 2.4000000953674316, 0.44999998807907104, -0.4000000059604645, 2.799999952316284},
        {39, 1.7999999523162842, 0.44999998807907104, -0.4000000059604645, 2.799999952316284},
        {41, 1.649999976158142, 0.800000011920929, -0.23000000417232513, 2.799999952316284},
        {20, 1.2999999523162842, 0.6800000071525574, -0.23000000417232513, 2.799999952316284},
        {50, 1.7999999523162842, 0.44999998807907104, -0.8999999761581421, 2.799999952316284},
        {1, double{1.6f}, double{0.2f}, double{-0.9f}, double{2.8f}},
        {2, double{1.7f}, double{-1.8f}, -2.0, double{2.9f}},
        {18, 3.0, double{0.4f}, double{-0.9f}, double{2.8f}},
        {34, double{1.46f}, 0.5, double{-0.7f}, double{2.8f}},
        {9, double{1.6f}, double{0.4f}, double{-0.3f}, double{2.8f}},
        {12, double{1.4f}, double{0.3f}, double{-0.3f}, double{2.8f}},
    };
    for (const StationCase& c : cases) {
        // A fresh record for every style, so a field that one style fails to set cannot pass on
        // the value of the style before it.
        CarGeometry geometry;
        createCoasterStyle(c.style, false)->getCarGeometry(geometry);
        EXPECT_EQ(geometry.troughWidth, c.trough) << c.style;
        EXPECT_EQ(geometry.platformHeight, c.platform) << c.style;
        EXPECT_EQ(geometry.troughFloorHeight, c.floor) << c.style;
        EXPECT_EQ(geometry.roofHeight, c.roof) << c.style;
        // These two fields are compared with plain double literals; a value that had passed
        // through a float would not equal 0.48 or 0.333.
        EXPECT_EQ(geometry.stopZoneStart, 0.48) << c.style;
        EXPECT_EQ(geometry.preBrakeZoneEnd, 0.333) << c.style;
    }
}

// Style 38 is left out of the table above because its two zone values differ: 0.44 and 0.27 where
// the styles listed there have 0.48 and 0.333. The floor height is again a widened float, -0.45f.
TEST(CatalogueTrackTypes, OnlyTheMotorbikeStopsItsTrainsEarlierInTheStation) {
    CarGeometry geometry;
    createCoasterStyle(38, false)->getCarGeometry(geometry);
    EXPECT_EQ(geometry.stopZoneStart, 0.44);
    EXPECT_EQ(geometry.preBrakeZoneEnd, 0.27);
    EXPECT_EQ(geometry.troughFloorHeight, -0.44999998807907104);
}

// The outline is the same for both variants, although the lower rails are not: the rail point
// table has the single spine at x = 0 and the double one at x = 0.2 and -0.2, each at y = -0.6.
// The outline's lower corners take that height and the side rails' x of 0.6 and -0.6.
TEST(CatalogueTrackTypes, TheMK1200OutlineRunsThroughTheSingleSpinesHeight) {
    std::unique_ptr<CoasterStyle> style = createCoasterStyle(1, false);
    for (int variant : {0, 1}) {
        DebugLines lines;
        style->getTrackType()->drawRailPoints(segmentAt(variant, kPlain), lines);
        // Has to hold before the lines are indexed, so a wrong count ends the test here.
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_EQ(lines[0].to, Vector3(0.6f, -0.6f, 0.0f)) << variant;
        EXPECT_EQ(lines[1].to, Vector3(-0.6f, -0.6f, 0.0f)) << variant;
    }
}

// The flyer's rails are the MK1200's with their own models, tyre spacing on braking sections
// and lift chain.
TEST(CatalogueTrackTypes, TheFlyersRailsDifferFromTheMK1200OnlyInModelsSpacingAndChain) {
    // The two styles are questioned side by side and compared with each other, so a change made to
    // the rails of one alone shows up here even if its own tables still agree.
    std::unique_ptr<CoasterStyle> corkscrew = createCoasterStyle(1, false);
    std::unique_ptr<CoasterStyle> flyer = createCoasterStyle(18, false);
    const TrackType& a = *corkscrew->getTrackType();
    const TrackType& b = *flyer->getTrackType();
    EXPECT_EQ(b.getTypeId(), a.getTypeId());
    EXPECT_EQ(b.getWheelSpacingWithBrakes(), 3.3f);
    EXPECT_EQ(a.getWheelSpacingWithBrakes(), 2.03f);
    for (int variant : {0, 1, 2}) {
        const FakeSegment segment = segmentAt(variant, kInBrake);
        EXPECT_EQ(b.getRailCount(segment), a.getRailCount(segment));
        EXPECT_EQ(b.getHeartlineOffset(segment), a.getHeartlineOffset(segment));
        // Index 4 lies past the rails of both variants, three or four, so the point given for a
        // missing rail is compared as well.
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(*b.getRailPoint(i, segment), *a.getRailPoint(i, segment));
        }
        EXPECT_EQ(b.getWheelSpacing(segment), a.getWheelSpacing(segment));
    }
    EXPECT_EQ(b.getTieSpacing(), a.getTieSpacing());
    EXPECT_EQ(b.getBrakeSpacing(), a.getBrakeSpacing());
    EXPECT_EQ(b.getLIMSpacingWithBrakes(), a.getLIMSpacingWithBrakes());
    EXPECT_STREQ(b.getVariantName(1), "Double Spine");
}

// Applying a style's default settings writes the chain sound into the global properties, not into
// the record passed in. Style 36 has chain kind 1 and style 50 has kind 0, and each gets a path
// and a level of its own.
TEST(CatalogueTrackTypes, AChainOfKindOneSelectsTheSecondChainSound) {
    const CatalogueServices saved = catalogueServices();
    Properties global;
    // The shared services now point to a local object, so the saved copy must be put back before
    // this function returns, or the pointer would outlive its target. The checks in between let
    // the test run on after a failure, so the last line is still reached.
    catalogueServices().globalProperties = &global;
    Properties environment;
    createCoasterStyle(36, false)->applyDefaultSettings(environment);
    EXPECT_STREQ(global.getString("sim.chain.loopsound.path"), "update16/RU_Ridoruz_Lift.wav");
    EXPECT_STREQ(global.getString("sim.chain.loopsound.db"), "-800");
    // Applied over the settings left by style 36: kind 0 has to write both values back itself, and
    // cannot count on finding them at their defaults.
    createCoasterStyle(50, false)->applyDefaultSettings(environment);
    EXPECT_STREQ(global.getString("sim.chain.loopsound.path"), "update16/newchain.wav");
    EXPECT_STREQ(global.getString("sim.chain.loopsound.db"), "0");
    catalogueServices() = saved;
}

// The styles are created before the program is switched, and the same objects then answer
// differently. The track types must therefore look up the program at the time of the call and not
// remember it from their creation.
TEST(CatalogueTrackTypes, TheSimulatorsGerstlauerRailsHaveNoThreeTubeVariant) {
    const CatalogueServices saved = catalogueServices();
    std::unique_ptr<CoasterStyle> euroFighter = createCoasterStyle(36, false);
    std::unique_ptr<CoasterStyle> bobsled = createCoasterStyle(39, false);
    const TrackType& type1200 = *euroFighter->getTrackType();
    const TrackType& type800 = *bobsled->getTrackType();
    EXPECT_STREQ(type1200.getVariantName(2), "3 tube");
    EXPECT_STREQ(type800.getVariantName(1), "3 tube");
    EXPECT_EQ(type800.getVariantName(2), nullptr);
    // From here on the three-tube variants are gone. A segment that still carries such a variant,
    // 2 for style 36 or 1 for style 39, is treated as two-tube track instead of failing.
    catalogueServices().program = CatalogueProgram::Simulator;
    EXPECT_STREQ(type1200.getVariantName(0), "2 tube");
    EXPECT_STREQ(type1200.getVariantName(1), "2 tube with cross-ties");
    EXPECT_EQ(type1200.getVariantName(2), nullptr);
    EXPECT_EQ(type800.getVariantName(0), nullptr);
    EXPECT_EQ(type1200.getRailCount(segmentAt(2, kPlain)), 2);
    EXPECT_EQ(type800.getRailCount(segmentAt(1, kPlain)), 2);
    EXPECT_FALSE(type800.hasConnectorGap(segmentAt(1, kPlain)));
    // With two rails, index 2 is out of range and gives the side rail. Before the switch the same
    // question is answered with the third rail, at (0, -0.525, 0), as the rail point table shows.
    EXPECT_EQ(*type800.getRailPoint(2, segmentAt(1, kPlain)), Vector3(0.45f, 0.0f, 0.0f));
    catalogueServices() = saved;
}

// A null name marks the end of a style's variants, so a caller can count up from 0 until it meets
// one. A style whose variants have no names gives null at once, as style 3 does.
TEST(CatalogueTrackTypes, VariantNames) {
    std::unique_ptr<CoasterStyle> intamin = createCoasterStyle(5, false);
    EXPECT_STREQ(intamin->getTrackType()->getVariantName(1), "4 Tube Track");
    EXPECT_STREQ(intamin->getTrackType()->getVariantName(2), "2 Tube Track");
    EXPECT_EQ(intamin->getTrackType()->getVariantName(3), nullptr);
    EXPECT_EQ(createCoasterStyle(3, false)->getTrackType()->getVariantName(0), nullptr);
}

} // namespace
