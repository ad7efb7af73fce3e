#pragma once
#include <cstdint>

#include "simulator/geometry/RenderTube.h"
#include "simulator/track/RenderSegment.h"

// The measures of a spine make's track, in metres in the track frame.
struct SpineTrackShape {
    double railOffset;   // the rails run at x = +-railOffset
    double railRadius;
    double spineY;       // the spine runs at (0, spineY)
    double spineRadius;
    int tieLevels[3];    // the tie level of each tie list
};

// The base of the makes whose track is two running rails over one spine tube with ties made in
// code: four detail sets of tubes and three tie lists, which it owns.
class RenderSpineSegment : public RenderSegment {
public:
    using RenderSegment::RenderSegment;
    ~RenderSpineSegment() override;

    // Set k (1..4) is tubes[3k - 3 .. 3k - 1]: the rail at +x, the rail at -x, the spine.
    RenderTube tubes[12];
    uint32_t tieLists[3] = {0, 0, 0};

protected:
    // Sweeps the four sets and places the three tie lists, half a tie spacing in from each piece
    // end; set 1 and the first tie list go to the exporter. Called by the make's constructor, as
    // placing ties asks the make for its buildTie.
    void buildSpineTrack(const SpineTrackShape& shape, double start, double end, double ringStep,
                         MeshExporter* exporter);
};
