/*
 * Checks the B&M spine, ties and whole segments on a straight track, where expected positions can
 * be worked out by hand. The spine tests read vertices and face lists straight from a mesh
 * builder. The tie tests use small marker models whose vertex positions tell which file was
 * stamped. The segment tests run construction and drawing against a recording GL backend, then
 * compare the recorded events, display lists and live list names. Since the track runs along -z at
 * height 1, distance is -z and heights are taken relative to y = 1.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/render/GL.h"
#include "engine/render/RecordingBackend.h"
#include "engine/render/TriMeshCreationObject.h"
#include "model/document/TrackDocument.h"
#include "simulator/scenery/SimCamera.h"
#include "simulator/tests/support/AnalyticTracks.h"
#include "simulator/tests/support/RideLightsFixture.h"
#include "simulator/tests/support/TrackDrawRecording.h"
#include "simulator/track/BAndMSpine.h"
#include "simulator/track/RenderBAndMInvSegment.h"
#include "simulator/track/RenderBAndMSegment.h"

namespace {

using vx3d::Vector3;
namespace gl = vx3d::gl;
namespace pf = piece_flags;
using track_draw::Piece;
using track_draw::positionsAndNormals;

constexpr float kTrackHeight = 1.0f;

// One cross-section of the spine: its distance along the track and the height of its centre
// relative to the track, negative when below it.
struct Profile {
    double distance;
    double centre;
};

// The profiles of a strip spine on the straight test track (height 1, along -z): the first
// side's strip holds each profile's corner (0.26, c + 0.26) at even places.
std::vector<Profile> stripProfiles(const TriMeshCreationObject& builder) {
    std::vector<Profile> profiles;
    const std::vector<uint32_t>& strips = builder.getFirstFaceList().strips;
    if (strips.empty()) {
        return profiles;
    }
    // A strip is stored as its index count followed by that many indices, hence the 1 + i below.
    // Stepping by two stays on one edge of the strip, giving one vertex per profile. A corner at y
    // = 0.78 yields a centre of 0.78 - 1 - 0.26 = -0.48.
    const uint32_t count = strips[0];
    for (uint32_t i = 0; i < count; i += 2) {
        const Vector3& p = builder.vertices[strips[1 + i]].position;
        profiles.push_back({-p.z, p.y - kTrackHeight - 0.26});
    }
    return profiles;
}

// One spine and the profile heights expected of it. The lowered height is centre + lowering, for
// example -0.48 - 0.35 = -0.83, and an inverted track uses the same amounts with positive signs.
// Where head and tail already cover all the profiles, middle is not compared with anything.
struct SpineCase {
    const char* label;
    double length;
    bool rampAtStart;
    bool rampAtEnd;
    float centre;
    float lowering;
    std::vector<Profile> head;  // the first profiles
    std::vector<Profile> tail;  // the last profiles
    double middle;              // the height of every profile between them
};

TEST(BAndMSpine, HeightAlongThePieceByLengthRampsAndLowering) {
    TrackDocument document;
    analytic_tracks::buildStraight(document, 40.0f, kTrackHeight);
    // A ramp takes 1.2 m, and the cases sit on both sides of the length limit. At 2.52 m two ramps
    // still fit, with a lowered stretch from 1.2 to 1.32; at 2.5 m with both ramps the lowering is
    // dropped altogether. A piece with one ramp and no room for a level part becomes a single
    // slope.
    const SpineCase cases[] = {
        {"lowered between runs that are not: fall, run lower, climb", 6.0, true, true, -0.48f, -0.35f,
         {{0.0, -0.48}, {1.2, -0.83}, {2.4, -0.83}}, {{4.8, -0.83}, {6.0, -0.48}}, -0.83},
        {"just 2.52 long: still ramps", 2.52, true, true, -0.48f, -0.35f, {{0.0, -0.48}, {1.2, -0.83}},
         {{1.32, -0.83}, {2.52, -0.48}}, -0.83},
        {"shorter than 2.52 with both ramps: normal height", 2.5, true, true, -0.48f, -0.35f, {{0.0, -0.48}},
         {{2.5, -0.48}}, -0.48},
        {"1.2 with a ramp at the start: one slope", 1.2, true, false, -0.48f, -0.35f, {{0.0, -0.48}},
         {{1.2, -0.83}}, 0.0},
        {"1.0 with a ramp at the end: one slope", 1.0, false, true, -0.48f, -0.35f, {{0.0, -0.83}},
         {{1.0, -0.48}}, 0.0},
        {"joined at both ends: lowered throughout", 6.0, false, false, -0.48f, -0.35f, {{0.0, -0.83}, {1.2, -0.83}},
         {{6.0, -0.83}}, -0.83},
        {"inverted: raised between the ramps", 6.0, true, true, 0.48f, 0.35f, {{0.0, 0.48}, {1.2, 0.83}},
         {{4.8, 0.83}, {6.0, 0.48}}, 0.83},
        {"not lowered", 6.0, true, true, -0.48f, 0.0f, {{0.0, -0.48}, {1.2, -0.48}}, {{6.0, -0.48}}, -0.48},
    };
    for (const SpineCase& c : cases) {
        TriMeshCreationObject builder(positionsAndNormals());
        buildBAndMSpine(builder, document, kSpineStrips, 0.0, c.length, 1.2, c.centre, c.lowering, c.rampAtStart,
                        c.rampAtEnd);
        const std::vector<Profile> profiles = stripProfiles(builder);
        // This must stop the test rather than just record a failure: the head is indexed directly,
        // and the unsigned subtraction for tailStart would wrap around if there were fewer
        // profiles than tail entries.
        ASSERT_GE(profiles.size(), c.head.size() + c.tail.size()) << c.label;
        const auto check = [&](const Profile& got, const Profile& want) {
            EXPECT_NEAR(got.distance, want.distance, 2e-3) << c.label;
            EXPECT_NEAR(got.centre, want.centre, 1e-4) << c.label << " at " << want.distance;
        };
        for (size_t i = 0; i < c.head.size(); ++i) {
            check(profiles[i], c.head[i]);
        }
        const size_t tailStart = profiles.size() - c.tail.size();
        for (size_t i = 0; i < c.tail.size(); ++i) {
            check(profiles[tailStart + i], c.tail[i]);
        }
        // Everything between the listed ends has to stay level, so a stray bump or an early climb
        // in the middle of the piece is caught as well.
        for (size_t i = c.head.size(); i < tailStart; ++i) {
            EXPECT_NEAR(profiles[i].centre, c.middle, 1e-4) << c.label << " profile " << i;
        }
        // Four strips, one per side, and no end faces.
        EXPECT_EQ(builder.getFirstFaceList().stripCount, 4) << c.label;
        EXPECT_TRUE(builder.getFirstFaceList().quads.empty()) << c.label;
    }
    // The lower limit on length: a spine of one millimetre must leave the builder untouched.
    TriMeshCreationObject tiny(positionsAndNormals());
    buildBAndMSpine(tiny, document, kSpineStrips, 10.0, 10.001, 1.2, -0.48f, 0.0f, false, false);
    EXPECT_TRUE(tiny.vertices.empty()) << "0.001 m or less has no spine";
}

TEST(BAndMSpine, TrianglesAndStripsFaceOutwardAndTheOptionalFacesCloseTheEnds) {
    TrackDocument document;
    analytic_tracks::buildStraight(document, 40.0f, kTrackHeight);
    std::vector<Vector3> points;
    addBAndMSpineProfile(points, document, 10.0, 0.52f, -0.48f);
    addBAndMSpineProfile(points, document, 11.0, 0.52f, -0.48f);
    addBAndMSpineProfile(points, document, 12.0, 0.52f, -0.48f);
    // Each profile adds four corners, so three profiles make 12 points. With a side of 0.52
    // centred 0.48 below the track, corner 0 lies at -0.48 - 0.26 = -0.74 and the diagonally
    // opposite corner 2 at -0.48 + 0.26 = -0.22.
    ASSERT_EQ(points.size(), 12u);
    EXPECT_NEAR(points[0].x, 0.26f, 1e-5f);
    EXPECT_NEAR(points[0].y, kTrackHeight - 0.74f, 1e-5f);
    EXPECT_NEAR(points[2].x, -0.26f, 1e-5f);
    EXPECT_NEAR(points[2].y, kTrackHeight - 0.22f, 1e-5f);

    // Every vertex's normal points away from the box's axis (or along the track at a face).
    const Vector3 axisPoint(0.0f, kTrackHeight - 0.48f, 0.0f);
    const auto outward = [&](const TriMeshCreationObject& builder, const char* label) {
        for (const VX3DMesh::Vertex& v : builder.vertices) {
            const Vector3 across(v.position.x - axisPoint.x, v.position.y - axisPoint.y, 0.0f);
            // The dot product of the normal with the vertex's offset from the axis, taken in the
            // cross-section only; it is positive when the side faces outward. Normals pointing
            // mostly along z belong to end faces, for which this says nothing, so they are left to
            // the quad checks.
            const float side = v.normal.x * across.x + v.normal.y * across.y;
            if (std::fabs(v.normal.z) < 0.5f) {
                EXPECT_GT(side, 0.0f) << label;
            }
        }
    };
    TriMeshCreationObject triangles(positionsAndNormals());
    joinBAndMSpineTriangles(triangles, points);
    // Four sides, two spans between the three profiles, two triangles per span and three indices
    // per triangle: 48 in all.
    EXPECT_EQ(triangles.getFirstFaceList().triangles.size(), 4u * 2u * 2u * 3u);
    outward(triangles, "triangles");

    TriMeshCreationObject strips(positionsAndNormals());
    joinBAndMSpineStrips(strips, points, true, true);
    EXPECT_EQ(strips.getFirstFaceList().stripCount, 4);
    outward(strips, "strips");
    const std::vector<uint32_t>& quads = strips.getFirstFaceList().quads;
    // Two end faces of four indices each, the start face first. Index 0 therefore belongs to the
    // face at distance 10 and index 4 to the one at distance 12.
    ASSERT_EQ(quads.size(), 8u);
    EXPECT_NEAR(strips.vertices[quads[0]].normal.z, 1.0f, 1e-5f) << "the start face looks back (+z)";
    EXPECT_NEAR(strips.vertices[quads[4]].normal.z, -1.0f, 1e-5f) << "the end face looks ahead (-z)";
    EXPECT_NEAR(strips.vertices[quads[0]].position.z, -10.0f, 1e-4f);
    EXPECT_NEAR(strips.vertices[quads[4]].position.z, -12.0f, 1e-4f);

    TriMeshCreationObject one(positionsAndNormals());
    // Four points are one profile, and seven are one profile with an incomplete second. Both
    // functions write to the same builder, so it stays empty only if neither of them adds
    // anything.
    joinBAndMSpineStrips(one, std::vector<Vector3>(points.begin(), points.begin() + 4), true, true);
    joinBAndMSpineTriangles(one, std::vector<Vector3>(points.begin(), points.begin() + 7));
    EXPECT_TRUE(one.vertices.empty()) << "fewer than two profiles join nothing";
}

// Six places times three qualities give 18 file names. The tie tests register them as marker
// models, and the expected names in the cases are parts of these paths.
const std::vector<std::string> kBAndMTieFiles = [] {
    std::vector<std::string> names;
    for (const char* place : {"start", "end", "standard", "lowered_start", "lowered_end", "lowered"}) {
        for (const char* quality : {"best", "good", "normal"}) {
            names.push_back(std::string("update16/bandm/bmtie_") + place + "_" + quality + ".3DS");
        }
    }
    return names;
}();

// One tie and the model it should use. The distance is counted from the start of a piece 12 m
// long, not along the whole track.
struct TieCase {
    const char* label;
    bool inverted;
    double distance;
    uint32_t flags;
    int level;
    const char* file;
};

TEST(BAndMTies, TheModelByPlaceLevelAndLowering) {
    TrackDocument document;
    analytic_tracks::buildStraight(document, 40.0f, kTrackHeight);
    track_draw::TieModelFiles files(kBAndMTieFiles);
    // A lowered run made of a single piece, being both its first and its last. Its ends meet track
    // at normal height, so it has plain ties there and lowered ones only between.
    const uint32_t lonelyLoweredRun = pf::kRunFirst | pf::kRunLast | pf::kBrake;
    // The cases probe the edges of the choice. On the upright track a tie at 0.05 is a start tie
    // and one at exactly 0.1 is not, while the inverted track still counts 0.1 as the start. The
    // inverted track also swaps the start and end models. Level 4 uses the same model as level 3.
    // A neighbouring run that is lowered too keeps the lowered model at the shared end.
    const TieCase cases[] = {
        {"start, level 1", false, 0.0, 0, 1, "bmtie_start_best"},
        {"start, level 2", false, 0.05, 0, 2, "bmtie_start_good"},
        {"exactly 0.1 in is no start tie", false, 0.1, 0, 1, "bmtie_standard_best"},
        {"between, level 3", false, 6.0, 0, 3, "bmtie_standard_normal"},
        {"end, level 4 is normal", false, 11.95, 0, 4, "bmtie_end_normal"},
        {"a one-piece lowered run: plain start", false, 0.0, lonelyLoweredRun, 1, "bmtie_start_best"},
        {"a one-piece lowered run: lowered between", false, 6.0, lonelyLoweredRun, 2, "bmtie_lowered_good"},
        {"a one-piece lowered run: plain end", false, 12.0, lonelyLoweredRun, 3, "bmtie_end_normal"},
        {"inside a lowered run: lowered start", false, 0.0, pf::kTyres, 1, "bmtie_lowered_start_best"},
        {"inside a lowered run: lowered end", false, 12.0, pf::kLinearMotors, 1, "bmtie_lowered_end_best"},
        {"the previous run brakes too", false, 0.0, pf::kRunFirst | pf::kBrake | pf::kPreviousTyres, 1,
         "bmtie_lowered_start_best"},
        {"the next run does not", false, 12.0, pf::kRunLast | pf::kBrake | pf::kPreviousBrake, 1, "bmtie_end_best"},
        {"inverted: the end model at the start", true, 0.0, 0, 1, "bmtie_end_best"},
        {"inverted: 0.1 is still the start zone", true, 0.1, 0, 1, "bmtie_end_best"},
        {"inverted: the start model at the end", true, 12.0, 0, 2, "bmtie_start_good"},
        {"inverted: between", true, 6.0, 0, 1, "bmtie_standard_best"},
        {"inverted, lowered run: lowered end model at the start", true, 0.0, pf::kBrake, 1,
         "bmtie_lowered_end_best"},
    };
    for (const TieCase& c : cases) {
        TriMeshCreationObject builder(positionsAndNormals());
        if (c.inverted) {
            Piece<RenderBAndMInvSegment> piece(document, 10.0, 22.0, c.flags);
            piece->buildTie(builder, c.level, 0, 1, c.distance, 12.0, bAndMTieFlags(c.flags));
        } else {
            Piece<RenderBAndMSegment> piece(document, 10.0, 22.0, c.flags);
            piece->buildTie(builder, c.level, 0, 1, c.distance, 12.0, bAndMTieFlags(c.flags));
        }
        // One marker model has three vertices, so this shows that exactly one tie was stamped, and
        // it guards the access to vertex 0 that follows.
        ASSERT_EQ(builder.vertices.size(), 3u) << c.label;
        EXPECT_EQ(files.fileOf(builder.vertices[0].position), std::string("update16/bandm/") + c.file + ".3DS")
            << c.label;
        // Turned by pi about x: y and z change sign, x stays.
        float up = 0.0f;
        for (const VX3DMesh::Vertex& v : builder.vertices) {
            up += v.position.y;
        }
        EXPECT_NEAR(up, c.inverted ? -0.1f : 0.1f, 1e-5f) << c.label;
    }
}

// The squared viewing distance and the drawing events expected at it, in order.
struct DrawCase {
    float e;
    std::vector<std::string> events;
};

TEST(BAndMSegment, DrawByDistanceWithinTheFrameBudget) {
    TrackDocument document;
    analytic_tracks::buildStraight(document, 40.0f, kTrackHeight);
    RideLightsFixture lights;
    for (bool inverted : {false, true}) {
        gl::RecordingBackend building;
        // The cast gives both branches of the conditional a common type, as pointers to two
        // different derived classes have none of their own. The casts for track below must follow
        // the same flag.
        RenderSegment* segment = inverted ? static_cast<RenderSegment*>(new RenderBAndMInvSegment(
                                                &document, 0.28, 10.0, 22.0, 0x0000FF, 0x00FF00, 0xFF0000, 0, nullptr))
                                          : new RenderBAndMSegment(&document, 0.28, 10.0, 22.0, 0x0000FF, 0x00FF00,
                                                                   0xFF0000, 0, nullptr);
        const BAndMTrack& track = inverted ? static_cast<RenderBAndMInvSegment*>(segment)->track
                                           : static_cast<RenderBAndMSegment*>(segment)->track;
        // Ties material addresses, list numbers and rail tubes to readable names, so that a
        // recorded draw can be compared as plain text.
        track_draw::DrawNames names;
        names.materials = {{"main", &segment->mainMaterial}, {"rail", &segment->railMaterial},
                           {"tie", &segment->tieMaterial}};
        names.lists = {{track.nearSpineList, "near spine"}, {track.middleSpineList, "middle spine"},
                       {track.farSpineList, "far spine"},   {track.tieLists[0], "ties 1"},
                       {track.tieLists[1], "ties 2"},       {track.tieLists[2], "ties 3"}};
        // Eight tubes form four sets of two: k = 0 and 1 become +1 and -1, and k = 6 and 7 become
        // +4 and -4.
        for (int k = 0; k < 8; ++k) {
            names.tubes.push_back({(k % 2 == 0 ? "+" : "-") + std::to_string(k / 2 + 1), &track.rails[k]});
        }
        const std::vector<std::string> nearSpine = {"material main", "flat", "list near spine", "smooth"};
        // Takes the spine events by value, so appending the ties and rails leaves nearSpine as it
        // was for the next case.
        const auto level = [&](std::vector<std::string> spine, const char* ties, const char* set) {
            spine.insert(spine.end(), {"material tie", std::string("list ") + ties, "material rail",
                                       std::string("tube +") + set, std::string("tube -") + set});
            return spine;
        };
        // Distances just under and exactly at 18, 38 and 58 m, given as squares. The exact value
        // already belongs to the farther level: 17.999 m draws ties 1, 18 m draws ties 2. Since
        // 324, 1444 and 3364 have whole roots, the boundary is hit without rounding. At 58 m the
        // spine and the rails change, but the ties stay at their third list.
        const DrawCase cases[] = {
            {17.999f * 17.999f, level(nearSpine, "ties 1", "1")},
            {324.0f, level(nearSpine, "ties 2", "2")},
            {37.999f * 37.999f, level(nearSpine, "ties 2", "2")},
            {1444.0f, level({"material main", "list middle spine"}, "ties 3", "3")},
            {57.999f * 57.999f, level({"material main", "list middle spine"}, "ties 3", "3")},
            {3364.0f, level({"material main", "list far spine"}, "ties 3", "4")},
        };
        SimCamera camera;
        camera.frustum.viewFrustum.detailFactor = 1.0f;
        for (const DrawCase& c : cases) {
            gl::RecordingBackend recording;
            segment->viewPosition = Vector3(0.0f, 0.0f, -std::sqrt(c.e));
            segment->draw(&camera);
            EXPECT_EQ(track_draw::drawEvents(recording, names), c.events) << "e = " << c.e << (inverted ? " inverted" : "");
            // The budget for one frame, whatever the distance: the two list calls are the spine
            // and the ties, and the rails are drawn as tubes without a list.
            EXPECT_LE(recording.count("glMateriali"), 4u);
            EXPECT_EQ(recording.count("glCallList"), 2u);
            EXPECT_STREQ(RideLightsFixture::activeLight(), "sun");
        }
        segment->release();
    }
}

TEST(BAndMSegment, ATunnelPieceDrawsUnderTheTunnelLightAndSwitchesBack) {
    TrackDocument document;
    analytic_tracks::buildStraight(document, 40.0f, kTrackHeight);
    RideLightsFixture lights;
    tunnelLight->diffuse[0] = 0.08f;
    sunLight->diffuse[0] = 1.0f;
    gl::RecordingBackend building;
    Piece<RenderBAndMSegment> piece(document, 10.0, 22.0, pf::kTunnel);
    SimCamera camera;
    camera.frustum.viewFrustum.detailFactor = 1.0f;
    gl::RecordingBackend recording;
    piece->draw(&camera);
    const std::vector<std::string> events = track_draw::drawEvents(recording, {});
    // Two light switches and at least one event between them. It also keeps front and back from
    // being called on an empty vector.
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events.front(), "light tunnel");
    EXPECT_EQ(events.back(), "light sun");
    EXPECT_STREQ(RideLightsFixture::activeLight(), "sun");
}

TEST(BAndMSegment, TheFirstPieceOfAnOpenTrackTrimsOnlyItsNearSpine) {
    TrackDocument document;
    analytic_tracks::buildStraight(document, 40.0f, kTrackHeight);
    gl::RecordingBackend recording;
    Piece<RenderBAndMSegment> piece(document, 0.0, 12.0, pf::kTrackStart | pf::kTrackEnd);
    const auto lists = track_draw::listVertices(recording);
    // The first and last distance that a list's vertices reach. An empty list would keep the
    // starting values of 1e9 and -1e9 and so fail the comparisons below.
    const auto span = [&](uint32_t list) {
        const std::vector<Vector3>& v = lists.at(list);
        float first = 1e9f;
        float last = -1e9f;
        for (const Vector3& p : v) {
            first = std::min(first, -p.z);
            last = std::max(last, -p.z);
        }
        return std::pair{first, last};
    };
    // Each open end takes 0.01 m off the near spine, leaving 0.01 to 11.99 of the 12 m. The middle
    // and far lists keep the full length.
    EXPECT_NEAR(span(piece->track.nearSpineList).first, 0.01f, 1e-4f);
    EXPECT_NEAR(span(piece->track.nearSpineList).second, 11.99f, 1e-4f);
    for (uint32_t list : {piece->track.middleSpineList, piece->track.farSpineList}) {
        EXPECT_NEAR(span(list).first, 0.0f, 1e-4f);
        EXPECT_NEAR(span(list).second, 12.0f, 1e-4f);
    }
    // The near list is separate triangles, the others strips.
    EXPECT_GT(recording.count("glBegin"), 0u);
}

TEST(BAndMSegment, WithoutItsTieModelsAPieceHasNoTiesButItsSpineAndRailsAndDeletesEveryList) {
    TrackDocument document;
    analytic_tracks::buildStraight(document, 40.0f, kTrackHeight);
    gl::RecordingBackend recording;
    for (bool inverted : {false, true}) {
        // One recording serves both passes, so it is cleared to make the count of six lists below,
        // three spines and three tie levels, apply to the current segment alone.
        recording.clear();
        RenderSegment* segment = inverted ? static_cast<RenderSegment*>(new RenderBAndMInvSegment(
                                                &document, 0.28, 10.0, 22.0, 0x0000FF, 0x00FF00, 0xFF0000, 0, nullptr))
                                          : new RenderBAndMSegment(&document, 0.28, 10.0, 22.0, 0x0000FF, 0x00FF00,
                                                                   0xFF0000, 0, nullptr);
        const BAndMTrack& track = inverted ? static_cast<RenderBAndMInvSegment*>(segment)->track
                                           : static_cast<RenderBAndMSegment*>(segment)->track;
        const auto lists = track_draw::listVertices(recording);
        EXPECT_EQ(lists.size(), 6u);
        // The tie lists still exist without models; they are merely empty, so each has a name that
        // must be deleted later.
        for (uint32_t tie : track.tieLists) {
            EXPECT_TRUE(lists.at(tie).empty());
        }
        for (uint32_t spine : {track.nearSpineList, track.middleSpineList, track.farSpineList}) {
            EXPECT_FALSE(lists.at(spine).empty());
            // The spine sits below the rails, or above them on the inverted track.
            for (const Vector3& p : lists.at(spine)) {
                EXPECT_TRUE(inverted ? p.y > kTrackHeight : p.y < kTrackHeight);
            }
        }
        for (const RenderTube& rail : track.rails) {
            EXPECT_GT(rail.ringCount, 1);
        }
        // The list names are copied out while the segment is alive. After the release, track
        // refers into a segment that is gone, and only these copies can be used to check the
        // deletions.
        std::vector<uint32_t> made;
        for (const auto& [list, vertices] : lists) {
            made.push_back(list);
            EXPECT_TRUE(recording.isLive(gl::RecordingBackend::NameKind::List, list));
        }
        segment->release();
        for (uint32_t list : made) {
            EXPECT_FALSE(recording.isLive(gl::RecordingBackend::NameKind::List, list)) << list;
        }
    }
}

TEST(BAndMSegment, LoadedTieModelsFillTheTieListsAtTheirLevels) {
    TrackDocument document;
    analytic_tracks::buildStraight(document, 40.0f, kTrackHeight);
    track_draw::TieModelFiles files(kBAndMTieFiles);
    gl::RecordingBackend recording;
    Piece<RenderBAndMSegment> piece(document, 10.0, 22.0, pf::kRunFirst | pf::kRunLast | pf::kBrake);
    const auto lists = track_draw::listVertices(recording);
    // In the order of the tie levels, so that quality[level] names the models expected in
    // tieLists[level].
    const std::string quality[3] = {"best", "good", "normal"};
    for (int level = 0; level < 3; ++level) {
        const std::vector<Vector3>& ties = lists.at(piece->track.tieLists[level]);
        ASSERT_FALSE(ties.empty());
        // Every stamped marker is a model of the list's quality; a lowered run of one piece has
        // plain ties at both ends and lowered ones between.
        std::vector<std::string> stamped;
        // Three vertices per marker, so each step reaches the next tie. Only x identifies the file
        // here, because y and z also depend on where the tie was placed, while x is unchanged on
        // this straight track.
        for (size_t v = 0; v < ties.size(); v += 3) {
            const std::string file = files.fileOf(Vector3(ties[v].x - 0.0f, 0.0f, 0.0f));
            EXPECT_NE(file.find(quality[level]), std::string::npos) << file;
            stamped.push_back(file.substr(file.find("bmtie_")));
        }
        EXPECT_EQ(stamped.front(), "bmtie_start_" + quality[level] + ".3DS");
        EXPECT_EQ(stamped.back(), "bmtie_end_" + quality[level] + ".3DS");
        // Ties are stamped in order along the piece, so all but the first and last lie between the
        // ends. Comparing i + 1 with the size avoids subtracting from an unsigned number.
        for (size_t i = 1; i + 1 < stamped.size(); ++i) {
            EXPECT_EQ(stamped[i], "bmtie_lowered_" + quality[level] + ".3DS");
        }
    }
}

} // namespace
