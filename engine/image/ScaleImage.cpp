/*
 * Resizes images of four bytes per pixel, treating all four channels alike. Equal sizes are
 * copied, growth on both axes uses bilinear interpolation, and every other case goes to a weighted
 * average. That average first works out, for each axis on its own, which source indexes feed each
 * destination index, then multiplies column and row weights per pixel. The source is read
 * throughout the work, so the two buffers must not overlap.
 */
#include "engine/image/ScaleImage.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/image/Bitmap.h"

namespace vx3d {
namespace {

// The source pixels one destination index draws on along one axis, with their weights.
struct AxisSpan {
    int first = 0;
    int count = 0;
    int weightOffset = 0;  // into AxisTaps::weights
};

// indexes and weights run in parallel: the entries for destination index d start at
// spans[d].weightOffset and number spans[d].count.
struct AxisTaps {
    std::vector<AxisSpan> spans;
    std::vector<int> indexes;
    std::vector<float> weights;
};

// A shrinking (or kept) axis: destination index d covers the source interval [d r, (d + 1) r).
// A growing axis: the two nearest source indexes at d (s - 1) / (dst - 1), weight 1 each.
AxisTaps makeAxisTaps(int source, int destination) {
    AxisTaps taps;
    taps.spans.resize(destination);
    const int lastSource = source - 1;
    auto add = [&taps](int index, float weight) {
        taps.indexes.push_back(index);
        taps.weights.push_back(weight);
    };
    if (destination <= source) {
        // For 5 pixels to 2 the ratio is 2.5. Index 0 covers 0 to 2.5 and takes pixels 0, 1 and 2
        // with weights 1, 1 and 0.5; index 1 takes 2, 3 and 4 with 0.5, 1 and 1.
        const float ratio = static_cast<float>(source) / static_cast<float>(destination);
        for (int d = 0; d < destination; ++d) {
            const float begin = static_cast<float>(d) * ratio;
            const float end = static_cast<float>(d + 1) * ratio;
            const int first = std::min(static_cast<int>(begin), lastSource);
            const float firstWeight = 1.0f - (begin - static_cast<float>(first));
            // ceil(end) - 1 leaves out a pixel the interval merely touches: an end of 5.0 gives 4.
            // The clamp keeps the index valid if float rounding moves end a little.
            const int last = std::clamp(static_cast<int>(std::ceil(end)) - 1, first, lastSource);
            AxisSpan& span = taps.spans[d];
            span.weightOffset = static_cast<int>(taps.weights.size());
            add(first, firstWeight);
            for (int i = first + 1; i < last; ++i) {
                add(i, 1.0f);
            }
            // On an axis that keeps its size each interval is exactly one pixel, so last equals
            // first and must not be added twice.
            if (last > first) {
                add(last, std::min(1.0f, end - static_cast<float>(last)));
            }
            span.first = first;
            span.count = static_cast<int>(taps.weights.size()) - span.weightOffset;
        }
    } else {
        // The destination is larger than a source of at least 1, so the divisor is at least 1. For
        // 3 pixels to 5 the ratio is 0.5, and index 3 lands on 1.5 and takes pixels 1 and 2.
        const float ratio = static_cast<float>(source - 1) / static_cast<float>(destination - 1);
        for (int d = 0; d < destination; ++d) {
            const int first = std::min(static_cast<int>(static_cast<float>(d) * ratio), lastSource);
            AxisSpan& span = taps.spans[d];
            span.weightOffset = static_cast<int>(taps.weights.size());
            span.first = first;
            add(first, 1.0f);
            // At the far end the same pixel is added twice; this does no harm because scaleBox
            // divides by the total weight.
            add(std::min(first + 1, lastSource), 1.0f);
            span.count = 2;
        }
    }
    return taps;
}

uint8_t roundChannel(float value) {
    // Both limits are tested before the cast, since converting a float outside the target range is
    // undefined. Values from 254.5 up would round to 255 or more.
    if (value >= 254.5f) {
        return 255;
    }
    if (value <= 0.0f) {
        return 0;
    }
    return static_cast<uint8_t>(value + 0.5f);
}

void scaleBilinear(int sw, int sh, const uint8_t* src, int dw, int dh, uint8_t* dst) {
    // Requires dw and dh above 1, which holds because scaleImage calls this only when both sides
    // grow. First and last pixels of source and destination line up.
    const float ratioX = static_cast<float>(sw - 1) / static_cast<float>(dw - 1);
    const float ratioY = static_cast<float>(sh - 1) / static_cast<float>(dh - 1);
    const size_t sourceRow = static_cast<size_t>(sw) * 4;
    for (int y = 0; y < dh; ++y) {
        const float v = static_cast<float>(y) * ratioY;
        const int y0 = std::min(static_cast<int>(v), sh - 1);
        const int y1 = std::min(y0 + 1, sh - 1);
        const float fy = v - static_cast<float>(y0);
        const uint8_t* row0 = src + static_cast<size_t>(y0) * sourceRow;
        const uint8_t* row1 = src + static_cast<size_t>(y1) * sourceRow;
        uint8_t* out = dst + static_cast<size_t>(y) * dw * 4;
        for (int x = 0; x < dw; ++x) {
            const float u = static_cast<float>(x) * ratioX;
            const int x0 = std::min(static_cast<int>(u), sw - 1);
            const int x1 = std::min(x0 + 1, sw - 1);
            // With 2 columns scaled to 5 the ratio is 0.25, so x = 3 gives u = 0.75, x0 = 0 and fx
            // = 0.75; values 100 and 200 blend to 175. Past the last column x0 and x1 are the same
            // pixel, and fx has no effect.
            const float fx = u - static_cast<float>(x0);
            // a + (b - a) f is exact when a == b; the form a (1 - f) + b f can give 254.99998
            // between two 255s, which truncates an opaque alpha to 254.
            for (int c = 0; c < 4; ++c) {
                const float p00 = row0[x0 * 4 + c];
                const float p10 = row0[x1 * 4 + c];
                const float p01 = row1[x0 * 4 + c];
                const float p11 = row1[x1 * 4 + c];
                const float top = p00 + (p10 - p00) * fx;
                const float bottom = p01 + (p11 - p01) * fx;
                out[x * 4 + c] = static_cast<uint8_t>(top + (bottom - top) * fy);
            }
        }
    }
}

void scaleBox(int sw, int sh, const uint8_t* src, int dw, int dh, uint8_t* dst) {
    // The axes are independent, so one may grow while the other shrinks, as from 100 x 100 to 200
    // x 50.
    const AxisTaps columns = makeAxisTaps(sw, dw);
    const AxisTaps rows = makeAxisTaps(sh, dh);
    const size_t sourceRow = static_cast<size_t>(sw) * 4;
    for (int y = 0; y < dh; ++y) {
        const AxisSpan& rowSpan = rows.spans[y];
        uint8_t* out = dst + static_cast<size_t>(y) * dw * 4;
        for (int x = 0; x < dw; ++x) {
            const AxisSpan& columnSpan = columns.spans[x];
            float sum[4] = {0.0f, 0.0f, 0.0f, 0.0f};
            float total = 0.0f;
            for (int j = 0; j < rowSpan.count; ++j) {
                const float rowWeight = rows.weights[rowSpan.weightOffset + j];
                const uint8_t* row = src + static_cast<size_t>(rows.indexes[rowSpan.weightOffset + j]) * sourceRow;
                for (int i = 0; i < columnSpan.count; ++i) {
                    // A source pixel counts by the product of its shares on both axes: half a
                    // column and half a row give 0.25.
                    const float weight = rowWeight * columns.weights[columnSpan.weightOffset + i];
                    const uint8_t* p = row + static_cast<size_t>(columns.indexes[columnSpan.weightOffset + i]) * 4;
                    sum[0] += p[0] * weight;
                    sum[1] += p[1] * weight;
                    sum[2] += p[2] * weight;
                    sum[3] += p[3] * weight;
                    total += weight;
                }
            }
            for (int c = 0; c < 4; ++c) {
                // Dividing by the weights actually added keeps the brightness whatever their sum
                // is, 6.25 for 5 x 5 to 2 x 2. The threshold avoids dividing by a total close to
                // zero.
                out[x * 4 + c] = roundChannel(total > 0.0001f ? sum[c] / total : sum[c]);
            }
        }
    }
}

} // namespace

void scaleImage(int sourceWidth, int sourceHeight, const uint8_t* sourcePixels, int destinationWidth,
                int destinationHeight, uint8_t* destinationPixels) {
    // Sizes of zero or less and null buffers leave the destination untouched, and the caller is
    // not told.
    if (sourceWidth <= 0 || sourceHeight <= 0 || destinationWidth <= 0 || destinationHeight <= 0 ||
        sourcePixels == nullptr || destinationPixels == nullptr) {
        return;
    }
    if (sourceWidth == destinationWidth && sourceHeight == destinationHeight) {
        std::memcpy(destinationPixels, sourcePixels, pixelBytes(sourceWidth, sourceHeight));
    } else if (destinationWidth > sourceWidth && destinationHeight > sourceHeight) {
        scaleBilinear(sourceWidth, sourceHeight, sourcePixels, destinationWidth, destinationHeight,
                      destinationPixels);
    } else {
        scaleBox(sourceWidth, sourceHeight, sourcePixels, destinationWidth, destinationHeight,
                 destinationPixels);
    }
}

} // namespace vx3d
