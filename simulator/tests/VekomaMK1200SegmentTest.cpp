/*
 * Checks the ties, rails and spines of a track piece in a single and a double spine form, from
 * bare geometry up to the recorded draw calls. The tie tests run the mesh builders alone and
 * measure triangle counts, extents, areas and facing. The segment tests build whole pieces on a
 * straight track while a recording backend stands in for GL, then read back tubes, display lists
 * and the order of drawing. Four levels of detail run through all of it, with tubes and tie lists
 * stored level after level. A piece's lists belong to the backend that was active when it was
 * built, so that one has to outlive the piece.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/render/GL.h"
#include "engine/render/RecordingBackend.h"
#include "engine/render/TriMeshCreationObject.h"
#include "engine/render/VX3DVertexArray.h"
#include "model/catalogue/CoasterStyle.h"
#include "model/catalogue/TrackType.h"
#include "model/document/TrackDocument.h"
#include "simulator/scenery/SimCamera.h"
#include "simulator/tests/support/AnalyticTracks.h"
#include "simulator/tests/support/RideLightsFixture.h"
#include "simulator/tests/support/TieGeometry.h"
#include "simulator/tests/support/TrackDrawRecording.h"
#include "simulator/track/PieceFlags.h"
#include "simulator/track/RenderVekomaMK1200Segment.h"
#include "simulator/track/VekomaMK1200Ties.h"

namespace {

using vx3d::Vector3;
namespace gl = vx3d::gl;
using tie_geometry::dot;

// The first style whose track type has the id (1: MK1200, 2: MK1200 inverted).
int styleOfTrackType(int typeId) {
    // Tries style ids 0 to 63 with a fresh document for each, so nothing carries over from one
    // probe to the next. An id without a style is skipped.
    for (int style = 0; style < 64; ++style) {
        TrackDocument probe;
        probe.setStyle(style, 0);
        if (probe.getStyle() != nullptr && probe.getStyle()->getTrackType()->getTypeId() == typeId) {
            return style;
        }
    }
    // Minus one means that no style matched; buildTrack checks for it before using the value.
    return -1;
}

// Fills a document passed in instead of returning one, because a fatal gtest assertion can stand
// only in a function that returns void.
void buildTrack(TrackDocument& document, int typeId) {
    analytic_tracks::buildStraight(document, 20.0f, 1.0f);
    const int style = styleOfTrackType(typeId);
    ASSERT_GE(style, 0);
    document.setStyle(style, 0);
}

// Runs a tie builder into an empty mesh with positions and normals, then reads it back as
// triangles. Any callable taking a mesh and a level will do, which lets single and double spine
// ties go through the same checks.
template <class Build>
std::vector<tie_geometry::Triangle> tie(Build build, int level) {
    TriMeshCreationObject builder(track_draw::positionsAndNormals());
    build(builder, level);
    return tie_geometry::triangles(builder);
}

// Places a flat outline at z 0, so the drawing's x and y pairs can be measured as an area.
std::vector<Vector3> pts(std::initializer_list<std::pair<float, float>> xy) {
    std::vector<Vector3> out;
    for (const auto& [x, y] : xy) {
        out.emplace_back(x, y, 0.0f);
    }
    return out;
}

// Pins the triangle count per level and what happens outside the range. The single spine tie falls
// back to its nearest level: 0 gives the 92 triangles of level 1, and 7 gives the 15 of level 4.
// The double spine tie has levels 1 to 3 and yields an empty mesh for 4, 0 and -1.
TEST(VekomaMK1200Tie, BudgetsByLevel) {
    struct Case {
        bool doubleSpine;
        int level;
        size_t triangles;
    };
    const Case cases[] = {{false, 1, 92}, {false, 0, 92},  {false, 2, 58}, {false, 3, 27}, {false, 4, 15},
                          {false, 7, 15}, {true, 1, 92},   {true, 2, 62},  {true, 3, 33},  {true, 4, 0},
                          {true, 0, 0},   {true, -1, 0}};
    for (const Case& c : cases) {
        const size_t got = c.doubleSpine ? tie(buildVekomaMK1200DoubleSpineTie, c.level).size()
                                         : tie(buildVekomaMK1200Tie, c.level).size();
        EXPECT_EQ(got, c.triangles) << (c.doubleSpine ? "double" : "single") << " spine, level " << c.level;
    }
}

TEST(VekomaMK1200Tie, ExtentsCoverageAndFacing) {
    // Frame, spine plate and a corner gusset's two triangles from the drawing.
    const float frame = tie_geometry::outlineArea(pts({{0.6f, 0.04f}, {0.71f, 0.04f}, {0.8f, -0.045f}, {0.8f, -0.55f},
                                                       {-0.8f, -0.55f}, {-0.8f, -0.045f}, {-0.71f, 0.04f},
                                                       {-0.6f, 0.04f}, {-0.6f, -0.05f}, {-0.715f, -0.05f},
                                                       {-0.715f, -0.47f}, {0.715f, -0.47f}, {0.715f, -0.05f},
                                                       {0.6f, -0.05f}}));
    // The half width j of the flat bottom is all that differs between the two plates. With 0.2 the
    // area is 0.0715 for the upper strip plus 0.15375 for the taper, 0.22525 in all; with 0.4 it
    // is 0.26625.
    const auto plate = [](float j) {
        return tie_geometry::outlineArea(
            pts({{0.55f, -0.49f}, {0.55f, -0.555f}, {j, -0.76f}, {-j, -0.76f}, {-0.55f, -0.555f}, {-0.55f, -0.49f}}));
    };
    // Area of one gusset's outer face, 0.34 high and 0.205 wide at the bottom: 0.03485. It is
    // doubled below for the left and right corners.
    const float gusset = tie_geometry::outlineArea(pts({{0.8f, -0.21f}, {0.8f, -0.55f}, {0.595f, -0.55f}}));
    // The part of a gusset seen from behind through the opening is a narrower triangle of area
    // 0.0122.
    const float inner = tie_geometry::outlineArea(pts({{0.8f, -0.21f}, {0.715f, -0.47f}, {0.595f, -0.55f}}));
    struct Case {
        bool doubleSpine;
        float plateBottom;  // half width of the plate's flat bottom
    };
    for (const Case& c : {Case{false, 0.2f}, Case{true, 0.4f}}) {
        SCOPED_TRACE(c.doubleSpine ? "double" : "single");
        const auto t = c.doubleSpine ? tie(buildVekomaMK1200DoubleSpineTie, 1) : tie(buildVekomaMK1200Tie, 1);
        const tie_geometry::Box box = tie_geometry::bounds(t);
        // The plate sets the lowest point at level 1 and the gussets the depth of 0.1; the frame
        // gives the width and the top.
        EXPECT_NEAR(box.min.x, -0.8f, 1e-6f);  // 1.6 wide
        EXPECT_NEAR(box.max.x, 0.8f, 1e-6f);
        EXPECT_NEAR(box.max.y, 0.04f, 1e-6f);
        EXPECT_NEAR(box.min.y, -0.76f, 1e-6f);
        EXPECT_NEAR(box.min.z, -0.05f, 1e-6f);
        EXPECT_NEAR(box.max.z, 0.05f, 1e-6f);
        // Each side sees the frame, the plate, both gussets' outer faces and, through the
        // frame's opening, the other plate's inner faces.
        const float expected = frame + plate(c.plateBottom) + 2 * gusset + 2 * inner;
        // The parts are simply added, although plate and frame overlap in height: a covered face
        // still counts. For the single spine the sum is about 0.547, for the double 0.588. The
        // same value from both sides also shows that no face is missing or turned round on one of
        // them.
        EXPECT_NEAR(tie_geometry::areaFacing(t, Vector3(0, 0, 1)), expected, 1e-4f);
        EXPECT_NEAR(tie_geometry::areaFacing(t, Vector3(0, 0, -1)), expected, 1e-4f);
        // The plate's bottom faces down, as wide as the drawing says.
        float bottomMin = 1e9f;
        // Both limits start far outside the tie, so finding no bottom triangle at all makes the
        // width checks fail.
        float bottomMax = -1e9f;
        for (const tie_geometry::Triangle& tri : t) {
            // Nothing lies below -0.76 at this level, so a triangle whose centre is at that height
            // has all three corners there. This picks the flat bottom and leaves out the sloping
            // sides.
            if (std::fabs(tri.centre().y + 0.76f) < 1e-4f) {
                EXPECT_LT(tri.facing().y, 0.0f);
                for (const Vector3& p : tri.p) {
                    bottomMin = std::min(bottomMin, p.x);
                    bottomMax = std::max(bottomMax, p.x);
                }
            }
        }
        EXPECT_NEAR(bottomMin, -c.plateBottom, 1e-6f);
        EXPECT_NEAR(bottomMax, c.plateBottom, 1e-6f);
    }
    // The keels' tips, and every face wound toward its own normal at every level.
    EXPECT_NEAR(tie_geometry::bounds(tie(buildVekomaMK1200Tie, 2)).min.y, -0.875f, 1e-6f);
    // From level 2 on a keel reaches deeper than the -0.76 of the detailed plate.
    EXPECT_NEAR(tie_geometry::bounds(tie(buildVekomaMK1200Tie, 3)).min.y, -0.88f, 1e-6f);
    EXPECT_NEAR(tie_geometry::bounds(tie(buildVekomaMK1200Tie, 4)).min.y, -0.88f, 1e-6f);
    // The double spine tie is empty at level 4, so its inner loop checks nothing there.
    for (int level = 1; level <= 4; ++level) {
        for (bool doubleSpine : {false, true}) {
            const auto t = doubleSpine ? tie(buildVekomaMK1200DoubleSpineTie, level) : tie(buildVekomaMK1200Tie, level);
            for (const tie_geometry::Triangle& tri : t) {
                const Vector3 f = tri.facing();
                // A positive dot product means that winding and stored normal point to the same
                // side. A mismatch would light a face as if seen from behind, or cull it.
                for (const Vector3& n : tri.n) {
                    EXPECT_GT(dot(f, n), 0.0f) << "level " << level << (doubleSpine ? " double" : " single");
                }
            }
        }
    }
    // Side faces look away from the part they bound: the frame's outer walls outward, its
    // bottom down, the inner walls toward the middle.
    for (const tie_geometry::Triangle& tri : tie(buildVekomaMK1200Tie, 1)) {
        const Vector3 c = tri.centre();
        const Vector3 f = tri.facing();
        // Multiplying by the centre's x makes one test serve both sides: at x -0.8 an outward face
        // has a negative x direction and the product is positive. The limit at -0.2 keeps the
        // gussets out, which begin at -0.21.
        if (std::fabs(std::fabs(c.x) - 0.8f) < 1e-4f && c.y > -0.2f) {
            EXPECT_GT(f.x * c.x, 0.0f) << "outer wall";
        }
        // The range from -0.46 to -0.1 stays clear of the opening's corners at -0.47 and -0.05.
        // Here the product must be negative, since these walls face the middle.
        if (std::fabs(std::fabs(c.x) - 0.715f) < 1e-4f && c.y < -0.1f && c.y > -0.46f) {
            EXPECT_LT(f.x * c.x, 0.0f) << "inner wall";
        }
        // Front and back triangles can have their centre at this height too; requiring a facing
        // without z leaves the horizontal faces.
        if (std::fabs(c.y + 0.55f) < 1e-4f && std::fabs(f.z) < 1e-6f) {
            EXPECT_LT(f.y, 0.0f) << "bottom at x " << c.x;
        }
    }
}

TEST(VekomaMK1200Segment, InvertedTrackTurnsTheTiesOverAndLiftsTheSpine) {
    // Declared before the pieces, so it is in place when they make their display lists and still
    // there when they are released.
    gl::RecordingBackend recording;
    TrackDocument document;
    buildTrack(document, 2);
    auto* upright = new RenderVekomaMK1200Segment(false, &document, 0.28, 2.0, 14.0, 1, 2, 3, 0, nullptr);
    auto* inverted = new RenderVekomaMK1200Segment(true, &document, 0.28, 2.0, 14.0, 1, 2, 3, 0, nullptr);
    for (int level = 1; level <= 4; ++level) {
        TriMeshCreationObject a(track_draw::positionsAndNormals());
        TriMeshCreationObject b(track_draw::positionsAndNormals());
        upright->buildTie(a, level, 0, 1, 0.0, 12.0, 0);
        inverted->buildTie(b, level, 0, 1, 0.0, 12.0, 0);
        // The loop below reads both meshes by one index, so a difference in size has to end the
        // test here.
        ASSERT_EQ(a.vertices.size(), b.vertices.size());
        for (size_t i = 0; i < a.vertices.size(); ++i) {
            EXPECT_NEAR(b.vertices[i].position.x, a.vertices[i].position.x, 1e-6f);
            // Turning y and z over together is half a turn about the x axis, not a mirror image,
            // so the winding stays right. A corner at (0.8, 0.04, 0.05) moves to (0.8, -0.04,
            // -0.05).
            EXPECT_NEAR(b.vertices[i].position.y, -a.vertices[i].position.y, 1e-6f);
            EXPECT_NEAR(b.vertices[i].position.z, -a.vertices[i].position.z, 1e-6f);
        }
    }
    // The spine's rings centre 0.78 above the rails (the track lies at height 1).
    for (const auto& [piece, centre] : {std::pair{upright, 1.0f - 0.78f}, std::pair{inverted, 1.0f + 0.78f}}) {
        // A single spine set holds two rails and then the spine, which puts the most detailed
        // spine at index 2.
        const VX3DVertexArray* spine = piece->tubes[2].vertexArray;
        ASSERT_GT(spine->getCount(), 0);
        float low = 1e9f;
        float high = -1e9f;
        for (int i = 0; i < spine->getCount(); ++i) {
            low = std::min(low, spine->getPosition(i).y);
            high = std::max(high, spine->getPosition(i).y);
        }
        // The middle between lowest and highest vertex gives the spine's height whatever its
        // radius: 0.22 upright and 1.78 inverted.
        EXPECT_NEAR((low + high) * 0.5f, centre, 0.01f);
    }
    upright->release();
    inverted->release();
}

TEST(VekomaMK1200Segment, RingStepsAndTiePlacement) {
    gl::RecordingBackend recording;
    TrackDocument document;
    buildTrack(document, 1);
    // The expected place of the first tie, 0.625 into the piece, is half of this spacing; another
    // value would make the check at the end meaningless.
    ASSERT_FLOAT_EQ(document.getStyle()->getTrackType()->getTieSpacing(), 1.25f);
    auto* single = new RenderVekomaMK1200Segment(false, &document, 2.0, 2.0, 14.0, 1, 2, 3, 0, nullptr);
    auto* twin = new RenderVekomaMK1200DoubleSpineSegment(false, &document, 2.0, 2.0, 14.0, 1, 2, 3, 0, nullptr);
    RenderSegment probe(&document, 2.0, 2.0, 14.0, 0, 0, 0, 0);
    // Counts rings on a tube built by the base segment over the same span, so the tests compare
    // steps without repeating the rounding rule. Radius, offsets and sides are arbitrary here, as
    // ring count is the one thing read.
    const auto rings = [&](double step) {
        RenderTube tube;
        probe.buildRailTubes(tube, 2.0, 14.0, step, 0.1, 0.0, 0.0, 3, 0, nullptr);
        return tube.ringCount;
    };
    // Set 1: rails 1.2 and spines 1.3 for an argument of 2.0; sets 2-4 the float factors.
    const double rails[4] = {1.2, 2.0 * 2.8f, 2.0 * 3.8f, 2.0 * 4.5f};
    // The factors are floats widened to double, and the suffix matters: 2.8f is not quite 2.8,
    // which could tip a ring count at a boundary. The steps come to about 5.6, 7.6 and 9.
    const double spines[4] = {1.3, 2.0 * 2.8f, 2.0 * 3.8f, 2.0 * 4.5f};
    const int railSides[4] = {5, 4, 3, 3};
    const int spineSides[4] = {10, 5, 3, 3};
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE(k + 1);
        // Tubes are stored set by set. The single spine has three to a set, rails at 3k and 3k + 1
        // and the spine at 3k + 2; the twin has four, with spines at 4k + 2 and 4k + 3.
        EXPECT_EQ(single->tubes[3 * k].ringCount, rings(rails[k]));
        EXPECT_EQ(single->tubes[3 * k + 1].ringCount, rings(rails[k]));
        EXPECT_EQ(single->tubes[3 * k + 2].ringCount, rings(spines[k]));
        EXPECT_EQ(single->tubes[3 * k].sides, railSides[k]);
        EXPECT_EQ(single->tubes[3 * k + 2].sides, spineSides[k]);
        for (int s = 2; s < 4; ++s) {
            EXPECT_EQ(twin->tubes[4 * k + s].ringCount, rings(spines[k]));
            EXPECT_EQ(twin->tubes[4 * k + s].sides, spineSides[k]);
        }
    }
    // Guards the checks above: over 12 units, steps of 1.2 and 1.3 must give different counts, or
    // swapping rail and spine would go unnoticed.
    EXPECT_NE(rings(1.2), rings(1.3));
    // The two spines 0.44 apart.
    const auto meanX = [](const RenderTube& tube) {
        // Averages x over all vertices, which for a tube along a straight track gives the sideways
        // place of its centre line.
        float sum = 0.0f;
        for (int i = 0; i < tube.vertexArray->getCount(); ++i) {
            sum += tube.vertexArray->getPosition(i).x;
        }
        return sum / static_cast<float>(tube.vertexArray->getCount());
    };
    EXPECT_NEAR(meanX(twin->tubes[2]), 0.22f, 0.01f);
    EXPECT_NEAR(meanX(twin->tubes[3]), -0.22f, 0.01f);
    // The first tie half a spacing (0.625) after the piece's start; the track runs along -z.
    const auto lists = track_draw::listVertices(recording);
    // The gussets reach 0.05 either side of the tie's centre; level 4 has none, its keel 0.045.
    const float halfDepths[4] = {0.05f, 0.05f, 0.05f, 0.045f};
    for (int k = 0; k < 4; ++k) {
        const uint32_t list = single->tieLists[k];
        ASSERT_FALSE(lists.at(list).empty());
        float first = 1e9f;
        for (const Vector3& p : lists.at(list)) {
            // The track runs toward negative z, so the smallest -z is the tie edge nearest the
            // start.
            first = std::min(first, -p.z);
        }
        // For levels 1 to 3 this is 2 + 0.625 - 0.05 = 2.575, and for level 4, with its thinner
        // keel, 2.58.
        EXPECT_NEAR(first, 2.0f + 0.625f - halfDepths[k], 1e-4f);
    }
    single->release();
    twin->release();
}

// The view position is set by hand and the recorded events compared in full, so a wrong level, a
// missing part and a changed order all fail. Ties come first, then spines, then rails, with one
// material change before each group.
TEST(VekomaMK1200Segment, DrawByDistanceInOrderAndListsDeleted) {
    TrackDocument document;
    buildTrack(document, 1);
    RideLightsFixture lights;
    tunnelLight->diffuse[0] = 0.08f;
    sunLight->diffuse[0] = 1.0f;
    // Records construction, and later the release. The recorders for drawing live in inner blocks
    // and are gone before the pieces are released, so the deletions land here.
    gl::RecordingBackend building;
    auto* single = new RenderVekomaMK1200Segment(false, &document, 0.28, 2.0, 14.0, 0x0000FF, 0x00FF00, 0xFF0000, 0,
                                                 nullptr);
    auto* twin = new RenderVekomaMK1200DoubleSpineSegment(false, &document, 0.28, 2.0, 14.0, 0x0000FF, 0x00FF00,
                                                          0xFF0000, 0, nullptr);
    const auto names = [](RenderSegment* piece, const uint32_t* lists, int listCount, RenderTube* tubes, int perSet) {
        track_draw::DrawNames n;
        n.materials = {{"main", &piece->mainMaterial}, {"rail", &piece->railMaterial}, {"tie", &piece->tieMaterial}};
        // Names count from 1 to match the level numbers, while the arrays count from 0.
        for (int k = 0; k < listCount; ++k) {
            n.lists[lists[k]] = std::to_string(k + 1);
        }
        const char* kinds[4] = {"+", "-", "spine", "spine2"};
        for (int k = 0; k < 4 * perSet; ++k) {
            // The remainder gives the kind and the quotient the set. With four per set, tube 6
            // becomes spine2, the first spine of set 2, and tube 7 becomes spine22, the second
            // spine of that set.
            n.tubes.push_back({kinds[k % perSet] + std::to_string(k / perSet + 1), &tubes[k]});
        }
        return n;
    };
    // The single spine piece has four tie lists and the twin three, which the table below
    // reflects.
    const track_draw::DrawNames singleNames = names(single, single->tieLists, 4, single->tubes, 3);
    const track_draw::DrawNames twinNames = names(twin, twin->tieLists, 3, twin->tubes, 4);
    struct Case {
        float e;
        const char* set;
        const char* singleList;
        const char* twinList;
    };
    // Here e is the squared viewing distance. The limits 324, 1444 and 3364 are the squares of 18,
    // 38 and 58, and a distance exactly on a limit takes the coarser set. Beyond the last one the
    // twin draws tubes of set 4 but stays with tie list 3.
    const Case cases[] = {{323.9f, "1", "1", "1"},  {324.0f, "2", "2", "2"}, {1443.9f, "2", "2", "2"},
                          {1444.0f, "3", "3", "3"}, {3363.9f, "3", "3", "3"}, {3364.0f, "4", "4", "3"},
                          {1e6f, "4", "4", "3"}};
    SimCamera camera;
    // The limits in the table hold for a detail factor of one.
    camera.frustum.viewFrustum.detailFactor = 1.0f;
    for (const Case& c : cases) {
        const std::string s = c.set;
        {
            // A fresh recorder for each draw keeps the events of earlier cases out of the
            // comparison.
            gl::RecordingBackend recording;
            // Roots of the exact limits are whole numbers, so squaring gives the limit back
            // without rounding and the boundary itself is tested.
            single->viewPosition = Vector3(0.0f, 0.0f, -std::sqrt(c.e));
            single->draw(&camera);
            const std::vector<std::string> expected = {"material tie", std::string("list ") + c.singleList,
                                                       "material main", "tube spine" + s,
                                                       "material rail", "tube +" + s, "tube -" + s};
            EXPECT_EQ(track_draw::drawEvents(recording, singleNames), expected) << "e = " << c.e;
        }
        {
            gl::RecordingBackend recording;
            twin->viewPosition = Vector3(0.0f, 0.0f, -std::sqrt(c.e));
            twin->draw(&camera);
            const std::vector<std::string> expected = {"material tie", std::string("list ") + c.twinList,
                                                       "material main", "tube spine" + s, "tube spine2" + s,
                                                       "material rail", "tube +" + s, "tube -" + s};
            EXPECT_EQ(track_draw::drawEvents(recording, twinNames), expected) << "e = " << c.e;
        }
    }
    {
        // The tunnel light has to be set before anything is drawn, and the sun light put back
        // after the last tube, or whatever is drawn next would keep the tunnel's lighting.
        twin->pieceFlags |= piece_flags::kTunnel;
        gl::RecordingBackend recording;
        twin->draw(&camera);
        const auto events = track_draw::drawEvents(recording, twinNames);
        EXPECT_EQ(events.front(), "light tunnel");
        EXPECT_EQ(events.back(), "light sun");
    }
    const auto made = building.callsNamed("glNewList");
    // Four tie lists of the single spine piece and three of the twin.
    EXPECT_EQ(made.size(), 7u);
    single->release();
    twin->release();
    for (const gl::RecordedCall& list : made) {
        // The first argument of glNewList is the list's name. After both releases, none of the
        // names may still be live.
        EXPECT_FALSE(building.isLive(gl::RecordingBackend::NameKind::List, static_cast<GLuint>(list.integer(0))));
    }
}

} // namespace
