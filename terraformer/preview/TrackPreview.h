#pragma once
#include <array>
#include <vector>

#include "terraformer/math/TerraMath.h"
#include "terraformer/preview/PreviewLayout.h"
#include "terraformer/track/TrackImage.h"

namespace terraformer {

// A frame along a segment's curve: x to the right of the track, y up, z backwards along it.
struct PreviewFrame {
    Matrix4 orientation;  // rotation only
    Matrix4 transform;    // the orientation with the frame's position as translation
    float distance = 0.0f;  // curve length from the section's start
};

// The preview of one segment: frames about one unit apart from its start to its end (at least
// two) and, per frame, the style's rail points in world units (unused slots stay 0).
struct PreviewSection {
    std::vector<PreviewFrame> frames;
    int frameCount = 0;
    float length = 0.0f;
    std::vector<std::array<Vector3, PreviewLayout::kMaxPoints>> points;
};

// The track preview the view draws while ready is set; one section per segment of the track.
// Every section has its first and last frame; the frames between them come out of a budget,
// so that a file of absurdly long segments cannot make the preview exhaust memory (a real
// track needs a small part of it: one frame per unit of track).
struct TrackPreview {
    static constexpr size_t kDefaultFrameBudget = 262144;

    std::vector<PreviewSection> sections;
    bool ready = false;
    size_t frameBudget = kDefaultFrameBudget;  // frames between the ends, all sections together
    size_t framesLeft = kDefaultFrameBudget;   // of the budget, not yet used
};

// Rebuilds every section in order (each starts from the last frame of the one before), then
// their points, and sets ready. The frame budget starts afresh.
void rebuildTrackPreview(TrackPreview& preview, const TrackImage& image);
// The frames of one section; nothing for an index outside the sections.
void evaluateSectionSpline(TrackPreview& preview, const TrackImage& image, int section);
// The points of one section's frames by the track's style; nothing outside the sections.
void buildSectionGeometry(TrackPreview& preview, const TrackImage& image, int section);

} // namespace terraformer
