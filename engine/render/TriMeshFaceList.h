#pragma once
#include <cstdint>
#include <memory>
#include <vector>

// One group of primitives of a mesh builder, all as indices into the builder's vertex list.
// Fans and strips are stored as runs: each run's index count followed by its indices.
class TriMeshFaceList {
public:
    enum Mode { kNone = 0, kTriangles = 1, kQuads = 2, kTriangleStrip = 3, kQuadStrip = 4, kTriangleFan = 5 };

    // Sets the mode; indices already collected stay in the open primitive.
    void begin(int newMode) { mode = newMode; }
    void addIndex(uint32_t index) { open.push_back(index); }
    // Stores the open primitive by the mode's rules (short or partial primitives are dropped),
    // then the mode becomes none and the open primitive empty.
    void end();
    // Straight into the triangle or quad list, whatever the mode.
    void addTriangle(uint32_t a, uint32_t b, uint32_t c);
    void addQuad(uint32_t a, uint32_t b, uint32_t c, uint32_t d);

    std::vector<uint32_t> open;
    std::vector<uint32_t> triangles;  // three per triangle
    std::vector<uint32_t> quads;      // four per quad
    int fanCount = 0;
    std::vector<uint32_t> fans;
    int stripCount = 0;
    std::vector<uint32_t> strips;
    int quadStripCount = 0;
    std::vector<uint32_t> quadStrips;
    float maxDistance = 3.4028235e38f;  // becomes the face group's draw distance
    int mode = kNone;
    std::unique_ptr<TriMeshFaceList> next;  // the builder owns the chain
};

// Calls f(count, indices) for every run of a run list (fans, strips, quad strips).
template <class F>
void forEachRun(const std::vector<uint32_t>& runs, F&& f) {
    size_t at = 0;
    while (at < runs.size()) {
        const uint32_t count = runs[at];
        f(static_cast<int>(count), runs.data() + at + 1);
        at += 1 + count;
    }
}
