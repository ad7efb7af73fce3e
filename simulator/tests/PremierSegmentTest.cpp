/*
 * Checks the geometry RenderPremierSegment builds on a straight track set to style 13. The first
 * test breaks the cut-out arc and one tie at several detail levels into points and triangles, then
 * compares bounds, normals and plate area with outlines written out by hand. The second builds
 * whole pieces under a recording GL backend, reading ring counts from the tubes and tie positions
 * from the recorded display lists. The backend is declared before the pieces, so it outlives them.
 */
#include <gtest/gtest.h>

#include <algorithm>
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
#include "simulator/track/RenderPremierSegment.h"

namespace {

using vx3d::Vector3;
namespace gl = vx3d::gl;
using tie_geometry::dot;
using track_draw::Piece;
using track_draw::positionsAndNormals;

constexpr int kPremierStyle = 13;

void buildPremierTrack(TrackDocument& document) {
    analytic_tracks::buildStraight(document, 20.0f, 1.0f);
    document.setStyle(kPremierStyle, 0);
}

// A fresh builder for each call keeps one level's triangles apart from another's, so their counts
// and bounds can be compared.
std::vector<tie_geometry::Triangle> tieOf(RenderPremierSegment& piece, int level) {
    TriMeshCreationObject builder(positionsAndNormals());
    piece.buildTie(builder, level, 0, 1, 0.0, 12.0, 0);
    return tie_geometry::triangles(builder);
}

TEST(PremierTie, ArcOutlineAndLevels) {
    const std::vector<PlatePoint> arc = RenderPremierSegment::cutOutArc();
    ASSERT_EQ(arc.size(), 13u);
    EXPECT_FLOAT_EQ(arc.front().x, 0.13461f);
    EXPECT_FLOAT_EQ(arc.front().y, -0.34f);
    EXPECT_FLOAT_EQ(arc.back().x, -0.13461f);
    EXPECT_FLOAT_EQ(arc.back().y, -0.34f);
    const auto top = std::max_element(arc.begin(), arc.end(), [](PlatePoint a, PlatePoint b) { return a.y < b.y; });
    EXPECT_NEAR(top->x, 0.0f, 1e-6f);
    EXPECT_NEAR(top->y, -0.099f, 1e-6f);
    // Only the inner points lie on the circle of radius 0.16 round (0, -0.259). The end points sit
    // at hypot(0.13461, 0.081), about 0.157 from that centre, so the loop leaves them out.
    for (size_t k = 1; k + 1 < arc.size(); ++k) {
        EXPECT_NEAR(std::hypot(arc[k].x, arc[k].y + 0.259f), 0.16f, 1e-5f) << k;
    }

    TrackDocument document;
    buildPremierTrack(document);
    gl::RecordingBackend recording;
    Piece<RenderPremierSegment> piece(document, 2.0, 14.0);
    const auto full = tieOf(*piece.segment, 1);
    const auto medium = tieOf(*piece.segment, 2);
    const auto low = tieOf(*piece.segment, 3);
    EXPECT_GT(full.size(), medium.size());
    EXPECT_GT(medium.size(), low.size());
    // Levels below 1 and above 3 must give the low tie, not an empty one.
    for (int level : {0, -2, 4, 9}) {
        EXPECT_EQ(tieOf(*piece.segment, level).size(), low.size()) << level;
    }
    struct Shape {
        const char* name;
        const std::vector<tie_geometry::Triangle>* tie;
        float minY;
    };
    for (const Shape& s : {Shape{"full", &full, -0.34f}, Shape{"medium", &medium, -0.34f}, Shape{"low", &low, -0.34f}}) {
        const tie_geometry::Box box = tie_geometry::bounds(*s.tie);
        EXPECT_NEAR(box.max.x, 0.43f, 1e-6f) << s.name;
        EXPECT_NEAR(box.min.x, -0.43f, 1e-6f) << s.name;
        EXPECT_NEAR(box.max.y, 0.045f, 1e-6f) << s.name;
        EXPECT_NEAR(box.min.y, s.minY, 1e-6f) << s.name;
        EXPECT_NEAR(box.max.z, 0.075f, 1e-6f) << s.name;  // the pads' ends
        // The dot product is positive when a vertex normal points to the side its triangle faces.
        // A triangle wound the wrong way would still pass the bounds above but fails here.
        for (const tie_geometry::Triangle& t : *s.tie) {
            for (const Vector3& n : t.n) {
                EXPECT_GT(dot(t.facing(), n), 0.0f) << s.name << " at " << t.centre().x << ", " << t.centre().y;
            }
        }
    }
    // The plate's +z face covers the outline between the pads once: the low tie's solid
    // outline, and the full one less the cut-out (the crown blocks and clamps add their own).
    const auto plateArea = [](const std::vector<tie_geometry::Triangle>& tie) {
        float sum = 0.0f;
        for (const tie_geometry::Triangle& t : tie) {
            const Vector3 f = t.facing();
            // The facing vector need not have unit length, so its z is compared with its own
            // length: above 0.999 of it means within about 2.6 degrees of +z. The centre at z =
            // 0.025 is half the plate's depth of 0.05.
            if (std::fabs(t.centre().z - 0.025f) < 1e-6f && f.z > 0.999f * std::sqrt(dot(f, f))) {
                sum += t.area();
            }
        }
        return sum;
    };
    const std::vector<Vector3> lowOutline = {{0.36f, 0.045f, 0},   {0.195f, -0.0075f, 0},   {-0.195f, -0.0075f, 0},
                                             {-0.36f, 0.045f, 0},  {-0.36f, -0.045f, 0},    {-0.147305f, -0.34f, 0},
                                             {0.147305f, -0.34f, 0}, {0.36f, -0.045f, 0}};
    EXPECT_NEAR(plateArea(low), tie_geometry::outlineArea(lowOutline), 1e-5f);
    std::vector<Vector3> fullOutline = {{0.36f, 0.045f, 0},   {0.21f, -0.005f, 0},  {0.18f, -0.01f, 0},
                                        {-0.18f, -0.01f, 0},  {-0.21f, -0.005f, 0}, {-0.36f, 0.045f, 0},
                                        {-0.36f, -0.045f, 0}, {-0.16f, -0.34f, 0}};
    // The outline so far ends at (-0.16, -0.34), while the arc runs from +x to -x. Walking it
    // backwards goes on from -0.13461 to 0.13461 and keeps the outline turning one way; forwards
    // it would cross itself and spoil the area.
    for (auto p = arc.rbegin(); p != arc.rend(); ++p) {
        fullOutline.emplace_back(p->x, p->y, 0.0f);
    }
    fullOutline.emplace_back(0.16f, -0.34f, 0.0f);
    fullOutline.emplace_back(0.36f, -0.045f, 0.0f);
    // The crown block's base on the plate is not part of the plate face.
    EXPECT_NEAR(plateArea(full), tie_geometry::outlineArea(fullOutline), 1e-5f);
    EXPECT_LT(plateArea(full), plateArea(low));
}

TEST(PremierSegment, RingStepsAndTiePlacement) {
    TrackDocument document;
    buildPremierTrack(document);
    ASSERT_FLOAT_EQ(document.getStyle()->getTrackType()->getTieSpacing(), 1.3f);
    gl::RecordingBackend recording;
    Piece<RenderPremierSegment> piece(document, 2.0, 14.0, 0, 2.0);
    RenderSegment probe(&document, 2.0, 2.0, 14.0, 0, 0, 0, 0);
    // Expected counts come from a rail tube built over the same stretch with a known step, so the
    // test pins down each tube's step without repeating the rule that turns a step into rings.
    const auto rings = [&](double step) {
        RenderTube tube;
        probe.buildRailTubes(tube, 2.0, 14.0, step, 0.1, 0.0, 0.0, 3, 0, nullptr);
        return tube.ringCount;
    };
    EXPECT_EQ(piece->tubes[0].ringCount, rings(1.2));
    EXPECT_EQ(piece->tubes[2].ringCount, rings(1.3));
    EXPECT_EQ(piece->tubes[2].sides, 10);
    EXPECT_EQ(piece->tubes[5].ringCount, rings(2.0 * 2.8));
    EXPECT_EQ(piece->tubes[5].sides, 5);
    EXPECT_EQ(piece->tubes[11].sides, 3);
    // No tie stands within 0.65 of a piece end (the plate is 0.05 deep, the pads 0.15).
    const auto lists = track_draw::listVertices(recording);
    for (uint32_t list : piece->tieLists) {
        ASSERT_FALSE(lists.at(list).empty());
        float first = 1e9f;
        float last = -1e9f;
        for (const Vector3& p : lists.at(list)) {
            first = std::min(first, -p.z);
            last = std::max(last, -p.z);
        }
        // With ties 1.3 apart, 0.65 is half a spacing. The straight runs along -z, so -p.z is the
        // position along it: the first tie's middle is at 2.65 and its pads start at 2.575, and
        // the last pads end at 13.425.
        EXPECT_NEAR(first, 2.0f + 0.65f - 0.075f, 1e-4f);
        EXPECT_NEAR(last, 14.0f - 0.65f + 0.075f, 1e-4f);
    }
    recording.clear();
    // A length of 1.29 is just under twice 0.65: the earliest place for a tie, 2.65, lies past the
    // latest, 2.64. The lists must still be recorded, since at() throws for a missing one.
    Piece<RenderPremierSegment> shortPiece(document, 2.0, 3.29);
    const auto shortLists = track_draw::listVertices(recording);
    for (uint32_t list : shortPiece->tieLists) {
        EXPECT_TRUE(shortLists.at(list).empty());
    }
}

} // namespace
