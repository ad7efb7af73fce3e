#include "simulator/track/VekomaMK1200Ties.h"

#include <algorithm>
#include <vector>

#include "engine/render/TriMeshCreationObject.h"
#include "simulator/track/PlateTieParts.h"

namespace {

using vx3d::Vector3;

// The right half of the drawing; primed points mirror x.
constexpr PlatePoint A{0.6f, 0.04f};
constexpr PlatePoint B{0.71f, 0.04f};
constexpr PlatePoint C{0.8f, -0.045f};
constexpr PlatePoint D{0.8f, -0.55f};
constexpr PlatePoint E{0.715f, -0.47f};
constexpr PlatePoint F{0.715f, -0.05f};
constexpr PlatePoint G{0.6f, -0.05f};
constexpr PlatePoint H{0.55f, -0.49f};
constexpr PlatePoint I{0.55f, -0.555f};
constexpr PlatePoint K{0.8f, -0.21f};
constexpr PlatePoint L{0.595f, -0.55f};
constexpr PlatePoint M{0.0f, -0.875f};  // the level-2 keel's tip
constexpr PlatePoint N{0.0f, -0.88f};   // the level-3 keel's tip
constexpr float kSingleSpineJ = 0.2f;
constexpr float kDoubleSpineJ = 0.4f;
constexpr float kJY = -0.76f;

constexpr float kFrameDepth = 0.04f;   // z from -0.04 to 0.04
constexpr float kPlateDepth = 0.045f;  // the spine plate and keels
constexpr float kGussetOuter = 0.05f;  // gusset plates from 0.04 to 0.05 on each face

PlatePoint m(PlatePoint p) { return mirrored(p); }

// The full frame, counter-clockwise from +z.
std::vector<PlatePoint> frameOutline() {
    return {G, F, E, m(E), m(F), m(G), m(A), m(B), m(C), m(D), D, C, B, A};
}
// The level-3 frame without rail seats.
std::vector<PlatePoint> plainFrameOutline() { return {E, m(E), m(B), m(C), m(D), D, C, B}; }
std::vector<PlatePoint> spinePlate(float jx) { return {m(H), m(I), {-jx, kJY}, {jx, kJY}, I, H}; }


// The outlines' triangles, worked out once: every tie of every piece shares them.
struct Triangulations {
    std::vector<PlateTriangle> frame = triangulateOutline(frameOutline());
    std::vector<PlateTriangle> plainFrame = triangulateOutline(plainFrameOutline());
    std::vector<PlateTriangle> singlePlate = triangulateOutline(spinePlate(kSingleSpineJ));
    std::vector<PlateTriangle> doublePlate = triangulateOutline(spinePlate(kDoubleSpineJ));
    std::vector<PlateTriangle> keel = triangulateOutline({m(H), m(I), M, I, H});
    std::vector<PlateTriangle> tip = triangulateOutline({I, m(I), N});
    std::vector<PlateTriangle> doubleKeel =
        triangulateOutline({m(I), {-kDoubleSpineJ, kJY}, {kDoubleSpineJ, kJY}, I});
};
const Triangulations& triangulations() {
    static const Triangulations all;
    return all;
}

void faces(TriMeshCreationObject& builder, const std::vector<PlateTriangle>& triangles, float depth) {
    addPlateFaces(builder, triangles, -depth, depth);
}

// The flat side face of the outline edge a -> b (counter-clockwise order) over the depth.
void side(TriMeshCreationObject& builder, PlatePoint a, PlatePoint b, float zBack, float zFront) {
    addEdgeStrip(builder, {a, b}, zBack, zFront);
}

// One triangle of that side face (its upper-front half as the strip would start it).
void halfSide(TriMeshCreationObject& builder, PlatePoint a, PlatePoint b, float zBack, float zFront) {
    builder.setNormal(edgeNormal(a, b));
    builder.addTriangle(Vector3(a.x, a.y, zFront), Vector3(a.x, a.y, zBack), Vector3(b.x, b.y, zFront));
}

// The outer faces of both gusset plates (z = +0.05 and -0.05).
void gussetOuterFaces(TriMeshCreationObject& builder) {
    for (bool right : {true, false}) {
        const std::vector<PlateTriangle> t = right ? std::vector<PlateTriangle>{{K, L, D}}
                                                   : std::vector<PlateTriangle>{{m(K), m(D), m(L)}};
        addPlateFace(builder, t, kGussetOuter, true);
        addPlateFace(builder, t, -kGussetOuter, false);
    }
}

// Every gusset face but those hidden against the frame: outer faces, the slanted edges of both
// plates, the outer side and bottom over the full depth, and the inner faces where the frame's
// opening shows them (the triangle K, E, L).
void fullGussets(TriMeshCreationObject& builder) {
    gussetOuterFaces(builder);
    for (bool right : {true, false}) {
        // The chain K -> L -> D -> K runs counter-clockwise on the right, clockwise mirrored.
        const PlatePoint k = right ? K : m(K);
        const PlatePoint l = right ? L : m(L);
        const PlatePoint d = right ? D : m(D);
        const PlatePoint e = right ? E : m(E);
        const auto edge = [&](PlatePoint a, PlatePoint b, float zBack, float zFront) {
            if (right) {
                side(builder, a, b, zBack, zFront);
            } else {
                side(builder, b, a, zBack, zFront);
            }
        };
        edge(k, l, kFrameDepth, kGussetOuter);
        edge(k, l, -kGussetOuter, -kFrameDepth);
        edge(l, d, -kGussetOuter, kGussetOuter);
        edge(d, k, -kGussetOuter, kGussetOuter);
        const std::vector<PlateTriangle> inner = right ? std::vector<PlateTriangle>{{k, l, e}}
                                                       : std::vector<PlateTriangle>{{k, e, l}};
        addPlateFace(builder, inner, kFrameDepth, false);
        addPlateFace(builder, inner, -kFrameDepth, true);
    }
}

// The frame's side faces, every edge but the rail-seat ends (and their undersides when asked).
void frameSides(TriMeshCreationObject& builder, bool seatUndersides) {
    const std::vector<PlatePoint> outline = frameOutline();
    const size_t n = outline.size();
    for (size_t i = 0; i < n; ++i) {
        const PlatePoint a = outline[i];
        const PlatePoint b = outline[(i + 1) % n];
        const auto is = [&](PlatePoint p, PlatePoint q) { return a.x == p.x && a.y == p.y && b.x == q.x && b.y == q.y; };
        if (is(A, G) || is(m(G), m(A))) {
            continue;
        }
        if (!seatUndersides && (is(G, F) || is(m(F), m(G)))) {
            continue;
        }
        side(builder, a, b, -kFrameDepth, kFrameDepth);
    }
}

// Level 1 of either tie: the whole frame but its rail-seat ends, the spine plate with every
// face, and the full gussets.
void fullTie(TriMeshCreationObject& builder, const std::vector<PlateTriangle>& plateTriangles, float plateBottom) {
    faces(builder, triangulations().frame, kFrameDepth);
    frameSides(builder, true);
    const std::vector<PlatePoint> plate = spinePlate(plateBottom);
    faces(builder, plateTriangles, kPlateDepth);
    for (size_t i = 0; i < plate.size(); ++i) {
        side(builder, plate[i], plate[(i + 1) % plate.size()], -kPlateDepth, kPlateDepth);
    }
    fullGussets(builder);
}

// The frame of level 2 without its seat undersides, and the gussets' outer faces.
void levelTwoFrame(TriMeshCreationObject& builder) {
    faces(builder, triangulations().frame, kFrameDepth);
    frameSides(builder, false);
    gussetOuterFaces(builder);
}

void singleSpine(TriMeshCreationObject& builder, int level) {
    const Triangulations& t = triangulations();
    const float z = kFrameDepth;
    const float p = kPlateDepth;
    if (level <= 1) {
        fullTie(builder, t.singlePlate, kSingleSpineJ);
    } else if (level == 2) {
        levelTwoFrame(builder);
        faces(builder, t.keel, p);
        side(builder, m(I), M, -p, p);
        side(builder, M, I, -p, p);
    } else if (level == 3) {
        faces(builder, t.plainFrame, z);
        faces(builder, t.tip, p);
        gussetOuterFaces(builder);
        // Of the sides, one triangle each of the chamfers, inner walls, inner floor and outer
        // walls; the bottom, seen most from below, whole.
        halfSide(builder, C, B, -z, z);
        halfSide(builder, m(B), m(C), -z, z);
        halfSide(builder, B, E, -z, z);
        halfSide(builder, m(E), m(B), -z, z);
        halfSide(builder, E, m(E), -z, z);
        halfSide(builder, D, C, -z, z);
        halfSide(builder, m(C), m(D), -z, z);
        side(builder, m(D), D, -z, z);
    } else {
        faces(builder, t.plainFrame, z);
        faces(builder, t.tip, p);
        halfSide(builder, m(D), D, -z, z);
    }
}

void doubleSpine(TriMeshCreationObject& builder, int level) {
    const Triangulations& t = triangulations();
    const float z = kFrameDepth;
    const float p = kPlateDepth;
    const PlatePoint j{kDoubleSpineJ, kJY};
    if (level <= 1) {
        fullTie(builder, t.doublePlate, kDoubleSpineJ);
    } else if (level == 2) {
        levelTwoFrame(builder);
        faces(builder, t.doublePlate, p);
        side(builder, m(I), m(j), -p, p);
        side(builder, m(j), j, -p, p);
        side(builder, j, I, -p, p);
    } else if (level == 3) {
        faces(builder, t.plainFrame, z);
        faces(builder, t.doubleKeel, p);
        gussetOuterFaces(builder);
        // The chamfers and the keel's slants one triangle each; the outer walls, the bottom and
        // the keel's flat bottom whole; one triangle of the inner floor.
        halfSide(builder, C, B, -z, z);
        halfSide(builder, m(B), m(C), -z, z);
        halfSide(builder, m(I), m(j), -p, p);
        halfSide(builder, j, I, -p, p);
        side(builder, D, C, -z, z);
        side(builder, m(C), m(D), -z, z);
        side(builder, m(D), D, -z, z);
        side(builder, m(j), j, -p, p);
        halfSide(builder, E, m(E), -z, z);
    }
}

} // namespace

void buildVekomaMK1200Tie(TriMeshCreationObject& builder, int tieLevel) {
    singleSpine(builder, std::clamp(tieLevel, 1, 4));
}

void buildVekomaMK1200DoubleSpineTie(TriMeshCreationObject& builder, int tieLevel) {
    if (tieLevel >= 1 && tieLevel <= 3) {
        doubleSpine(builder, tieLevel);
    }
}
