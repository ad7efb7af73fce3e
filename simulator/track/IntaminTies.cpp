#include "simulator/track/IntaminTies.h"

#include <cmath>
#include <utility>
#include <vector>

#include "engine/render/TriMeshCreationObject.h"
#include "simulator/track/TieMembers.h"

using vx3d::Vector3;

namespace {

// A box along x (end faces left open): faces 0 bottom, 1 +z, 2 top, 3 -z.
Member barAlongX(float x0, float y0, float z0, float x1, float y1, float z1) {
    return {{{x0, y0, z0}, {x0, y0, z1}, {x0, y1, z1}, {x0, y1, z0}},
            {{x1, y0, z0}, {x1, y0, z1}, {x1, y1, z1}, {x1, y1, z0}}};
}
constexpr size_t kBottom = 0, kPlusZ = 1, kTop = 2, kMinusZ = 3;

// A box along y (top and bottom left open): faces 0 -z, 1 +x, 2 +z, 3 -x.
Member postAlongY(float x0, float y0, float z0, float x1, float y1, float z1) {
    return {{{x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, {x0, y0, z1}},
            {{x0, y1, z0}, {x1, y1, z0}, {x1, y1, z1}, {x0, y1, z1}}};
}

// A member of rectangular section along z from the x range [xa0, xa1] at za to [xb0, xb1] at
// zb, y from y0 to y1.
Member planDiagonal(float xa0, float xa1, float za, float xb0, float xb1, float zb, float y0, float y1) {
    return {{{xa0, y0, za}, {xa1, y0, za}, {xa1, y1, za}, {xa0, y1, za}},
            {{xb0, y0, zb}, {xb1, y0, zb}, {xb1, y1, zb}, {xb0, y1, zb}}};
}

Vector3 mirrorX(const Vector3& p) { return Vector3(-p.x, p.y, p.z); }
Vector3 mirrorZ(const Vector3& p) { return Vector3(p.x, p.y, -p.z); }
Member mirrored(const Member& m, Vector3 (*f)(const Vector3&)) {
    Member out;
    for (const Vector3& p : m.a) {
        out.a.push_back(f(p));
    }
    for (const Vector3& p : m.b) {
        out.b.push_back(f(p));
    }
    return out;
}

bool formB(int tieIndex) { return tieIndex % 4 == 3 || tieIndex % 4 == -1; }

// --- Three-tube tie.

// One arm of the V plate, 0.08 thick: the left arm's outline (outer top, inner top, inner
// tip, outer tip); its faces 1 (inner) and 3 (outer) are the edge faces.
Member vArm(bool right) {
    const float s = right ? -1.0f : 1.0f;
    const Vector3 outline[4] = {{-0.38f * s, -0.035f, 0}, {-0.3f * s, -0.035f, 0}, {0, -0.75f, 0}, {0, -0.92f, 0}};
    Member m;
    for (const Vector3& p : outline) {
        m.a.emplace_back(p.x, p.y, -0.04f);
        m.b.emplace_back(p.x, p.y, 0.04f);
    }
    return m;
}

void addArmFaces(TriMeshCreationObject& builder, const Member& arm, FaceStyle style) {
    addEndFace(builder, arm, false, style);
    addEndFace(builder, arm, true, style);
}

void addVFrame(TriMeshCreationObject& builder, int tieLevel) {
    const FaceStyle style = tieLevel > 3 ? FaceStyle::Triangles : FaceStyle::Quads;
    for (bool right : {false, true}) {
        const Member arm = vArm(right);
        addArmFaces(builder, arm, style);
        addLongFaces(builder, arm, {1, 3}, style);
    }
    const Member bar = barAlongX(-0.43f, -0.035f, -0.06f, 0.43f, 0.035f, 0.06f);
    // The medium and low versions leave out the bar's -z and +z faces.
    if (tieLevel >= 3) {
        addLongFaces(builder, bar, {kBottom, kTop}, style);
    } else {
        addLongFaces(builder, bar, {kBottom, kPlusZ, kTop, kMinusZ}, style);
    }
}

void addVBracing(TriMeshCreationObject& builder, int tieIndex) {
    addAllLongFaces(builder, planDiagonal(-0.38f, -0.3f, 0.55f, 0.3f, 0.38f, -0.55f, -0.03f, 0.03f),
                    FaceStyle::Smooth);
    const Member strutA{{{-0.36f, -0.04f, 0.52f}, {-0.315f, -0.04f, 0.52f}, {-0.335f, -0.12f, 0.52f}},
                        {{-0.04f, -0.84f, -0.49f}, {0.0f, -0.84f, -0.49f}, {-0.04f, -0.865f, -0.41f}}};
    const Member strut = formB(tieIndex) ? mirrored(strutA, mirrorZ) : strutA;
    addAllLongFaces(builder, strut, FaceStyle::Smooth);
    addAllLongFaces(builder, mirrored(strut, mirrorX), FaceStyle::Smooth);
}

// --- Four-tube tie.

void addBoxFrame(TriMeshCreationObject& builder, int tieLevel) {
    const FaceStyle all = tieLevel > 3 ? FaceStyle::Triangles : FaceStyle::Quads;
    const FaceStyle halved = tieLevel >= 3 ? FaceStyle::Triangles : FaceStyle::Quads;
    const Member top = barAlongX(-0.45f, -0.04f, -0.06f, 0.45f, 0.04f, 0.06f);
    const Member bottom = barAlongX(-0.45f, -1.06f, -0.06f, 0.45f, -0.98f, 0.06f);
    addLongFaces(builder, top, {kPlusZ, kTop, kMinusZ}, all);
    addLongFaces(builder, top, {kBottom}, halved);
    addLongFaces(builder, bottom, {kBottom, kPlusZ, kMinusZ}, all);
    addLongFaces(builder, bottom, {kTop}, halved);
    // Posts: faces 0 -z, 1 +x, 2 +z, 3 -x; the inner side faces x = 0.
    const Member right = postAlongY(0.26f, -0.98f, -0.05f, 0.36f, -0.037211f, 0.05f);
    const Member left = postAlongY(-0.36f, -0.98f, -0.05f, -0.26f, -0.037211f, 0.05f);
    addLongFaces(builder, right, {0, 1, 2}, all);
    addLongFaces(builder, right, {3}, halved);
    addLongFaces(builder, left, {0, 2, 3}, all);
    addLongFaces(builder, left, {1}, halved);
}

void addBoxBracing(TriMeshCreationObject& builder, int tieLevel, int tieIndex) {
    const bool b = formB(tieIndex);
    const Member top = b ? planDiagonal(-0.33f, -0.25f, -0.49f, 0.26f, 0.34f, 0.49f, -0.03f, 0.03f)
                         : planDiagonal(-0.32f, -0.24f, 0.49f, 0.26f, 0.34f, -0.49f, -0.03f, 0.03f);
    const Member bottom = b ? planDiagonal(-0.335f, -0.255f, -0.49f, 0.255f, 0.335f, 0.49f, -1.05f, -0.99f)
                            : planDiagonal(-0.33f, -0.25f, 0.49f, 0.25f, 0.33f, -0.49f, -1.05f, -0.99f);
    addAllLongFaces(builder, top, FaceStyle::Smooth);
    addAllLongFaces(builder, bottom, FaceStyle::Smooth);
    // Side diagonals in the posts' planes, flat: from the lower end at z = -0.51 up to z = +0.51
    // (form A) or the other way round (form B).
    const FaceStyle style = tieLevel >= 3 ? FaceStyle::Triangles : FaceStyle::Quads;
    const float zLow = b ? 0.51f : -0.51f;
    for (const auto& [x0, x1] : {std::pair{0.270707f, 0.35f}, std::pair{-0.349293f, -0.27f}}) {
        const Member side{{{x0, -0.96f, zLow}, {x1, -0.96f, zLow}, {x1, -0.835f, zLow}, {x0, -0.835f, zLow}},
                          {{x0, -0.185f, -zLow}, {x1, -0.185f, -zLow}, {x1, -0.06f, -zLow}, {x0, -0.06f, -zLow}}};
        addAllLongFaces(builder, side, style);
    }
}

} // namespace

void buildIntaminHyper3TubeTie(TriMeshCreationObject& builder, int tieLevel, int tieIndex) {
    if (tieIndex % 2 != 0) {
        addVBracing(builder, tieIndex);
    } else {
        addVFrame(builder, tieLevel);
    }
}

void buildIntaminHyper4TubeTie(TriMeshCreationObject& builder, int tieLevel, int tieIndex) {
    if (tieIndex % 2 != 0) {
        addBoxBracing(builder, tieLevel, tieIndex);
    } else {
        addBoxFrame(builder, tieLevel);
    }
}

void buildIntaminHyper2TubeTie(TriMeshCreationObject& builder, int, int tieIndex) {
    if (tieIndex % 2 != 0) {
        addAllLongFaces(builder, planDiagonal(-0.33f, -0.25f, 0.49f, 0.25f, 0.33f, -0.49f, -0.03f, 0.03f),
                        FaceStyle::Smooth);
    } else {
        addAllLongFaces(builder, barAlongX(-0.45f, -0.04f, -0.06f, 0.45f, 0.04f, 0.06f), FaceStyle::Quads);
    }
}
