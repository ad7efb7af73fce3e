/*
 * Sweeps an L-shaped rail section along a stretch of track and draws it as one triangle strip per
 * section face. The builder samples the track spline at even distances and adds a ring of lit,
 * textured vertices for each frame it gets. It then writes indices that run lengthwise through the
 * rings, face by face, and copies the vertices into the strip's array. Drawing relies on that
 * index order and on the ring count kept in the strip. Filling adds to both without resetting
 * them, so it expects a fresh strip.
 */
#include "simulator/track/WoodyRailStrip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ColorRGBA8.h"
#include "engine/render/GL.h"
#include "engine/render/LightRegistry.h"
#include "engine/render/TriMeshCreationObject.h"
#include "engine/render/VX3DColourMaterial.h"
#include "engine/render/VX3DVertexArray.h"
#include "engine/render/VertexArrayPool.h"
#include "engine/scene/VX3DMesh.h"
#include "model/document/TrackDocument.h"
#include "simulator/lighting/SimLights.h"

namespace {

using vx3d::Vector3;

constexpr double kSmallestRingStep = 0.56;
constexpr float kRepeatsPerMetre = 1.7f;
constexpr double kShortestLength = 2.3841858e-7;  // 2^-22
constexpr int kArrayFlags = 4;

struct SectionPoint {
    float x, y;
};
// The right rail's section; the left rail mirrors x.
constexpr SectionPoint R1{0.41f, 0.048f}, R2{0.6985f, 0.048f}, R3{0.6985f, -0.245f}, R4{0.48f, -0.245f},
    R5{0.48f, -0.048f}, R6{0.41f, -0.048f};

// Normal directions by their index into the ring's four turned normals.
enum Normal { Up = 0, Right = 1, Down = 2, Left = 3 };

struct Face {
    SectionPoint from, to;
    Normal normal;
    float uFrom, uTo;
};

// Face order of each rail; the left rail's points are mirrored when placed.
constexpr Face kRightFaces[WoodyRailStrip::kFaces] = {
    {R6, R1, Left, 0.9f, 1.0f},   {R1, R2, Up, 0.0f, 0.3f},       {R2, R3, Right, 0.3f, 0.6f},
    {R3, R4, Down, 0.6f, 0.6001f}, {R4, R5, Left, 0.6001f, 0.8f}, {R5, R6, Down, 0.8f, 0.9f},
};
// Mirroring x reverses the winding, so each face swaps its two ends to keep its front outward, and
// each u value stays with its point. The order also decides which faces remain when draw is given
// fewer than six.
constexpr Face kLeftFaces[WoodyRailStrip::kFaces] = {
    {R5, R4, Right, 0.8f, 0.6001f}, {R4, R3, Down, 0.6001f, 0.6f}, {R3, R2, Left, 0.6f, 0.3f},
    {R2, R1, Up, 0.3f, 0.0f},       {R1, R6, Right, 1.0f, 0.9f},    {R6, R5, Down, 0.9f, 0.8f},
};

// Used for both the vertex array and the builder, so the copied vertices match the array's layout.
VX3DVertexFormat railFormat() {
    VX3DVertexFormat format;
    format.setPositionColourTexCoord();
    return format;
}

// Red goes in the lowest byte and alpha in the highest: opaque red becomes 0xFF0000FF.
uint32_t packed(const vx3d::ColorRGBA8& c) {
    return static_cast<uint32_t>(c.r) | static_cast<uint32_t>(c.g) << 8 | static_cast<uint32_t>(c.b) << 16 |
           static_cast<uint32_t>(c.a) << 24;
}

} // namespace

WoodyRailStrip::WoodyRailStrip(bool side) : side(side) {
    vertexArray = vx3d::createVertexArray(railFormat(), kArrayFlags);
}

WoodyRailStrip::~WoodyRailStrip() {
    if (vertexArray != nullptr) {
        vertexArray->release();
    }
}

// The first index reserves 11 places; the twelfth finds them full and reserves int(13.2) + 10 =
// 23.
void WoodyRailStrip::appendIndex(uint16_t index) {
    const int needed = static_cast<int>(indices.size()) + 1;
    if (needed > indexCapacity) {
        indexCapacity = static_cast<int>(needed * 1.1) + 10;
        indices.reserve(static_cast<size_t>(indexCapacity));
    }
    indices.push_back(index);
}

void WoodyRailStrip::draw(int faceCount) const {
    if (vertexArray == nullptr || ringCount == 0) {
        return;
    }
    const uint8_t sets[8] = {1};
    vertexArray->bind(VX3DVertexArray::kBindColour, 1, sets, true, 0, vertexArray->getCount());
    const int perFace = 2 * ringCount;
    const int faces = std::clamp(faceCount, 0, kFaces);
    // Face f starts at f x perFace: with 10 rings, face 2 begins at index 40.
    for (int f = 0; f < faces; ++f) {
        glDrawElements(GL_TRIANGLE_STRIP, perFace, GL_UNSIGNED_SHORT, indices.data() + static_cast<size_t>(f) * perFace);
    }
    vertexArray->unbind(VX3DVertexArray::kBindColour, 1, sets);
}

float woodyRailTextureV(double x, double len) {
    // Written as a negated comparison so that a NaN length also returns 0, as do zero and negative
    // ones.
    if (!(len > kShortestLength)) {
        return 0.0f;
    }
    // In double: 10 m x the float 1.7 lies just above 17, so 18 repeats.
    const double repeats = std::max(1.0, std::ceil(len * static_cast<double>(kRepeatsPerMetre)));
    // A 2 m piece gets ceil(3.4) = 4 repeats, so a ring at 0.5 m has v = 1 and the last ring v =
    // 4.
    return static_cast<float>(x / len * repeats);
}

void addWoodyRailRing(WoodyRailStrip& strip, TriMeshCreationObject& builder, const vx3d::Matrix4& frame, double x,
                      double len, const VX3DColourMaterial& material) {
    const float v = woodyRailTextureV(x, len);
    // Six faces need only four lit colours, because Left and Down each serve two parallel faces.
    const Vector3 normals[4] = {frame.transformVector(Vector3(0, 1, 0)), frame.transformVector(Vector3(1, 0, 0)),
                                frame.transformVector(Vector3(0, -1, 0)), frame.transformVector(Vector3(-1, 0, 0))};
    vx3d::ColorRGBA8 lit[4];
    for (int n = 0; n < 4; ++n) {
        vx3d::computeMaterialLitColor(lit[n], normals[n], material);
    }
    const float mirror = strip.side ? 1.0f : -1.0f;
    const Face* faces = strip.side ? kRightFaces : kLeftFaces;
    for (int f = 0; f < WoodyRailStrip::kFaces; ++f) {
        const Face& face = faces[f];
        const SectionPoint ends[2] = {face.from, face.to};
        const float u[2] = {face.uFrom, face.uTo};
        for (int k = 0; k < 2; ++k) {
            VX3DMesh::Vertex vertex{};
            vertex.position = frame.transformPoint(Vector3(mirror * ends[k].x, ends[k].y, 0.0f));
            vertex.normal = normals[face.normal];
            vertex.colour = packed(lit[face.normal]);
            vertex.texCoord[0] = u[k];
            vertex.texCoord[1] = v;
            builder.addVertexRecord(vertex);
        }
    }
    ++strip.ringCount;
}

void buildWoodyRail(WoodyRailStrip& strip, const TrackDocument& document, double a, double b, double step,
                    const VX3DColourMaterial& material, bool tunnel) {
    const double len = b - a;
    if (!std::isfinite(len) || !std::isfinite(step)) {
        return;
    }
    // A length of 10 with step 3 gives trunc(3.33) = 3 steps of 3.33, so spacing can exceed the
    // step. A length of 0.3 truncates to 0 and is raised to one step.
    const double e = std::max(std::min(step, len), kSmallestRingStep);
    double steps = std::trunc(std::fabs(len) / e);
    steps = std::clamp(steps, 1.0, static_cast<double>(WoodyRailStrip::kMostRingSteps));
    const int n = static_cast<int>(steps);
    const double d = len / n;

    TriMeshCreationObject builder(railFormat());
    // Must precede the rings, since their colours are computed as they are added.
    if (tunnel) {
        useTunnelLight(false);
    }
    vx3d::Matrix4 frame;
    double p = a;
    for (int i = 0; i <= n; ++i) {
        // A distance without a frame adds no ring, and the strips then join the rings on either
        // side of it.
        if (document.spline().getFrameAtDistance(static_cast<float>(p), &frame, nullptr)) {
            addWoodyRailRing(strip, builder, frame, p - a, len, material);
        }
        p += d;
    }
    if (tunnel) {
        useSunLight(false);
    }
    for (int f = 0; f < WoodyRailStrip::kFaces; ++f) {
        for (int g = 0; g < strip.ringCount; ++g) {
            // Face 2 of ring 3 starts at vertex 2 x (2 + 18) = 40. At the 5460-step limit the
            // highest index is 65531.
            const int first = 2 * (f + WoodyRailStrip::kFaces * g);
            strip.appendIndex(static_cast<uint16_t>(first));
            strip.appendIndex(static_cast<uint16_t>(first + 1));
        }
    }
    if (strip.vertexArray != nullptr) {
        builder.copyToVertexArray(*strip.vertexArray);
        strip.vertexArray->compile();
    }
}
