#pragma once
#include "engine/math/Matrix4.h"
#include "engine/util/IntArray.h"

class TriMeshCreationObject;
class VX3DVertexArray;

// A tube of rings swept along the track: ring i's vertex k is vertex i * sides + k of one
// vertex array of positions and normals (no seam vertex is repeated). The body is cut into
// whichever strip direction gives fewer, longer strips; flat caps close the first and last
// rings. Held by value in its segment renderer: init once, add rings, compile once, then draw
// every frame. Draws take at most max(sides, rings - 1) + 2 calls.
class RenderTube {
public:
    // init flags.
    static constexpr int kRingModeOne = 0x1;
    static constexpr int kRingModeTwo = 0x2;
    static constexpr int kStartCap = 0x4;
    static constexpr int kEndCap = 0x8;

    RenderTube() = default;
    virtual ~RenderTube();
    RenderTube(const RenderTube&) = delete;
    RenderTube& operator=(const RenderTube&) = delete;

    // A fresh, never shared vertex array; earlier rings and indices are dropped.
    void init(int sideCount, int flags);
    // One ring of the radius around the frame's z axis, starting at its +y side. The builder
    // must hold the tube's rings only.
    void addRing(TriMeshCreationObject& builder, const vx3d::Matrix4& frame, float radius);
    void buildStrips();
    // Strips, caps, and the builder's vertices into the compiled array; nothing without rings.
    void compile(TriMeshCreationObject& builder);
    // Binds the array with normals (forced lock), draws the strips and caps, unbinds. Material
    // and lighting are the caller's. Nothing until compiled.
    void draw() const;

    int sides = 0;
    int stripCount = 0;
    int stripLength = 0;
    int ringCount = 0;
    VX3DVertexArray* vertexArray = nullptr;  // one reference, owned
    vx3d::IntArray indices;                  // body strips, then the start cap, then the end cap
    int ringMode = 1;
    bool compiled = false;
    bool startCap = false;
    bool endCap = false;
    bool closedRing = false;

private:
    void addCap(TriMeshCreationObject& builder, int lastVertex, bool mirrored);
};

// The zig-zag order 0, 1, n - 1, 2, n - 2, ... of a flat cap's triangle strip over a ring of n.
inline int zigZagIndex(int i, int n) { return i == 0 ? 0 : (i % 2 == 1 ? i / 2 + 1 : n - i / 2); }
