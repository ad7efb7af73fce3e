/*
 * Turns a support tube into a wooden beam of eight corners and draws the faces turned towards the
 * eye. The constructor gets square-ended frames for both ends, takes the bounds and facing tests
 * from them, and only then tilts the ends to meet neighbouring pieces and stores corners and lit
 * colours. Which piece an end meets is decided from the node's list of subordinates when the beam
 * is built. Drawing picks at most three faces and adds them to a quad batch the caller has already
 * opened.
 */
#include "simulator/scenery/RenderWoodenSupportBeam.h"

#include <cmath>

#include "engine/core/ColorRGBA8.h"
#include "engine/math/GeometricTests.h"
#include "engine/math/MathHelpers.h"
#include "engine/render/GL.h"
#include "engine/render/LightRegistry.h"
#include "model/support/BeamGeometry.h"
#include "model/support/SNode.h"
#include "model/support/STube.h"

using vx3d::Matrix4;
using vx3d::Vector3;

int RenderWoodenSupportBeam::batchCounter = 0;

namespace {

// Applies to the turn between two beams, where 0 is straight on.
constexpr double kMaxNeighbourAngle = 1.8849556;  // 108 degrees
constexpr double kMaxPostAngle = 1.413716694;     // 81 degrees
constexpr double kMinDirectionSquared = 0.1;
// Squared distances, scaled by the detail factor, indexed by visibility class: with a factor of 1
// they are 140, 80 and 40 m. Class 0 has no limit, and its entry is not used.
constexpr float kVisibilityLimits[4] = {0.0f, 19600.0f, 6400.0f, 1600.0f};
constexpr float kEndFaceLimit = 1600.0f;
const float kWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};

// The matrix keeps each axis in four consecutive floats, so axis 1 starts at m[4].
Vector3 axisOf(const Matrix4& m, int axis) { return Vector3(m.m[axis * 4], m.m[axis * 4 + 1], m.m[axis * 4 + 2]); }

// Direction along tube away from node.
Vector3 directionAwayFrom(const STube& tube, const SNode* node) {
    const Vector3 a = tube.getNodeA()->getPosition();
    const Vector3 b = tube.getNodeB()->getPosition();
    return tube.getNodeA() == node ? Vector3::difference(b, a) : Vector3::difference(a, b);
}

bool isWhole(const STube& tube) { return tube.getNodeA() != nullptr && tube.getNodeB() != nullptr; }

// Post rule: a large post ending at a node of exactly three pieces, the other two flat beams,
// gets its end cut along the sum of their y axes (each turned to point out of the post).
bool postDirection(const STube& tube, const SNode* node, const Vector3& outward, Vector3& sum) {
    if (tube.type != 7 || node->subordinates.size() != 3) {
        return false;
    }
    sum = Vector3();
    for (const SSubordinate* s : node->subordinates) {
        if (s == &tube) {
            continue;
        }
        if (s->getSubordinateKind() != SSubordinate::kTube) {
            return false;
        }
        const auto& beam = static_cast<const STube&>(*s);
        if (beam.type != 8 || !isWhole(beam)) {
            return false;
        }
        Matrix4 frame;
        computeBeamTransform(beam.getNodeA()->getPosition(), beam.getNodeB()->getPosition(), beam.value, &frame,
                             nullptr, nullptr, nullptr);
        Vector3 y = axisOf(frame, 1);
        // A beam's y axis may point to either side of the post. Without the flip, two beams
        // leaning against each other could cancel out in the sum.
        if (vx3d::angleBetweenVectors(y, outward, false) > vx3d::kPi / 2.0) {
            y = Vector3(-y.x, -y.y, -y.z);
        }
        sum = Vector3::sum(sum, y);
    }
    // A very short sum gives no usable direction. The angle limit bounds the slant: tan 81 degrees
    // is about 6.3, so a corner moves along the post by at most about 6.3 times its distance from
    // the axis.
    return sum.lengthSquared() > kMinDirectionSquared && vx3d::angleBetweenVectors(sum, outward, false) < kMaxPostAngle;
}

// Tilts one end; answers whether the end counts as joined. atStart: the node is the beam's
// start, whose frame's -z points away from the node into the beam.
bool joinEnd(const STube& tube, const SNode* node, bool atStart, const Vector3& outward, Matrix4& frame) {
    if (const STube* neighbour = findBestNeighbour(tube, node, nullptr)) {
        // The choice must be mutual. With three beams at a node, one may prefer a neighbour that
        // itself fits better with the third, and a mitre cut on one side only would not match.
        if (findBestNeighbour(*neighbour, node, nullptr) == &tube) {
            // The direction the beam would run on through the node: for the start the
            // neighbour's run into the node, for the end its run away from it. (Taken into the
            // node at the end as well, a straight joint would ask for a shear of tan 90 degrees.)
            Vector3 on = directionAwayFrom(*neighbour, node);
            if (atStart) {
                on = Vector3(-on.x, -on.y, -on.z);
            }
            // Each beam takes half the turn, so both cuts fall in the same plane: at a 60 degree
            // bend each is cut at 30.
            tiltFrameToward(frame, on, 0.5f);
            return true;
        }
    }
    Vector3 sum;
    if (postDirection(tube, node, outward, sum)) {
        // The full angle sets the end square to the sum, as the flat beams are not cut to match.
        tiltFrameToward(frame, sum, 1.0f);
        return true;
    }
    return false;
}

void litColour(uint8_t (&out)[4], const Vector3& normal) {
    vx3d::ColorRGBA8 c;
    vx3d::computeLitColor(c, normal, kWhite, kWhite);
    out[0] = c.r;
    out[1] = c.g;
    out[2] = c.b;
    out[3] = c.a;
}

} // namespace

// Finds the tube of the same type that carries on most nearly straight through the node, or null
// when even the best one turns by more than 108 degrees. On equal angles the earlier one in the
// node's list wins. angle is written only when a neighbour is found.
const STube* findBestNeighbour(const STube& tube, const SNode* node, double* angle) {
    if (node == nullptr || !isWhole(tube)) {
        return nullptr;
    }
    const Vector3 d = directionAwayFrom(tube, node);
    // Ends less than about 0.32 apart give no dependable direction; written this way, the test
    // also rejects NaN.
    if (!(d.lengthSquared() > kMinDirectionSquared)) {
        return nullptr;
    }
    const STube* best = nullptr;
    double bestAngle = vx3d::kPi;
    for (const SSubordinate* s : node->subordinates) {
        if (s == &tube || s->getSubordinateKind() != SSubordinate::kTube) {
            continue;
        }
        const auto& other = static_cast<const STube&>(*s);
        if (other.type != tube.type || !isWhole(other)) {
            continue;
        }
        const Vector3 e = directionAwayFrom(other, node);
        if (!(e.lengthSquared() > kMinDirectionSquared)) {
            continue;
        }
        // The two run on through the node: their angle is the one between d and -e.
        const double a = vx3d::angleBetweenVectors(d, Vector3(-e.x, -e.y, -e.z), false);
        if (a < bestAngle) {
            bestAngle = a;
            best = &other;
        }
    }
    if (best == nullptr || bestAngle > kMaxNeighbourAngle) {
        return nullptr;
    }
    if (angle != nullptr) {
        *angle = bestAngle;
    }
    return best;
}

// Shears the end's cross-section so that its plane turns by the fraction f of the angle between
// the beam and direction. Points move only along the frame's own z, so the long edges stay
// straight and parallel. For a 60 degree turn towards +x with f 0.5, the slope is tan 30 = 0.577:
// a corner at x = 0.1 moves back by 0.058, which shortens the inner side of the bend.
void tiltFrameToward(Matrix4& frame, const Vector3& direction, float f) {
    const double x = vx3d::dotProduct(direction, axisOf(frame, 0));
    const double y = vx3d::dotProduct(direction, axisOf(frame, 1));
    const double z = vx3d::dotProduct(direction, axisOf(frame, 2));
    const double theta = std::atan2(std::sqrt(x * x + y * y), -z);
    const double phi = std::atan2(y, -x);
    const double c = std::tan(f * theta);
    if (!std::isfinite(c)) {
        return;  // a cut along the beam itself: keep the square end
    }
    Matrix4 shear;
    shear.m[2] = static_cast<float>(-c * std::cos(phi));
    shear.m[6] = static_cast<float>(c * std::sin(phi));
    frame.multiplyInPlace(shear);
}

RenderWoodenSupportBeam::RenderWoodenSupportBeam(const STube& tube, float thickness, float width, float roll,
                                                 bool noEnds, int visibility)
    : SphereTree(0), visibilityClass(static_cast<uint8_t>(visibility & 3)) {
    endFaces = !noEnds;
    // A missing node counts as the origin here, and joinEnd then finds no neighbour for either
    // end.
    const Vector3 start = tube.getNodeA() != nullptr ? tube.getNodeA()->getPosition() : Vector3();
    const Vector3 end = tube.getNodeB() != nullptr ? tube.getNodeB()->getPosition() : Vector3();
    Matrix4 s;
    Matrix4 e;
    Vector3 centre;
    float length = 0.0f;
    computeBeamTransform(start, end, roll, &s, &e, &centre, &length);

    vx3d::BoundingSphere own;
    own.centre = centre;
    // Half the sum of the three sizes is never less than half the square-ended box's diagonal: 4 x
    // 0.1 x 0.2 gives 2.15 against about 2.0.
    own.radius = std::max((length + thickness + width) / 2.0f, vx3d::kGeometricEpsilon);
    ownSphere = own;
    flags |= kOwnGeometry | kBoundsStale;
    refreshBounds();

    // Each test is a plane through the beam's centre, as axis and offset. They must be taken
    // before joinEnd, which shears the axes of s.
    for (int axis = 0; axis < 3; ++axis) {
        const Vector3 a = axisOf(s, axis);
        axisTests[axis][0] = a.x;
        axisTests[axis][1] = a.y;
        axisTests[axis][2] = a.z;
        axisTests[axis][3] = static_cast<float>(vx3d::dotProduct(a, centre));
    }

    const bool joinedStart = joinEnd(tube, tube.getNodeA(), true, Vector3::difference(start, end), s);
    const bool joinedEnd = joinEnd(tube, tube.getNodeB(), false, Vector3::difference(end, start), e);
    // With both ends joined, the neighbours cover the end faces. One free end is enough to keep
    // them, unless the caller asked for none.
    if (joinedStart && joinedEnd) {
        endFaces = false;
    }

    const float w = width / 2.0f;
    const float t = thickness / 2.0f;
    const Vector3 section[4] = {Vector3(-w, t, 0.0f), Vector3(-w, -t, 0.0f), Vector3(w, -t, 0.0f),
                                Vector3(w, t, 0.0f)};
    // Corners 0 to 3 belong to the start and 4 to 7 to the end, both in the order top left, bottom
    // left, bottom right, top right.
    for (int i = 0; i < 4; ++i) {
        corners[i] = s.transformPoint(section[i]);
        corners[4 + i] = e.transformPoint(section[i]);
    }
    // In face order, one outward direction for each, handed to quadNormal alongside the corners.
    const Vector3 fallbacks[6] = {axisOf(s, 1), axisOf(s, 0).scaled(-1.0f), axisOf(s, 1).scaled(-1.0f),
                                  axisOf(s, 0), axisOf(s, 2), axisOf(s, 2).scaled(-1.0f)};
    for (int face = 0; face < 6; ++face) {
        Vector3 q[4];
        getFaceCorners(static_cast<Face>(face), q);
        Vector3 normal;
        vx3d::quadNormal(q[0], q[1], q[2], q[3], normal, fallbacks[face]);
        litColour(faceColours[face], normal);
    }
    // The texture repeats three times per metre: a 2 m beam 0.2 wide gets 6 and 0.6.
    lengthRepeat = 3.0f * length;
    widthRepeat = 3.0f * width;
    thicknessRepeat = 3.0f * thickness;
}

void RenderWoodenSupportBeam::getFaceCorners(Face face, Vector3 (&out)[4]) const {
    // One row per face. The texture coordinates in draw are matched to this corner order, so
    // changing a row means changing them too.
    static constexpr int kOrder[6][4] = {{0, 3, 7, 4}, {5, 1, 0, 4}, {2, 1, 5, 6},
                                         {7, 3, 2, 6}, {3, 0, 1, 2}, {6, 5, 4, 7}};
    for (int i = 0; i < 4; ++i) {
        out[i] = corners[kOrder[face][i]];
    }
}

// From each pair of opposite faces it takes the one on the eye's side of the centre. Answers
// false, leaving faces unset, when the beam is too far away for its class.
bool RenderWoodenSupportBeam::chooseFaces(const Vector3& eye, float detailFactor, int (&faces)[3]) const {
    const Vector3 d = Vector3::difference(eye, ownSphere.centre);
    const float q = static_cast<float>(d.lengthSquared() * detailFactor);
    if (visibilityClass != 0 && q >= kVisibilityLimits[visibilityClass]) {
        return false;
    }
    const auto side = [&](int axis) {
        const float* a = axisTests[axis];
        return a[0] * eye.x + a[1] * eye.y + a[2] * eye.z - a[3] > 0.0f;
    };
    // The frame's -z runs from start to end, so an eye on the +z side sees the start face. -1
    // means no end face is drawn.
    faces[0] = endFaces && q < kEndFaceLimit ? (side(2) ? kStart : kEnd) : -1;
    faces[1] = side(1) ? kTop : kBottom;
    faces[2] = side(0) ? kRight : kLeft;
    return true;
}

void RenderWoodenSupportBeam::draw(const vx3d::ViewFrustum& camera) {
    int faces[3];
    if (!chooseFaces(camera.cameraPosition, camera.detailFactor, faces)) {
        return;
    }
    // Only beams that are really drawn count towards the batch, since hidden ones have already
    // returned.
    if (++batchCounter > kBatchLength) {
        batchCounter = 0;
        glEnd();
        glBegin(GL_QUADS);
    }
    const auto emit = [this](int face, const float (&uv)[4][2]) {
        Vector3 q[4];
        getFaceCorners(static_cast<Face>(face), q);
        glColor3ubv(faceColours[face]);
        for (int i = 0; i < 4; ++i) {
            glTexCoord2f(uv[i][0], uv[i][1]);
            glVertex3f(q[i].x, q[i].y, q[i].z);
        }
    };
    if (faces[0] >= 0) {
        const float uv[4][2] = {{0.0f, thicknessRepeat}, {widthRepeat, thicknessRepeat}, {widthRepeat, 0.0f}, {0.0f, 0.0f}};
        emit(faces[0], uv);
    }
    // Top and bottom start at a start corner, but left and right start at an end corner, so their
    // tables differ to keep u running from 0 at the start to lengthRepeat at the end.
    const float yUV[4][2] = {{0.0f, 0.0f}, {0.0f, widthRepeat}, {lengthRepeat, widthRepeat}, {lengthRepeat, 0.0f}};
    emit(faces[1], yUV);
    const float xUV[4][2] = {{lengthRepeat, 0.0f}, {0.0f, 0.0f}, {0.0f, thicknessRepeat}, {lengthRepeat, thicknessRepeat}};
    emit(faces[2], xUV);
}
