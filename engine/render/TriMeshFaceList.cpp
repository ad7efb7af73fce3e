/*
 * Files the open primitive's indices into the list for its mode when it ends; addTriangle and
 * addQuad store whole faces without touching the open primitive.
 */
#include "engine/render/TriMeshFaceList.h"

namespace {

// The leading count lets runs of different lengths share one vector: indices 5, 7, 9 are appended
// as 3, 5, 7, 9.
void appendRun(std::vector<uint32_t>& runs, int& runCount, const uint32_t* indices, size_t k) {
    runs.push_back(static_cast<uint32_t>(k));
    runs.insert(runs.end(), indices, indices + k);
    ++runCount;
}

} // namespace

void TriMeshFaceList::end() {
    const size_t k = open.size();
    switch (mode) {
    case kTriangles:
        // Integer division keeps whole triangles only: with 8 indices, 8 / 3 * 3 = 6 are stored.
        triangles.insert(triangles.end(), open.begin(), open.begin() + static_cast<long>(k / 3 * 3));
        break;
    case kQuads:
        quads.insert(quads.end(), open.begin(), open.begin() + static_cast<long>(k / 4 * 4));
        break;
    case kTriangleStrip:
        if (k >= 3) appendRun(strips, stripCount, open.data(), k);
        break;
    case kQuadStrip:
        // A quad strip takes its vertices in pairs; an odd last vertex has no partner.
        if (k >= 4) appendRun(quadStrips, quadStripCount, open.data(), k & ~size_t{1});
        break;
    case kTriangleFan:
        if (k >= 3) appendRun(fans, fanCount, open.data(), k);
        break;
    default:
        break;
    }
    mode = kNone;
    // begin does not empty this list, so leftovers would join the next primitive.
    open.clear();
}

void TriMeshFaceList::addTriangle(uint32_t a, uint32_t b, uint32_t c) {
    triangles.insert(triangles.end(), {a, b, c});
}

void TriMeshFaceList::addQuad(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    quads.insert(quads.end(), {a, b, c, d});
}
