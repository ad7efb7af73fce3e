/*
 * Builds the six quads of the I-beam tie once and hands out the same array on every call. Each
 * plate and the web appears twice, with opposite normals, so that it has a face on both sides.
 */
#include "model/catalogue/schwarzkopf/SchwarzkopfTie.h"

namespace {

constexpr float kHalfWidth = 0.42f;
constexpr float kHalfDepth = 0.1f;
constexpr float kBottom = -0.29f;

SchwarzkopfTieQuad plate(float y, bool down) {
    SchwarzkopfTieQuad quad{{0.0f, down ? -1.0f : 1.0f, 0.0f},
                            {{{-kHalfWidth, y, -kHalfDepth},
                              {-kHalfWidth, y, kHalfDepth},
                              {kHalfWidth, y, kHalfDepth},
                              {kHalfWidth, y, -kHalfDepth}}}};
    // Swapping 0 with 3 and 1 with 2 reverses the corner order, so the winding agrees with the
    // flipped normal.
    if (down) {
        std::swap(quad.corners[0], quad.corners[3]);
        std::swap(quad.corners[1], quad.corners[2]);
    }
    return quad;
}

SchwarzkopfTieQuad web(bool back) {
    SchwarzkopfTieQuad quad{{0.0f, 0.0f, back ? -1.0f : 1.0f},
                            {{{-kHalfWidth, 0.0f, 0.0f},
                              {-kHalfWidth, kBottom, 0.0f},
                              {kHalfWidth, kBottom, 0.0f},
                              {kHalfWidth, 0.0f, 0.0f}}}};
    if (back) {
        std::swap(quad.corners[0], quad.corners[3]);
        std::swap(quad.corners[1], quad.corners[2]);
    }
    return quad;
}

} // namespace

const std::array<SchwarzkopfTieQuad, 6>& getSchwarzkopfTieQuads() {
    // Built on the first call and kept, so callers may hold the reference.
    static const std::array<SchwarzkopfTieQuad, 6> kQuads = {
        plate(0.0f, false), plate(kBottom, false), plate(0.0f, true), plate(kBottom, true), web(false), web(true),
    };
    return kQuads;
}
