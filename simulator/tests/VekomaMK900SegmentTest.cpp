/*
 * Checks the shape and the drawing of RenderVekomaMK900Segment pieces on a straight test track.
 * Single tie plates are built directly through buildTie and compared, level by level, with an
 * outline kept here: triangle count, extents, covered area and facing. Tubes, tie lists and draw
 * calls are checked on whole pieces. Those are made while a RecordingBackend exists, so that the
 * calls of their construction can be read back from it. Where only drawing matters, a second
 * recorder made after the piece keeps the building calls out of the result.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/render/GL.h"
#include "engine/render/RecordingBackend.h"
#include "engine/render/TriMeshCreationObject.h"
#include "model/catalogue/TrackType.h"
#include "model/document/TrackDocument.h"
#include "simulator/scenery/SimCamera.h"
#include "simulator/tests/support/AnalyticTracks.h"
#include "simulator/tests/support/RideLightsFixture.h"
#include "simulator/tests/support/TieGeometry.h"
#include "simulator/tests/support/TrackDrawRecording.h"
#include "simulator/track/PieceFlags.h"
#include "simulator/track/RenderVekomaMK900Segment.h"

namespace {

using vx3d::Vector3;
namespace gl = vx3d::gl;
using tie_geometry::dot;
using track_draw::Piece;
using track_draw::positionsAndNormals;

constexpr int kMK900Style = 38;

void buildMK900Track(TrackDocument& document) {
    analytic_tracks::buildStraight(document, 20.0f, 1.0f);
    document.setStyle(kMK900Style, 0);
}

// Builds one tie at the level into a fresh builder, so the triangles returned belong to that plate
// alone and no display list is involved.
std::vector<tie_geometry::Triangle> tieOf(RenderVekomaMK900Segment& piece, int level) {
    TriMeshCreationObject builder(positionsAndNormals());
    piece.buildTie(builder, level, 0, 1, 0.0, 12.0, 0);
    return tie_geometry::triangles(builder);
}

// The plate's outline by level, counter-clockwise, from the drawing's points.
std::vector<Vector3> outline(int level) {
    // These are the points of the right half only; the left half comes from negating x. Level 1
    // uses all seven, which gives 14 outline points, the middle levels use five (10 points) and
    // the coarse ones three (6 points).
    const Vector3 p1(0.42f, 0.05f, 0), p2(0.18f, 0.015f, 0), p3(0.145f, 0.01f, 0), p4(0.42f, -0.04f, 0),
        p5(0.385f, -0.05f, 0), p6(0.36f, -0.065f, 0), p7(0.17f, -0.27f, 0);
    std::vector<Vector3> right;
    if (level == 1) {
        right = {p1, p2, p3};
    } else if (level >= 4) {
        right = {p1};
    } else {
        right = {p1, p3};
    }
    std::vector<Vector3> lower;
    if (level == 1) {
        lower = {p4, p5, p6, p7};
    } else if (level >= 4) {
        lower = {p4, p7};
    } else {
        lower = {p4, p6, p7};
    }
    // The order matters for the counter-clockwise walk: the top from right to left, the mirrored
    // lower points down the left side, then the lower points in reverse back up the right side.
    std::vector<Vector3> all = right;
    for (auto it = right.rbegin(); it != right.rend(); ++it) {
        all.emplace_back(-it->x, it->y, 0.0f);
    }
    for (const Vector3& p : lower) {
        all.emplace_back(-p.x, p.y, 0.0f);
    }
    for (auto it = lower.rbegin(); it != lower.rend(); ++it) {
        all.push_back(*it);
    }
    return all;
}

TEST(VekomaMK900Tie, BudgetsExtentsCoverageAndFacingByLevel) {
    TrackDocument document;
    buildMK900Track(document);
    gl::RecordingBackend recording;
    Piece<RenderVekomaMK900Segment> piece(document, 2.0, 14.0);
    struct Case {
        int level;
        size_t triangles;
        float top;  // highest point: the top ends inside the rails
    };
    // Levels outside 1 to 4 must still give a plate: 0 and -3 get the same budget as 2 and 3, and
    // 9 the same as 4. At level 4 the six outline points need four triangles for the front and
    // four for the back, which leaves six of the 14 for the edges.
    const Case cases[] = {{1, 48, 0.05f}, {2, 30, 0.05f}, {3, 30, 0.05f}, {0, 30, 0.05f},
                          {-3, 30, 0.05f}, {4, 14, 0.05f}, {9, 14, 0.05f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        const auto tie = tieOf(*piece.segment, c.level);
        EXPECT_EQ(tie.size(), c.triangles);
        const tie_geometry::Box box = tie_geometry::bounds(tie);
        EXPECT_NEAR(box.max.x, 0.42f, 1e-6f);
        EXPECT_NEAR(box.min.x, -0.42f, 1e-6f);
        EXPECT_NEAR(box.max.y, c.top, 1e-6f);
        EXPECT_NEAR(box.min.y, -0.27f, 1e-6f);
        EXPECT_NEAR(box.min.z, -0.015f, 1e-6f);
        EXPECT_NEAR(box.max.z, 0.015f, 1e-6f);
        // The front and the back each cover the outline exactly once.
        const float area = tie_geometry::outlineArea(outline(c.level));
        EXPECT_NEAR(tie_geometry::areaFacing(tie, Vector3(0, 0, 1)), area, 1e-5f);
        EXPECT_NEAR(tie_geometry::areaFacing(tie, Vector3(0, 0, -1)), area, 1e-5f);
        // Every face is wound to face out of the plate, and its vertices' normals agree.
        for (const tie_geometry::Triangle& t : tie) {
            const Vector3 f = t.facing();
            const Vector3 c0 = t.centre();
            // Front and back triangles have their centre at z = 0.015 or -0.015. A triangle of an
            // edge strip has corners on both sides, so its centre lies at about 0.005 and falls
            // below the 0.014 limit. For those, outwards is measured from (0, -0.1), a point
            // inside the plate.
            const Vector3 out = std::fabs(c0.z) > 0.014f ? Vector3(0, 0, c0.z) : Vector3(c0.x, c0.y - (-0.1f), 0);
            EXPECT_GT(dot(f, out), 0.0f) << c0.x << ", " << c0.y << ", " << c0.z;
            for (const Vector3& n : t.n) {
                EXPECT_GT(dot(f, n), 0.0f);
            }
        }
    }
    // The coarse plate's lower edges have the drawing's normals; its top faces straight up.
    const auto coarse = tieOf(*piece.segment, 4);
    int lowerEdge = 0;
    for (const tie_geometry::Triangle& t : coarse) {
        // Picks the lower edge on the right, since its mirror image has a negative x. An upright
        // face at the plate's end, with x = 1, would be caught here as well and break the count of
        // two.
        if (t.n[0].x > 0.5f) {
            ++lowerEdge;
            // The edge runs from (0.42, -0.04) to (0.17, -0.27), a step of (-0.25, -0.23). Its
            // outward normal is (0.23, -0.25) divided by the length 0.339706, which gives these
            // two values.
            EXPECT_NEAR(t.n[0].x, 0.677057f, 1e-5f);
            EXPECT_NEAR(t.n[0].y, -0.735931f, 1e-5f);
        }
    }
    EXPECT_EQ(lowerEdge, 2);
}

TEST(VekomaMK900Segment, TubesTiesAndRingSteps) {
    TrackDocument document;
    buildMK900Track(document);
    ASSERT_FLOAT_EQ(document.getStyle()->getTrackType()->getTieSpacing(), 0.9f);
    gl::RecordingBackend recording;
    Piece<RenderVekomaMK900Segment> piece(document, 2.0, 14.0, 0, 1.25);
    // Set 1: rails cut to 1.2, the spine keeps 1.25; sets 2 to 4 scale the argument itself.
    RenderSegment probe(&document, 1.25, 2.0, 14.0, 0, 0, 0, 0);
    // Expected ring counts are measured, not written down: a plain RenderSegment builds a tube
    // over the same stretch with the wanted step, and its ringCount is the reference.
    const auto rings = [&](double step) {
        RenderTube tube;
        probe.buildRailTubes(tube, 2.0, 14.0, step, 0.1, 0.0, 0.0, 3, 0, nullptr);
        return tube.ringCount;
    };
    const double steps[4][2] = {{1.2, 1.25}, {1.25 * 2.8, 1.25 * 2.8}, {1.25 * 3.8, 1.25 * 3.8}, {1.25 * 4.5, 1.25 * 4.5}};
    const int railSides[4] = {5, 4, 3, 3};
    const int spineSides[4] = {10, 5, 3, 3};
    for (int k = 0; k < 4; ++k) {
        // Each set takes three tubes in a row, two rails and then the spine, so set 3 (k = 2) is
        // found at 6, 7 and 8.
        EXPECT_EQ(piece->tubes[3 * k].ringCount, rings(steps[k][0])) << k;
        EXPECT_EQ(piece->tubes[3 * k + 1].ringCount, rings(steps[k][0])) << k;
        EXPECT_EQ(piece->tubes[3 * k + 2].ringCount, rings(steps[k][1])) << k;
        EXPECT_EQ(piece->tubes[3 * k].sides, railSides[k]);
        EXPECT_EQ(piece->tubes[3 * k + 2].sides, spineSides[k]);
    }
    // Without this difference the checks on set 1 could not tell a rail step cut to 1.2 from one
    // left at 1.25.
    EXPECT_NE(rings(1.2), rings(1.25));
    // The ties stand half a spacing (0.45) in from each end; the track runs along -z.
    const auto lists = track_draw::listVertices(recording);
    for (uint32_t list : piece->tieLists) {
        ASSERT_FALSE(lists.at(list).empty());
        float first = 1e9f;
        float last = -1e9f;
        for (const Vector3& p : lists.at(list)) {
            // Negating z turns a vertex into its distance along the track, so the smallest and
            // largest values are the outer faces of the first and last tie.
            first = std::min(first, -p.z);
            last = std::max(last, -p.z);
        }
        // The tie centres are at 2.45 and 13.55, and half the plate's thickness, 0.015, is added
        // outwards. The 11.1 between them is no whole multiple of 0.9, so the gaps cannot all be
        // exactly the spacing.
        EXPECT_NEAR(first, 2.0f + 0.45f - 0.015f, 1e-4f);
        EXPECT_NEAR(last, 14.0f - 0.45f + 0.015f, 1e-4f);
    }
    // A piece shorter than one spacing has room for none.
    recording.clear();
    Piece<RenderVekomaMK900Segment> shortPiece(document, 2.0, 2.85);
    const auto shortLists = track_draw::listVertices(recording);
    for (uint32_t list : shortPiece->tieLists) {
        // The list still has to get a name, although the 0.85 long piece puts no vertices in it.
        EXPECT_NE(list, 0u);
        EXPECT_TRUE(shortLists.at(list).empty());
    }
}

TEST(VekomaMK900Segment, ATieListWithoutANameIsNotCalled) {
    TrackDocument document;
    buildMK900Track(document);
    RideLightsFixture lights;
    gl::RecordingBackend building;
    Piece<RenderVekomaMK900Segment> piece(document, 2.0, 14.0);
    SimCamera camera;
    camera.frustum.viewFrustum.detailFactor = 1.0f;
    const uint32_t saved = piece->tieLists[0];
    piece->tieLists[0] = 0;
    gl::RecordingBackend recording;
    piece->viewPosition = Vector3(0.0f, 0.0f, -1.0f);
    piece->draw(&camera);
    // No list at all may be called. The other tie lists keep their names, so this also fails if
    // the draw picks a list other than the first.
    EXPECT_TRUE(recording.callsNamed("glCallList").empty());
    // The real name goes back before the piece is destroyed, so the piece ends with the list it
    // was built with.
    piece->tieLists[0] = saved;
}

TEST(VekomaMK900Segment, ASpineWithoutRingsIsNotDrawn) {
    TrackDocument document;
    buildMK900Track(document);
    RideLightsFixture lights;
    gl::RecordingBackend building;
    // The piece is only 0.00005 long, too short for the spine of set 1 to get a ring, which the
    // next line makes sure of before anything is drawn.
    Piece<RenderVekomaMK900Segment> piece(document, 2.0, 2.00005);
    ASSERT_EQ(piece->tubes[2].ringCount, 0);
    track_draw::DrawNames names;
    // Only the materials are named, no tube is, so the check below looks for tubes under the text
    // "tube ?".
    names.materials = {{"main", &piece->mainMaterial}, {"rail", &piece->railMaterial}, {"tie", &piece->tieMaterial}};
    SimCamera camera;
    camera.frustum.viewFrustum.detailFactor = 1.0f;
    gl::RecordingBackend recording;
    piece->draw(&camera);
    const auto events = track_draw::drawEvents(recording, names);
    EXPECT_EQ(std::count(events.begin(), events.end(), "tube ?"), 0);
}

} // namespace
