/*
 * Holds the corner tables of two cross-tie shapes and hands each out as a shared list that is
 * built once. Thin plates go in twice, as written and reversed, so that they show from both sides,
 * while the solid bar of the smaller tie gets a separate face for each side it shows. Flat plates
 * carry a fixed axis normal, and the sloping walls leave theirs to be worked out from the corners.
 */
#include "model/catalogue/gerstlauer/GerstlauerTies.h"

#include <initializer_list>
#include <iterator>

using vx3d::Vector3;

namespace {

const Vector3 kUp(0.0f, 1.0f, 0.0f);
const Vector3 kRight(1.0f, 0.0f, 0.0f);
const Vector3 kBack(0.0f, 0.0f, 1.0f);

TieFace facing(const Vector3& normal, const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d) {
    return TieFace{{a, b, c, d}, false, normal};
}

// The first three corners must run counter-clockwise seen from the front, since they alone set the
// normal. For the left wall of the 1200 tie the direction comes out as (-0.078, -0.0364, 0), which
// is outward and a little down.
TieFace slanted(const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d) {
    return TieFace{{a, b, c, d}, true, {}};
}

// The group, then each of its faces reversed.
void addBothSides(std::vector<TieFace>& faces, std::initializer_list<TieFace> group) {
    // The originals go in as a block before their backs: a group of two gives faces 0, 1, back of
    // 0, back of 1.
    faces.insert(faces.end(), group);
    for (const TieFace& face : group) {
        faces.push_back(reversedTieFace(face));
    }
}

std::vector<TieFace> make1200Faces() {
    std::vector<TieFace> faces;
    // The lower plate is 0.70 wide and the upper 0.98, so the side walls further down lean out by
    // 0.14 at each end.
    addBothSides(faces, {facing(kUp, {-0.35f, -0.38f, -0.13f}, {-0.35f, -0.38f, 0.13f}, {0.35f, -0.38f, 0.13f},
                                {0.35f, -0.38f, -0.13f}),
                         facing(kUp, {-0.49f, -0.08f, -0.13f}, {-0.49f, -0.08f, 0.13f}, {0.49f, -0.08f, 0.13f},
                                {0.49f, -0.08f, -0.13f})});
    addBothSides(faces, {facing(kRight, {0.0f, -0.08f, 0.13f}, {0.0f, -0.38f, 0.13f}, {0.0f, -0.38f, -0.13f},
                                {0.0f, -0.08f, -0.13f})});
    addBothSides(faces, {facing(kBack, {-0.49f, -0.08f, 0.0f}, {-0.35f, -0.38f, 0.0f}, {0.35f, -0.38f, 0.0f},
                                {0.49f, -0.08f, 0.0f})});
    addBothSides(faces, {slanted({-0.35f, -0.38f, -0.13f}, {-0.35f, -0.38f, 0.13f}, {-0.49f, -0.08f, 0.13f},
                                 {-0.49f, -0.08f, -0.13f})});
    addBothSides(faces, {slanted({0.35f, -0.38f, 0.13f}, {0.35f, -0.38f, -0.13f}, {0.49f, -0.08f, -0.13f},
                                 {0.49f, -0.08f, 0.13f})});
    return faces;
}

std::vector<TieFace> make800Faces() {
    std::vector<TieFace> faces;
    const TieFace plates[] = {
        facing(kUp, {-0.34f, -0.05f, -0.08f}, {-0.34f, -0.05f, 0.08f}, {0.34f, -0.05f, 0.08f}, {0.34f, -0.05f, -0.08f}),
        facing(kUp, {-0.34f, -0.24f, -0.08f}, {-0.34f, -0.24f, 0.08f}, {0.34f, -0.24f, 0.08f}, {0.34f, -0.24f, -0.08f}),
        facing(kUp, {-0.4f, 0.015f, -0.05f}, {-0.4f, 0.015f, 0.05f}, {0.4f, 0.015f, 0.05f}, {0.4f, 0.015f, -0.05f}),
    };
    faces.insert(faces.end(), std::begin(plates), std::end(plates));
    faces.push_back(reversedTieFace(plates[0]));
    faces.push_back(reversedTieFace(plates[1]));
    // The bar is solid: its underside, not the back of its top, faces down.
    TieFace underside = reversedTieFace(plates[2]);
    // Only the height changes: the reversed top at 0.015 drops to -0.05, which makes the bar 0.065
    // thick.
    for (Vector3& corner : underside.corners) {
        corner.y = -0.05f;
    }
    faces.push_back(underside);
    addBothSides(faces, {facing(kRight, {-0.1f, -0.05f, 0.08f}, {-0.1f, -0.24f, 0.08f}, {-0.1f, -0.24f, -0.08f},
                                {-0.1f, -0.05f, -0.08f}),
                         facing(kRight, {0.1f, -0.05f, 0.08f}, {0.1f, -0.24f, 0.08f}, {0.1f, -0.24f, -0.08f},
                                {0.1f, -0.05f, -0.08f})});
    const TieFace midPlane =
        facing(kBack, {-0.34f, -0.05f, 0.0f}, {-0.34f, -0.24f, 0.0f}, {0.34f, -0.24f, 0.0f}, {0.34f, -0.05f, 0.0f});
    faces.push_back(midPlane);
    faces.push_back(facing(kBack, {-0.4f, 0.015f, 0.05f}, {-0.4f, -0.05f, 0.05f}, {0.4f, -0.05f, 0.05f},
                           {0.4f, 0.015f, 0.05f}));
    faces.push_back(reversedTieFace(midPlane));
    // The bar's other long side needs its own corners at z = -0.05, as reversing the first side
    // would leave it at z = 0.05.
    faces.push_back(facing({0.0f, 0.0f, -1.0f}, {0.4f, 0.015f, -0.05f}, {0.4f, -0.05f, -0.05f},
                           {-0.4f, -0.05f, -0.05f}, {-0.4f, 0.015f, -0.05f}));
    return faces;
}

} // namespace

const std::vector<TieFace>& getGerstlauer1200TieFaces() {
    // Built on the first call and kept until the program ends, so pointers into the list stay
    // valid for the track types that store its address.
    static const std::vector<TieFace> faces = make1200Faces();
    return faces;
}

const std::vector<TieFace>& getGerstlauer800TieFaces() {
    static const std::vector<TieFace> faces = make800Faces();
    return faces;
}
