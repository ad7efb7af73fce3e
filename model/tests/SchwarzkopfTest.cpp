/*
 * Checks two sibling coaster styles, a modern and a classic one: the trains they build, the rails,
 * ties and device models of their track types, and their debug outlines. Much of it rests on one
 * rule: a segment's variant is corrected by its section before use, so a brake or drive section
 * can turn it into two-tube track, and rail count, connector gap and tie follow the corrected
 * variant. The two types differ in which drives count: the modern one yields to tyres only, the
 * classic one to a visible linear motor as well. Most cases use a fake segment built from plain
 * flags; one builds a real transport section to confirm the same rule.
 */
#include <gtest/gtest.h>

#include <memory>

#include "model/catalogue/CoasterStyleFactory.h"
#include "model/catalogue/schwarzkopf/SchwarzkopfCar.h"
#include "model/catalogue/schwarzkopf/SchwarzkopfClassicStyle.h"
#include "model/catalogue/schwarzkopf/SchwarzkopfGear.h"
#include "model/catalogue/schwarzkopf/SchwarzkopfStyle.h"
#include "model/catalogue/schwarzkopf/SchwarzkopfTie.h"
#include "model/device/TransportDevice.h"
#include "model/document/TrackDocument.h"
#include "model/section/TransportSection.h"
#include "model/tests/support/FakeSegment.h"
#include "model/tests/support/KeptRenderObject.h"
#include "model/track/TrackSegment.h"
#include "model/train/SteelTrain.h"

namespace {

using TestSegment = FakeSegment;

TEST(SchwarzkopfTrain, HangsEachCarBetweenItsOwnGearAndTheNextCarsGear) {
    // One car is the edge case, where the front car is also the last. Neighbouring cars share a
    // gear, so six cars need seven: gear 1 is the rear gear of car 0 and the front gear of car 1.
    for (int cars : {1, 6}) {
        SchwarzkopfStyle style;
        std::unique_ptr<Train> train(style.buildTrain(0, cars, true));
        ASSERT_NE(dynamic_cast<SteelTrain*>(train.get()), nullptr);
        ASSERT_EQ(train->getCarCount(), cars);
        ASSERT_EQ(train->getGearCount(), cars + 1);
        EXPECT_NE(dynamic_cast<SchwarzkopfFrontCar*>(train->getCar(0)), nullptr);
        for (int i = 0; i < cars; ++i) {
            auto* car = dynamic_cast<SchwarzkopfCar*>(train->getCar(i));
            ASSERT_NE(car, nullptr);
            EXPECT_EQ(dynamic_cast<SchwarzkopfFrontCar*>(car) != nullptr, i == 0);
            EXPECT_EQ(car->frontGear, train->getGear(i)) << i;
            EXPECT_EQ(car->rearGear, train->getGear(i + 1)) << i;
        }
        // Spacings 1.89 between the first car's gears, 2.02 after.
        for (int k = 1; k <= cars; ++k) {
            // Offsets fall from the front of the train to the back, so the gear ahead minus the
            // gear behind is positive.
            const float spacing = train->getGear(k - 1)->offset - train->getGear(k)->offset;
            EXPECT_NEAR(spacing, k == 1 ? 1.89f : 2.02f, 1e-5f) << k;
        }
        // For six cars this is 0.3 + 1.89 + 5 x 2.02 = 12.29, and for a single car 2.19.
        EXPECT_NEAR(train->length, 0.3f + 1.89f + 2.02f * (cars - 1), 1e-4f);
        // One total is shared evenly by the gears: 0.026 x 9.81 is about 0.255, so each of seven
        // gears gets about 0.0364.
        const float friction = static_cast<float>(0.026f * 9.81 / (cars + 1));
        for (int k = 0; k <= cars; ++k) {
            const Gear* gear = train->getGear(k);
            EXPECT_EQ(gear->attachPoint, vx3d::Vector3(0.0f, 0.32f, 0.0f));
            EXPECT_FLOAT_EQ(gear->frictionC0, friction);
            // The second coefficient sits on the first gear alone, so it counts once per train
            // whatever its length.
            EXPECT_EQ(gear->frictionC1, k == 0 ? 0.0011f : 0.0f);
        }
    }
}

// Without improved friction nothing is divided by the gear count: each gear has the same two
// coefficients, the first gear included. The default train has six cars, hence seven gears.
TEST(SchwarzkopfTrain, WithoutImprovedFrictionEveryGearHasThePlainCoefficients) {
    std::unique_ptr<CoasterStyle> style = createCoasterStyle(0, false);
    std::unique_ptr<Train> train(style->buildTrain(0, style->getDefaultCarCount(), false));
    ASSERT_EQ(train->getGearCount(), 7);
    for (const Gear* gear : train->gears) {
        EXPECT_EQ(gear->frictionC0, 0.0055f);
        EXPECT_EQ(gear->frictionC1, 0.0011f);
        EXPECT_EQ(gear->attachPoint, vx3d::Vector3(0.0f, 0.32f, 0.0f));
    }
}

TEST(SchwarzkopfTrain, ABuiltTrainRidesItsGears) {
    SchwarzkopfStyle style;
    std::unique_ptr<Train> train(style.buildTrain(0, 2, true));
    for (int k = 0; k < train->getGearCount(); ++k) {
        // Frames and segment indices are set by hand and differ per gear, which shows exactly
        // which gear a car copies: the rear gear of car 1 is gear 2, at z = 4.
        train->getGear(k)->frame = vx3d::Matrix4::makeTranslation(0.0f, 0.0f, 2.0f * static_cast<float>(k));
        train->getGear(k)->segmentIndex = k;
    }
    train->update(0, 0.04f);
    EXPECT_EQ(train->getCar(1)->frame, train->getGear(2)->frame);  // level: the rear gear's frame
    EXPECT_EQ(train->getCar(1)->segmentIndex, 2);
}

// The inputs of a fake segment and the rail count each track type should report for it. In the
// cases tyres is set only together with transport, as it tells the kind of drive.
struct VariantCase {
    int variant;
    bool brake;
    bool transport;
    bool tyres;
    int modernRails;
    int classicRails;
};

TEST(SchwarzkopfTrackTypes, BrakeAndDriveSectionsAreTwoTubeTrack) {
    // Variant 3 has no name of its own and is treated like variant 0, with three rails.
    const VariantCase cases[] = {
        {0, false, false, false, 3, 3},
        {2, false, false, false, 4, 4},
        {0, true, false, false, 2, 2},  // a brake section forces two tubes
        {2, false, true, true, 2, 2},   // so does a tyre drive
        {0, false, true, false, 3, 2},  // a silent LIM drive only on the classic track
        {1, false, false, false, 2, 2},
        {3, false, false, false, 3, 3},
    };
    const SchwarzkopfTrackType modern;
    const SchwarzkopfClassicTrackType classic;
    for (const auto& c : cases) {
        const TestSegment segment(c.variant, c.brake, c.transport, c.tyres);
        EXPECT_EQ(modern.getRailCount(segment), c.modernRails) << c.variant << c.brake << c.transport;
        EXPECT_EQ(classic.getRailCount(segment), c.classicRails) << c.variant << c.brake << c.transport;
        // The gap and its 0.4 connector exist on two-rail track only, and they go by the corrected
        // count: variant 0 in a brake section has them, a plain variant 0 does not.
        EXPECT_EQ(modern.hasConnectorGap(segment), c.modernRails == 2);
        EXPECT_EQ(modern.getConnectorLength(segment), c.modernRails == 2 ? 0.4f : 0.0f);
        DebugLines lines;
        modern.drawRailPoints(segment, lines);
        // Three rails are joined by two lines; two-rail track and the box spine draw one.
        EXPECT_EQ(lines.size(), c.modernRails == 3 ? 2u : 1u);
    }
}

TEST(SchwarzkopfTrackTypes, RailPointsByVariant) {
    const SchwarzkopfTrackType type;
    const vx3d::Vector3 right(0.5f, 0.0f, 0.0f), middle(0.0f, -0.3f, 0.0f), left(-0.5f, 0.0f, 0.0f);
    const vx3d::Vector3 spineRight(0.5f, -0.75f, 0.0f), spineLeft(-0.5f, -0.75f, 0.0f);
    const TestSegment three(0, false, false, false), two(1, false, false, false), box(2, false, false, false);
    // An index past the last rail answers with the first point, so the two-rail list repeats right
    // from index 2 and the box spine does so at index 4. A negative index gives the same point.
    const vx3d::Vector3 expectedThree[] = {right, middle, left, right};
    const vx3d::Vector3 expectedTwo[] = {right, left, right, right};
    const vx3d::Vector3 expectedBox[] = {right, left, spineRight, spineLeft, right};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(*type.getRailPoint(i, three), expectedThree[i]) << i;
        EXPECT_EQ(*type.getRailPoint(i, two), expectedTwo[i]) << i;
    }
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(*type.getRailPoint(i, box), expectedBox[i]) << i;
    }
    EXPECT_EQ(*type.getRailPoint(-1, box), right);
    EXPECT_STREQ(type.getVariantName(0), "3 Tube Track");
    EXPECT_STREQ(type.getVariantName(2), "Looping Box Spine");
    EXPECT_EQ(type.getVariantName(3), nullptr);
    EXPECT_EQ(type.getHeartlineOffset(two), vx3d::Vector3(0.0f, -0.3f, 0.0f));
}

TEST(SchwarzkopfTrackTypes, DeviceModelsAndSpacingsOfBothTypes) {
    const SchwarzkopfTrackType modern;
    const SchwarzkopfClassicTrackType classic;
    const TestSegment segment(0, false, false, false);
    vx3d::Matrix4 placement;
    // The matrix is made dirty first, to show that getFinModel replaces it instead of adding to
    // it: the modern type leaves a drop of 0.05, the classic type a plain identity.
    placement.rotateX(1.0f);
    EXPECT_STREQ(modern.getFinModel(placement), "update15/15miscLIM.vxpm");
    EXPECT_EQ(placement, vx3d::Matrix4::makeTranslation(0.0f, -0.05f, 0.0f));
    placement.rotateX(1.0f);
    EXPECT_STREQ(classic.getFinModel(placement), "update16/schwarzkopf/schwcl_lim.vxpm");
    EXPECT_EQ(placement, vx3d::Matrix4());
    // The brake and tyre lookups behave differently from the fin lookup: they only return a name
    // and leave the caller's matrix alone.
    placement.rotateX(1.0f);
    const vx3d::Matrix4 turned = placement;
    EXPECT_STREQ(modern.getBrakeModel(placement), "update16/schwarzkopf/ol_brake.vxpm");
    EXPECT_STREQ(classic.getTyreModel(placement), "update16/schwarzkopf/ls_wheels.vxpm");
    EXPECT_EQ(placement, turned);
    EXPECT_TRUE(modern.hasLiftMotorSound());
    EXPECT_FALSE(classic.hasLiftMotorSound());
    EXPECT_EQ(modern.getLIMSpacing(), 1.1f);
    EXPECT_EQ(classic.getLIMSpacing(), 1.6f);
    EXPECT_EQ(modern.getLIMSpacingWithBrakes(), 3.2f);
    EXPECT_EQ(classic.getLIMSpacingWithBrakes(), 4.3f);
    EXPECT_EQ(classic.getWheelSpacing(segment), 2.4f);
    EXPECT_EQ(modern.getWheelLength(), 1.1f);
    EXPECT_EQ(classic.getWheelLength(), 1.9f);
    EXPECT_FALSE(modern.hasLIMGap());
    EXPECT_TRUE(classic.hasLIMGap());
    EXPECT_EQ(classic.getLIMLength(), 1.0f);
    EXPECT_EQ(classic.getTypeId(), 0);
    EXPECT_EQ(modern.getTieSpacing(), 1.3f);
}

TEST(SchwarzkopfStyles, TheClassicStyleKeepsTheModernTrainsWithItsOwnModels) {
    const SchwarzkopfClassicStyle classic;
    const SchwarzkopfStyle modern;
    EXPECT_NE(dynamic_cast<const SchwarzkopfClassicTrackType*>(classic.getTrackType()), nullptr);
    EXPECT_EQ(dynamic_cast<const SchwarzkopfClassicTrackType*>(modern.getTrackType()), nullptr);
    // The first place is decided before the last, so index 0 is a front car even in a train of
    // one, and a train of two has a front and a rear car but no middle one.
    EXPECT_STREQ(classic.getCarModel(0, 6), "update16/schwarzkopf/frontcar_classic.vxpm");
    EXPECT_STREQ(classic.getCarModel(3, 6), "update16/schwarzkopf/middlecar_classic.vxpm");
    EXPECT_STREQ(classic.getCarModel(5, 6), "update16/schwarzkopf/rearcar_classic.vxpm");
    EXPECT_STREQ(modern.getCarModel(0, 1), "update16/schwarzkopf/frontcar.vxpm");  // a lone car is a front car
    EXPECT_STREQ(modern.getCarModel(1, 2), "update16/schwarzkopf/rearcar.vxpm");
    EXPECT_STREQ(classic.getWheelTexture(3), "update16/schwarzkopf/ls_wheeld.jpg");
    // Wheel textures run from 0 to 3; null marks the end of the list.
    EXPECT_EQ(classic.getWheelTexture(4), nullptr);
    EXPECT_STREQ(classic.getCarTexturePattern(), "classicloopingcartexture_%02d.png");

    CarGeometry classicGeometry;
    classic.getCarGeometry(classicGeometry);
    // The value starts as a float and is widened, so it must be compared with the widened float;
    // the double 1.6 would not be equal.
    EXPECT_EQ(classicGeometry.troughWidth, static_cast<double>(1.6f));
    EXPECT_EQ(classicGeometry.troughFloorHeight, static_cast<double>(-0.7f));
    CarGeometry modernGeometry;
    modern.getCarGeometry(modernGeometry);
    EXPECT_EQ(modernGeometry.platformHeight, static_cast<double>(0.55f));

    PlatformParameters platform;
    // Filled in beforehand because getBrakePlatform sets only some fields; the width must come
    // through unchanged.
    platform.width = 2.5f;
    classic.getBrakePlatform(platform);
    EXPECT_EQ(platform.present, 1);
    EXPECT_EQ(platform.lateral, 0.5f);
    EXPECT_EQ(platform.width, 2.5f);  // the caller's
}

TEST(SchwarzkopfOutlines, CarsAndGearsDrawTheirBoxes) {
    SchwarzkopfCar car;
    SchwarzkopfFrontCar front;
    SchwarzkopfGear gear;
    DebugLines carLines, frontLines, gearLines;
    car.drawDebug(carLines);
    front.drawDebug(frontLines);
    gear.drawDebug(gearLines);
    // Twelve lines are the edges of one box. The front car's box begins further out, at z = -2.5
    // instead of -1.8.
    ASSERT_EQ(carLines.size(), 12u);
    ASSERT_EQ(frontLines.size(), 12u);
    EXPECT_EQ(carLines[0].from, vx3d::Vector3(0.6f, 0.2f, -1.8f));
    EXPECT_EQ(frontLines[0].from, vx3d::Vector3(0.6f, 0.2f, -2.5f));
    EXPECT_EQ(gearLines.size(), 8u);
}

TEST(SchwarzkopfTie, QuadsFaceTheirNormals) {
    for (const SchwarzkopfTieQuad& quad : getSchwarzkopfTieQuads()) {
        vx3d::Vector3 normal;
        // The cross product of two edges from corner 0 gives the side the corners wind around; a
        // dot product of 1 with the stored normal means that both point the same way. A quad with
        // reversed corners would give -1.
        vx3d::crossProduct(vx3d::Vector3::difference(quad.corners[1], quad.corners[0]),
                           vx3d::Vector3::difference(quad.corners[2], quad.corners[0]), normal);
        normal.normalize();
        // Counter-clockwise seen from the side the normal points to.
        EXPECT_NEAR(vx3d::dotProduct(normal, quad.normal), 1.0, 1e-6);
    }
}

} // namespace

namespace {

// Drive kind and hidden flag as handed to a real section, with the rail counts expected from the
// two track types.
struct DriveCase {
    int32_t kind;
    bool hidden;
    int modernRails;
    int classicRails;
};

// A real segment in a transport section: only drive tyres (kind 0) force the modern track to two
// tubes; the classic track gives in to any drive it can see.
TEST(SchwarzkopfTrackTypes, OnlyATyreDriveForcesTheModernTrackToTwoTubes) {
    const DriveCase cases[] = {
        {TransportDevice::kFrictionWheels, false, 2, 2},
        {TransportDevice::kLinearMotor, false, 3, 2},
        {TransportDevice::kFrictionWheels, true, 3, 3},  // a hidden drive is no drive
    };
    const SchwarzkopfTrackType modern;
    const SchwarzkopfClassicTrackType classic;
    for (const DriveCase& c : cases) {
        auto section = std::make_unique<TransportSection>(nullptr);
        // The drive is set up before the section moves into the segment, which owns it from then
        // on.
        section->setDriveParameters(3.0f, 1.0f, 1.0f, c.kind, c.hidden);
        TrackSegment segment(std::move(section));
        // The stored variant is three tubes in each case, so a count of two can only come from the
        // section's drive.
        segment.flags = withTrackVariant(0, SchwarzkopfTrackType::kThreeTubes);
        EXPECT_EQ(segment.getSectionKind(), kSectionTransport);
        EXPECT_EQ(modern.getRailCount(segment), c.modernRails) << c.kind << c.hidden;
        EXPECT_EQ(classic.getRailCount(segment), c.classicRails) << c.kind << c.hidden;
    }
}

} // namespace

namespace {

using SchwarzkopfTieExtras = KeptRenderObjectFixture;

// Inputs of a fake segment, and whether each track type should build a tie for it.
struct TieCase {
    int variant;
    bool brake;
    bool transport;
    bool tyres;
    bool modernTie;
    bool classicTie;
};

// The tie follows the corrected variant: a three-tube or box-spine segment in a brake or
// tyre-drive section is two-tube track and gets it.
TEST_F(SchwarzkopfTieExtras, OnlyTwoTubeTrackTakesTheIBeamTie) {
    // A tie is expected exactly where the rail count for the same inputs is two, so a change to
    // the variant correction has to show in both tests.
    const TieCase cases[] = {
        {0, false, false, false, false, false}, {1, false, false, false, true, true},
        {2, false, false, false, false, false}, {3, false, false, false, false, false},
        {0, true, false, false, true, true},    {2, false, true, true, true, true},
        {0, false, true, false, false, true},  // a silent LIM drive forces two tubes on the classic track only
    };
    const SchwarzkopfTrackType modern;
    const SchwarzkopfClassicTrackType classic;
    SegmentExtrasContext context;
    for (const TieCase& c : cases) {
        const TestSegment segment(c.variant, c.brake, c.transport, c.tyres);
        // The smart pointer holds the one reference that the new object comes with, so refCount is
        // 1 and nothing else keeps the tie alive. A null result simply means no tie.
        RenderObjectPtr modernTie(modern.buildSegmentExtras(segment, context));
        RenderObjectPtr classicTie(classic.buildSegmentExtras(segment, context));
        EXPECT_EQ(modernTie != nullptr, c.modernTie) << c.variant << c.brake << c.transport << c.tyres;
        EXPECT_EQ(classicTie != nullptr, c.classicTie) << c.variant << c.brake << c.transport << c.tyres;
        for (const VX3DRenderObject* tie : {modernTie.get(), classicTie.get()}) {
            if (tie != nullptr) {
                EXPECT_EQ(tie->refCount, 1);
                EXPECT_TRUE(tie->children.empty()) << "no post: the tie alone";
            }
        }
    }
}

// Top and bottom plates 0.84 x 0.2 at y 0 and -0.29, each facing up and down, and the web
// between them facing +z and -z; placed by the connector's frame, in the cross-tie colour.
TEST_F(SchwarzkopfTieExtras, TheTieIsAnIBeamInTheCrossTieColour) {
    // One side of a plate or of the web, in the connector's own space before the frame is applied.
    struct Face {
        vx3d::Vector3 normal;
        vx3d::Vector3 corners[4];
    };
    // Each plate and the web appear twice with the same corners and opposite normals, so they can
    // be lit from both sides. The corner order is not turned round here; this list checks
    // positions and normals, and the winding has its own test above.
    const Face faces[] = {
        {{0, 1, 0}, {{-0.42f, 0, -0.1f}, {-0.42f, 0, 0.1f}, {0.42f, 0, 0.1f}, {0.42f, 0, -0.1f}}},
        {{0, 1, 0}, {{-0.42f, -0.29f, -0.1f}, {-0.42f, -0.29f, 0.1f}, {0.42f, -0.29f, 0.1f}, {0.42f, -0.29f, -0.1f}}},
        {{0, -1, 0}, {{-0.42f, 0, -0.1f}, {-0.42f, 0, 0.1f}, {0.42f, 0, 0.1f}, {0.42f, 0, -0.1f}}},
        {{0, -1, 0}, {{-0.42f, -0.29f, -0.1f}, {-0.42f, -0.29f, 0.1f}, {0.42f, -0.29f, 0.1f}, {0.42f, -0.29f, -0.1f}}},
        {{0, 0, 1}, {{-0.42f, 0, 0}, {-0.42f, -0.29f, 0}, {0.42f, -0.29f, 0}, {0.42f, 0, 0}}},
        {{0, 0, -1}, {{-0.42f, 0, 0}, {-0.42f, -0.29f, 0}, {0.42f, -0.29f, 0}, {0.42f, 0, 0}}},
    };
    SegmentExtrasContext context;
    // Moved and turned about two axes, so a tie that left out part of the frame would miss the
    // expected vertices.
    context.frame = vx3d::Matrix4::makeTranslation(3.0f, 8.0f, -20.0f);
    context.frame.rotateY(0.7f);
    context.frame.rotateX(-0.4f);
    // Three different colours show which entry was used: only the cross-tie one is red, held in
    // the lowest byte.
    context.colours[kColorMainRail] = 0xFF00FF00u;
    context.colours[kColorCrossTies] = 0xFF0000FFu;
    context.colours[kColorSupports] = 0xFFFF0000u;
    context.overrideSupport = true;  // not for the tie
    context.supportColour = 0xFF00FFFFu;
    const SchwarzkopfClassicTrackType classic;
    RenderObjectPtr tie(classic.buildSegmentExtras(TestSegment(1, false, false, false), context));
    ASSERT_NE(tie, nullptr);

    std::vector<KeptVertex> expected;
    for (const Face& face : faces) {
        for (const vx3d::Vector3& corner : face.corners) {
            // Corners go through the frame as points, normals as directions without the
            // translation.
            expected.push_back({context.frame.transformPoint(corner), context.frame.transformVector(face.normal)});
        }
    }
    // Six faces of four corners make 24. The count is needed beside the matching below, which
    // finds missing vertices but would not report extra ones.
    EXPECT_EQ(tie->vertexRecords.size(), 24u);
    for (const KeptVertex& missing : unmatchedVertices(*tie, expected)) {
        ADD_FAILURE() << "no vertex " << missing;
    }
    EXPECT_NE(tie->flags & vx3d::SphereTree::kTakesLights, 0u) << "hung under the connector, it takes its lights";
    const auto diffuse = diffuseOf(*tie);
    EXPECT_NEAR(diffuse[0], 0.8f, 0.005f);  // shiny: 0.8 of the red cross-tie colour
    EXPECT_NEAR(diffuse[1], 0.0f, 0.005f);
    EXPECT_NEAR(diffuse[2], 0.0f, 0.005f);
}

} // namespace
