/*
 * Builds a round footer as four outlines of falling side count in one vertex array and draws the
 * one that suits the viewing distance. The first footer constructed fills the shared index lists
 * and the last one destroyed empties them. The vertex order written by addRoundFooterLevel and the
 * numbers in buildRoundFooterIndexLists must match, so change them together. Drawing may leave the
 * array bound for the next footer; lastBoundArray remembers it for unbindRoundFooterArray.
 */
#include "simulator/scenery/RenderRoundFundament.h"

#include <algorithm>
#include <cmath>

#include "engine/math/MathConstants.h"
#include "engine/render/GL.h"
#include "engine/render/TriMeshCreationObject.h"
#include "engine/render/VX3DVertexArray.h"
#include "engine/render/VertexArrayPool.h"

using vx3d::Matrix4;
using vx3d::Vector3;

namespace {

constexpr float kTopHeight = 0.2f;
constexpr float kShaderWaterDepth = 0.2f;
// Radius factors that keep the area of the coarser outlines.
constexpr float kRadiusFactors[4] = {1.0f, 1.01f, 1.08f, 1.2f};
// Squared-distance limits of levels 0, 1 and 2.
constexpr unsigned kLevelLimits[3] = {323u, 1763u, 13224u};

vx3d::ShortArray sharedLists[4];
int instanceCount = 0;
VX3DVertexArray* lastBoundArray = nullptr;  // no reference: a footer clears it when it goes

void buildRoundFooterIndexLists() {
    // First vertex number of the level. A level has 2(n + 1) wall vertices and n cap vertices, 3n
    // + 2 together: 62, 32, 20 and 11, so the levels start at 0, 62, 94 and 114.
    int base = 0;
    for (int level = 0; level < 4; ++level) {
        vx3d::ShortArray& list = sharedLists[level];
        list.clear();
        const int n = RenderRoundFundament::kLevelSides[level];
        if (n != 3) {
            // Runs to n inclusive because the ring's first pair is stored again at the end as the
            // texture seam.
            for (int k = 0; k <= n; ++k) {
                list.append(static_cast<uint16_t>(base + 2 * k));
                list.append(static_cast<uint16_t>(base + 2 * k + 1));
            }
            // The cap vertices are already stored in strip order, so their indices simply count
            // up.
            for (int k = 0; k < n; ++k) {
                list.append(static_cast<uint16_t>(base + 2 * (n + 1) + k));
            }
            base += 3 * n + 2;
        } else {
            // Three sides: six wall triangles over vertices 0 to 7 and the cap 8, 9, 10, all sent
            // in one GL_TRIANGLES call.
            static constexpr uint16_t kTriangles[21] = {0, 1, 2, 2, 1, 3, 2, 3, 4, 4, 3, 5, 4, 5, 6, 6, 5, 7, 8, 9, 10};
            for (uint16_t index : kTriangles) {
                list.append(static_cast<uint16_t>(base + index));
            }
            base += 11;
        }
    }
}

void freeRoundFooterIndexLists() {
    for (vx3d::ShortArray& list : sharedLists) {
        list = vx3d::ShortArray();
    }
}

void addRoundFooterLevel(TriMeshCreationObject& builder, int n, float radius, const Matrix4& top, const Matrix4& bottom,
                         float height) {
    const int first = static_cast<int>(builder.vertices.size());
    // The wall uses the lower half of the texture, from v = 0.5 at the top downwards: a height of
    // 0.2 ends at 0.4, and from a height of 1 on the end stays at 0.
    const float bottomV = std::max(0.5f - height / 2.0f, 0.0f);
    // The extra step at i = n repeats the first corner with u = 1; reusing the corner with u = 0
    // would run the texture backwards across the last side.
    for (int i = 0; i <= n; ++i) {
        const double theta = vx3d::kTwoPi * i / n;
        const float c = static_cast<float>(std::cos(theta));
        const float s = static_cast<float>(std::sin(theta));
        builder.setNormal(top.transformVector(Vector3(c, s, 0.0f)));
        const Vector3 p(radius * c, radius * s, 0.0f);
        const float u = static_cast<float>(i) / static_cast<float>(n);
        builder.setTexCoord(u, 0.5f);
        builder.addVertexAt(top.transformPoint(p));
        builder.setTexCoord(u, bottomV);
        builder.addVertexAt(bottom.transformPoint(p));
    }
    // The cap's normal from the first three top-ring vertices (0, 2, 4 of this level).
    const Vector3& a = builder.vertices[first].position;
    const Vector3& b = builder.vertices[first + 2].position;
    const Vector3& c = builder.vertices[first + 4].position;
    Vector3 normal;
    vx3d::crossProduct(Vector3::difference(b, a), Vector3::difference(c, a), normal);
    normal.normalizeOr(top.transformVector(Vector3(0.0f, 0.0f, 1.0f)));
    builder.setNormal(normal);
    for (int i = 0; i < n; ++i) {
        // Zigzags across the ring so that the cap forms one triangle strip: for n = 6 the corners
        // come as 0, 1, 5, 2, 4, 3.
        const int g = i == 0 ? 0 : ((i & 1) != 0 ? i / 2 + 1 : n - i / 2);
        const double theta = vx3d::kTwoPi * g / n;
        // The cap maps onto the upper half of the texture, centred at (0.5, 0.75).
        builder.setTexCoord(static_cast<float>((std::cos(theta) + 1.0) / 2.0),
                            static_cast<float>(0.75 + std::sin(theta) / 4.0));
        builder.addVertexAt(builder.vertices[first + 2 * g].position);
    }
}

} // namespace

RenderRoundFundament::RenderRoundFundament(const Vector3& position, float bottomOffset, float diameter, bool hasWater,
                                           bool shaderWater)
    : SphereTree(0) {
    if (instanceCount == 0) {
        buildRoundFooterIndexLists();
    }
    ++instanceCount;
    if (hasWater && shaderWater) {
        // Example: a bottomOffset of -0.5 becomes -0.7, which makes height 0.9 further down.
        bottomOffset -= kShaderWaterDepth;
    }
    VX3DVertexFormat format;
    format.setPositionNormalTexCoord();
    vertexArray = vx3d::createVertexArray(format, 4);

    Matrix4 base = Matrix4::makeTranslation(position.x, position.y, position.z);
    // Turns local z to world up, so the translations along z that follow set the heights of the
    // two rings.
    base.rotateX(static_cast<float>(-vx3d::kPi / 2.0));
    Matrix4 top = base;
    top.translate(0.0f, 0.0f, kTopHeight);
    Matrix4 bottom = base;
    bottom.translate(0.0f, 0.0f, bottomOffset);
    height = kTopHeight - bottomOffset;

    const Vector3 topOrigin(top.m[12], top.m[13], top.m[14]);
    const Vector3 bottomOrigin(bottom.m[12], bottom.m[13], bottom.m[14]);
    vx3d::BoundingSphere own;
    own.centre = Vector3::sum(topOrigin, bottomOrigin).scaled(0.5f);
    // Half the height plus the whole diameter. The widest outline, the three-sided one, reaches
    // 0.6 of the diameter from the axis, so every level fits inside.
    own.radius = static_cast<float>(Vector3::difference(topOrigin, bottomOrigin).length() / 2.0 + diameter);
    ownSphere = own;
    flags |= kOwnGeometry | kBoundsStale;
    refreshBounds();

    TriMeshCreationObject builder(format);
    // Same level order as in the index lists, whose vertex numbers assume it.
    for (int level = 0; level < 4; ++level) {
        addRoundFooterLevel(builder, kLevelSides[level], diameter / 2.0f * kRadiusFactors[level], top, bottom, height);
    }
    builder.copyToVertexArray(*vertexArray);
    vertexArray->compile();
}

RenderRoundFundament::~RenderRoundFundament() {
    // The pointer holds no reference, so it is cleared before the release; otherwise
    // unbindRoundFooterArray could reach an array that no longer exists.
    if (lastBoundArray == vertexArray) {
        lastBoundArray = nullptr;
    }
    if (vertexArray != nullptr) {
        vertexArray->release();
    }
    if (--instanceCount == 0) {
        freeRoundFooterIndexLists();
    }
}

int RenderRoundFundament::chooseLevel(float scaledDistanceSquared) {
    // Truncated to an unsigned integer; below zero (or NaN) that is undefined, and the factor
    // -1 of the shadow generation means the finest level.
    unsigned d = 0;
    // NaN fails both comparisons and keeps 0; infinity and anything beyond the unsigned range take
    // the largest value and end at level 3.
    if (scaledDistanceSquared >= 4294967295.0f) {
        d = 4294967295u;
    } else if (scaledDistanceSquared > 0.0f) {
        d = static_cast<unsigned>(scaledDistanceSquared);
    }
    // The level changes at squared distances 324, 1764 and 13225, that is at 18, 42 and 115 units
    // with a detail factor of 1. Because of the truncation 323.9 still gives level 0.
    for (int level = 0; level < 3; ++level) {
        if (d <= kLevelLimits[level]) {
            return level;
        }
    }
    return 3;
}

const vx3d::ShortArray& RenderRoundFundament::getIndexList(int level) { return sharedLists[level]; }
int RenderRoundFundament::getInstanceCount() { return instanceCount; }
VX3DVertexArray* RenderRoundFundament::getLastBoundArray() { return lastBoundArray; }

void RenderRoundFundament::draw(const vx3d::ViewFrustum& camera) {
    const Vector3 d = Vector3::difference(camera.cameraPosition, ownSphere.centre);
    const int level = chooseLevel(static_cast<float>(d.lengthSquared() * camera.detailFactor));
    const vx3d::ShortArray& list = sharedLists[level];
    static const uint8_t sets[8] = {1};
    // The previous footer's array may still be bound: binding this one replaces its pointers.
    vertexArray->bind(VX3DVertexArray::kBindNormal, 1, sets, false, 0, vertexArray->getCount());
    const int n = kLevelSides[level];
    if (n != 3) {
        // Two strips from one list: for n = 20 the first 42 indices are the wall and the next 20
        // the cap.
        glDrawElements(GL_TRIANGLE_STRIP, 2 * (n + 1), GL_UNSIGNED_SHORT, list.data());
        glDrawElements(GL_TRIANGLE_STRIP, n, GL_UNSIGNED_SHORT, list.data() + 2 * (n + 1));
    } else {
        glDrawElements(GL_TRIANGLES, list.getCount(), GL_UNSIGNED_SHORT, list.data());
    }
    if (vertexArray->mustUnbindAfterDraw()) {
        vertexArray->unbind(VX3DVertexArray::kBindNormal, 1, sets);
        vertexArray->stateFlags &= ~VX3DVertexArray::kLeftBound;
        lastBoundArray = nullptr;
    } else {
        vertexArray->stateFlags |= VX3DVertexArray::kLeftBound;
        lastBoundArray = vertexArray;
    }
}

void unbindRoundFooterArray() {
    if (lastBoundArray == nullptr) {
        return;
    }
    // Mode, count and sets must equal those that draw bound the array with.
    static const uint8_t sets[8] = {1};
    lastBoundArray->unbind(VX3DVertexArray::kBindNormal, 1, sets);
    lastBoundArray->stateFlags &= ~VX3DVertexArray::kLeftBound;
    lastBoundArray = nullptr;
}
