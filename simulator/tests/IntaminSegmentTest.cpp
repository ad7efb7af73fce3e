/*
 * Checks the two-, three- and four-tube track pieces, from their tie meshes up to their draw
 * calls. Tie builders are run straight into a mesh object and measured as triangles. Whole pieces
 * are built on a straight test track while a recording GL backend is live, so that tie lists,
 * tubes, caps and draw order can be read back. The track runs along -z at height 1: a vertex's
 * distance is -z, and its height in the tie's own frame is y - 1. A recorder has to exist before
 * the calls it is to record, and pieces are given up with release().
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/VX3DRef.h"
#include "engine/render/GL.h"
#include "engine/render/RecordingBackend.h"
#include "engine/render/TriMeshCreationObject.h"
#include "engine/render/VX3DVertexArray.h"
#include "model/document/TrackDocument.h"
#include "simulator/scenery/SimCamera.h"
#include "simulator/tests/support/AnalyticTracks.h"
#include "simulator/tests/support/RideLightsFixture.h"
#include "simulator/tests/support/TieGeometry.h"
#include "simulator/tests/support/TrackDrawRecording.h"
#include "simulator/track/IntaminTies.h"
#include "simulator/track/PieceFlags.h"
#include "simulator/track/TrackPieceParts.h"
#include "simulator/track/RenderIntaminHyper2TubeSegment.h"
#include "simulator/track/RenderIntaminHyper3TubeSegment.h"
#include "simulator/track/RenderIntaminHyper4TubeSegment.h"

namespace {

using vx3d::Vector3;
namespace gl = vx3d::gl;
using tie_geometry::dot;
using track_draw::positionsAndNormals;

// The tie builders put y = 0 at the rails, so tests on whole pieces add this to a tie height: the
// V tip at -0.92 lands at 1 - 0.92 = 0.08.
constexpr float kTrackHeight = 1.0f;
using TieFunction = void (*)(TriMeshCreationObject&, int, int);

// Runs a tie builder with no piece or GL list around it, so the triangles stay in the tie's own
// frame.
std::vector<tie_geometry::Triangle> tie(TieFunction f, int level, int index) {
    TriMeshCreationObject builder(positionsAndNormals());
    f(builder, level, index);
    return tie_geometry::triangles(builder);
}

// Compares the coordinates one by one within 1e-6, which suits corners taken straight from
// constants. Vertices already moved along the track need a wider limit, such as the 1e-4 in
// frameCentres.
bool hasVertex(const std::vector<tie_geometry::Triangle>& all, const Vector3& p) {
    for (const tie_geometry::Triangle& t : all) {
        for (const Vector3& q : t.p) {
            if (std::fabs(q.x - p.x) < 1e-6f && std::fabs(q.y - p.y) < 1e-6f && std::fabs(q.z - p.z) < 1e-6f) {
                return true;
            }
        }
    }
    return false;
}

// The piece comes from new and the caller holds that first reference: drop it with release(), not
// delete.
template <class Segment>
Segment* make(TrackDocument& document, double start, double end, bool inverted = false, uint32_t flags = 0,
              double ringStep = 0.28) {
    return new Segment(inverted, &document, ringStep, start, end, 0x0000FF, 0x00FF00, 0xFF0000, flags, nullptr);
}

// An even index builds a frame and an odd one a brace. Pinning the triangle counts makes an added
// or lost face show up even where the outline stays the same.
TEST(IntaminTies, TriangleBudgetsByTieLevelAndIndex) {
    struct Case {
        const char* tie;
        TieFunction f;
        int level;
        int index;
        size_t triangles;
    };
    // Levels outside 1 to 4 are covered too: level 0 gives the 24 triangles of level 1, and level
    // 7 the 10 of level 4.
    const Case cases[] = {
        // Three-tube: levels 1 and 2 alike, 3 without the bar's -z and +z faces, 4 on ten.
        {"3", &buildIntaminHyper3TubeTie, 1, 0, 24}, {"3", &buildIntaminHyper3TubeTie, 2, 0, 24},
        {"3", &buildIntaminHyper3TubeTie, 0, 2, 24}, {"3", &buildIntaminHyper3TubeTie, 3, 0, 20},
        {"3", &buildIntaminHyper3TubeTie, 4, 0, 10}, {"3", &buildIntaminHyper3TubeTie, 7, 4, 10},
        {"3", &buildIntaminHyper3TubeTie, 1, 1, 20}, {"3", &buildIntaminHyper3TubeTie, 4, 3, 20},
        // Four-tube: 16 frame faces; the braces' side diagonals halve from level 3.
        {"4", &buildIntaminHyper4TubeTie, 1, 0, 32}, {"4", &buildIntaminHyper4TubeTie, 3, 0, 28},
        {"4", &buildIntaminHyper4TubeTie, 4, 0, 16}, {"4", &buildIntaminHyper4TubeTie, 1, 1, 32},
        {"4", &buildIntaminHyper4TubeTie, 2, 3, 32}, {"4", &buildIntaminHyper4TubeTie, 3, 1, 24},
        {"4", &buildIntaminHyper4TubeTie, 4, 3, 24},
        {"2", &buildIntaminHyper2TubeTie, 1, 0, 8},  {"2", &buildIntaminHyper2TubeTie, 1, 1, 8},
        {"2", &buildIntaminHyper2TubeTie, 4, 3, 8},
    };
    for (const Case& c : cases) {
        const auto all = tie(c.f, c.level, c.index);
        EXPECT_EQ(all.size(), c.triangles) << c.tie << "-tube, level " << c.level << ", index " << c.index;
        // Every face is wound the way its normals face.
        for (const tie_geometry::Triangle& t : all) {
            for (const Vector3& n : t.n) {
                // The comparison is strict, so a zero normal fails as well as one on the wrong
                // side.
                EXPECT_GT(dot(t.facing(), n), 0.0f) << c.tie << "-tube, level " << c.level << ", index " << c.index;
            }
        }
    }
    // The four-tube brace keeps its plan diagonals at level 3: only the side diagonals change.
    const auto near = tie(&buildIntaminHyper4TubeTie, 1, 1);
    const auto far = tie(&buildIntaminHyper4TubeTie, 3, 1);
    // Adds up the area of faces whose centre is within 0.05 of y = 0 or y = -1.02, the heights of
    // the rails and the lower tubes. Side diagonals run between these heights, so their centres
    // fall outside both bands.
    const auto planArea = [](const std::vector<tie_geometry::Triangle>& all) {
        float sum = 0.0f;
        for (const tie_geometry::Triangle& t : all) {
            if (std::fabs(t.centre().y) < 0.05f || std::fabs(t.centre().y + 1.02f) < 0.05f) {
                sum += t.area();
            }
        }
        return sum;
    };
    // The brace drops from 32 to 24 triangles between these levels; equal area shows that the loss
    // is not in the plan diagonals.
    EXPECT_NEAR(planArea(near), planArea(far), 1e-5f);
}

TEST(IntaminTies, FrameExtentsFacingOutAndBraceForms) {
    const auto v = tie(&buildIntaminHyper3TubeTie, 1, 0);
    const tie_geometry::Box vBox = tie_geometry::bounds(v);
    EXPECT_NEAR(vBox.min.y, -0.92f, 1e-6f);
    EXPECT_NEAR(vBox.max.y, 0.035f, 1e-6f);
    EXPECT_NEAR(vBox.max.x, 0.43f, 1e-6f);
    EXPECT_NEAR(vBox.min.x, -0.43f, 1e-6f);
    EXPECT_NEAR(vBox.max.z, 0.06f, 1e-6f);
    // The outer and inner edges of the V meet on the centre line at y = -0.92 and y = -0.75, so
    // the plate is 0.17 deep at its tip.
    EXPECT_TRUE(hasVertex(v, Vector3(0.0f, -0.92f, 0.04f)));
    EXPECT_TRUE(hasVertex(v, Vector3(0.0f, -0.75f, -0.04f)));
    // The V plate's faces point away from its arm: the outer edges outwards and down, the
    // inner ones inwards and up, the flat faces along z.
    for (const tie_geometry::Triangle& t : v) {
        const Vector3 c = t.centre();
        // The V ends at y = -0.035, the underside of the bar. The limit lies 0.001 lower so that
        // rounding cannot bring a face of that underside into the checks for the V.
        if (c.y > -0.036f) {
            continue;  // the bar
        }
        const Vector3 f = t.facing();
        // A flat face has its corners, and so its centre, at z = 0.04 or z = -0.04. An edge face
        // joins both sides, which puts its centre at a third of that, about 0.013.
        if (std::fabs(c.z) > 0.039f) {
            EXPECT_GT(f.z * c.z, 0.0f);
        } else {
            // The outer edge runs from x = 0 at the tip to x = 0.38 at y = -0.035, a rise of
            // 0.885. A triangle with two corners at the tip has its centre at y = -0.625, where
            // the edge is at 0.38 * 0.295 / 0.885 = 0.127. Taking off 0.001 keeps it outer despite
            // rounding; inner faces lie nearer the centre line.
            const bool outer = std::fabs(c.x) > 0.38f * (c.y + 0.92f) / 0.885f - 1e-3f;
            EXPECT_EQ(f.y < 0.0f, outer) << c.x << ", " << c.y;
            EXPECT_EQ(f.x * c.x > 0.0f, outer) << c.x << ", " << c.y;
        }
    }
    const auto box = tie(&buildIntaminHyper4TubeTie, 1, 0);
    const tie_geometry::Box boxBox = tie_geometry::bounds(box);
    EXPECT_NEAR(boxBox.min.y, -1.06f, 1e-6f);
    EXPECT_NEAR(boxBox.max.y, 0.04f, 1e-6f);
    EXPECT_NEAR(boxBox.max.x, 0.45f, 1e-6f);
    // Index 1 and 5 are form A (the struts' upper ends at z = +0.52), 3 form B (at -0.52).
    struct Form {
        int index;
        float upperZ;
    };
    // Four indices show that the forms alternate and repeat after four: 5 is built like 1, and 7
    // like 3.
    for (const Form& form : {Form{1, 0.52f}, Form{3, -0.52f}, Form{5, 0.52f}, Form{7, -0.52f}}) {
        const auto brace = tie(&buildIntaminHyper3TubeTie, 1, form.index);
        EXPECT_TRUE(hasVertex(brace, Vector3(-0.36f, -0.04f, form.upperZ))) << form.index;
        EXPECT_TRUE(hasVertex(brace, Vector3(0.36f, -0.04f, form.upperZ))) << form.index;
        // The mirrored corner has to be missing, otherwise a brace with struts in both directions
        // would pass for either form.
        EXPECT_FALSE(hasVertex(brace, Vector3(0.36f, -0.04f, -form.upperZ))) << form.index;
        // The four-tube side diagonals climb towards +z in form A, towards -z in form B.
        const auto box4 = tie(&buildIntaminHyper4TubeTie, 1, form.index);
        EXPECT_TRUE(hasVertex(box4, Vector3(0.35f, -0.06f, form.upperZ > 0 ? 0.51f : -0.51f))) << form.index;
    }
}

// Frame centres of a three-tube piece on the straight test track (along -z at height 1): the
// distances of the V tips, which sit at y = 1 - 0.92.
std::vector<float> frameCentres(const std::vector<Vector3>& vertices, float tipY) {
    std::vector<float> tips;
    for (const Vector3& p : vertices) {
        // The inner corner of the V is on the centre line too, but 0.17 away in height, so this
        // leaves just the outer tip.
        if (std::fabs(p.x) < 1e-4f && std::fabs(p.y - tipY) < 1e-4f) {
            tips.push_back(-p.z);
        }
    }
    // The grouping below compares neighbours, so it needs ascending distances.
    std::sort(tips.begin(), tips.end());
    std::vector<float> centres;
    size_t i = 0;
    while (i < tips.size()) {
        size_t j = i;
        float sum = 0.0f;
        // The tip corners of one frame lie 0.08 apart and the frames 1.1, so a limit of 0.1
        // separates them: tips at 2.46 and 2.54 give one frame at 2.5. The first tip differs from
        // itself by 0, so a group has at least one member and the division below is not by zero.
        while (j < tips.size() && tips[j] - tips[i] < 0.1f) {
            sum += tips[j++];
        }
        centres.push_back(sum / static_cast<float>(j - i));
        i = j;
    }
    return centres;
}

TEST(IntaminSegment, TiePlacementInAPiece) {
    TrackDocument document;
    analytic_tracks::buildStraight(document, 20.0f, kTrackHeight);
    struct Case {
        double start;
        double end;
        std::vector<float> frames;
    };
    // Named after the piece's length, 14 - 2 = 12. It holds 11 frames, from 2.5 to 2.5 + 1.1 * 10
    // = 13.5, which leaves 0.5 free at both ends.
    std::vector<float> twelve;
    for (int k = 0; k <= 10; ++k) {
        twelve.push_back(2.5f + 1.1f * static_cast<float>(k));
    }
    // A length of 0.126 is twice 0.063 and still gets no frame. The piece of length 1 gets a
    // single one, 0.063 after its start.
    const Case cases[] = {
        {2.0, 2.126, {}},
        {2.0, 3.0, {2.063f}},
        {2.0, 14.0, twelve},
    };
    for (const Case& c : cases) {
        // Made before the piece, because the tie lists are recorded while the piece is being
        // built.
        gl::RecordingBackend recording;
        auto* piece = make<RenderIntaminHyper3TubeSegment>(document, c.start, c.end);
        const auto lists = track_draw::listVertices(recording);
        // Entry 0 is the list for the nearest level. at() throws for an unknown name, so the piece
        // without ties must have an entry here as well.
        const std::vector<Vector3>& ties = lists.at(piece->tieLists[0]);
        const std::vector<float> frames = frameCentres(ties, kTrackHeight - 0.92f);
        // Stops the test on a mismatch, since the loop below indexes both vectors with the same k.
        ASSERT_EQ(frames.size(), c.frames.size()) << c.end;
        for (size_t k = 0; k < frames.size(); ++k) {
            EXPECT_NEAR(frames[k], c.frames[k], 1e-3f) << c.end << " frame " << k;
        }
        // Having no frame tips is not enough: a piece without frames must not carry a stray brace
        // either.
        if (c.frames.empty()) {
            EXPECT_TRUE(ties.empty());
        }
        if (c.frames.size() > 1) {
            // A brace (strut vertex at the spine, z = -0.49 from its tie) between every pair.
            int struts = 0;
            for (const Vector3& p : ties) {
                // A strut vertex is known by its height alone, 0.865 below the rails; the V's tips
                // at 0.92 and 0.75 do not match it.
                struts += std::fabs(p.y - (kTrackHeight - 0.865f)) < 1e-4f ? 1 : 0;
            }
            EXPECT_GT(struts, 0);
        }
        piece->release();
    }
}

TEST(IntaminSegment, LowerTubesCapsInversionAndRingSteps) {
    TrackDocument document;
    analytic_tracks::buildStraight(document, 20.0f, kTrackHeight);
    gl::RecordingBackend recording;
    using namespace piece_flags;
    // Packs the variants of the neighbour before, the piece itself and the neighbour after into
    // the flags word. Here 0 is three-tube and 1 is four-tube.
    const auto variants = [](int startSide, int own, int endSide) {
        return static_cast<uint32_t>(startSide << kStartVariantShift | own << kOwnVariantShift |
                                     endSide << kEndVariantShift);
    };
    {
        SCOPED_TRACE("three-tube between three-tube pieces: open spine");
        auto* piece = make<RenderIntaminHyper3TubeSegment>(document, 2.0, 14.0, false, variants(0, 0, 0));
        // The spine runs on into neighbours of the same variant, so a cap would only sit hidden
        // inside the joined tube.
        EXPECT_FALSE(piece->lowerTubes[0].startCap);
        EXPECT_FALSE(piece->lowerTubes[0].endCap);
        piece->release();
    }
    {
        SCOPED_TRACE("three-tube before a four-tube piece, and that piece");
        auto* three = make<RenderIntaminHyper3TubeSegment>(document, 2.0, 14.0, false, variants(0, 0, 1));
        EXPECT_FALSE(three->lowerTubes[0].startCap);
        // The cap appears just where the variant changes: one spine cannot run on into two lower
        // tubes, and its open end would show.
        EXPECT_TRUE(three->lowerTubes[0].endCap);
        // Starts at 14, where the other piece ends. The change of variant is now at the start, so
        // both lower tubes are closed there.
        auto* four = make<RenderIntaminHyper4TubeSegment>(document, 14.0, 18.0, false, variants(0, 1, 1));
        EXPECT_TRUE(four->lowerTubes[0].startCap);
        EXPECT_TRUE(four->lowerTubes[1].startCap);
        EXPECT_FALSE(four->lowerTubes[0].endCap);
        EXPECT_EQ(four->lowerTubes[1].ringMode, four->rails[1].ringMode);  // the other ring mode
        EXPECT_NE(four->lowerTubes[1].ringMode, four->lowerTubes[0].ringMode);
        three->release();
        four->release();
    }
    {
        SCOPED_TRACE("inverted");
        // Drops the calls of the pieces above, so the lookup below sees just the two inverted
        // ones.
        recording.clear();
        auto* three = make<RenderIntaminHyper3TubeSegment>(document, 2.0, 14.0, true);
        auto* four = make<RenderIntaminHyper4TubeSegment>(document, 2.0, 14.0, true);
        // The vertices lie evenly round the tube, so their mean height is that of its centre line.
        // Without vertices the result is NaN, on which EXPECT_NEAR fails.
        const auto meanY = [](const RenderTube& tube) {
            float sum = 0.0f;
            const int n = tube.vertexArray->getCount();
            for (int i = 0; i < n; ++i) {
                sum += tube.vertexArray->getPosition(i).y;
            }
            return sum / static_cast<float>(n);
        };
        // Inversion leaves the rails where they are and mirrors what hangs below them: the spine
        // goes from 0.9 under the rails to 0.9 over them.
        EXPECT_NEAR(meanY(three->rails[0]), kTrackHeight, 1e-3f);
        EXPECT_NEAR(meanY(three->lowerTubes[0]), kTrackHeight + 0.9f, 1e-3f);
        EXPECT_NEAR(meanY(four->lowerTubes[1]), kTrackHeight + 1.02f, 1e-3f);
        const auto lists = track_draw::listVertices(recording);
        // Looking on both sides shows that the tips moved up and that no copy stayed below.
        EXPECT_FALSE(frameCentres(lists.at(three->tieLists[0]), kTrackHeight + 0.92f).empty());
        EXPECT_TRUE(frameCentres(lists.at(three->tieLists[0]), kTrackHeight - 0.92f).empty());
        three->release();
        four->release();
    }
    {
        SCOPED_TRACE("ring steps");
        auto* piece = make<RenderIntaminHyper3TubeSegment>(document, 2.0, 14.0, false, 0, 3.0);
        // A plain segment used to count rings: it runs buildRailTubes over the same stretch with a
        // chosen step, so the expected counts come from the ring code and not from fixed numbers.
        RenderSegment probe(&document, 3.0, 2.0, 14.0, 0, 0, 0, 0);
        const auto rings = [&](double step) {
            RenderTube tube;
            probe.buildRailTubes(tube, 2.0, 14.0, step, 0.1, 0.0, 0.0, 3, 0, nullptr);
            return tube.ringCount;
        };
        // The step of 3.0 asked for is not used for the nearest set: its rails are built with 1.2
        // and its spine with 2.6.
        EXPECT_EQ(piece->rails[0].ringCount, rings(1.2));
        EXPECT_EQ(piece->lowerTubes[0].ringCount, rings(2.6));
        EXPECT_EQ(piece->rails[0].sides, 5);
        // Sets 2 to 5 multiply the step as it was asked for: set 2 gets 3.0 * 2.8 = 8.4 and set 5
        // gets 3.0 * 6.2 = 18.6.
        const double factors[4] = {2.8, 3.8, 4.5, 6.2};
        for (int set = 2; set <= 5; ++set) {
            // Tubes are stored in pairs, so set 2 begins at entry 2 and set 5 at entry 8.
            EXPECT_EQ(piece->rails[2 * (set - 1)].ringCount, rings(3.0 * factors[set - 2])) << set;
            EXPECT_EQ(piece->lowerTubes[2 * (set - 1)].ringCount, rings(3.0 * factors[set - 2])) << set;
            EXPECT_EQ(piece->rails[2 * (set - 1)].sides, 3);
        }
        piece->release();
    }
}

TEST(IntaminSegment, DrawByDistanceInOrderAndListsDeleted) {
    TrackDocument document;
    analytic_tracks::buildStraight(document, 20.0f, kTrackHeight);
    RideLightsFixture lights;
    tunnelLight->diffuse[0] = 0.08f;
    sunLight->diffuse[0] = 1.0f;
    // Records the building and, later, the release of the pieces. The recorders in the loop take
    // the draw calls while they live; this one has to outlast the pieces, as it is asked at the
    // end which lists are still live.
    gl::RecordingBackend building;
    IntaminSegment* pieces[3] = {make<RenderIntaminHyper3TubeSegment>(document, 2.0, 14.0),
                                 make<RenderIntaminHyper4TubeSegment>(document, 2.0, 14.0),
                                 make<RenderIntaminHyper2TubeSegment>(document, 2.0, 14.0)};
    struct Case {
        float e;
        const char* list;     // three- and four-tube
        const char* twoTube;  // the two-tube track's list
        int set;
    };
    // e is the square of the viewing distance, and the limits are 18, 38, 58, 90 and 160 squared.
    // Their roots are exact, so 324 lands right on a limit and shows that the limit itself belongs
    // to the farther set.
    const Case cases[] = {{323.9f, "1", "1", 1},    {324.0f, "1", "1", 2},    {1443.9f, "1", "1", 2},
                          {1444.0f, "3", "1", 3},   {3363.9f, "3", "1", 3},   {3364.0f, "4", "1", 4},
                          {8099.9f, "4", "1", 4},   {8100.0f, "4", "1", 5},   {25599.0f, "4", "1", 5},
                          {25600.0f, "", "", 5},    {1e7f, "", "", 5}};
    SimCamera camera;
    // The limits in the cases hold for a detail factor of 1.
    camera.frustum.viewFrustum.detailFactor = 1.0f;
    for (int p = 0; p < 3; ++p) {
        IntaminSegment* piece = pieces[p];
        track_draw::DrawNames names;
        names.materials = {{"main", &piece->mainMaterial}, {"rail", &piece->railMaterial}, {"tie", &piece->tieMaterial}};
        names.lists = {{piece->tieLists[0], "1"}, {piece->tieLists[1], "3"}, {piece->tieLists[2], "4"}};
        // Ten rails make five sets of two sides: k = 4 is "+3" and k = 5 is "-3".
        for (int k = 0; k < 10; ++k) {
            const std::string set = std::to_string(k / 2 + 1);
            names.tubes.push_back({(k % 2 == 0 ? "+" : "-") + set, &piece->rails[k]});
            // The side number is held against lowerTubeCount: with one lower tube just the "low+"
            // names are added, and with none no name at all.
            if (k / 2 * 2 + k % 2 < 10 && k % 2 < piece->lowerTubeCount) {
                names.tubes.push_back({(k % 2 == 0 ? "low+" : "low-") + set, &piece->lowerTubes[k]});
            }
        }
        for (const Case& c : cases) {
            gl::RecordingBackend recording;
            piece->viewPosition = Vector3(0.0f, 0.0f, -std::sqrt(c.e));
            piece->draw(&camera);
            const std::string list = p == 2 ? c.twoTube : c.list;
            const std::string s = std::to_string(c.set);
            std::vector<std::string> expected;
            // An empty list name means no tie draw, and then the tie material must not be set
            // either.
            if (!list.empty()) {
                expected = {"material tie", "list " + list};
            }
            if (p == 0) {
                expected.insert(expected.end(), {"material main", "tube low+" + s});
            } else if (p == 1) {
                expected.insert(expected.end(), {"material main", "tube low+" + s, "tube low-" + s});
            }
            expected.insert(expected.end(), {"material rail", "tube +" + s, "tube -" + s});
            // Comparing the whole event list also catches extra calls and a wrong order: ties
            // first, then lower tubes, then rails.
            EXPECT_EQ(track_draw::drawEvents(recording, names), expected) << "piece " << p << ", e = " << c.e;
        }
        // The view position is still that of the last case. The tunnel light has to come before
        // the first draw and the sun has to be put back after the last, or later pieces would be
        // drawn in tunnel light.
        piece->pieceFlags |= piece_flags::kTunnel;
        gl::RecordingBackend recording;
        piece->draw(&camera);
        const auto events = track_draw::drawEvents(recording, names);
        EXPECT_EQ(events.front(), "light tunnel") << p;
        EXPECT_EQ(events.back(), "light sun") << p;
    }
    const auto made = building.callsNamed("glNewList");
    // Three lists each for the three- and four-tube pieces and one for the two-tube piece: 3 + 3 +
    // 1.
    EXPECT_EQ(made.size(), 7u);
    for (IntaminSegment* piece : pieces) {
        piece->release();
    }
    // The first argument of glNewList is the name of the list, which must be gone once its piece
    // is released.
    for (const gl::RecordedCall& list : made) {
        EXPECT_FALSE(building.isLive(gl::RecordingBackend::NameKind::List, static_cast<GLuint>(list.integer(0))));
    }
}

// A level whose list is missing draws no ties, instead of borrowing the list of a finer or coarser
// level.
TEST(IntaminSegment, ATieListThatWasNotMadeLeavesTheOtherLevelsOfTheirClass) {
    TrackDocument document;
    analytic_tracks::buildStraight(document, 20.0f, kTrackHeight);
    RideLightsFixture lights;
    gl::RecordingBackend building;
    // The smart reference holds its own count, so the release() below gives up just the one from
    // new and the piece stays usable.
    vx3d::VX3DRef<IntaminSegment> piece(make<RenderIntaminHyper4TubeSegment>(document, 2.0, 14.0));
    piece->release();
    ASSERT_EQ(piece->tieListCount, 3);
    // The medium list could not be made: the coarse levels keep their own list.
    deleteDisplayList(piece->tieLists[1]);
    // Zero marks a list that could not be made. The real list is deleted first, because its name
    // is lost from here on.
    piece->tieLists[1] = 0;
    const uint32_t coarse = piece->tieLists[2];
    SimCamera camera;
    camera.frustum.viewFrustum.detailFactor = 1.0f;
    // 1444 is where the medium level begins, now without a list; 3364 and 8100 both fall in the
    // coarse one.
    const struct {
        float e;
        uint32_t list;  // 0: no tie list called
    } cases[] = {{100.0f, piece->tieLists[0]}, {1444.0f, 0}, {3364.0f, coarse}, {8100.0f, coarse}};
    for (const auto& c : cases) {
        gl::RecordingBackend recording;
        piece->viewPosition = Vector3(0.0f, 0.0f, -std::sqrt(c.e));
        piece->draw(&camera);
        std::vector<uint32_t> called;
        for (const gl::RecordedCall& call : recording.callsNamed("glCallList")) {
            called.push_back(static_cast<uint32_t>(call.integer(0)));
        }
        std::vector<uint32_t> expected;
        if (c.list != 0) {
            expected.push_back(c.list);
        }
        EXPECT_EQ(called, expected) << "e = " << c.e;
    }
}

} // namespace
