/*
 * Checks the track pieces of two Gerstlauer variants and the Maurer spinning coaster: the shape
 * and normals of their ties, which tie model goes where, how finely the rails are divided, and
 * what is drawn at which distance. Each piece is built on a 20 m straight while a recording
 * backend stands in for OpenGL, so the tests read vertices, lists and draw calls back from the
 * record. The backend has to exist before the piece is constructed and outlive its release,
 * because both the making and the deleting of display lists go through it.
 */
#include <gtest/gtest.h>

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
#include "simulator/track/PieceFlags.h"
#include "simulator/track/RenderGerstlauer1200Segment.h"
#include "simulator/track/RenderGerstlauer800Segment.h"
#include "simulator/track/RenderMaurerSpinningSegment.h"
#include "simulator/track/TrackPieceParts.h"

namespace {

using vx3d::Vector3;
namespace gl = vx3d::gl;
namespace pf = piece_flags;
using track_draw::Piece;
using track_draw::positionsAndNormals;

constexpr float kTrackHeight = 1.0f;

// Starts inside out, so the first vertex sets both corners; without vertices it stays that way.
struct Box {
    Vector3 min{1e9f, 1e9f, 1e9f};
    Vector3 max{-1e9f, -1e9f, -1e9f};
};

Box bounds(const TriMeshCreationObject& builder) {
    Box box;
    for (const VX3DMesh::Vertex& v : builder.vertices) {
        box.min = Vector3(std::min(box.min.x, v.position.x), std::min(box.min.y, v.position.y),
                          std::min(box.min.z, v.position.z));
        box.max = Vector3(std::max(box.max.x, v.position.x), std::max(box.max.y, v.position.y),
                          std::max(box.max.z, v.position.z));
    }
    return box;
}

// "bar", "brace" or "" for the tie the builder holds; the bar's extent goes to box.
std::string tieKind(const TriMeshCreationObject& builder, Box& box) {
    // The box is left untouched here, so its extent means something only when a kind is returned.
    if (builder.vertices.empty()) {
        return "";
    }
    box = bounds(builder);
    bool straight = true;
    for (const VX3DMesh::Vertex& v : builder.vertices) {
        // A bar has vertices only at its two ends, all at the same distance from the middle; a
        // single vertex elsewhere along x makes the tie a brace.
        straight = straight && std::fabs(std::fabs(v.position.x) - box.max.x) < 1e-5f;
    }
    return straight ? "bar" : "brace";
}

template <class Segment>
Segment* makeGerstlauer(TrackDocument& document, bool crossTies, uint32_t flags = 0) {
    // The piece covers the track from 2 m to 14 m, the 12 m that the tie tests work with. The
    // caller owns it and has to call release.
    return new Segment(&document, 0.28, 2.0, 14.0, 0x0000FF, 0x00FF00, 0xFF0000, flags, nullptr, crossTies);
}

TEST(GerstlauerSegment, BarsAndBracesOfAStretch) {
    TrackDocument document;
    analytic_tracks::buildStraight(document, 20.0f, kTrackHeight);
    gl::RecordingBackend recording;
    RenderGerstlauer1200Segment* big = makeGerstlauer<RenderGerstlauer1200Segment>(document, true);
    RenderGerstlauer800Segment* small = makeGerstlauer<RenderGerstlauer800Segment>(document, true);
    struct Case {
        const char* label;
        GerstlauerSegment* piece;
        uint32_t crossTies;
        int count;
        std::vector<std::string> kinds;
    };
    // Even ties are bars; odd ones are braces on the 1200 when the flag is set and are otherwise
    // left out. The flag passed to buildTie decides this, as the plain case uses a piece
    // constructed with cross-ties.
    const Case cases[] = {
        {"1200, cross-ties", big, 1, 5, {"bar", "brace", "bar", "brace", "bar"}},
        {"1200, plain", big, 0, 5, {"bar", "", "bar", "", "bar"}},
        {"800 ignores the flag", small, 1, 5, {"bar", "", "bar", "", "bar"}},
        {"1200, a single tie", big, 1, 1, {"bar"}},
    };
    for (const Case& c : cases) {
        for (int i = 0; i < c.count; ++i) {
            TriMeshCreationObject builder(positionsAndNormals());
            c.piece->buildTie(builder, 1, i, c.count, 0.0, 12.0, c.crossTies);
            Box box;
            EXPECT_EQ(tieKind(builder, box), c.kinds[static_cast<size_t>(i)]) << c.label << " tie " << i;
            if (c.kinds[static_cast<size_t>(i)] != "bar") {
                continue;
            }
            const bool big1200 = c.piece == big;
            const bool first = i == 0;
            const bool last = i == c.count - 1;
            if (big1200 && (first || last)) {
                // Taller, and wholly inside the stretch: the first towards -z, the last towards +z.
                EXPECT_NEAR(box.min.y, -0.07f, 1e-6f) << c.label;
                EXPECT_NEAR(box.max.y, 0.05f, 1e-6f) << c.label;
                // The end bars are 0.12 m deep and stop 0.0003 m short of the tie's origin. A
                // single tie is both first and last, and takes the extent of the first.
                EXPECT_NEAR(box.min.z, first ? -0.1203f : 0.0003f, 1e-6f) << c.label << " tie " << i;
                EXPECT_NEAR(box.max.z, first ? -0.0003f : 0.1203f, 1e-6f) << c.label << " tie " << i;
            } else {
                // Bars between the ends, and all bars of the 800, sit centred on z. The extents
                // lie around zero although the track runs 1 m up, because a tie is built in its
                // own coordinates.
                const float x = big1200 ? 0.6f : 0.4f;
                EXPECT_NEAR(box.max.x, x, 1e-6f) << c.label;
                EXPECT_NEAR(box.min.y, big1200 ? -0.06f : -0.05f, 1e-6f) << c.label;
                EXPECT_NEAR(box.max.y, big1200 ? 0.02f : 0.015f, 1e-6f) << c.label;
                EXPECT_NEAR(box.max.z, big1200 ? 0.04f : 0.03f, 1e-6f) << c.label;
                EXPECT_NEAR(box.min.z, big1200 ? -0.04f : -0.03f, 1e-6f) << c.label;
            }
        }
    }
    big->release();
    small->release();
}

// Flat shading takes a quad's colour from its last vertex: that vertex must carry the quad's
// outward normal.
TEST(GerstlauerSegment, EveryQuadsLastVertexCarriesItsOutwardNormal) {
    TrackDocument document;
    analytic_tracks::buildStraight(document, 20.0f, kTrackHeight);
    gl::RecordingBackend recording;
    RenderGerstlauer1200Segment* piece = makeGerstlauer<RenderGerstlauer1200Segment>(document, true);
    struct Case {
        int index;
        int count;
    };
    // Of five ties, number 2 is an ordinary bar, 1 a brace, and 0 and 4 are the taller end bars.
    for (const Case c : {Case{2, 5}, Case{1, 5}, Case{0, 5}, Case{4, 5}}) {
        TriMeshCreationObject builder(positionsAndNormals());
        piece->buildTie(builder, 1, c.index, c.count, 0.0, 12.0, 1);
        const TriMeshFaceList& faces = builder.getFirstFaceList();
        ASSERT_EQ(faces.quadStripCount, 1) << c.index;
        ASSERT_EQ(faces.quadStrips.size(), 11u);
        // Four quads in one strip take 2 * 4 + 2 = 10 indices; the eleventh entry stands before
        // them and is skipped.
        const uint32_t* s = faces.quadStrips.data() + 1;
        Vector3 centre;
        // Only the first eight are the beam's corners. The last two close the strip on its first
        // edge and would pull the average to that side.
        for (int i = 0; i < 8; ++i) {
            centre = Vector3::sum(centre, builder.vertices[s[i]].position);
        }
        centre = Vector3(centre.x / 8, centre.y / 8, centre.z / 8);
        for (int q = 0; q < 4; ++q) {
            const Vector3& a = builder.vertices[s[2 * q]].position;
            const Vector3& b = builder.vertices[s[2 * q + 1]].position;
            const Vector3& d = builder.vertices[s[2 * q + 2]].position;
            const VX3DMesh::Vertex& last = builder.vertices[s[2 * q + 3]];
            const Vector3 n = last.normal;
            // Perpendicular to the quad's edges and pointing away from the beam's middle.
            EXPECT_NEAR(vx3d::dotProduct(n, Vector3::difference(b, a)), 0.0f, 1e-5f) << c.index << " quad " << q;
            EXPECT_NEAR(vx3d::dotProduct(n, Vector3::difference(d, a)), 0.0f, 1e-5f) << c.index << " quad " << q;
            const Vector3 quadMiddle((a.x + b.x + d.x + last.position.x) / 4, (a.y + b.y + d.y + last.position.y) / 4,
                                     (a.z + b.z + d.z + last.position.z) / 4);
            // A zero or inward normal passes both checks above, so the sign is needed too.
            EXPECT_GT(vx3d::dotProduct(n, Vector3::difference(quadMiddle, centre)), 0.0f) << c.index << " quad " << q;
        }
        if (c.index == 2) {
            // The bar's faces in the order front, bottom, back, top.
            const Vector3 expected[4] = {{0, 0, 1}, {0, -1, 0}, {0, 0, -1}, {0, 1, 0}};
            for (int q = 0; q < 4; ++q) {
                EXPECT_EQ(builder.vertices[s[2 * q + 3]].normal, expected[q]) << q;
            }
            EXPECT_EQ(builder.vertices[s[0]].normal, expected[0]) << "the first quad's normal before its first vertex";
        }
    }
    piece->release();
}

TEST(MaurerSpinningSegment, TieModelByPlace) {
    struct Case {
        double distance;
        double length;
        const char* place;
    };
    // Both limits are exclusive: with a length of 12, the start model ends just before 0.1 and the
    // end model begins just after 11.9. On a 0.05 m piece distance 0 meets both conditions, and
    // the start wins.
    const Case cases[] = {
        {0.0, 12.0, "start"},         {0.0999, 12.0, "start"}, {0.1, 12.0, "standard"},  {6.0, 12.0, "standard"},
        {11.9, 12.0, "standard"},     {11.9001, 12.0, "end"},  {12.0, 12.0, "end"},     {0.0, 0.05, "start"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(std::string(RenderMaurerSpinningSegment::tieFile(c.distance, c.length)),
                  std::string("update16/maurer_spinner/mspintie_") + c.place + "_best.3DS")
            << c.distance << " of " << c.length;
    }
    // A piece stamps the start model at its start, the end model at its end, the other between.
    TrackDocument document;
    analytic_tracks::buildStraight(document, 20.0f, kTrackHeight);
    // Has to be set up before the piece, which builds its tie list while it is constructed. Names
    // 0, 1 and 2 are start, end and standard.
    track_draw::TieModelFiles files({"update16/maurer_spinner/mspintie_start_best.3DS",
                                     "update16/maurer_spinner/mspintie_end_best.3DS",
                                     "update16/maurer_spinner/mspintie_standard_best.3DS"});
    gl::RecordingBackend recording;
    auto* piece = new RenderMaurerSpinningSegment(&document, 0.28, 2.0, 14.0, 0x0000FF, 0x00FF00, 0xFF0000, 0, nullptr);
    const auto lists = track_draw::listVertices(recording);
    const std::vector<Vector3>& ties = lists.at(piece->tieList);
    // Each stamped model adds one triangle, so nine vertices mean a start, an end and at least one
    // tie between; the loop below leaves out the outer three on either side.
    ASSERT_GE(ties.size(), 9u);
    EXPECT_EQ(files.fileOf(ties.front()), files.names[0]);
    EXPECT_EQ(files.fileOf(ties.back()), files.names[1]);
    for (size_t v = 3; v + 3 < ties.size(); ++v) {
        EXPECT_EQ(files.fileOf(ties[v]), files.names[2]);
    }
    piece->release();
}

TEST(MaurerSpinningSegment, RingStepsOfTheRailSets) {
    EXPECT_DOUBLE_EQ(railSetRingStep(1, 2.0), 1.2);
    EXPECT_DOUBLE_EQ(railSetRingStep(2, 2.0), 5.6);
    EXPECT_DOUBLE_EQ(railSetRingStep(3, 2.0), 7.6);
    EXPECT_DOUBLE_EQ(railSetRingStep(4, 2.0), 9.0);
    EXPECT_DOUBLE_EQ(railSetRingStep(1, 0.8), 0.8);
    TrackDocument document;
    analytic_tracks::buildStraight(document, 20.0f, kTrackHeight);
    gl::RecordingBackend recording;
    auto* piece = new RenderMaurerSpinningSegment(&document, 2.0, 1.0, 18.9, 0x0000FF, 0x00FF00, 0xFF0000, 0, nullptr);
    // 17.9 / 1.2 is 14.9, so 14 whole steps and 15 rings. Rails 6 and 7 form set 4, where 17.9 /
    // 9.0 leaves one step and its two end rings.
    EXPECT_EQ(piece->rails[0].ringCount, 15);  // 17.9 m in steps of about 1.2
    EXPECT_EQ(piece->rails[6].ringCount, 2);   // ... of about 9.0
    EXPECT_EQ(piece->rails[0].sides, 5);
    EXPECT_EQ(piece->rails[7].sides, 3);
    // Without its tie models the piece has no ties, and still its rails.
    EXPECT_TRUE(track_draw::listVertices(recording).at(piece->tieList).empty());
    piece->release();
}

// The squared viewing distance and the number of the rail set expected there.
struct DrawCase {
    float e;
    const char* set;
};

TEST(GerstlauerMaurer, DrawByDistanceTiesFlatAtEveryDistanceThenTheRails) {
    TrackDocument document;
    analytic_tracks::buildStraight(document, 20.0f, kTrackHeight);
    RideLightsFixture lights;
    tunnelLight->diffuse[0] = 0.08f;
    sunLight->diffuse[0] = 1.0f;
    // Stays alive through the whole test, as it holds the pieces' lists and must see them deleted
    // at the end; the recordings inside the loop take only draw calls.
    gl::RecordingBackend building;
    const std::vector<std::pair<RenderSegment*, const RenderTube*>> pieces = [&] {
        auto* g1200 = makeGerstlauer<RenderGerstlauer1200Segment>(document, true);
        auto* g800 = makeGerstlauer<RenderGerstlauer800Segment>(document, false);
        auto* maurer =
            new RenderMaurerSpinningSegment(&document, 0.28, 2.0, 14.0, 0x0000FF, 0x00FF00, 0xFF0000, 0, nullptr);
        return std::vector<std::pair<RenderSegment*, const RenderTube*>>{
            {g1200, g1200->rails}, {g800, g800->rails}, {maurer, maurer->rails}};
    }();
    // The order has to match that of the pieces, since both are indexed by p.
    const uint32_t lists[3] = {static_cast<GerstlauerSegment*>(pieces[0].first)->tieList,
                               static_cast<GerstlauerSegment*>(pieces[1].first)->tieList,
                               static_cast<RenderMaurerSpinningSegment*>(pieces[2].first)->tieList};
    // The sets change at 18, 38 and 58 m, squared 324, 1444 and 3364, and each limit already
    // belongs to the farther set.
    const DrawCase cases[] = {
        {17.999f * 17.999f, "1"}, {324.0f, "2"}, {1444.0f, "3"}, {3363.0f, "3"}, {3364.0f, "4"}, {1e6f, "4"},
    };
    SimCamera camera;
    camera.frustum.viewFrustum.detailFactor = 1.0f;
    for (size_t p = 0; p < pieces.size(); ++p) {
        RenderSegment* piece = pieces[p].first;
        track_draw::DrawNames names;
        names.materials = {{"main", &piece->mainMaterial}, {"rail", &piece->railMaterial}, {"tie", &piece->tieMaterial}};
        names.lists = {{lists[p], "ties"}};
        for (int k = 0; k < 8; ++k) {
            // The tubes come in pairs, so index 0 is +1, 1 is -1, and 7 is -4.
            names.tubes.push_back({(k % 2 == 0 ? "+" : "-") + std::to_string(k / 2 + 1), &pieces[p].second[k]});
        }
        for (const DrawCase& c : cases) {
            gl::RecordingBackend recording;
            piece->viewPosition = Vector3(0.0f, 0.0f, -std::sqrt(c.e));
            piece->draw(&camera);
            const std::vector<std::string> expected = {
                "flat", "material tie", "list ties", "smooth", "material rail",
                std::string("tube +") + c.set, std::string("tube -") + c.set};
            EXPECT_EQ(track_draw::drawEvents(recording, names), expected) << "piece " << p << ", e = " << c.e;
        }
        // Set only after the distance cases, because the flag stays on the piece and would add
        // light changes to their expected events.
        piece->pieceFlags |= pf::kTunnel;
        gl::RecordingBackend recording;
        piece->draw(&camera);
        const std::vector<std::string> events = track_draw::drawEvents(recording, names);
        EXPECT_EQ(events.front(), "light tunnel") << p;
        EXPECT_EQ(events.back(), "light sun") << p;
    }
    const auto made = building.callsNamed("glNewList");
    // One list per piece, for its ties; the rails are drawn as tubes and make none.
    EXPECT_EQ(made.size(), 3u);
    for (const auto& [piece, rails] : pieces) {
        piece->release();
    }
    for (const gl::RecordedCall& list : made) {
        // The first argument of glNewList is the list's name, which must be gone once its piece is
        // released.
        EXPECT_FALSE(building.isLive(gl::RecordingBackend::NameKind::List, static_cast<GLuint>(list.integer(0))));
    }
}

} // namespace
