/*
 * Checks the geometry and drawing of wooden support beams and catwalks. The fixture builds nodes
 * and tubes, and a beam made from a tube takes the shape of its ends from the other tubes meeting
 * at its nodes, so these must exist before the beam. The joint tests compare corners, the
 * visibility tests ask chooseFaces directly, and the batch test counts recorded GL calls. The
 * catwalk tests need no fixture: they check texture rows, fallback normals and the distance at
 * which the sides are dropped. Both classes keep a batch counter outside the single object, which
 * is reset before drawing is counted.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/GeometricTests.h"
#include "engine/math/MathHelpers.h"
#include "engine/render/GL.h"
#include "engine/render/RecordingBackend.h"
#include "model/support/BeamGeometry.h"
#include "model/support/SNode.h"
#include "model/support/STube.h"
#include "simulator/scenery/RenderWoodenCatwalk.h"
#include "simulator/scenery/RenderWoodenSupportBeam.h"
#include "simulator/scenery/SimCamera.h"
#include "simulator/tests/support/CameraFixtures.h"

namespace {

using vx3d::Vector3;
using Face = RenderWoodenSupportBeam::Face;

// Owns what a test builds, so that tests can pass plain pointers around. Beams are reference
// counted and released in TearDown, which runs before the members, and with them the tubes and
// nodes, are destroyed.
class WoodenBeams : public ::testing::Test {
protected:
    void TearDown() override {
        for (RenderWoodenSupportBeam* beam : beams) {
            beam->release();
        }
    }
    SNode* node(const Vector3& p) {
        // Each node is allocated on its own, so a pointer handed out earlier stays valid when the
        // vector grows. The same holds for the tubes.
        nodes.push_back(std::make_unique<SNode>(2));
        nodes.back()->position = p;
        return nodes.back().get();
    }
    // Creating the tube is enough to make it count at its nodes. Several tests drop the returned
    // pointer and only want its effect on the neighbours.
    STube* tube(int kind, SNode* a, SNode* b, int32_t flags = 0, float roll = 0.0f) {
        tubes.push_back(std::make_unique<STube>(kind, a, b, flags, roll, vx3d::ColorRGBA8{}));
        return tubes.back().get();
    }
    RenderWoodenSupportBeam* beam(const STube* t, float thickness = 0.05f, float width = 0.26f) {
        beams.push_back(new RenderWoodenSupportBeam(*t, thickness, width, t->value, (t->flags & 4) != 0,
                                                    t->getRotation()));
        return beams.back();
    }
    std::vector<std::unique_ptr<SNode>> nodes;
    std::vector<std::unique_ptr<STube>> tubes;  // go first, leaving their nodes
    std::vector<RenderWoodenSupportBeam*> beams;
};

// Looks for each corner of the first end among all four of the second, because two beams that meet
// may number their corners differently. Corners 0 to 3 of a beam are its start and 4 to 7 its end.
void expectSameCorners(const Vector3* a, const Vector3* b, const char* what) {
    for (int i = 0; i < 4; ++i) {
        bool found = false;
        for (int j = 0; j < 4; ++j) {
            found = found || Vector3::difference(a[i], b[j]).length() < 1e-5;
        }
        EXPECT_TRUE(found) << what << " corner " << i << " (" << a[i].x << ", " << a[i].y << ", " << a[i].z << ")";
    }
}

TEST_F(WoodenBeams, CollinearBeamsOfOneKindAreMutualNeighboursJoinedWithoutEndFaces) {
    SNode* a = node(Vector3(0, 0, 0));
    SNode* b = node(Vector3(0, 0, -3));
    SNode* c = node(Vector3(0, 0, -6));
    SNode* d = node(Vector3(0, 0, -9));
    STube* ab = tube(8, a, b);
    STube* bc = tube(8, b, c);
    STube* cd = tube(8, c, d);
    tube(9, b, node(Vector3(0, 0, 4)));  // another kind is no neighbour
    // Starts at a value that is not the answer, so that the zero below shows the function has
    // written it.
    double angle = 1.0;
    EXPECT_EQ(findBestNeighbour(*ab, b, &angle), bc);
    EXPECT_NEAR(angle, 0.0, 1e-6);
    EXPECT_EQ(findBestNeighbour(*bc, b, nullptr), ab);
    // Only the beam itself ends at this node, and it must not be reported as its own neighbour.
    EXPECT_EQ(findBestNeighbour(*ab, a, nullptr), nullptr);
    RenderWoodenSupportBeam* first = beam(ab);
    RenderWoodenSupportBeam* middle = beam(bc);
    RenderWoodenSupportBeam* last = beam(cd);
    EXPECT_TRUE(first->endFaces);  // open at a
    // One free end is enough to set endFaces; only a beam joined at both ends goes without.
    EXPECT_FALSE(middle->endFaces);
    EXPECT_TRUE(last->endFaces);
    // Untilted: the ends meet face to face.
    expectSameCorners(first->corners + 4, middle->corners, "joint");
    EXPECT_FLOAT_EQ(first->corners[4].z, -3.0f);
}

TEST_F(WoodenBeams, ACornerIsMitredSoBothEndsMeet) {
    SNode* a = node(Vector3(0, 1, 0));
    SNode* b = node(Vector3(0, 1, -4));
    SNode* c = node(Vector3(3, 1, -4));
    SNode* d = node(Vector3(3, 1, 0));
    STube* ab = tube(7, a, b);
    STube* bc = tube(7, b, c);
    STube* dc = tube(7, d, c);  // runs into c from the other side: c is the end of both
    RenderWoodenSupportBeam* first = beam(ab, 0.24f, 0.24f);
    RenderWoodenSupportBeam* second = beam(bc, 0.24f, 0.24f);
    RenderWoodenSupportBeam* third = beam(dc, 0.24f, 0.24f);
    // Both corners turn by 90 degrees. Square ends would put this beam's corners at z = -4 and the
    // next one's at x = 0, and four separate corners cannot match that way, so a match proves the
    // mitre.
    expectSameCorners(first->corners + 4, second->corners, "end to start");
    expectSameCorners(second->corners + 4, third->corners + 4, "end to end");
}

TEST_F(WoodenBeams, ATurnOfMoreThan108DegreesKeepsASquareEnd) {
    SNode* a = node(Vector3(0, 0, 0));
    SNode* b = node(Vector3(0, 0, -3));
    const double turn = 110.0 * vx3d::kPi / 180.0;
    // With a turn of zero this would be (0, 0, -6), straight on. At 110 degrees it is about (2.82,
    // 0, -1.97), so the second beam doubles back beside the first.
    SNode* c = node(Vector3(static_cast<float>(3 * std::sin(turn)), 0, static_cast<float>(-3 - 3 * std::cos(turn))));
    STube* ab = tube(8, a, b);
    tube(8, b, c);
    EXPECT_EQ(findBestNeighbour(*ab, b, nullptr), nullptr);
    RenderWoodenSupportBeam* straight = beam(ab);
    // The neighbour is rejected, so the end is cut straight across at the node and all four
    // corners keep its z.
    for (int i = 4; i < 8; ++i) {
        EXPECT_FLOAT_EQ(straight->corners[i].z, -3.0f) << i;
    }
}

TEST_F(WoodenBeams, APostUnderTwoFlatBeamsIsCutAlongTheSumOfTheirAxes) {
    SNode* foot = node(Vector3(0, 0, 0));
    SNode* top = node(Vector3(0, 3, 0));
    STube* post = tube(7, foot, top);
    STube* left = tube(8, top, node(Vector3(3, 3.6f, 0)));
    STube* right = tube(8, top, node(Vector3(3, 3.6f, -2)));
    RenderWoodenSupportBeam* tilted = beam(post, 0.24f, 0.24f);
    EXPECT_TRUE(tilted->endFaces);  // joined at the top only
    Vector3 sum;
    for (const STube* t : {left, right}) {
        vx3d::Matrix4 frame;
        computeBeamTransform(t->getNodeA()->getPosition(), t->getNodeB()->getPosition(), 0.0f, &frame, nullptr,
                             nullptr, nullptr);
        // Elements 4 to 6 are the second axis of the beam's frame. Adding this axis for both beams
        // gives the direction that the post's cut must face.
        sum = Vector3::sum(sum, Vector3(frame[4], frame[5], frame[6]));
    }
    Vector3 face[4];
    tilted->getFaceCorners(Face::kEnd, face);
    Vector3 normal;
    vx3d::quadNormal(face[0], face[1], face[2], face[3], normal, Vector3());
    EXPECT_LT(vx3d::angleBetweenVectors(normal, sum, false), 1e-3);
    // Makes sure the sum is not simply upright, in which case a square end would pass the check
    // above. The first beam rises 0.6 over 3, about 0.2 rad, which leaves enough room over the 0.1
    // asked for.
    EXPECT_GT(vx3d::angleBetweenVectors(normal, Vector3(0, 1, 0), false), 0.1);

    // A fourth piece at the node: no post rule, a square end.
    tube(8, top, node(Vector3(-3, 3, 0)));
    // The post needs a new beam, since the cut depends on the pieces that meet at the node when
    // the beam is built.
    RenderWoodenSupportBeam* square = beam(post, 0.24f, 0.24f);
    for (int i = 4; i < 8; ++i) {
        EXPECT_FLOAT_EQ(square->corners[i].y, 3.0f) << i;
    }
}

TEST_F(WoodenBeams, VisibilityClassesVanishAtTheirDistancesAndEndFacesShowOnlyNear) {
    struct Case {
        int visibilityClass;
        float q;
        bool drawn;
        bool endFace;
    };
    // The value q is the squared distance times the factor. The limits are 140, 80 and 40 squared,
    // and a beam exactly at its limit is already gone. Class 0 has no limit, but its end face also
    // shows only below 1600.
    const Case cases[] = {{1, 19599, true, false}, {1, 19600, false, false}, {2, 6399, true, false},
                          {2, 6400, false, false}, {3, 1599, true, true},   {3, 1600, false, false},
                          {0, 1e9f, true, false},  {0, 1599, true, true},   {0, -5000, true, true}};
    for (const Case& c : cases) {
        // The class is passed as the tube's flags. Its values 0 to 3 leave bit 4, which the
        // fixture reads separately, unset.
        STube* t = tube(9, node(Vector3(0, 0, 0)), node(Vector3(0, 0, -4)), c.visibilityClass);
        RenderWoodenSupportBeam* b = beam(t);
        int faces[3];
        // Eye straight above the centre, at distance sqrt(|q|), with the sign in the factor.
        const Vector3 eye(0, std::sqrt(std::fabs(c.q)), -2);
        EXPECT_EQ(b->chooseFaces(eye, c.q < 0 ? -1.0f : 1.0f, faces), c.drawn) << c.visibilityClass << " " << c.q;
        if (c.drawn) {
            // A negative first entry means that no end face is to be drawn. In the last case the
            // eye is about 70.7 away, but the factor of -1 makes q -5000, which is below the
            // limit, so the end face shows.
            EXPECT_EQ(faces[0] >= 0, c.endFace) << c.visibilityClass << " " << c.q;
        }
    }
}

TEST_F(WoodenBeams, ThreeFacesAreChosenByTheEyesSideOfEachCentrePlane) {
    STube* t = tube(8, node(Vector3(0, 0, 0)), node(Vector3(0, 0, -4)));
    RenderWoodenSupportBeam* b = beam(t);
    struct Case {
        Vector3 eye;
        int end, y, x;
    };
    // The beam runs from z = 0 to -4, so its middle plane is at z = -2: an eye at z = 5 gets the
    // start face and one at -9 the end face.
    const Case cases[] = {
        {Vector3(1, 1, 5), Face::kStart, Face::kTop, Face::kRight},
        {Vector3(-1, -1, -9), Face::kEnd, Face::kBottom, Face::kLeft},
        {Vector3(2, -3, 1), Face::kStart, Face::kBottom, Face::kRight},
        {Vector3(-2, 3, -6), Face::kEnd, Face::kTop, Face::kLeft},
    };
    for (const Case& c : cases) {
        int faces[3];
        ASSERT_TRUE(b->chooseFaces(c.eye, 1.0f, faces));
        EXPECT_EQ(faces[0], c.end) << c.eye.x << " " << c.eye.y << " " << c.eye.z;
        EXPECT_EQ(faces[1], c.y) << c.eye.x << " " << c.eye.y << " " << c.eye.z;
        EXPECT_EQ(faces[2], c.x) << c.eye.x << " " << c.eye.y << " " << c.eye.z;
        // The chosen faces look at the eye.
        for (int face : faces) {
            Vector3 q[4];
            b->getFaceCorners(static_cast<Face>(face), q);
            Vector3 normal;
            vx3d::quadNormal(q[0], q[1], q[2], q[3], normal, Vector3());
            EXPECT_GT(vx3d::dotProduct(normal, Vector3::difference(c.eye, q[0])), 0.0) << face;
        }
    }
}

TEST_F(WoodenBeams, The167thBeamRestartsTheBatchBeforeItsQuads) {
    vx3d::gl::RecordingBackend driver;
    vx3d::ViewFrustum camera;
    camera.cameraPosition = Vector3(1, 1, 100);  // far enough for no end faces
    STube* t = tube(8, node(Vector3(0, 0, 0)), node(Vector3(0, 0, -4)));
    RenderWoodenSupportBeam* b = beam(t);
    // The counter is shared by all beams, so without the reset earlier drawing would move the
    // place where the batch restarts.
    RenderWoodenSupportBeam::resetBatchCounter();
    // The caller opens the first batch and closes the last one; draw only ends and reopens it in
    // between. That is why two begins and two ends are expected.
    glBegin(GL_QUADS);
    for (int i = 0; i < 167; ++i) {
        b->draw(camera);
    }
    glEnd();
    const std::vector<std::string> texts = driver.texts();
    int vertices = 0;
    int begins = 0;
    for (const std::string& text : texts) {
        if (text.rfind("glBegin", 0) == 0 && ++begins == 2) {
            // Without end faces a beam draws two quads, which is 8 vertices. At the second glBegin
            // 166 beams are complete, so 1328 vertices must already be out and the 167th beam's
            // must all follow.
            EXPECT_EQ(vertices, 166 * 8);
        }
        vertices += text.rfind("glVertex3f", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(begins, 2);
    EXPECT_EQ(driver.count("glEnd"), 2);
    EXPECT_EQ(vertices, 167 * 8);
}

TEST(WoodenCatwalks, TextureRowsRunAlongTheSidesFromZero) {
    // Side p4-p1 2 m long, side p2-p3 4 m; counter-clockwise seen from above.
    RenderWoodenCatwalk* catwalk =
        new RenderWoodenCatwalk(Vector3(0, 2, 1), Vector3(1, 2, 2), Vector3(1, 2, -2), Vector3(0, 2, -1));
    // The rows advance 0.35 per metre along z, starting at p2, the corner farthest back at z = 2.
    // So p1, 1 m on, gets 0.35, p4, 3 m on, gets 1.05, and p3, 4 m on, gets 1.4.
    EXPECT_FLOAT_EQ(catwalk->v[0], 0.35f);
    EXPECT_FLOAT_EQ(catwalk->v[1], 0.0f);
    EXPECT_FLOAT_EQ(catwalk->v[2], 1.4f);
    EXPECT_FLOAT_EQ(catwalk->v[3], 1.05f);
    EXPECT_NEAR(catwalk->normals[RenderWoodenCatwalk::kTop].y, 1.0f, 1e-6f);
    EXPECT_NEAR(catwalk->bottom[0].y, 2.0f - 0.058f, 1e-6f);
    catwalk->release();
}

TEST(WoodenCatwalks, DegenerateCornersTakeTheFallbackNormals) {
    const Vector3 p(3, 3, 3);
    // With all corners in one point no edge has a direction, so no normal can be computed and each
    // face needs its fixed one. The radius must not fall to zero either.
    RenderWoodenCatwalk* catwalk = new RenderWoodenCatwalk(p, p, p, p);
    EXPECT_EQ(catwalk->normals[RenderWoodenCatwalk::kTop], Vector3(0, 1, 0));
    EXPECT_EQ(catwalk->normals[RenderWoodenCatwalk::kBottom], Vector3(0, -1, 0));
    EXPECT_EQ(catwalk->normals[RenderWoodenCatwalk::kSide23], Vector3(1, 0, 0));
    EXPECT_EQ(catwalk->normals[RenderWoodenCatwalk::kSide41], Vector3(-1, 0, 0));
    EXPECT_GE(catwalk->radius, kMinSimObjectRadius);
    catwalk->release();
}

TEST(WoodenCatwalks, SidesAreDrawnOnlyNearTheEye) {
    vx3d::gl::RecordingBackend driver;
    RenderWoodenCatwalk* catwalk =
        new RenderWoodenCatwalk(Vector3(0, 2, 1), Vector3(1, 2, 1), Vector3(1, 2, -1), Vector3(0, 2, -1));
    // The eye is straight above the centre. At 19.9 the squared distance is 396.01 and all four
    // quads are drawn, 16 vertices; at 20.1 it is 404.01 and only two remain.
    for (const auto& [distance, vertices] : {std::pair{19.9f, 16}, std::pair{20.1f, 8}}) {
        SimCamera camera;
        camera_fixtures::placeCamera(camera, Vector3(0.5f, 2.0f + distance, 0.0f), Vector3(0.5f, 2, 0));
        driver.clear();
        RenderWoodenCatwalk::resetBatchCounter();
        catwalk->drawIfVisible(&camera);
        EXPECT_EQ(driver.count("glVertex3f"), vertices) << distance;
    }
    // The argument is the squared distance, and the limit of 400 itself no longer shows the sides.
    EXPECT_TRUE(RenderWoodenCatwalk::drawsSides(399.9f));
    EXPECT_FALSE(RenderWoodenCatwalk::drawsSides(400.0f));
    catwalk->release();
}

} // namespace
