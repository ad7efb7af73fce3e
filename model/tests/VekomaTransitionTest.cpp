/*
 * Checks the plate that joins a single and a double spine where the track variant changes, at
 * three levels. First a table of variant pairs decides for which track types a piece is built at
 * all; then the bare face list is checked for winding, counts and extent. Last, that same face
 * list, moved by hand, serves as the reference for the vertices of the finished pieces. The
 * placement test therefore relies on the shape that the winding test pins down.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/math/Matrix4.h"
#include "engine/render/TriMeshCreationObject.h"
#include "model/catalogue/vekoma/VekomaMineTrainTrackType.h"
#include "model/catalogue/vekoma/VekomaSpineTransition.h"
#include "model/catalogue/vekoma/VekomaTrackType.h"
#include "model/tests/support/KeptRenderObject.h"

using vx3d::Matrix4;
using vx3d::Vector3;

namespace {

using VekomaTransition = KeptRenderObjectFixture;

// A flag word with the variant over unrelated bits that must not count.
uint32_t flagsOf(int variant) { return withTrackVariant(0x41u, variant); }

// The cross product points to the side from which a, b, c run counter-clockwise, so swapping two
// corners flips the result. That is what makes it usable as a winding test.
Vector3 faceNormal(const Vector3& a, const Vector3& b, const Vector3& c) {
    Vector3 n;
    vx3d::crossProduct(Vector3::difference(b, a), Vector3::difference(c, a), n);
    return n.normalize();
}

TEST_F(VekomaTransition, APlateOnlyWhereTheSpineChangesBetweenSingleAndDouble) {
    struct Case {
        bool enabled;
        int own;
        int next;
        bool piece;  // on the three MK1200 types
    };
    // Only an enabled change between 0 and 1, in either order, gives a piece. Equal variants and
    // pairs with 2 or 3 give none, even when one side is 0 or 1.
    const Case cases[] = {
        {true, 1, 0, true}, {true, 0, 1, true},   {false, 1, 0, false}, {false, 0, 1, false},
        {true, 0, 0, false}, {true, 1, 1, false}, {true, 2, 1, false},  {true, 1, 2, false},
        {true, 3, 0, false}, {true, 0, 3, false}, {true, 2, 3, false},  {true, 1, 3, false},
    };
    const VekomaMK1200TrackType mk1200;
    const VekomaMK1200InvertedTrackType inverted;
    const VekomaFlyerMK1200TrackType flyer;
    const VekomaMK900TrackType mk900;
    const VekomaMineTrainTrackType mineTrain;
    const struct {
        const char* name;
        const TrackType& type;
        bool builds;
    } types[] = {{"MK1200", mk1200, true}, {"inverted", inverted, true}, {"flyer", flyer, true},
                 {"MK900", mk900, false}, {"mine train", mineTrain, false}};
    for (const auto& t : types) {
        for (const Case& c : cases) {
            RenderObjectPtr piece(
                t.type.buildVariantTransition(c.enabled, 0xFF808080u, flagsOf(c.own), flagsOf(c.next), Matrix4()));
            // Comparing both sides as booleans catches a missing piece as well as one built where
            // none belongs, such as on the MK900 type.
            EXPECT_EQ(piece != nullptr, t.builds && c.piece)
                << t.name << " enabled " << c.enabled << " " << c.own << " -> " << c.next;
            if (piece != nullptr) {
                // A count of one means the caller holds the only reference, so releasing it frees
                // the piece.
                EXPECT_EQ(piece->refCount, 1) << t.name;
                EXPECT_EQ(piece->flags & vx3d::SphereTree::kTakesLights, 0u) << "a piece of its own, not a child";
            }
        }
    }
}

// Every face of the plate is wound counter-clockwise seen from the side its stored normal
// points to, so culling keeps exactly the faces that face the viewer.
TEST_F(VekomaTransition, ThePlatesFacesAreWoundTowardsTheirStoredNormals) {
    VX3DVertexFormat format;
    format.setPositionNormal();
    TriMeshCreationObject builder(format);
    addVekomaSpineTransitionFaces(builder);
    const auto& v = builder.vertices;
    // Stops the test here on a wrong count, because the checks below index into the vertices.
    ASSERT_EQ(v.size(), 150u);
    const TriMeshFaceList& faces = builder.getFirstFaceList();
    // With no second list, the checks below cover the whole plate.
    EXPECT_EQ(faces.next, nullptr);
    EXPECT_EQ(faces.stripCount, 9);
    // Indices are stored flat, three to a triangle and four to a quad, so 9 entries are 3
    // triangles and 92 are 23 quads.
    EXPECT_EQ(faces.triangles.size(), 3u * 3u);
    EXPECT_EQ(faces.quads.size(), 23u * 4u);

    // The plate is flat shaded: the three corners must carry exactly the same normal. With unit
    // normals, a dot product above 0.9999 allows the wound face to lean about 0.8 degrees from it,
    // while a face wound the wrong way gives about -1.
    auto check = [&](uint32_t a, uint32_t b, uint32_t c, const char* what, size_t at) {
        const Vector3& stored = v[a].normal;
        EXPECT_EQ(v[b].normal, stored) << what << " " << at;
        EXPECT_EQ(v[c].normal, stored) << what << " " << at;
        EXPECT_GT(vx3d::dotProduct(faceNormal(v[a].position, v[b].position, v[c].position), stored), 0.9999)
            << what << " " << at;
    };
    int stripVertices = 0;
    forEachRun(faces.strips, [&](int count, const uint32_t* s) {
        stripVertices += count;
        // A run of n vertices makes n - 2 triangles, each ending at vertex i, so the first one
        // ends at index 2.
        for (int i = 2; i < count; ++i) {
            // Odd triangles of a strip turn round.
            if (i % 2 == 0) {
                check(s[i - 2], s[i - 1], s[i], "strip", static_cast<size_t>(s[0]));
            } else {
                // Swapping the first two corners undoes the alternating winding: for i = 3 the
                // triangle is s[2], s[1], s[3].
                check(s[i - 1], s[i - 2], s[i], "strip", static_cast<size_t>(s[0]));
            }
        }
    });
    // With the 9 triangle and 92 quad entries this makes 150, the number of vertices in the list.
    EXPECT_EQ(stripVertices, 49);
    for (size_t i = 0; i < faces.triangles.size(); i += 3) {
        check(faces.triangles[i], faces.triangles[i + 1], faces.triangles[i + 2], "triangle", i);
    }
    for (size_t i = 0; i < faces.quads.size(); i += 4) {
        const uint32_t* q = &faces.quads[i];
        // Both halves along the diagonal from q[0] to q[2] are checked, so a quad that is twisted
        // or folded there fails too.
        check(q[0], q[1], q[2], "quad", i);
        check(q[0], q[2], q[3], "quad", i);
    }

    // The plate's extent: 0.81 wide, 0.37 high, from the single spine's point to the forks.
    Vector3 low = v[0].position, high = v[0].position;
    for (const auto& vertex : v) {
        low.set(std::min(low.x, vertex.position.x), std::min(low.y, vertex.position.y),
                std::min(low.z, vertex.position.z));
        high.set(std::max(high.x, vertex.position.x), std::max(high.y, vertex.position.y),
                 std::max(high.z, vertex.position.z));
    }
    EXPECT_EQ(low, Vector3(-0.405f, -0.185f, -0.45f));
    EXPECT_EQ(high, Vector3(0.405f, 0.185f, 0.34f));
}

// Placed 0.78 below the joint (above on the hanging type); from single to double the plate
// turns half a turn about y so its fork points at the double spine. Each case: the whole plate
// against the listed faces moved by hand, and landmarks (the single spine's point, a fork end)
// with the normal of a slanted face there.
TEST_F(VekomaTransition, ThePlateLiesBelowTheJointWithItsForkTowardsTheDoubleSpine) {
    VX3DVertexFormat format;
    format.setPositionNormal();
    TriMeshCreationObject listed(format);
    addVekomaSpineTransitionFaces(listed);

    const VekomaMK1200TrackType mk1200;
    const VekomaMK1200InvertedTrackType inverted;
    const VekomaFlyerMK1200TrackType flyer;
    const struct {
        const char* name;
        const TrackType& type;
        int own;
        int next;
        // Added to the listed y. The tip lies at 0.14 in the list, which gives 0.14 - 0.78 = -0.64
        // below the joint and 0.14 + 0.78 = 0.92 above it.
        float shift;
        bool turned;
        KeptVertex tip;   // the upper gusset's point on the single spine, its +x slanted edge
        KeptVertex fork;  // the upper fork's +x end, its notch side
    } cases[] = {
        {"MK1200 double to single", mk1200, 1, 0, -0.78f, false,
         {{0.0f, -0.64f, -0.45f}, {0.720158f, 0.0f, -0.69381f}},
         {{0.245f, -0.595f, 0.34f}, {-0.406138f, 0.0f, 0.913812f}}},
        {"MK1200 single to double", mk1200, 0, 1, -0.78f, true,
         {{0.0f, -0.64f, 0.45f}, {-0.720158f, 0.0f, 0.69381f}},
         {{-0.245f, -0.595f, -0.34f}, {0.406138f, 0.0f, -0.913812f}}},
        {"inverted double to single", inverted, 1, 0, 0.78f, false,
         {{0.0f, 0.92f, -0.45f}, {0.720158f, 0.0f, -0.69381f}},
         {{0.245f, 0.965f, 0.34f}, {-0.406138f, 0.0f, 0.913812f}}},
        {"inverted single to double", inverted, 0, 1, 0.78f, true,
         {{0.0f, 0.92f, 0.45f}, {-0.720158f, 0.0f, 0.69381f}},
         {{-0.245f, 0.965f, -0.34f}, {0.406138f, 0.0f, -0.913812f}}},
        {"flyer double to single", flyer, 1, 0, -0.78f, false,
         {{0.0f, -0.64f, -0.45f}, {0.720158f, 0.0f, -0.69381f}},
         {{0.245f, -0.595f, 0.34f}, {-0.406138f, 0.0f, 0.913812f}}},
    };
    // The second frame is moved and tilted about two axes, so a piece that ignores the joint's
    // rotation or applies the shift along the world's y axis fails, which the identity frame alone
    // would not show.
    Matrix4 frame = Matrix4::makeTranslation(4.0f, 12.0f, -30.0f);
    frame.rotateX(0.3f);
    frame.rotateZ(-0.2f);
    for (const auto& c : cases) {
        for (const bool identity : {true, false}) {
            const Matrix4 joint = identity ? Matrix4() : frame;
            RenderObjectPtr piece(c.type.buildVariantTransition(true, 0xFF0000FFu, flagsOf(c.own), flagsOf(c.next), joint));
            ASSERT_NE(piece, nullptr) << c.name;
            std::vector<KeptVertex> expected;
            for (const auto& vertex : listed.vertices) {
                const Vector3& p = vertex.position;
                const Vector3& n = vertex.normal;
                // A half turn about y negates x and z and leaves y alone, so the shift is the same
                // either way. Being a rotation and not a mirroring, it also keeps the winding of
                // the faces.
                const Vector3 local = c.turned ? Vector3(-p.x, p.y + c.shift, -p.z) : Vector3(p.x, p.y + c.shift, p.z);
                const Vector3 normal = c.turned ? Vector3(-n.x, n.y, -n.z) : n;
                // Positions take the joint's translation as well as its rotation; normals are
                // directions and must only turn.
                expected.push_back({joint.transformPoint(local), joint.transformVector(normal)});
            }
            // The matching below reports expected vertices that are absent; the equal count is
            // what catches surplus ones.
            EXPECT_EQ(piece->vertexRecords.size(), listed.vertices.size()) << c.name;
            for (const KeptVertex& missing : unmatchedVertices(*piece, expected)) {
                ADD_FAILURE() << c.name << (identity ? "" : " in a tilted frame") << ": no vertex " << missing;
            }
            // The landmarks are written in joint coordinates, so they can be compared directly
            // only where the frame is the identity. They are fixed numbers, independent of the
            // face list the other expectation is computed from.
            if (identity) {
                for (const KeptVertex& missing : unmatchedVertices(*piece, {c.tip, c.fork})) {
                    ADD_FAILURE() << c.name << ": no landmark " << missing;
                }
            }
            const auto diffuse = diffuseOf(*piece);
            // The colour 0xFF0000FF has 0xFF in its lowest byte, which must arrive in the first
            // component as 1.0 * 0.8; the next byte is 0 and stays 0. Swapped channel order would
            // therefore show.
            EXPECT_NEAR(diffuse[0], 0.8f, 0.005f) << c.name;  // shiny: 0.8 of the colour
            EXPECT_NEAR(diffuse[1], 0.0f, 0.005f) << c.name;
        }
    }
}

} // namespace
