/*
 * Checks the walkways, floors and railings built beside brake and lift runs, first as plain vertex
 * data and then as display lists. The geometry tests lay out a straight track, pass a start and
 * end distance to a builder and compare the strips with positions worked out by hand. Strips come
 * in pairs, one pass from the start and one from the end, so an index divided by two picks the
 * walkway or railing and the remainder picks the pass. The render object tests create the
 * recording backend first, because the lists are already made in the constructors, and release the
 * objects while it still exists.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/render/GL.h"
#include "engine/render/RecordingBackend.h"
#include "model/document/TrackDocument.h"
#include "model/document/TrackLayout.h"
#include "simulator/scenery/PlatformGeometry.h"
#include "simulator/scenery/RenderPlatforms.h"
#include "simulator/scenery/SimCamera.h"
#include "simulator/tests/support/AnalyticTracks.h"

namespace {

using vx3d::Vector3;
namespace gl = vx3d::gl;

// Height of the run's start, and of the whole run when it is level. The expected heights are
// counted from here.
constexpr float kTrackHeight = 1.0f;

// A straight run from (0, 1, 0) along -z, climbing at the angle (degrees) and banked by roll.
void buildRun(TrackDocument& document, float length, double climbDegrees = 0.0, double roll = 0.0) {
    const double a = climbDegrees * 3.141592653589793 / 180.0;
    std::vector<LayoutVertex> layout(2);
    for (int i = 0; i < 2; ++i) {
        layout[i].position = Vector3(0.0f, kTrackHeight + static_cast<float>(length * std::sin(a) * i),
                                     static_cast<float>(-length * std::cos(a) * i));
        layout[i].direction = Vector3(0.0f, static_cast<float>(std::sin(a)), static_cast<float>(-std::cos(a)));
        // Handles of a third of the length make the cubic between the two vertices a straight line
        // with even spacing.
        layout[i].handleIn = layout[i].handleOut = length / 3.0f;
        layout[i].roll = roll;
    }
    buildTrackLayout(document, layout, false);
}

// Switches on both sides, the floor and the inner railings. The other members keep their defaults,
// and the edges at +-0.5 and the 0.3 m drop expected below depend on those.
PlatformLayout fullLayout(double start, double end) {
    PlatformLayout layout;
    layout.start = start;
    layout.end = end;
    layout.left = layout.right = true;
    layout.centreFloor = true;
    layout.innerRailings = true;
    return layout;
}

// Track distances (along -z from the origin) of a strip's edge pairs.
std::vector<double> pairDistances(const PlatformStrip& strip) {
    std::vector<double> out;
    for (size_t i = 0; i < strip.vertices.size(); i += 2) {
        out.push_back(-strip.vertices[i].position.z);
    }
    return out;
}

TEST(BrakePlatformGeometry, TwelveMetreRunWithEverything) {
    TrackDocument document;
    buildRun(document, 20.0f);
    const BrakePlatformGeometry g = buildBrakePlatformGeometry(document, fullLayout(4.0, 16.0));
    ASSERT_EQ(g.floor.size(), 2u);     // forward and backward
    ASSERT_EQ(g.walkways.size(), 4u);  // two walkways, each twice
    ASSERT_EQ(g.railings.size(), 8u);  // outer and inner on both sides, each twice
    // From 1 m in at both ends, five steps of 2 m.
    const std::vector<double> d = pairDistances(g.floor[0]);
    // 12 m less 1 m at both ends leaves 10 m, so six pairs stand at 5, 7, 9, 11, 13 and 15.
    ASSERT_EQ(d.size(), 6u);
    for (size_t i = 0; i < d.size(); ++i) {
        EXPECT_NEAR(d[i], 5.0 + 2.0 * static_cast<double>(i), 1e-3) << i;
    }
    EXPECT_NEAR(pairDistances(g.floor[1]).front(), 15.0, 1e-3);  // the second pass from the end
    // Walkways 0.7 m wide outside +-0.5, 0.3 m below the rail, lit from above on both passes.
    const double edges[2][2] = {{-1.2, -0.5}, {0.5, 1.2}};
    for (size_t w = 0; w < 4; ++w) {
        for (size_t i = 0; i < g.walkways[w].vertices.size(); ++i) {
            const PlatformVertex& v = g.walkways[w].vertices[i];
            EXPECT_NEAR(v.position.x, edges[w / 2][i % 2], 1e-5) << w << " " << i;
            EXPECT_NEAR(v.position.y, kTrackHeight - 0.3, 1e-5);
            // The second pass runs the other way, yet its normal must still point up, or the
            // walkway would be lit differently on its two passes.
            EXPECT_FLOAT_EQ(v.normal.y, 1.0f);
        }
    }
    // Railings: outer then inner per side, 1 m high from 0.08 m below the walkway.
    const double railingX[4] = {-1.2, -0.5, 1.2, 0.5};
    for (size_t r = 0; r < 8; ++r) {
        const PlatformStrip& strip = g.railings[r];
        for (size_t i = 0; i + 1 < strip.vertices.size(); i += 2) {
            const Vector3& foot = strip.vertices[i].position;
            const Vector3& top = strip.vertices[i + 1].position;
            EXPECT_NEAR(foot.x, railingX[r / 2], 1e-5) << r;
            // The walkway lies at 1 - 0.3 = 0.7, so the railing's foot is at 0.62 and its top at
            // 1.62.
            EXPECT_NEAR(foot.y, kTrackHeight - 0.38, 1e-5) << r;
            EXPECT_NEAR(top.y - foot.y, 1.0, 1e-5) << r;
        }
        // The two passes face opposite ways.
        if (r % 2 == 1) {
            // Odd strips are the second pass of the strip before them. For unit normals a product
            // near -1 means opposite directions.
            EXPECT_LT(vx3d::dotProduct(g.railings[r - 1].vertices[0].normal, strip.vertices[0].normal), -0.99);
        }
    }
}

TEST(BrakePlatformGeometry, ShortOrBadRunsBuildNothing) {
    TrackDocument document;
    buildRun(document, 20.0f);
    struct Case {
        double start, end;
        bool left, right;
        int steps;  // 0: nothing built
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A run of exactly 3 m builds nothing, while 3.5 m leaves 1.5 m after the trim at both ends
    // and gets one step. The third row is long enough but has no walkway. The others are an empty
    // run, a reversed one, and ends that are not finite.
    const Case cases[] = {
        {2.0, 5.0, true, true, 0},  {2.0, 5.5, true, false, 1}, {2.0, 14.0, false, false, 0},
        {5.0, 5.0, true, true, 0},  {9.0, 2.0, true, true, 0},  {nan, 8.0, true, true, 0},
        {2.0, std::numeric_limits<double>::infinity(), true, true, 0},
    };
    for (const Case& c : cases) {
        PlatformLayout layout = fullLayout(c.start, c.end);
        layout.left = c.left;
        layout.right = c.right;
        const BrakePlatformGeometry g = buildBrakePlatformGeometry(document, layout);
        EXPECT_EQ(!g.empty(), c.steps > 0) << c.start << " .. " << c.end;
        if (c.steps > 0) {
            const std::vector<double> d = pairDistances(g.walkways[0]);
            ASSERT_EQ(d.size(), static_cast<size_t>(c.steps + 1));
            EXPECT_NEAR(d[1] - d[0], 1.5, 1e-3);  // 3.5 m: one step of 1.5 m
        }
    }
    // The lift builder has no 3 m minimum, so the first row does build here. The side flags of the
    // rows are not applied, which is why the third row, with both sides off for the brake, builds
    // as well.
    for (const Case& c : cases) {
        const LiftPlatformGeometry g = buildLiftPlatformGeometry(document, fullLayout(c.start, c.end));
        // The finite test is needed beside the comparison: an infinite end is greater than the
        // start and would pass on its own.
        const bool built = std::isfinite(c.start) && std::isfinite(c.end) && c.end > c.start;
        EXPECT_EQ(!g.walkways.empty(), built) << c.start << " .. " << c.end;
    }
}

TEST(BrakePlatformGeometry, BankedRunBanksItsWalkwaysButRailingsStandUpright) {
    TrackDocument document;
    buildRun(document, 20.0f, 0.0, 0.4);
    const BrakePlatformGeometry g = buildBrakePlatformGeometry(document, fullLayout(2.0, 18.0));
    ASSERT_FALSE(g.walkways.empty());
    const PlatformStrip& left = g.walkways[0];
    const double drop = left.vertices[1].position.y - left.vertices[0].position.y;
    // The two vertices of a pair are the walkway's edges, so the bank shows as 0.7 * sin(0.4),
    // about 0.27 m. Which edge is lower is left open.
    EXPECT_NEAR(std::fabs(drop), 0.7 * std::sin(0.4), 2e-3);  // across the 0.7 m walkway
    for (const PlatformStrip& strip : g.railings) {
        for (size_t i = 0; i + 1 < strip.vertices.size(); i += 2) {
            EXPECT_NEAR(strip.vertices[i + 1].position.y - strip.vertices[i].position.y, 1.0, 1e-5);
            // Foot and top share the same x, so the railing does not lean with the bank.
            EXPECT_FLOAT_EQ(strip.vertices[i + 1].position.x, strip.vertices[i].position.x);
        }
    }
}

TEST(LiftPlatformGeometry, NearPlanksAreLevelStepsAndFarStripsARamp) {
    TrackDocument document;
    buildRun(document, 30.0f, 30.0);
    PlatformLayout layout = fullLayout(10.0, 20.0);
    // With one side only, both plank strips belong to the left walkway.
    layout.right = false;
    const LiftPlatformGeometry g = buildLiftPlatformGeometry(document, layout);
    ASSERT_EQ(g.planks.size(), 2u);  // the left walkway, from the start and from the end
    const PlatformStrip& planks = g.planks[0];
    ASSERT_TRUE(planks.quads);
    // The lift run is used in full, without the brake's 1 m trim: 10 m give 5 steps, with 4 planks
    // of 4 corners in each, 80 vertices in all.
    ASSERT_EQ(planks.vertices.size(), 5u * 4u * 4u);  // five 2 m steps, four planks each
    const double slope = std::sin(30.0 * 3.141592653589793 / 180.0);
    for (size_t q = 0; q < planks.vertices.size(); q += 4) {
        const PlatformVertex* c = &planks.vertices[q];
        for (int k = 1; k < 4; ++k) {
            EXPECT_FLOAT_EQ(c[k].position.y, c[0].position.y) << q;  // level
        }
        // Corners 0 and 3 are the plank's ends along the track. A plank takes 0.5 m of the slope,
        // which is about 0.43 m when measured level.
        const Vector3 along = Vector3::difference(c[3].position, c[0].position);
        EXPECT_NEAR(std::fabs(along.z), 0.5 * std::cos(30.0 * 3.141592653589793 / 180.0), 2e-3);
        // Heights rise by a plank's share of the climb from one plank to the next.
        if (q >= 4) {
            // 0.5 m of track at sin(30 degrees) = 0.5 rises 0.25 m. A plank is level in itself, so
            // the whole climb sits in the jumps between planks.
            EXPECT_NEAR(c[0].position.y - planks.vertices[q - 4].position.y, 0.5 * slope, 2e-3) << q;
        }
        EXPECT_FLOAT_EQ(c[0].u, 14.0f);
        EXPECT_FLOAT_EQ(c[1].u, 0.0f);
        EXPECT_FLOAT_EQ(c[0].v, 0.0f);
        // Four planks of 4.5 add up to 18 per 2 m step, the same advance as on the smooth walkway
        // strips.
        EXPECT_FLOAT_EQ(c[3].v, 4.5f);
    }
    // The far walkway is a smooth ramp: each pair 2 m further climbs 1 m.
    ASSERT_EQ(g.walkways.size(), 2u);
    // The ramp consists of edge pairs and not of separate quads, so the vertex two places back is
    // the same edge one step earlier.
    const PlatformStrip& ramp = g.walkways[0];
    ASSERT_FALSE(ramp.quads);
    for (size_t i = 2; i < ramp.vertices.size(); i += 2) {
        EXPECT_NEAR(ramp.vertices[i].position.y - ramp.vertices[i - 2].position.y, 2.0 * slope, 2e-3) << i;
    }
}

TEST(PlatformGeometry, TextureCoordinatesOfTheStripTable) {
    TrackDocument document;
    buildRun(document, 20.0f);
    PlatformLayout layout = fullLayout(4.0, 16.0);
    // Set away from the default, so the expected u values in the table belong to this half width.
    layout.halfWidth = 0.55;
    const BrakePlatformGeometry brake = buildBrakePlatformGeometry(document, layout);
    const LiftPlatformGeometry lift = buildLiftPlatformGeometry(document, layout);
    struct Case {
        const char* name;
        const PlatformStrip* strip;
        // A railing uses its texture turned round: u runs along the track and v goes from foot to
        // top. On the other strips u goes across and v along.
        float uA, uB;        // at the first and second edge (a railing: at the step, per step)
        float vA, vB;        // at the first edge pair
        float vStep;         // v added per step (u for a railing)
        bool railing;
    };
    const Case cases[] = {
        {"brake floor", &brake.floor[0], 22.0f, 0.0f, 0.0f, 0.0f, 18.0f, false},
        {"lift floor", &lift.floor[0], 0.0f, 2.0f, 0.0f, 0.0f, 2.0f, false},
        {"brake walkway", &brake.walkways[0], 14.0f, 0.0f, 0.0f, 0.0f, 18.0f, false},
        {"right walkway", &brake.walkways[2], 14.0f, 0.0f, 0.0f, 0.0f, 18.0f, false},
        {"lift walkway", &lift.walkways[0], 14.0f, 0.0f, 0.0f, 0.0f, 18.0f, false},
        {"railing", &brake.railings[0], 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, true},
    };
    for (const Case& c : cases) {
        const std::vector<PlatformVertex>& v = c.strip->vertices;
        ASSERT_GE(v.size(), 4u) << c.name;
        for (size_t i = 0; i + 1 < v.size(); i += 2) {
            // The number of the edge pair. At the third pair, i = 4, the step is 2, so a brake
            // walkway has v = 36 while a railing has u = 2.
            const auto step = static_cast<float>(i / 2);
            if (c.railing) {
                EXPECT_FLOAT_EQ(v[i].u, step * c.vStep) << c.name;
                EXPECT_FLOAT_EQ(v[i].v, c.vA) << c.name;
                EXPECT_FLOAT_EQ(v[i + 1].v, c.vB) << c.name;
            } else {
                EXPECT_FLOAT_EQ(v[i].u, c.uA) << c.name;
                EXPECT_FLOAT_EQ(v[i + 1].u, c.uB) << c.name;
                EXPECT_FLOAT_EQ(v[i].v, c.vA + step * c.vStep) << c.name;
                EXPECT_FLOAT_EQ(v[i + 1].v, c.vB + step * c.vStep) << c.name;
            }
        }
    }
    // The edge with the smaller x carries u 14 on both walkways.
    EXPECT_LT(brake.walkways[0].vertices[0].position.x, brake.walkways[0].vertices[1].position.x);
    // On the left walkway the smaller x is the outer edge, on the right one the inner edge, so the
    // texture is not mirrored between the sides.
    EXPECT_LT(brake.walkways[2].vertices[0].position.x, brake.walkways[2].vertices[1].position.x);
}

TEST(RenderLiftPlatform, NearPlanksWithin40MetresTimesTheDetailFactor) {
    TrackDocument document;
    buildRun(document, 30.0f, 30.0);
    // Must exist before the platform, whose constructor makes the lists, and outlive its release,
    // whose deletions are counted at the end.
    gl::RecordingBackend recording;
    auto* platform =
        new RenderLiftPlatform(&document, 5.0, 17.0, 0.5f, -0.3f, 0x0000FFu, 0, 0x00FF00u, true, true, 0);
    ASSERT_NE(platform->mainList, 0u);
    ASSERT_NE(platform->nearWalkwayList, 0u);
    ASSERT_NE(platform->farWalkwayList, 0u);
    // The run from 5 to 17 is 12 m long, so the radius is (12 + 2) / 2 = 7.
    EXPECT_NEAR(platform->radius, 7.0f, 1e-5);  // (L + 2) / 2
    struct Case {
        float distance, detailFactor;
        bool near;
    };
    // The factor weighs the squared distance against 40 * 40 = 1600. With factor 2, 28 m gives
    // 1568 and is near, while 28.5 m gives 1624.5 and is far. Exactly 40 m still counts as near,
    // and a negative factor makes 1000 m near too.
    for (const Case& c : {Case{39.9f, 1.0f, true}, Case{40.0f, 1.0f, true}, Case{40.1f, 1.0f, false},
                          Case{28.0f, 2.0f, true}, Case{28.5f, 2.0f, false}, Case{1000.0f, -1.0f, true}}) {
        SimCamera camera;
        camera.frustum.viewFrustum.detailFactor = c.detailFactor;
        // The distance is written straight into the object, so the camera's position plays no part
        // in the choice.
        platform->viewPosition = Vector3(0.0f, 0.0f, -c.distance);
        // Drops the calls of the construction and of the previous case, so the two lists counted
        // below belong to this draw.
        recording.clear();
        platform->draw(&camera);
        const auto lists = recording.callsNamed("glCallList");
        ASSERT_EQ(lists.size(), 2u);
        EXPECT_EQ(lists[0].integer(0), platform->mainList);
        EXPECT_EQ(lists[1].integer(0), c.near ? platform->nearWalkwayList : platform->farWalkwayList)
            << c.distance << " x" << c.detailFactor;
    }
    platform->release();
    EXPECT_EQ(recording.count("glDeleteLists"), 3u);
}

TEST(RenderBrakePlatform, ListOnlyForARunLongerThan3MetresWithAWalkway) {
    TrackDocument document;
    buildRun(document, 30.0f);
    gl::RecordingBackend recording;
    // The first run is exactly 3 m long and the second is 12 m without a walkway on either side.
    // Both objects are valid but have no list, which the name 0 stands for.
    auto* shortRun = new RenderBrakePlatform(&document, 2.0, 5.0, 0.5f, -0.3f, 0xFFu, true, true, 1, 0xFF00u, 1);
    auto* noWalkway = new RenderBrakePlatform(&document, 2.0, 14.0, 0.5f, -0.3f, 0xFFu, false, false, 1, 0xFF00u, 1);
    EXPECT_EQ(shortRun->displayList, 0u);
    EXPECT_EQ(noWalkway->displayList, 0u);
    // Has to be checked before the third platform is created, because that one does make a list.
    EXPECT_EQ(recording.count("glGenLists"), 0u);
    SimCamera camera;
    shortRun->draw(&camera);
    EXPECT_EQ(recording.count("glCallList"), 0u);
    auto* run = new RenderBrakePlatform(&document, 2.0, 14.0, 0.5f, -0.3f, 0xFFu, true, false, 0, 0xFF00u, 0);
    ASSERT_NE(run->displayList, 0u);
    // Half of the 12 m run, without the 2 m that the lift platform adds. The centre is midway
    // between 2 and 14.
    EXPECT_NEAR(run->radius, 6.0f, 1e-5);
    EXPECT_NEAR(run->center.z, -8.0f, 1e-3);
    // No texture file: both binds in the list name texture 0.
    for (const auto& bind : recording.callsNamed("glBindTexture")) {
        EXPECT_EQ(bind.integer(1), 0);
    }
    EXPECT_EQ(recording.count("glBindTexture"), 2u);
    // The casts give the list one element type, so the different pointers can be released in one
    // loop.
    for (SimObject* object : {static_cast<SimObject*>(shortRun), static_cast<SimObject*>(noWalkway),
                              static_cast<SimObject*>(run)}) {
        object->release();
    }
    // Three objects are released but only the last one had a list, so the two without one must not
    // delete list 0.
    EXPECT_EQ(recording.count("glDeleteLists"), 1u);
}

} // namespace
