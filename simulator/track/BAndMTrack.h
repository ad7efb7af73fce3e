#pragma once
#include <cstdint>

#include "simulator/geometry/RenderTube.h"

class MeshExporter;
class RenderSegment;
struct SimCamera;

// What the sit-down and the inverted B&M renderers have in common: two rails at +-0.6 m in
// four detail sets, the box spine in three display lists and the tie models in three. The
// inverted track differs only in the numbers of BAndMShape and its own tie turn.
struct BAndMShape {
    float spineCentre;    // height of the spine's middle: -0.48, or +0.48 above inverted rails
    float lowering;       // where the section brakes or drives: -0.35, or +0.35 inverted
    double middleStep;    // spine step of the middle list (at least 1.2)
    double farStep;       // spine step of the far list (at least 1.2)
};

// Tie flags handed to every buildTie of a B&M piece.
constexpr uint32_t kBAndMStartJoined = 0x1;  // no ramp at the piece's start
constexpr uint32_t kBAndMEndJoined = 0x2;    // no ramp at its end
constexpr uint32_t kBAndMLowered = 0x4;      // the piece's spine is lowered

// The tie flags of a piece flag word: an outer end of a lowered run ramps only towards a
// neighbouring run whose section neither brakes nor drives.
uint32_t bAndMTieFlags(uint32_t pieceFlags);
// Whether a tie at a place of the piece stands on the lowered spine.
bool isBAndMTieLowered(uint32_t tieFlags, bool atStart, bool atEnd);

struct BAndMTrack {
    BAndMTrack() = default;
    ~BAndMTrack() { releaseLists(); }  // the lists first; the tubes then go in reverse order
    BAndMTrack(const BAndMTrack&) = delete;
    BAndMTrack& operator=(const BAndMTrack&) = delete;

    // Builds every part of the piece [start, end] of the segment.
    void build(RenderSegment& segment, double ringStep, double start, double end, const BAndMShape& shape,
               MeshExporter* exporter);
    // One frame's draw: at most four material changes, two list calls and two tube draws.
    void draw(RenderSegment& segment, const SimCamera& camera) const;
    // Deletes the six lists (the tubes free themselves).
    void releaseLists();

    RenderTube rails[8];  // set k (1..4): rails[2k-2] at x = +0.6, rails[2k-1] at x = -0.6
    uint32_t nearSpineList = 0;
    uint32_t middleSpineList = 0;
    uint32_t farSpineList = 0;
    uint32_t tieLists[3] = {};  // tie levels 1, 2, 3
};
