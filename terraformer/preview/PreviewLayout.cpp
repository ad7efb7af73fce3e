/*
 * Maps a coaster style id to its rail points by searching a constant table row by row, falling
 * back to the first row. The returned reference points into that table, so it stays valid and
 * callers need no copy.
 */
#include "terraformer/preview/PreviewLayout.h"

#include <array>
#include <cstddef>

namespace terraformer {

namespace {

struct StyleLayout {
    // Limits the search to the ids really listed. Unused slots of styles are 0, which is itself a
    // listed id.
    int styleCount;
    std::array<int32_t, 6> styles;
    PreviewLayout layout;
};

// The first row is also the layout of every style not listed.
const StyleLayout kLayouts[] = {
    {6, {0, 13, 36, 38, 47, 49}, {3, {{{0.0f, -0.3f}, {-0.5f, 0.0f}, {0.5f, 0.0f}}}}},
    {2, {1, 18}, {5, {{{0.0f, -0.6f}, {-0.6f, 0.0f}, {0.6f, 0.0f}, {-0.6f, -0.6f}, {0.6f, -0.6f}}}}},
    {2, {2, 14}, {5, {{{0.0f, 0.6f}, {-0.6f, 0.0f}, {0.6f, 0.0f}, {-0.6f, 0.6f}, {0.6f, 0.6f}}}}},
    {4, {3, 6, 7, 8}, {5, {{{0.0f, -0.3f}, {-0.6f, 0.0f}, {0.6f, 0.0f}, {-0.2f, -0.3f}, {0.2f, -0.3f}}}}},
    {1, {4}, {5, {{{0.0f, 0.3f}, {-0.6f, 0.0f}, {0.6f, 0.0f}, {-0.2f, 0.3f}, {0.2f, 0.3f}}}}},
    {1, {5}, {3, {{{0.0f, -1.0f}, {-0.5f, 0.0f}, {0.5f, 0.0f}}}}},
    {4, {9, 10, 11, 12}, {7, {{{0.0f, -0.2f}, {-0.3f, 0.0f}, {0.3f, 0.0f}, {-0.3f, -0.2f}, {0.3f, -0.2f}, {-0.5f, 0.0f}, {0.5f, 0.0f}}}}},
    {1, {15}, {3, {{{0.0f, 1.0f}, {-0.5f, 0.0f}, {0.5f, 0.0f}}}}},
    {3, {20, 39, 41}, {3, {{{0.0f, -0.3f}, {-0.4f, 0.0f}, {0.4f, 0.0f}}}}},
};

} // namespace

const PreviewLayout& previewLayoutForStyle(int32_t styleId) {
    for (const StyleLayout& entry : kLayouts) {
        for (int i = 0; i < entry.styleCount; ++i) {
            // Style 14 matches in the third row and gets 5 points; style 17 is in no row and gets
            // the 3 points of the first.
            if (entry.styles[static_cast<std::size_t>(i)] == styleId) {
                return entry.layout;
            }
        }
    }
    return kLayouts[0].layout;
}

} // namespace terraformer
