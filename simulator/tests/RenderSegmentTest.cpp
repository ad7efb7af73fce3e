/*
 * Checks how a stretch of track, given as a distance range on a document, becomes drawable
 * geometry: a bounding sphere, a detail level chosen by distance, ties in a display list, and rail
 * tubes. The segment tests build a straight or circular track, wrap a recording segment in a
 * scoped holder and compare what it produced with values worked out by hand or read from the
 * spline. Tie placement runs from the range, cut by margins and device spots, to free stretches
 * and then to single ties. A recording backend stands in for GL where lists or tubes are made.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/render/GL.h"
#include "engine/render/RecordingBackend.h"
#include "engine/render/TriMeshCreationObject.h"
#include "engine/render/VX3DVertexArray.h"
#include "model/catalogue/CoasterStyle.h"
#include "model/document/TrackDocument.h"
#include "simulator/geometry/RenderTube.h"
#include "simulator/tests/support/AnalyticTracks.h"
#include "simulator/tests/support/CameraFixtures.h"
#include "simulator/tests/support/FakeTrackType.h"
#include "simulator/tests/support/RecordingSegment.h"
#include "simulator/tests/support/RideLightsFixture.h"
#include "simulator/track/DetailLevel.h"

namespace {

using vx3d::Matrix4;
using vx3d::Vector3;
namespace gl = vx3d::gl;

vx3d::Vector3 positionAt(const TrackDocument& document, double distance) {
    Vector3 position;
    document.spline().getFrameAtDistance(static_cast<float>(distance), nullptr, &position);
    return position;
}

// A piece over [start, end] of the document, released at the end of the test.
struct Piece {
    Piece(TrackDocument& document, double start, double end, uint32_t flags = 0)
        : segment(new RecordingSegment(&document, 0.28, start, end, 0x0000FF, 0x00FF00, 0xFF0000, flags)) {}
    ~Piece() { segment->release(); }
    RecordingSegment* operator->() const { return segment; }
    // Owned: the destructor gives it back with release(), so a piece must be declared after the
    // document it points to and thereby go first.
    RecordingSegment* segment;
};

TEST(RenderSegment, APieceCentresOnItsMiddleWithRadiusHalfItsLengthPlusHalfAMetre) {
    TrackDocument document;
    analytic_tracks::buildCircle(document, 20.0f, 8, true);
    Piece piece(document, 4.0, 16.0, piece_flags::kTunnel);
    EXPECT_EQ(piece->center, positionAt(document, 10.0));
    EXPECT_FLOAT_EQ(piece->radius, 6.5f);
    EXPECT_EQ(piece->pieceFlags, piece_flags::kTunnel);
    // The key packs the material kind into the top byte above the 24-bit colour, so equal colours
    // of different kinds stay distinct.
    EXPECT_EQ(piece->mainMaterial.key, 0x010000FFu) << "shiny (kind 1) of the main colour";
    EXPECT_EQ(piece->railMaterial.key, 0x0100FF00u);
    EXPECT_EQ(piece->tieMaterial.key, 0x01FF0000u);
    // The colour's highest byte, 0xFF here, feeds the third component, and full strength comes out
    // as 0.8.
    EXPECT_FLOAT_EQ(piece->tieMaterial.diffuse[2], 0.8f);
    EXPECT_EQ(piece->trackType, document.getStyle()->getTrackType());
    // A reversed piece keeps the smallest sphere rather than a negative one.
    Piece reversed(document, 10.0, 4.0);
    // The formula would give -6 / 2 + 0.5 = -2.5, so the lower limit applies.
    EXPECT_EQ(reversed->radius, kMinSimObjectRadius);
}

// One distance and the level expected for it; thresholds is how many of the limits are in use, and
// so the highest level that can come back.
struct DetailCase {
    float squaredDistance;
    float factor;
    int thresholds;
    int level;
};

TEST(DetailLevel, SquaredDistanceTimesTheFactorAgainstTheSquaresOf18To160) {
    // A limit belongs to the level above it: 323.99 stays at 0 and 324 = 18 x 18 gives 1. With
    // three limits 8100 stops at level 3, with five it reaches 4. The factor scales the squared
    // distance, so 200 x 2 = 400 passes 324, and a negative one keeps the level at 0.
    const DetailCase cases[] = {
        {323.99f, 1.0f, 3, 0}, {324.0f, 1.0f, 3, 1},  {1443.9f, 1.0f, 3, 1},  {1444.0f, 1.0f, 3, 2},
        {3364.0f, 1.0f, 3, 3}, {8100.0f, 1.0f, 3, 3}, {8100.0f, 1.0f, 5, 4},  {25599.0f, 1.0f, 5, 4},
        {25600.0f, 1.0f, 5, 5}, {200.0f, 2.0f, 3, 1}, {1e9f, -1.0f, 5, 0},   {0.0f, 1.0f, 3, 0},
    };
    for (const DetailCase& c : cases) {
        const Vector3 eye(0.0f, 0.0f, -std::sqrt(c.squaredDistance));
        EXPECT_EQ(computeDetailLevel(eye, c.factor, c.thresholds), c.level)
            << c.squaredDistance << " x " << c.factor << " of " << c.thresholds;
    }
}

TEST(RenderSegment, DrawAllDrawsAtLevelZeroAtAnyDistanceOtherwiseTheDistanceDecides) {
    TrackDocument document;
    analytic_tracks::buildStraight(document, 200.0f);
    Piece piece(document, 100.0, 110.0);
    SimCamera camera;
    camera_fixtures::placeCamera(camera, Vector3(0.0f, 1.0f, 100.0f), positionAt(document, 105.0));
    piece->drawIfVisible(&camera);
    camera.drawAll = true;
    piece->drawIfVisible(&camera);
    // Level 3 means the eye is at least 58 m away at factor 1; the second call, from the same
    // place, ignores that distance.
    EXPECT_EQ(piece->drawnLevels, (std::vector<int>{3, 0}));
    EXPECT_EQ(camera.frustum.viewFrustum.detailFactor, 1.0f);

    camera.drawAll = false;
    camera_fixtures::placeCamera(camera, Vector3(0.0f, 1.0f, -150.0f), Vector3(0.0f, 1.0f, -200.0f));
    piece->drawnLevels.clear();
    piece->drawIfVisible(&camera);  // the piece lies behind this eye
    EXPECT_TRUE(piece->drawnLevels.empty());
}

struct StretchCase {
    const char* label;
    double length;     // of the stretch, in spacings of 1 m
    int spacingFlags;
    bool first;
    bool last;
    std::vector<double> ties;  // from the stretch start
};

TEST(RenderSegment, TiesOfAFreeStretch) {
    TrackDocument document;
    analytic_tracks::buildStraight(document, 30.0f);
    const int even = RenderSegment::kEvenTieCount;
    const int centred = RenderSegment::kCentredTies;
    // The plain rule takes the whole spacings that fit and stretches them: 2.5 gives 2 steps of
    // 1.25. The even flag makes the number of steps even, not the ties: 3.6 goes to 4 steps of
    // 0.9, while 3.4 goes to 2 of 1.7. The centred flag keeps the spacing at 1 and splits the
    // rest: 3 steps in 3.6 leave 0.3 at either end. With no whole step left there is one tie, at
    // the start for first, at the end for last, otherwise in the middle.
    const StretchCase cases[] = {
        {"one spacing: both ends", 1.0, 0, false, false, {0.0, 1.0}},
        {"2.5 spacings: 3 ties", 2.5, 0, false, false, {0.0, 1.25, 2.5}},
        {"even 3.4: 2 steps", 3.4, even, false, false, {0.0, 1.7, 3.4}},
        {"even 3.6: 4 steps", 3.6, even, false, false, {0.0, 0.9, 1.8, 2.7, 3.6}},
        {"even centred 3.6: down to 2", 3.6, even | centred, false, false, {0.8, 1.8, 2.8}},
        {"centred 3.6", 3.6, centred, false, false, {0.3, 1.3, 2.3, 3.3}},
        {"short, first", 0.6, 0, true, false, {0.0}},
        {"short, last", 0.6, 0, false, true, {0.6}},
        {"short, inner", 0.6, 0, false, false, {0.3}},
        {"short, first and last", 0.6, 0, true, true, {0.0}},
        {"even 1.2 rounds down to one tie", 1.2, even, false, false, {0.6}},
        {"empty", 0.0, 0, true, true, {}},
        {"reversed", -1.0, 0, true, true, {}},
    };
    for (const StretchCase& c : cases) {
        // A fresh piece per case, because placed ties pile up in its list.
        Piece piece(document, 1.0, 11.0);
        TriMeshCreationObject builder;
        // The stretch starts at 2 but the range at 1, so the recorded distances are offset by 1;
        // the values 10, 7 and 0x55 must reach the ties unchanged.
        piece->placeTiesEvenly(builder, 2.0, 2.0 + c.length, c.first, c.last, 1.0, 1.0, 10.0, 7, c.spacingFlags, 0x55);
        ASSERT_EQ(piece->ties.size(), c.ties.size()) << c.label;
        for (size_t i = 0; i < c.ties.size(); ++i) {
            const RecordingSegment::Tie& tie = piece->ties[i];
            EXPECT_NEAR(tie.distance, 1.0 + c.ties[i], 1e-9) << c.label << " tie " << i;
            EXPECT_EQ(tie.index, static_cast<int>(i)) << c.label;
            EXPECT_EQ(tie.count, static_cast<int>(c.ties.size())) << c.label;
            EXPECT_EQ(tie.rangeLength, 10.0);
            EXPECT_EQ(tie.level, 7);
            EXPECT_EQ(tie.flags, 0x55u);
            EXPECT_NEAR(tie.frame[14], positionAt(document, 2.0 + c.ties[i]).z, 1e-4) << c.label;
        }
        // The base's placeTie ran buildTie under the frame: a marker at each tie's origin.
        ASSERT_EQ(builder.vertices.size(), 3 * c.ties.size()) << c.label;
        for (size_t i = 0; i < c.ties.size(); ++i) {
            EXPECT_NEAR(builder.vertices[3 * i].position.z, piece->ties[i].frame[14], 1e-6) << c.label;
        }
    }
}

TEST(RenderSegment, ASpacingThatIsNotPositiveOrNotFinitePlacesNoTiesButStillYieldsAList) {
    TrackDocument document;
    analytic_tracks::buildStraight(document, 30.0f);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Infinity needs its own rejection, since 12 / infinity is 0 steps and would pass as a short
    // stretch with one tie; NaN is neither above nor below zero, so a test for spacing <= 0 does
    // not catch it. With 1e-300 the quotient is about 1e301, far beyond an int.
    for (double spacing : {0.0, -1.25, nan, std::numeric_limits<double>::infinity(), 1e-300}) {
        gl::RecordingBackend recording;
        Piece piece(document, 0.0, 12.0);
        VX3DVertexFormat format;
        format.setPositionNormal();
        const uint32_t list = piece->placeTies(format, 0.0, 12.0, spacing, 0, 0, 0.0f, 0, nullptr);
        if (spacing == 1e-300) {
            // A positive spacing this small is capped, not overflowed.
            EXPECT_FALSE(piece->ties.empty());
        } else {
            EXPECT_TRUE(piece->ties.empty()) << spacing;
        }
        // Zero is never a valid list name, so a caller can tell that a list was made even though
        // it is empty.
        EXPECT_NE(list, 0u) << spacing;
        EXPECT_EQ(recording.count("glNewList"), 1u);
        EXPECT_EQ(recording.count("glEndList"), 1u);
    }
}

TEST(RenderSegment, AnEmptyRangeRecordsAnEmptyDisplayList) {
    TrackDocument document;
    analytic_tracks::buildStraight(document, 30.0f);
    gl::RecordingBackend recording;
    Piece piece(document, 5.0, 5.0);
    VX3DVertexFormat format;
    format.setPositionNormal();
    const uint32_t list = piece->placeTies(format, 5.0, 5.0, 1.25, 0, 0, 0.0f, 0, nullptr);
    EXPECT_TRUE(piece->ties.empty());
    EXPECT_EQ(recording.names(), (std::vector<std::string>{"glGenLists", "glNewList", "glEndList"}));
    EXPECT_EQ(recording.callsNamed("glNewList")[0].integer(0), list);
    EXPECT_EQ(recording.callsNamed("glNewList")[0].integer(1), GL_COMPILE);
}

TEST(RenderSegment, TiesOfARangeWithoutDevicesSpanItInsideTheMargins) {
    TrackDocument document;
    analytic_tracks::buildStraight(document, 30.0f);
    gl::RecordingBackend recording;
    Piece piece(document, 0.0, 12.0);
    VX3DVertexFormat format;
    format.setPositionNormal();
    piece->placeTies(format, 0.0, 12.0, 1.25, 0, 0, 0.5f, 0, nullptr);
    ASSERT_EQ(piece->ties.size(), 9u);  // 11 m in 8 steps of 1.375
    EXPECT_NEAR(piece->ties.front().distance, 0.5, 1e-9);
    EXPECT_NEAR(piece->ties.back().distance, 11.5, 1e-9);
    EXPECT_EQ(recording.count("glVertex3fv"), 27u) << "the ties' geometry went into the list";
}

TEST(RenderSegment, ADeviceSpotSplitsTheRangeAtTheScanGrid) {
    TrackDocument document;
    analytic_tracks::buildStraight(document, 30.0f, 1.0f, {0, 4, 0});  // brakes on 10 .. 20
    FakeTrackType type;
    type.brakeGap = true;  // two brake elements at 13.35 and 16.65, 2 m long
    gl::RecordingBackend recording;
    Piece piece(document, 10.0, 20.0);
    piece->trackType = &type;
    ASSERT_TRUE(type.isDeviceAt(document, 13.35));
    VX3DVertexFormat format;
    format.setPositionNormal();
    // Device spots reach 1 m either side of 13.35 and 16.65. The scan samples every 0.04 m, so the
    // last free sample before 12.35 is 12.32 and the first after 14.35 is 14.36.
    piece->placeTies(format, 10.0, 20.0, 1.0, 0, 0, 0.0f, 0, nullptr);
    // Free stretches: 10 .. 12.32 (the last free sample), 14.36 .. 15.64 and 17.68 .. 20 (the
    // first free samples after each spot; the last stretch runs to the range's end).
    const double expected[] = {0.0, 1.16, 2.32, 4.36, 5.64, 7.68, 8.84, 10.0};
    // Each count covers one stretch, not the range: 2.32 m takes two steps of 1.16 and three ties,
    // and the middle 1.28 m takes a single step and two ties.
    const int counts[] = {3, 3, 3, 2, 2, 3, 3, 3};
    ASSERT_EQ(piece->ties.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_NEAR(piece->ties[i].distance, expected[i], 1e-6) << i;
        EXPECT_EQ(piece->ties[i].count, counts[i]) << i;
        EXPECT_FALSE(type.isDeviceAt(document, 10.0 + piece->ties[i].distance)) << i;
    }
}

// Counts the device-spot questions: each asks whether the type has a brake gap.
class CountingTrackType : public FakeTrackType {
public:
    bool hasBrakeGap() const override {
        ++questions;
        return FakeTrackType::hasBrakeGap();
    }
    mutable int questions = 0;
};

TEST(RenderSegment, TheDetailLevelsOfARangeShareOneDeviceScanAndPlaceTheSameTies) {
    TrackDocument document;
    analytic_tracks::buildStraight(document, 30.0f, 1.0f, {0, 4, 0});  // brakes on 10 .. 20
    CountingTrackType type;
    type.brakeGap = true;
    gl::RecordingBackend recording;
    Piece piece(document, 10.0, 20.0);
    piece->trackType = &type;
    VX3DVertexFormat format;
    format.setPositionNormal();
    piece->placeTies(format, 10.0, 20.0, 1.0, 1, 0, 0.5f, 0, nullptr);
    // Samples from 10.5 to 19.5 every 0.04 m make about 225 questions, hence the bound of 200
    // below.
    const int oneScan = type.questions;
    const auto firstTies = piece->ties;
    ASSERT_GT(oneScan, 200) << "every 0.04 m of the 9 m between the margins";
    for (int level = 2; level <= 3; ++level) {
        piece->ties.clear();
        piece->placeTies(format, 10.0, 20.0, 1.0, level, 0, 0.5f, 0, nullptr);
        // The count must not move: another level over the same range reuses the first scan.
        EXPECT_EQ(type.questions, oneScan) << "level " << level;
        ASSERT_EQ(piece->ties.size(), firstTies.size()) << "level " << level;
        for (size_t i = 0; i < firstTies.size(); ++i) {
            EXPECT_EQ(piece->ties[i].distance, firstTies[i].distance) << "level " << level << ", tie " << i;
        }
    }
    // Another range, or another track type, is scanned afresh.
    piece->placeTies(format, 10.0, 20.0, 1.0, 1, 0, 0.25f, 0, nullptr);
    EXPECT_GT(type.questions, oneScan) << "another margin";
    CountingTrackType other;
    other.brakeGap = true;
    piece->trackType = &other;
    // The margin stays at 0.25, the same as in the call before, so only the changed type can cause
    // this scan.
    piece->placeTies(format, 10.0, 20.0, 1.0, 1, 0, 0.25f, 0, nullptr);
    EXPECT_GT(other.questions, 200) << "another type";
}

struct RingCase {
    const char* label;
    double length;
    double step;
    int tubeFlags;
    uint32_t pieceFlags;
    int rings;
    bool startCap;
    bool endCap;
};

TEST(RenderSegment, RailTubesTakeEqualRingStepsOfHalfAMetreOrMore) {
    TrackDocument document;
    analytic_tracks::buildCircle(document, 20.0f, 8, false);
    const int startCap = RenderSegment::kTubeStartCap;
    const int endCap = RenderSegment::kTubeEndCap;
    // Steps are the whole ring steps that fit, at least one, and rings are one more: 6 / 0.7 =
    // 8.57 gives 8 steps and 9 rings. A step below 0.5 is raised to it, so 1.2 m by 0.3 gives 2
    // steps instead of 4. A cap comes from either the tube flags or the piece's track start and
    // end flags.
    const RingCase cases[] = {
        {"0.9 m: one step", 0.9, 0.5, 0, 0, 2, false, false},
        {"1.2 m: two steps", 1.2, 0.5, 0, 0, 3, false, false},
        {"a step of 0.3 counts as 0.5", 1.2, 0.3, 0, 0, 3, false, false},
        {"6 m by 0.7", 6.0, 0.7, 0, 0, 9, false, false},
        {"open track start", 3.0, 1.0, 0, piece_flags::kTrackStart, 4, true, false},
        {"open track end", 3.0, 1.0, 0, piece_flags::kTrackEnd, 4, false, true},
        {"tube flags", 3.0, 1.0, startCap | endCap, 0, 4, true, true},
        {"a NaN step gives one step", 3.0, std::numeric_limits<double>::quiet_NaN(), 0, 0, 2, false, false},
    };
    gl::RecordingBackend recording;
    for (const RingCase& c : cases) {
        const double start = 5.0;
        Piece piece(document, start, start + c.length, c.pieceFlags);
        RenderTube tube;
        piece->buildRailTubes(tube, start, start + c.length, c.step, 0.05, 0.6, -0.2, 6, c.tubeFlags, nullptr);
        EXPECT_EQ(tube.ringCount, c.rings) << c.label;
        EXPECT_EQ(tube.startCap, c.startCap) << c.label;
        EXPECT_EQ(tube.endCap, c.endCap) << c.label;
        EXPECT_TRUE(tube.compiled) << c.label;
        // Six sides give six vertices per ring, and each cap adds six of its own: four rings with
        // both caps make 24 + 12 = 36.
        EXPECT_EQ(tube.vertexArray->getCount(), 6 * c.rings + 6 * (c.startCap + c.endCap)) << c.label;
        // Ring i is offset across and up in the frame at start + i * step; vertex 0 sits on
        // the frame's up side of that point.
        const auto* positions = static_cast<const float*>(tube.vertexArray->getPacked(VX3DVertexArray::kPosition));
        const int last = c.rings - 1;
        for (int ring : {0, last}) {
            Matrix4 frame;
            // last is at least 1, because even the shortest case expects two rings; the division
            // is done in double, so the fraction survives.
            document.spline().getFrameAtDistance(static_cast<float>(start + c.length * ring / last), &frame, nullptr);
            const Vector3 expected = frame.transformPoint(Vector3(0.6f, -0.2f + 0.05f, 0.0f));
            // Three floats per vertex and six vertices per ring; this offset also holds for capped
            // tubes, so the cap vertices come after the rings.
            const float* p = positions + 3 * 6 * ring;
            EXPECT_NEAR(p[0], expected.x, 1e-4) << c.label << " ring " << ring;
            EXPECT_NEAR(p[1], expected.y, 1e-4) << c.label << " ring " << ring;
            EXPECT_NEAR(p[2], expected.z, 1e-4) << c.label << " ring " << ring;
        }
    }
}

TEST(RenderSegment, RailTubesOfATinyOrReversedRangeStayEmpty) {
    TrackDocument document;
    analytic_tracks::buildStraight(document, 30.0f);
    gl::RecordingBackend recording;
    Piece piece(document, 0.0, 12.0);
    // A tenth of a millimetre, nothing, and a range running backwards: the tube is left without a
    // vertex array instead of getting the usual minimum of one step.
    for (double length : {0.0001, 0.0, -3.0}) {
        RenderTube tube;
        piece->buildRailTubes(tube, 0.0, length, 0.5, 0.05, 0.0, 0.0, 6, 0, nullptr);
        EXPECT_EQ(tube.ringCount, 0) << length;
        EXPECT_EQ(tube.vertexArray, nullptr) << length;
        recording.clear();
        tube.draw();
        EXPECT_EQ(recording.totalCalls(), 0u);
    }
}

// The lights fixture that the makes' tunnel tests read: the sun is on until a piece switches.
TEST(RideLightsFixture, ReportsWhichRideLightIsOn) {
    RideLightsFixture lights;
    EXPECT_STREQ(RideLightsFixture::activeLight(), "sun");
    vx3d::gl::RecordingBackend quiet;
    useTunnelLight(false);
    EXPECT_STREQ(RideLightsFixture::activeLight(), "tunnel");
    useSunLight(false);
    EXPECT_STREQ(RideLightsFixture::activeLight(), "sun");
}

} // namespace
