#pragma once
#include <array>
#include <cstdint>

namespace terraformer {

// The rail points of the track preview in a frame's own coordinates: x to the right, y up, z
// along the track (always 0). A coaster style uses 3, 5 or 7 of them.
struct PreviewLayout {
    static constexpr int kMaxPoints = 7;

    int pointCount = 0;
    std::array<std::array<float, 2>, kMaxPoints> points{};  // (x, y)
};

// The layout of a coaster style id; every id without one of its own takes the first layout.
const PreviewLayout& previewLayoutForStyle(int32_t styleId);

} // namespace terraformer
