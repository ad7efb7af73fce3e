#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/Matrix4.h"

class TrackDocument;
class TriMeshCreationObject;
class VX3DColourMaterial;
class VX3DVertexArray;

// One wooden rail of one detail set: rings of 12 vertices (six faces of the L-shaped section,
// two vertices each) swept along the piece, lighting baked into the vertex colours, drawn as
// one triangle strip per face from a compiled vertex array with 16-bit indices.
class WoodyRailStrip {
public:
    // Rings, faces and vertices of a strip; 12 x (kMostRingSteps + 1) stays within 16-bit indices.
    static constexpr int kFaces = 6;
    static constexpr int kVerticesPerRing = 2 * kFaces;
    static constexpr int kMostRingSteps = 5460;

    // side: false for the rail at negative x, true for the one at positive x.
    explicit WoodyRailStrip(bool side);
    ~WoodyRailStrip();
    WoodyRailStrip(const WoodyRailStrip&) = delete;
    WoodyRailStrip& operator=(const WoodyRailStrip&) = delete;

    // Appends one index, growing the list to (needed x 1.1) + 10 when it is full.
    void appendIndex(uint16_t index);
    // Binds the array with positions, colours and texture coordinates and draws the first
    // faceCount faces (2 x ringCount indices each).
    void draw(int faceCount) const;

    VX3DVertexArray* vertexArray = nullptr;  // one reference, never pooled
    std::vector<uint16_t> indices;
    int indexCapacity = 0;
    int ringCount = 0;
    bool side = false;
};

// Fills the strip with the rail between a and b (metres along the track) in rings about step
// apart (0.56 at least, at most 5460 steps), baked under the tunnel light when tunnel is set.
void buildWoodyRail(WoodyRailStrip& strip, const TrackDocument& document, double a, double b, double step,
                    const VX3DColourMaterial& material, bool tunnel);
// Adds one ring at the track frame; x is the distance from the piece's start, len its length.
void addWoodyRailRing(WoodyRailStrip& strip, TriMeshCreationObject& builder, const vx3d::Matrix4& frame, double x,
                      double len, const VX3DColourMaterial& material);
// The first texture coordinate v of a ring x metres into a piece of length len: the rail
// texture repeats a whole number of times, about 1.7 times a metre.
float woodyRailTextureV(double x, double len);
